// Becoming a form and driving along the lanes (see driving.h).
#include "app/pilot/driving.h"

#include <algorithm>
#include <cmath>

#include "app/form_log.h"
#include "app/pilot/steering.h"

namespace app::pilot {

Vehicle Sense(const FormLog& forms) {
    Vehicle v;
    if (engine::GameObject* player = forms.player()) {
        v.position = player->transform()->position();
        v.yaw = YawOf(player->transform()->forward());
    }
    v.speed = forms.speed();
    return v;
}

bool FormSwitch::Become(const Frame& frame, Hands& hands, const char* form, const char* control) {
    if (frame.forms.form() == form) return true;
    if (frame.time - pressedAt_ > 1.0 || frame.time < pressedAt_) {
        hands.Press(control);
        pressedAt_ = frame.time;
    }
    return false;
}

void StreetDriver::Begin(float yaw) {
    heading_ = Snap(yaw);
    route_.Reset();
    stuck_.Reset();
    reverseUntil_ = -1;
}

bool StreetDriver::Drive(double time, const Vehicle& v, Hands& hands, const Style& style) {
    // Stuck: one way out after another.
    switch (stuck_.Update(time, v.position)) {
        case 0:
            break;
        case 1:  // back out with the wheels turned away, then find the road again
            reverseUntil_ = time + 2.5;
            reverseSteer_ = -1.0f;
            route_.Reset();
            break;
        case 2:  // back straight out of where it drove in, then turn round onto the lane the other way
            reverseUntil_ = time + 3.5;
            reverseSteer_ = 0.0f;
            heading_ = Wrap(heading_ + 180.0f);
            route_.Reset();
            route_.TurnOffNext();
            break;
        case 3:  // back out on the other lock and try a side way
            reverseUntil_ = time + 2.5;
            reverseSteer_ = 1.0f;
            heading_ = Wrap(heading_ + 90.0f);
            route_.Reset();
            route_.TurnOffNext();
            break;
        default:
            hands.LetGo();
            return false;
    }
    if (time < reverseUntil_) {
        // Backing up with the wheels turned away swings the nose round towards the way wanted.
        hands.Axis("Vertical", -1.0f);
        hands.Axis("Horizontal", reverseSteer_ * std::clamp(Wrap(heading_ - v.yaw) / 25.0f, -1.0f, 1.0f));
        hands.Hold("Boost", false);
        return true;
    }

    float gas = 1.0f;
    bool useBoost = style.boost;
    // A city pace: boost up to it, coast above it.
    if (v.speed > style.cruise) gas = 0.0f;
    if (v.speed > style.cruise - 6.0f) useBoost = false;
    const Vector3 eye = v.position + Vector3(0.0f, 1.0f, 0.0f);
    // Along the roads, keeping to the right-hand lane; slow for a sharp turn ahead.
    Vector3 aim;
    float allowed = style.cruise;
    if (route_.Next(v.position, heading_, std::clamp(4.0f + v.speed * 0.45f, 5.0f, 18.0f), style.cruise, aim,
                    allowed)) {
        heading_ = YawOf(Vector3(aim.x - v.position.x, 0.0f, aim.z - v.position.z));
        if (v.speed > allowed) {
            gas = v.speed > allowed + 3.0f ? -1.0f : 0.0f;
            useBoost = false;
        }
        if (v.speed > allowed - 5.0f) useBoost = false;
    }
    // Traffic ahead: ease off instead of ramming it.
    if (!Clear(eye, heading_, 12.0f + v.speed * 0.6f, kVehicleMask)) {
        gas = v.speed > 6.0f ? -0.6f : 0.2f;
        useBoost = false;
    }
    const float error = Wrap(heading_ - v.yaw);
    // Turning hard: brake into it rather than run wide.
    if (std::fabs(error) > 30.0f && v.speed > 10.0f) gas = std::min(gas, v.speed > 14.0f ? -1.0f : 0.0f);
    if (std::fabs(error) > 10.0f) useBoost = false;
    hands.Axis("Vertical", gas);
    hands.Axis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
    hands.Hold("Boost", useBoost);
    return true;
}

}  // namespace app::pilot
