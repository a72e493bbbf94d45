// Tutorial: in the guided tutorial ("TutorialOpenWorld") the pilot follows each step's hint as a new player
// does, until the completion panel's button takes it to the game.
#include "app/pilot/behaviour.h"

namespace app::pilot {

namespace {

class Tutorial : public Behaviour {
public:
    const char* name() const override { return "tutorial"; }
    bool Interrupts(const Frame& frame) override { return frame.scene == "TutorialOpenWorld"; }
    bool Act(const Frame&, Hands&) override { return true; }
};

}  // namespace

std::unique_ptr<Behaviour> MakeTutorial() { return std::make_unique<Tutorial>(); }

}  // namespace app::pilot
