// Career levels to their result; in the open world, the phone-call quests.
// Takes no turns yet.
#include "app/pilot/behaviour.h"

namespace app::pilot {

namespace {

class Missions : public Behaviour {
public:
    const char* name() const override { return "missions"; }
    bool Act(const Frame&, Hands&) override { return false; }
};

}  // namespace

std::unique_ptr<Behaviour> MakeMissions() { return std::make_unique<Missions>(); }

}  // namespace app::pilot
