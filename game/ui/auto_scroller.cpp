// AutoScroller: the creeping scroll.
#include "game/ui/auto_scroller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "packages/tween/shortcuts.h"

// Start subscribes to the scroll view, and each position change replaces the running tween with a
// new one. A restart gives the remaining distance a full 95 s, which is why the creep slows.
void AutoScroller::Start() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
    if (!scrollRect) return;
    subscription_ = scrollRect->onValueChanged.Add(this, [this](engine::Vector2) { startAutoScroll(); });
}

void AutoScroller::startAutoScroll() {
    tween.Kill();
    if (!scrollRect) return;
    const float position = scrollRect->verticalNormalizedPosition();
    // Within 0.0001 of the middle nothing starts; 0.3 creeps to 1, 0.7 to 0.
    if (std::abs(position - 0.5f) < 1e-4f) return;
    tween = pkg::DOVerticalNormalizedPos(scrollRect.get(), position < 0.5f ? 1.0f : 0.0f, 95.0f)
                .SetEase(pkg::Ease::Linear)
                .SetUpdate(true);
}

REFLECT_DEFINE(AutoScroller)
