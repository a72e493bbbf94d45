// Headway (see headway.h).
#include "app/pilot/headway.h"

#include <algorithm>

namespace app::pilot {

void Headway::Sample(double time, const engine::Vector3& position) {
    if (!samples_.empty() && time < samples_.back().first + every_ - 1e-9) return;
    samples_.emplace_back(time, position);
    while (samples_.size() > 1 && samples_[1].first <= time - window_ + 1e-9) samples_.pop_front();
    // Windows overlap: with 60 s, sampling from 0 gives the first result at 60, then one with each
    // further sample.
    if (time - samples_.front().first < window_ - 1e-9) return;
    const engine::Vector3 start = samples_.front().second;
    float reach = 0.0f;
    for (const auto& s : samples_) reach = std::max(reach, engine::Distance(start, s.second));
    // The first window must replace the initial 0, which no reach could go below.
    if (windows_ == 0 || reach < least_) {
        least_ = reach;
        leastAt_ = time;
    }
    ++windows_;
}

}  // namespace app::pilot
