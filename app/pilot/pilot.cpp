// The demo pilot (see pilot.h).
#include "app/pilot/pilot.h"

#include "app/form_log.h"
#include "engine/core.h"

namespace app {

namespace pilot {
std::vector<std::unique_ptr<Behaviour>> MakeBehaviours();  // behaviour_list.cpp
}

namespace {
constexpr double kLaterRounds = 3.0;  // turns after the first round last this many times as long
}

DemoPilot::DemoPilot() : behaviours_(pilot::MakeBehaviours()) {}
DemoPilot::~DemoPilot() = default;

void DemoPilot::NextTurn(const pilot::Frame& frame) {
    const int n = static_cast<int>(behaviours_.size());
    for (int step = 1; step <= n; ++step) {
        const int i = ((turn_ < 0 ? -1 : turn_) + step) % n;
        pilot::Behaviour& b = *behaviours_[i];
        if (b.turnSeconds() <= 0 || !b.CanStart(frame)) continue;
        if (turn_ >= 0 && i <= turn_) ++round_;
        turn_ = i;
        turnStart_ = frame.time;
        turnLength_ = b.turnSeconds() * (round_ == 0 ? 1.0 : kLaterRounds);
        hands_.LetGo();
        pilot::Frame begun = frame;
        begun.turnLeft = turnLength_;
        b.Begin(begun);
        return;
    }
    turn_ = -1;  // nothing can take a turn here
}

void DemoPilot::AfterFrame(const FormLog& forms) {
    const engine::Engine& current = engine::Engine::Current();
    const engine::Engine::Clock& c = current.clock();
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    // A new scene, or the same one loaded again (the next level, a retry): everything starts afresh.
    const int visit = static_cast<int>(current.sceneHistory().size());
    if (scene != scene_ || visit != visit_) {
        visit_ = visit;
        hands_.LetGo();
        headway_.Break();
        scene_ = scene;
        sceneStart_ = c.realtime;
        interrupter_ = nullptr;
        turn_ = -1;
        round_ = 0;
    }
    pilot::Frame frame{forms, scene_, c.realtime - sceneStart_, engine::Time::time(), c.realtime};
    frame.visit = visit_;

    // Screens and panels first: the first behaviour with something to do takes the frame.
    for (const auto& b : behaviours_) {
        if (!b->Interrupts(frame)) continue;
        if (interrupter_ != b.get()) {
            hands_.LetGo();
            headway_.Break();
            interrupter_ = b.get();
        }
        b->Act(frame, hands_);
        return;
    }
    if (interrupter_) {
        hands_.LetGo();
        interrupter_ = nullptr;
    }

    // The turns.
    if (turn_ < 0 || frame.time - turnStart_ >= turnLength_ || !behaviours_[turn_]->CanStart(frame))
        NextTurn(frame);
    if (turn_ < 0) {
        headway_.Break();
        return;
    }
    frame.turnTime = frame.time - turnStart_;
    frame.turnLeft = turnLength_ - frame.turnTime;
    if (!behaviours_[turn_]->Act(frame, hands_)) {
        // It could not go on here: the next turn, with another form, gets the player out.
        turnLength_ = 0;
    }
    if (engine::GameObject* player = forms.player())
        headway_.Sample(frame.time, player->transform()->position());
}

}  // namespace app
