// Open world: raises the wanted level, fights the police wave, escapes for the cool-down.
// Takes no turns yet.
#include "app/pilot/behaviour.h"

namespace app::pilot {

namespace {

class PoliceChase : public Behaviour {
public:
    const char* name() const override { return "police chase"; }
    bool Act(const Frame&, Hands&) override { return false; }
};

}  // namespace

std::unique_ptr<Behaviour> MakePoliceChase() { return std::make_unique<PoliceChase>(); }

}  // namespace app::pilot
