// Climbing1: the rope tutorial's climbing: the same wall moves without the HUD buttons; the pull over the
// top ends the climb without turning the robot upright, the drop only stops climbing, and the up direction
// is the world's.
#pragma once

#include "game/traversal/climbing.h"

class Climbing1 : public Climbing {
public:
    float maxClanp = 0.0f;  // not used
    float minClmap = 0.0f;  // not used

protected:
    bool ShowsButtons() const override { return false; }
    engine::Vector3 UpDirection() const override { return engine::kVec3Up; }
    void EndAfterPull() override { EndClimb(false); }
    void DropExit() override { startClimbing = false; }
};

REFLECT_OUT_OF_LINE(Climbing1, BASE(Climbing), FIELD(maxClanp), FIELD(minClmap))
