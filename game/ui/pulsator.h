// Pulsator: a pulsing scale that draws the eye to a button or a badge: back and forth between its scale and a
// larger one, forever, on real time (it also pulses on the pause screen).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "packages/tween/tween.h"

class Pulsator : public engine::Component {
public:
    engine::Ref<engine::Transform> myTransfrom;  // its own object's placement
    pkg::Tween myTween;                          // the running pulse

    // Pulses between the current scale and `scale` (uniform), `pulsingFrequency` seconds each way, ease
    // in-out sine; replaces the running pulse.
    void pulseScale(float scale, float pulsingFrequency);
    void stopPulsing();  // the scale stays where the pulse left it

    void Awake() override;
    void OnEnable() override;   // pulses to 1.2 over 1 s
    void OnDisable() override;  // stops and goes back to the scale it had before pulsing

private:
    engine::Vector3 restScale_{1.0f};
};

REFLECT_OUT_OF_LINE(Pulsator, FIELD(myTransfrom),
                    PROP_RO(pulsing, [](Self& p) { return p.myTween.IsActive(); }), OP(pulseScale),
                    OP(stopPulsing))
