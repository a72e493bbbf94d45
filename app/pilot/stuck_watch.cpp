// StuckWatch (see stuck_watch.h).
#include "app/pilot/stuck_watch.h"

namespace app::pilot {

namespace {
constexpr double kMemory = 60.0;  // game seconds a trouble spot is remembered after the last way out
}

int StuckWatch::Update(double time, const engine::Vector3& position) {
    if (!started_) {
        started_ = true;
        anchor_ = trouble_ = position;
        anchorTime_ = time;
        level_ = 0;
        return 0;
    }
    if (level_ > 0 && engine::Distance(position, trouble_) > clear_) {  // out of it
        lastLevel_ = level_;
        level_ = 0;
    }
    if (engine::Distance(position, anchor_) > headway_) {
        anchor_ = position;
        anchorTime_ = time;
        return 0;
    }
    if (time - anchorTime_ < patience_) return 0;
    if (level_ == 0) {
        // Stuck at the same spot again soon after getting out of it: the way out taken did not do, so
        // carry on with the next one.
        const bool again = engine::Distance(position, trouble_) <= clear_ && time - raisedAt_ < kMemory;
        level_ = again ? lastLevel_ : 0;
        if (!again) trouble_ = position;
    }
    anchor_ = position;  // the next way out gets its own time
    anchorTime_ = time;
    raisedAt_ = time;
    return ++level_;
}

}  // namespace app::pilot
