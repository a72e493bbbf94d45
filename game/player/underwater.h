// Underwater: switches the fog when its object (usually the camera) goes below or comes above the water
// line: dense and tinted under water, thin above. Standing exactly at the line counts as above.
#pragma once

#include "engine/core.h"

class Underwater : public engine::Component {
public:
    float waterHeight = 0.0f;                               // metres, the water line (scene set-up)
    bool isUnderwater = false;                              // the side last switched to
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};      // fog colour above water
    engine::Color underwaterColor{1.0f, 1.0f, 1.0f, 1.0f};  // fog colour under water

    static constexpr float kUnderwaterDensity = 0.1f;  // fog density per metre under water
    static constexpr float kNormalDensity = 0.003f;    // and above

    void Update() override;
};

REFLECT_OUT_OF_LINE(Underwater, FIELD(waterHeight), FIELD(isUnderwater), FIELD(normalColor),
                    FIELD(underwaterColor))
