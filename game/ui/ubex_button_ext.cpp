// UbexButtonExt: the click with its sound.
#include "game/ui/ubex_button_ext.h"

#include "game/audio/global_sound_manager.h"

// Every event reaches the base click, while the sound also needs a left click on an enabled,
// interactable button.
void UbexButtonExt::OnPointerClick(engine::PointerEventData& data) {
    // Read before the base call, because a click listener may disable the button.
    const bool clicks =
        data.button == engine::PointerButton::Left && isActiveAndEnabled() && IsInteractable();
    engine::Button::OnPointerClick(data);
    if (!clicks || !btnSound) return;
    if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->playThisEffect(btnSound);
}

REFLECT_DEFINE(UbexButtonExt)
