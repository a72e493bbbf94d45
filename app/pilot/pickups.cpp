// Collects the pickups spawned around the player.
// Takes no turns yet.
#include "app/pilot/behaviour.h"

namespace app::pilot {

namespace {

class Pickups : public Behaviour {
public:
    const char* name() const override { return "pickups"; }
    bool Act(const Frame&, Hands&) override { return false; }
};

}  // namespace

std::unique_ptr<Behaviour> MakePickups() { return std::make_unique<Pickups>(); }

}  // namespace app::pilot
