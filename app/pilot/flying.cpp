// Flying: the flying car climbs above the roofs, flies round a square over the city corner to corner with
// the afterburner, and comes down before its turn ends so the robot does not drop from the sky. A building
// ahead makes it climb; held up all the same, it climbs harder and makes for the next corner, and when that
// fails too it ends its turn.
#include <algorithm>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/steering.h"

namespace app::pilot {

namespace {

constexpr float kCruiseHeight = 70.0f;  // metres: above every roof of the city
constexpr float kSquare = 110.0f;       // the square's corners are this far from the city's middle
constexpr double kLanding = 6.0;        // game seconds before the turn ends to come down

class Flying : public Behaviour {
public:
    const char* name() const override { return "flyingcar"; }
    double turnSeconds() const override { return 18.0; }
    bool CanStart(const Frame& frame) const override { return InLevel(frame); }
    void Begin(const Frame&) override {
        stuck_.Reset();
        climbUntil_ = -1;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (!form_.Become(frame, hands, "flyingcar", "FormFlyingCar")) return true;
        const Vehicle v = Sense(frame.forms);
        const bool landing = frame.turnLeft < kLanding;
        if (!landing) {
            switch (stuck_.Update(frame.time, v.position)) {
                case 0:
                    break;
                case 1:
                    climbUntil_ = frame.time + 3.0;
                    break;
                case 2:
                    climbUntil_ = frame.time + 3.0;
                    ++corner_;
                    break;
                default:
                    hands.LetGo();
                    return false;
            }
        }
        const Vector3 corner(corner_ % 4 < 2 ? kSquare : -kSquare, 0.0f,
                             (corner_ + 1) % 4 < 2 ? kSquare : -kSquare);
        const Vector3 to = corner - Flat(v.position);
        if (engine::Magnitude(to) < 25.0f) ++corner_;
        const float heading = YawOf(to);
        bool climb = !landing && v.position.y < kCruiseHeight;
        float gas = 1.0f;
        if (v.position.y < kCruiseHeight - 20.0f) gas = 0.3f;
        if (!Clear(v.position + Vector3(0.0f, 1.0f, 0.0f), heading, 40.0f, kBuildingsMask)) climb = true;
        if (frame.time < climbUntil_) {
            climb = true;
            gas = 0.0f;
        }
        bool boost = !landing && v.position.y >= kCruiseHeight - 10.0f;
        if (landing) gas = 0.2f;
        const float error = Wrap(heading - v.yaw);
        if (std::fabs(error) > 10.0f) boost = false;
        hands.Hold("Descend", landing && !climb);
        hands.Axis("Vertical", gas);
        hands.Axis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
        hands.Hold("Boost", boost);
        hands.Hold("Jump", climb);
        return true;
    }

private:
    FormSwitch form_;
    StuckWatch stuck_;
    int corner_ = 0;  // the corner of the square flown to
    double climbUntil_ = -1;
};

}  // namespace

std::unique_ptr<Behaviour> MakeFlying() { return std::make_unique<Flying>(); }

}  // namespace app::pilot
