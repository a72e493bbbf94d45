// BeatUmUIManager: screens by name with a fade.
#include "game/ui/beat_um_ui_manager.h"

#include "engine/core/debug.h"
#include "packages/tween/shortcuts.h"

// All listed screens start hidden. ShowMenu optionally hides them again, activates those matching
// the name, lets each one decide whether the touch controls appear, and finally fades the cover
// out. Screens are matched by name, so entries sharing a name open and close together.
void BeatUmUIManager::Awake() { DisableAllScreens(); }

void BeatUmUIManager::DisableAllScreens() {
    for (const UI_Screen& screen : UIMenus) {
        if (engine::GameObject* g = screen.UI_Gameobject.get())
            g->SetActive(false);
        else
            engine::Debug::LogError("Null ref found in UI with name: " + screen.UI_Name);
    }
}

void BeatUmUIManager::ShowMenu(std::string name, bool disableAllScreens) {
    if (disableAllScreens) DisableAllScreens();
    // A copy: showing the touch controls walks the same list.
    const std::vector<UI_Screen> screens = UIMenus;
    for (const UI_Screen& screen : screens) {
        if (screen.UI_Name != name || !screen.UI_Gameobject) continue;
        screen.UI_Gameobject->SetActive(true);
        SetTouchScreenControls(screen);
    }
    // The fade runs even when no screen matched the name.
    FadeIn();
}

void BeatUmUIManager::CloseMenu(std::string name) {
    for (const UI_Screen& screen : UIMenus)
        if (screen.UI_Name == name && screen.UI_Gameobject) screen.UI_Gameobject->SetActive(false);
}

void BeatUmUIManager::SetTouchScreenControls(const UI_Screen& UI) {
    // Without this return, showing the touch controls with their own showTouchControls off would
    // close them again at once.
    if (UI.UI_Name == kTouchScreenControls) return;
    // With no callback set, or one that returns false, the touch controls stay as they are.
    if (!usesTouchScreenInput || !usesTouchScreenInput()) return;
    if (UI.showTouchControls) {
        for (const UI_Screen& screen : UIMenus)  // shown beside the other screens
            if (screen.UI_Name == kTouchScreenControls && screen.UI_Gameobject)
                screen.UI_Gameobject->SetActive(true);
    } else {
        CloseMenu(kTouchScreenControls);
    }
}

void BeatUmUIManager::FadeIn() {
    engine::CanvasGroup* fader = UI_fader.get();
    if (!fader) return;
    fader->gameObject()->SetActive(true);
    // An earlier fade still running would go on pulling alpha down, so it is killed before the
    // cover is made opaque again.
    pkg::Tween::Kill(fader);
    fader->alpha = 1.0f;
    fader->blocksRaycasts = false;  // the new screen takes touches while it fades in
    pkg::DOFade(fader, 0.0f, kFadeDuration).SetDelay(kFadeDelay).SetUpdate(true);
}

REFLECT_DEFINE(UI_Screen)
REFLECT_DEFINE(BeatUmUIManager)
