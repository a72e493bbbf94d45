// TutorialClimbing: the tutorial's own wall climbing, the reduced kind: the same moves on the wall without
// the HUD buttons, the world's up direction, and an end (the pull over the top, or the drop while climbing)
// that gives the robot its weight and controls back without turning it upright or touching any button. The
// character input is the scene's, looked up by type.
#pragma once

#include "game/traversal/climbing.h"

class TutorialClimbing : public Climbing {
public:
    void Awake() override;

protected:
    bool ShowsButtons() const override { return false; }
    engine::Vector3 UpDirection() const override { return engine::kVec3Up; }
    void EndAfterPull() override { EndClimb(false); }
    void DropExit() override {
        if (startClimbing) EndClimb(false);
    }
};

REFLECT_OUT_OF_LINE(TutorialClimbing, BASE(Climbing),
                    PROP_RO(climbing, [](Self& c) { return c.startClimbing; }))
