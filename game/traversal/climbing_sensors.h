// ClimbingSensors: the robot's two wall feelers, rays along its facing from the head (TopPoint) and from
// the waist (BottomPoint). Both hitting: a wall in front. Only the waist hitting: the head is above the top
// edge, time to pull over. A short gap in the wall is bridged for a few checks, so a window or a seam does
// not make the robot lose the wall.
#pragma once

#include "engine/core.h"

class ClimbingSensors : public engine::Component {
public:
    float RaycastLength = 1.2f;                      // metres, both rays
    bool DrawDebug = false;                          // no effect on the checks
    engine::Ref<engine::Transform> TopPoint;         // at head height, a child of the robot's body
    engine::Ref<engine::Transform> BottomPoint;      // at waist height
    engine::Ref<engine::Transform> playerTransform;  // whose forward the rays follow
    int HookLayerMask = 1 << 12;                     // climbable geometry: the buildings' layer
    bool prevHasWall = false;
    int timer = 0;          // grace checks used
    int maxNoWallTick = 3;  // grace checks allowed
    bool disabled = false;
    float disableTime = 0.0f;     // not used by the check
    float lastCheckTime = -1.0f;  // game time of the last check

    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
};

REFLECT_OUT_OF_LINE(ClimbingSensors, FIELD(RaycastLength), FIELD(DrawDebug), FIELD(TopPoint),
                    FIELD(BottomPoint), FIELD(playerTransform), FIELD(HookLayerMask), FIELD(prevHasWall),
                    FIELD(timer), FIELD(maxNoWallTick), FIELD(disabled), FIELD(disableTime),
                    FIELD(lastCheckTime))
