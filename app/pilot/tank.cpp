// The tank: it comes from the robot only, so the pilot becomes the robot first, then the tank, and drives
// it along the streets at its own pace (the shared StreetDriver, without a boost).
#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"

namespace app::pilot {

namespace {

class Tank : public Behaviour {
public:
    const char* name() const override { return "tank"; }
    double turnSeconds() const override { return 10.0; }
    bool CanStart(const Frame& frame) const override { return InLevel(frame); }
    void Begin(const Frame&) override { begun_ = false; }

    bool Act(const Frame& frame, Hands& hands) override {
        if (frame.forms.form() != "tank") {
            if (toRobot_.Become(frame, hands, "robot", "FormRobot"))
                toTank_.Become(frame, hands, "tank", "FormTank");
            return true;
        }
        const Vehicle v = Sense(frame.forms);
        if (!begun_) {
            driver_.Begin(v.yaw);
            begun_ = true;
        }
        return driver_.Drive(frame.time, v, hands, StreetDriver::Style{false, 30.0f});
    }

private:
    FormSwitch toRobot_, toTank_;
    StreetDriver driver_;
    bool begun_ = false;
};

}  // namespace

std::unique_ptr<Behaviour> MakeTank() { return std::make_unique<Tank>(); }

}  // namespace app::pilot
