// Open world: punches and shoots the gangsters the spawner brings.
// Takes no turns yet.
#include "app/pilot/behaviour.h"

namespace app::pilot {

namespace {

class Fighting : public Behaviour {
public:
    const char* name() const override { return "fighting"; }
    bool Act(const Frame&, Hands&) override { return false; }
};

}  // namespace

std::unique_ptr<Behaviour> MakeFighting() { return std::make_unique<Fighting>(); }

}  // namespace app::pilot
