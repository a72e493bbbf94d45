// Main menu: the garages, the shop, the mode selection and the level list, before playing.
// Takes no turns yet.
#include "app/pilot/behaviour.h"

namespace app::pilot {

namespace {

class Garage : public Behaviour {
public:
    const char* name() const override { return "garage"; }
    bool Act(const Frame&, Hands&) override { return false; }
};

}  // namespace

std::unique_ptr<Behaviour> MakeGarage() { return std::make_unique<Garage>(); }

}  // namespace app::pilot
