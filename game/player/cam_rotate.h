// CamRotate: the celebration camera. It circles its target, plays three firework effects one after the
// other, and hands back to the UI camera when skipped or after 10 s.
#pragma once

#include <vector>

#include "engine/core.h"

class CamRotate : public engine::Component {
public:
    engine::Ref<engine::Transform> target;                     // circled and looked at
    engine::Prefab EffectTemplate;                             // first firework (effect point 0)
    engine::Prefab medi_Effect;                                // third firework (effect point 2)
    engine::Prefab holly_Effect4;                              // second firework (effect point 1)
    std::vector<engine::Ref<engine::Transform>> effect_Point;  // where the fireworks go, three points
    engine::Ref<engine::GameObject> ui_Camera;                 // shown again when the celebration ends
    engine::Ref<engine::GameObject> clone1, clone2, clone3;    // the fireworks spawned
    engine::RoutineHandle fireLoop;                            // the running firework sequence, if any

    void FixedUpdate() override;  // look at the target, then step sideways: a circle round it

    // The skip button: stops the fireworks, removes them, shows the UI camera and hides this camera.
    void Skip_Fire_Work();
    // Skips after 10 s.
    void Disable_Fire_Work();
    // The three fireworks: 0.5 s, first; 2 s, second (first removed 1 s later); 2 s, third (second removed 2
    // s later, third 6 s later).
    void CreateEffects();

private:
    engine::Routine DisableFireWorkRoutine();
    engine::Routine CreateEffectsRoutine();
    engine::GameObject* Spawn(const engine::Prefab& effect, size_t point);
};

REFLECT_OUT_OF_LINE(CamRotate, FIELD(target), FIELD(effect_Point), FIELD(ui_Camera), FIELD(clone1),
                    FIELD(clone2), FIELD(clone3),
                    PROP_RO(fireLoop, [](Self& c) { return static_cast<bool>(c.fireLoop); }),
                    OP(Skip_Fire_Work), OP(Disable_Fire_Work), OP(CreateEffects))
