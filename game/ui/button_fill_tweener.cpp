// ButtonFillTweener: the looping fill.
#include "game/ui/button_fill_tweener.h"

#include "engine/core/game_object.h"
#include "packages/tween/shortcuts.h"

// Each enable restarts one endless tween from an empty fill, and disabling kills it, so the sweep
// runs only while the component is enabled.
void ButtonFillTweener::Awake() { image = GetComponent<engine::Image>(); }

void ButtonFillTweener::OnEnable() {
    // Killed first, so two tweens cannot drive the same fill.
    fill_.Kill();
    if (!image) return;
    image->fillAmount = 0.0f;
    fill_ = pkg::DOFillAmount(image.get(), 1.0f, 2.5f)
                .SetLoops(-1, pkg::LoopType::Restart)
                .SetEase(pkg::Ease::InOutSine)
                .SetUpdate(true);
}

void ButtonFillTweener::OnDisable() { fill_.Kill(); }

REFLECT_DEFINE(ButtonFillTweener)
