// The routines the pilot's turns share: becoming a form, and driving along the lanes with a way out when
// the vehicle is stuck.
#pragma once

#include "app/pilot/behaviour.h"
#include "app/pilot/lane_route.h"
#include "app/pilot/stuck_watch.h"

namespace app::pilot {

// The current form as the pilot sees it.
struct Vehicle {
    engine::Vector3 position{0.0f};
    float yaw = 0;    // degrees about +Y, 0 faces +Z
    float speed = 0;  // m/s
};
Vehicle Sense(const FormLog& forms);

// Presses a form's control until that form is current (again after a second when the change did not happen).
class FormSwitch {
public:
    // True once `form` is current; until then presses `control` now and then.
    bool Become(const Frame& frame, Hands& hands, const char* form, const char* control);

private:
    double pressedAt_ = -1e9;
};

// Drives a car, a bike or the tank along the lanes of the road graph at a city pace: keeps to the right-hand
// lane, slows for sharp turns, eases off behind traffic, and gets out when it is stuck: first backs out with
// the wheels turned away and finds the road again, then backs straight out and turns round onto the lane the
// other way, then tries a side way; when that fails too it gives up, and the pilot's next turn changes the
// form, which gets the player out.
class StreetDriver {
public:
    struct Style {
        bool boost = true;     // uses the boost to reach the cruising speed
        float cruise = 30.0f;  // m/s: the fastest it drives along a street
    };

    void Begin(float yaw);  // a new turn, the vehicle heading `yaw`
    // One frame. False when it could not get out of where it is stuck: the turn should end.
    bool Drive(double time, const Vehicle& v, Hands& hands, const Style& style);
    int trouble() const { return stuck_.level(); }

private:
    LaneRoute route_;
    StuckWatch stuck_;
    float heading_ = 0;         // the wanted heading
    double reverseUntil_ = -1;  // backing out until then
    float reverseSteer_ = 0;    // while backing: -1 wheels turned away from the way wanted, 0 straight, 1 towards
};

}  // namespace app::pilot
