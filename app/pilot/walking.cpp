// Walking: the robot runs along the road. The stick moves the robot relative to the camera, so the way to go
// is turned into the camera's forward and right. Held up by something in the way (a bench, a post, the kerb
// of a roof) it jumps it, as a person would; still held up, it turns off another way; when even that does not
// get it anywhere it ends its turn (the next form gets the player out).
#include <algorithm>
#include <cmath>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/steering.h"
#include "engine/render/camera.h"

namespace app::pilot {

namespace {

class Walking : public Behaviour {
public:
    const char* name() const override { return "walking"; }
    double turnSeconds() const override { return 6.0; }
    bool CanStart(const Frame& frame) const override { return InLevel(frame); }
    void Begin(const Frame& frame) override {
        heading_ = Snap(Sense(frame.forms).yaw);
        route_.Reset();
        stuck_.Reset();
        slowSince_ = -1;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (!form_.Become(frame, hands, "robot", "FormRobot")) return true;
        const Vehicle v = Sense(frame.forms);
        switch (stuck_.Update(frame.time, v.position)) {
            case 0:
            case 1:
                break;
            case 2:  // jumping did not help: another way
                heading_ = Wrap(heading_ + 90.0f);
                route_.Reset();
                route_.TurnOffNext();
                break;
            default:
                hands.LetGo();
                return false;
        }
        float vertical = 1.0f, horizontal = 0.0f;
        engine::Camera* camera = engine::Camera::main();
        Vector3 aim;
        float allowed = 0.0f;
        if (camera && route_.Next(v.position, heading_, 3.0f, 30.0f, aim, allowed)) {
            // Mostly along the road, drifting over to it rather than cutting across kerbs and props.
            const Vector3 way =
                FlatDirection(Vector3(0.0f), route_.along() * 8.0f + Flat(aim - v.position) * 0.5f);
            const Vector3 forward = Flat(camera->transform()->forward());
            const Vector3 right = Flat(camera->transform()->right());
            if (engine::Magnitude(way) > 0.0f && engine::Magnitude(forward) > 1e-3f &&
                engine::Magnitude(right) > 1e-3f) {
                vertical = glm::dot(way, engine::Normalized(forward));
                horizontal = glm::dot(way, engine::Normalized(right));
                const float tilt = std::max(std::fabs(vertical), std::fabs(horizontal));
                vertical /= tilt;  // full tilt: run
                horizontal /= tilt;
            }
        }
        // Held up by something in the way: jump it.
        if (v.speed < 0.5f) {
            if (slowSince_ < 0) slowSince_ = frame.time;
            if (frame.time - slowSince_ > 1.0) {
                hands.Press("Jump");
                slowSince_ = -1;
            }
        } else {
            slowSince_ = -1;
        }
        hands.Axis("Vertical", vertical);
        hands.Axis("Horizontal", horizontal);
        hands.Hold("Sprint", true);
        return true;
    }

private:
    FormSwitch form_;
    LaneRoute route_;
    StuckWatch stuck_;
    float heading_ = 0;
    double slowSince_ = -1;  // game seconds since the robot stands still while it should run
};

}  // namespace

std::unique_ptr<Behaviour> MakeWalking() { return std::make_unique<Walking>(); }

}  // namespace app::pilot
