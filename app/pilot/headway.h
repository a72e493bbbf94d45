// Headway: how far the pilot gets the player in each minute of game time it moves them, for the run's
// summary and its checks. The player's place (whatever the current form) is sampled once a second; a window
// of a minute's samples counts how far the player got from where the window began. A break (a panel, an ad,
// a pause, a new scene: the pilot is not moving the player) starts the windows afresh.
#pragma once

#include <deque>
#include <utility>

#include "engine/math/vector.h"

namespace app::pilot {

class Headway {
public:
    explicit Headway(double window = 60.0, double every = 1.0) : window_(window), every_(every) {}

    void Sample(double time, const engine::Vector3& position);  // each frame the pilot moves the player
    void Break() { samples_.clear(); }

    bool measured() const { return windows_ > 0; }  // at least one whole window
    float least() const { return least_; }          // metres: the least any whole window got
    double leastAt() const { return leastAt_; }     // game seconds at the end of that window
    int windows() const { return windows_; }

private:
    double window_, every_;
    std::deque<std::pair<double, engine::Vector3>> samples_;
    float least_ = 0;
    double leastAt_ = 0;
    int windows_ = 0;
};

}  // namespace app::pilot
