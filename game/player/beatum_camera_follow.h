// beatumCameraFollow: the side-on camera of the beat-'em-up scene. It centres on the players (the average of
// those still alive), damps each axis separately, keeps to the fight area's bounds on x and looks along -z
// with a slight downward tilt.
#pragma once

#include <vector>

#include "engine/core.h"

namespace engine {
class Collider;
}

class beatumCameraFollow : public engine::Component {
public:
    engine::Vector3 MiddlePosition{0.0f};                  // the point framed, updated each frame
    std::vector<engine::Ref<engine::GameObject>> targets;  // the players (all "Player" objects at start)
    float distanceToTarget = 10.0f;                        // metres along +z from the framed point
    float heightOffset = -2.0f;              // the camera sits at the framed y minus this (above)
    float viewAngle = -6.0f;                 // tilt term of the view quaternion (more negative: lower)
    engine::Vector3 AdditionalOffset{0.0f};  // added to the final position
    bool FollowZAxis = false;                // damp z after the players; off: z = distanceToTarget
    float DampX = 3.0f, DampY = 2.0f, DampZ = 3.0f;     // 1/s per axis
    float MinLeft = 0.0f;                               // upper bound of x
    float MaxRight = 0.0f;                              // lower bound of x (without an area collider)
    bool UseWaveAreaCollider = false;                   // bound x by the current fight area instead
    engine::Ref<engine::Collider> CurrentAreaCollider;  // the current fight area (optional)
    float AreaColliderViewOffset = 0.0f;                // metres added to the area's x for the lower bound
    bool firstFrameActive = false;                      // the next frame places the camera without damping

    void Start() override;  // finds the players
    void LateUpdate() override;

    // Finds every object tagged "Player" again (after players join or respawn).
    void UpdatePlayerTargets();

private:
    bool FramedPoint(engine::Vector3& point) const;  // false: nothing to frame, the camera stays
};

REFLECT_OUT_OF_LINE(beatumCameraFollow, FIELD(MiddlePosition), FIELD(targets), FIELD(distanceToTarget),
                    FIELD(heightOffset), FIELD(viewAngle), FIELD(AdditionalOffset), FIELD(FollowZAxis),
                    FIELD(DampX), FIELD(DampY), FIELD(DampZ), FIELD(MinLeft), FIELD(MaxRight),
                    FIELD(UseWaveAreaCollider), FIELD(CurrentAreaCollider), FIELD(AreaColliderViewOffset),
                    FIELD(firstFrameActive), OP(UpdatePlayerTargets))
