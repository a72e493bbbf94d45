// AutoScroller: a list that creeps on by itself towards its nearer end once it has been moved off the
// middle, slower and slower; every move (by the player or by itself) starts the creep again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_rect.h"
#include "packages/tween/tween.h"

class AutoScroller : public engine::Component {
public:
    pkg::Tween tween;                            // the running creep
    engine::Ref<engine::ScrollRect> scrollRect;  // the scroll view (none: the one on this object)

    // Kills the creep; unless the vertical position (0 bottom, 1 top) is at the middle, creeps linearly
    // over 95 s of real time to the top when below the middle, to the bottom otherwise.
    void startAutoScroll();

    void Start() override;  // follows every change of the scroll position

private:
    engine::EventHandle subscription_;
};

REFLECT_OUT_OF_LINE(AutoScroller, FIELD(scrollRect),
                    PROP_RO(scrolling, [](Self& a) { return a.tween.IsActive(); }), OP(startAutoScroll))
