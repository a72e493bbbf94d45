// VirtualLookArea: looking around by dragging a finger over the free part of the screen. A finger that
// lands where no on-screen control takes it (no button, stick or slider pressed) turns the view as it
// drags: its motion is written to "Mouse X" and "Mouse Y" through a virtual input source of its own, so the
// cameras that follow the mouse follow the finger too. One finger looks at a time; the others stay free for
// the stick and the buttons.
#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace pkg {

class VirtualLookArea : public engine::Component {
public:
    // "Mouse X" / "Mouse Y" units per pixel of finger motion on a screen of 96 dots per inch; a denser screen
    // gives less per pixel, so the same drag on the glass turns the view as far.
    float sensitivity = 0.1f;
    float dotsPerInch = 96.0f;  // set by whoever knows the display (0 or less: 96)

    bool isLooking() const { return finger_ != kNoFinger; }
    engine::Vector2 lastDelta() const { return lastDelta_; }  // the axis values written this frame

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr int kNoFinger = -1000;
    void Write(engine::Vector2 v);
    int source_ = 0;
    int finger_ = kNoFinger;
    engine::Vector2 lastDelta_{0.0f};
};

REFLECT_OUT_OF_LINE(VirtualLookArea, FIELD(sensitivity), FIELD(dotsPerInch),
                    PROP_RO(isLooking, [](Self& a) { return a.isLooking(); }),
                    PROP_RO(lastDelta, [](Self& a) { return a.lastDelta(); }))

}  // namespace pkg
