// Riding the bike and driving the car along the streets, following the lanes of the road graph as a person
// follows the road they see, boosting up to a city pace (the shared StreetDriver, which also gets them out
// when they are stuck).
#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"

namespace app::pilot {

namespace {

class StreetDriving : public Behaviour {
public:
    StreetDriving(const char* form, const char* control, double seconds)
        : form_(form), control_(control), seconds_(seconds) {}
    const char* name() const override { return form_; }
    double turnSeconds() const override { return seconds_; }
    bool CanStart(const Frame& frame) const override { return InLevel(frame); }
    void Begin(const Frame&) override { begun_ = false; }

    bool Act(const Frame& frame, Hands& hands) override {
        if (!switch_.Become(frame, hands, form_, control_)) return true;
        const Vehicle v = Sense(frame.forms);
        if (!begun_) {
            driver_.Begin(v.yaw);
            begun_ = true;
        }
        return driver_.Drive(frame.time, v, hands, StreetDriver::Style{});
    }

private:
    const char *form_, *control_;
    double seconds_;
    FormSwitch switch_;
    StreetDriver driver_;
    bool begun_ = false;  // the driver was started on the form
};

}  // namespace

std::unique_ptr<Behaviour> MakeBikeRiding() {
    return std::make_unique<StreetDriving>("bike", "FormBike", 14.0);
}
std::unique_ptr<Behaviour> MakeCarDriving() {
    return std::make_unique<StreetDriving>("car", "FormCar", 14.0);
}

}  // namespace app::pilot
