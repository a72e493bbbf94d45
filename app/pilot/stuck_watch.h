// StuckWatch: notices a form the pilot moves that makes no headway (wedged against a kerb, a post, a wall,
// or waiting behind traffic that does not move), and says how bad it is getting, so the driving routines can
// try one way out after another: each time the form has not got `headway` metres from where it was for
// `patience` seconds of game time, the trouble level goes up by one (1, 2, 3, ...); it drops back to 0 once
// the form is `clear` metres from where the trouble began, but stuck at that spot again within a minute it
// carries on from the level it had (backing out and driving into the same wall again is no way out).
#pragma once

#include "engine/math/vector.h"

namespace app::pilot {

class StuckWatch {
public:
    explicit StuckWatch(double patience = 3.0, float headway = 4.0f, float clear = 15.0f)
        : patience_(patience), headway_(headway), clear_(clear) {}

    void Reset() {
        started_ = false;
        level_ = lastLevel_ = 0;
        raisedAt_ = -1e9;
    }
    // Once a frame while the pilot moves the form. Returns the new trouble level on the frame the form is
    // found stuck (again), 0 on every other frame.
    int Update(double time, const engine::Vector3& position);
    int level() const { return level_; }

private:
    double patience_;
    float headway_, clear_;
    bool started_ = false;
    engine::Vector3 anchor_{0.0f};   // where the form was when it last made headway
    double anchorTime_ = 0;          // and when
    engine::Vector3 trouble_{0.0f};  // where the trouble began
    int level_ = 0;
    int lastLevel_ = 0;       // the level when the form last got out
    double raisedAt_ = -1e9;  // game seconds when the level last went up
};

}  // namespace app::pilot
