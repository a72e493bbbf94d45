// UIFader: a routine that eases the group's alpha on real time.
#include "packages/beatemup/ui_fader.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace pkg {

engine::CanvasGroup* UIFader::Group() {
    if (!group) group = GetComponent<engine::CanvasGroup>();
    return group.get();
}

void UIFader::Fade(float from, float to, float seconds, float delay) {
    engine::CanvasGroup* g = Group();
    if (!g) return;
    gameObject()->SetActive(true);
    if (fading_) StopRoutine(routine_);
    g->alpha = from;
    g->blocksRaycasts = to > 0.0f;  // a fader that is clearing lets touches through to the screen
    fading_ = true;
    routine_ = StartRoutine(Run(from, to, seconds, delay));
}

engine::Routine UIFader::Run(float from, float to, float seconds, float delay) {
    if (delay > 0.0f) co_await engine::WaitRealtime(delay);
    float t = 0.0f;
    while (t < seconds) {
        t += engine::Time::unscaledDeltaTime();
        if (engine::CanvasGroup* g = Group()) g->alpha = from + (to - from) * std::min(1.0f, t / seconds);
        co_await engine::NextFrame();
    }
    if (engine::CanvasGroup* g = Group()) g->alpha = to;
    fading_ = false;
    if (to <= 0.0f) gameObject()->SetActive(false);
}

REFLECT_DEFINE(UIFader)

}  // namespace pkg
