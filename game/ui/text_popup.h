// TextPopup: one floating score text ("500+"). Once set up it rises 50 screen units per second, stays in
// full colour for `disableTimer` seconds, then fades out at 3 alpha per second and destroys itself.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "engine/ui/text.h"

class TextPopup : public engine::Component {
public:
    bool setupDone = false;
    float disableTimer = 4;                              // seconds in full colour
    engine::Ref<engine::Text> textMeshPro;               // its label (empty: the Text on this object)
    engine::Color textColor{1.0f, 0.92f, 0.016f, 1.0f};  // yellow

    static constexpr float kRiseSpeed = 50.0f;  // screen units per second
    static constexpr float kFadeSpeed = 3.0f;   // alpha per second

    void SetUp(std::string val);
    void Update() override;
};

REFLECT_OUT_OF_LINE(TextPopup, FIELD(setupDone), FIELD(disableTimer), FIELD(textMeshPro), FIELD(textColor),
                    OP(SetUp))
