// HudScaler: sizes a screen canvas by the player's HUD scale ("accessibility.hudScale", 1 = as designed,
// 0.75 .. 1.5): a larger scale draws every element of the canvas larger. It follows a change of the choice
// within the frame after it is made.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

class HudScaler : public engine::Component {
public:
    engine::Vector2 designResolution{1280.0f, 720.0f};  // the canvas's reference resolution at scale 1

    void OnEnable() override;
    void Update() override;  // one integer compare unless the choice changed

    // The scale now in force, clamped to 0.75 .. 1.5.
    static float CurrentScale();

private:
    void Apply();
    int revision_ = -1;
};

REFLECT_OUT_OF_LINE(HudScaler, FIELD(designResolution))
