// CameraFollow: a smooth chase camera that trails its target at a set distance and height, swinging round
// after the target's heading and rising and sinking after its height with separate damping.
#pragma once

#include "engine/core.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;     // followed node; empty: found as the "Player" object at start
    engine::Ref<engine::GameObject> targetmp;  // the object found as the player (when findPlayer)
    bool findPlayer = false;                   // look for the object tagged "Player" when target is empty
    float distance = 10.0f;                    // metres behind the target
    float height = 5.0f;                       // metres above the target
    float heightDamping = 2.0f;                // 1/s: how fast the camera follows the target's height
    float rotationDamping = 3.0f;              // 1/s: how fast the camera swings round after the heading

    void Start() override;       // finds the player once when asked to
    void LateUpdate() override;  // places the camera behind the target
};

REFLECT_OUT_OF_LINE(CameraFollow, FIELD(target), FIELD(targetmp), FIELD(findPlayer), FIELD(distance),
                    FIELD(height), FIELD(heightDamping), FIELD(rotationDamping))
