// ButtonFillTweener: a fill that sweeps its image from empty to full over and over (a "tap here" ring or
// bar), on real time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "packages/tween/tween.h"

class ButtonFillTweener : public engine::Component {
public:
    engine::Ref<engine::Image> image;  // the fill image on the same object, taken at creation

    void Awake() override;
    void OnEnable() override;   // fill 0, then to 1 over 2.5 s, restarting forever, ease in-out sine
    void OnDisable() override;  // stops the sweep
    bool filling() const { return fill_.IsActive(); }

private:
    pkg::Tween fill_;
};

REFLECT_OUT_OF_LINE(ButtonFillTweener, FIELD(image), PROP_RO(filling, [](Self& b) { return b.filling(); }))
