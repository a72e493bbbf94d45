// Journey: from a first launch the pilot goes round the whole game as a new player does, one scene after
// another, through the buttons a person presses. After the garage tour it plays the first career level from
// the level list (a new player's first PLAY opens the guided tutorial, which then leads into the level) and
// goes on to the next level from its result; there, once the secret mode's countdown has run out, it presses
// BEAT 'EM UP, fights the arena (arena_fight.cpp) and takes its CITY button into the open world, plays the
// city for a while, goes home from the pause panel and opens the arena city it bought through the arena
// selection. It only steers between scenes; in each level the other behaviours play as always. A run that
// starts anywhere but the terms (a scene of its own, a scenario) stays where it is.
#include <string>
#include <vector>

#include "app/object_paths.h"
#include "app/pilot/behaviour.h"
#include "engine/core.h"
#include "engine/core/stats.h"

namespace app::pilot {

namespace {

constexpr double kStepEvery = 0.3;    // real seconds between two clicks in the menus
constexpr double kGiveUp = 4.0;       // real seconds a step may wait for its button
constexpr double kLookEvery = 0.25;   // real seconds between looks at a level's buttons
constexpr double kOpenWorld = 120.0;  // real seconds in the open world after the arena before going home
constexpr double kCovered = 3.0;      // real seconds a covered button is left before it is tried again
constexpr int kArenas = 6;            // arena cards in the arena selection

const char* const kSecretMode = "**/SecretMode/SecretModeButton";
const char* const kPause = "**/HUD/PauseButton";
const char* const kPauseHome = "**/PausePanel/**/HomeButton";
const char* const kAdScreen = "TestAds/TestAdScreen";

// What the journey is after next, from what the run has done so far.
enum class Leg { Career, SecretMode, ArenaCity, Done };

bool Visited(const std::string& scene) {
    for (const std::string& s : engine::Engine::Current().sceneHistory())
        if (s == scene) return true;
    return false;
}

Leg NextLeg() {
    if (engine::Stats::Get("missions.levels_completed") < 1) return Leg::Career;
    if (!Visited("BeatumupGameplay")) return Leg::SecretMode;
    if (!Visited("GamePlay_Dask_New 2")) return Leg::ArenaCity;
    return Leg::Done;
}

bool Showing(const std::string& path) {
    for (engine::GameObject* g : FindObjectsByPath(path))
        if (g->activeInHierarchy()) return true;
    return false;
}

// The card of an arena the player owns, the last one first (the first arena is everyone's from the start,
// so one bought in the garage comes before it).
std::string OwnedArena() {
    for (int i = kArenas; i >= 1; --i) {
        const std::string card = "Canvas/ArenaPanel/Body/Arena" + std::to_string(i);
        if (Clickable(card) && !Showing(card + "/Lock")) return card;
    }
    return "";
}

// One click of a way through the menus: a fixed button, or one picked when the step comes.
struct Step {
    std::string path;
    std::string (*pick)() = nullptr;
};

std::vector<Step> MenuWay(Leg leg) {
    switch (leg) {
        case Leg::Career:  // the level list's first level; its PLAY opens the tutorial the first time
        case Leg::SecretMode:
            return {{"Canvas/BottomBar/LevelsButton"},
                    {"Canvas/LevelPanel/ScrollView/Content/Level1"},
                    {"Canvas/LevelPanel/StartLevelButton"}};
        case Leg::ArenaCity:
            return {{"Canvas/BottomBar/ArenasButton"},
                    {"", OwnedArena},
                    {"Canvas/ArenaPanel/Body/PlayArenaButton"}};
        case Leg::Done:
            break;
    }
    return {};
}

class Journey : public Behaviour {
public:
    const char* name() const override { return "journey"; }

    bool Interrupts(const Frame& frame) override {
        if (!FirstLaunch()) return false;
        if (frame.visit != visit_) {
            visit_ = frame.visit;
            steps_.clear();
            next_ = 0;
            lastStep_ = lastLook_ = -1;
            stepSince_ = frame.realtime;
            menuDone_ = false;
            toClick_.clear();
            if (frame.scene == "MainMenu") steps_ = MenuWay(NextLeg());
        }
        if (frame.scene == "MainMenu") return InMenu(frame);
        if (!IsLevelScene(frame.scene)) return false;
        if (frame.realtime - lastLook_ >= kLookEvery || frame.realtime < lastLook_) {
            lastLook_ = frame.realtime;
            Look(frame);
        }
        return !toClick_.empty();
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (frame.scene == "MainMenu") return MenuStep(frame, hands);
        if (!toClick_.empty()) {
            hands.LetGo();
            // Covered by a panel (a result, an offer): leave the screen to the others for a moment.
            if (!hands.Click(toClick_)) coveredUntil_ = frame.realtime + kCovered;
            toClick_.clear();
        }
        return true;
    }

private:
    // Only a run that began at the terms, as a new player's does, goes on the journey.
    static bool FirstLaunch() {
        const auto& history = engine::Engine::Current().sceneHistory();
        return !history.empty() && history.front() == "Consent";
    }

    // The menu's way to the next leg, once the garage tour (which goes first) is over; with nothing left to
    // do, the menu's own play button is left to Screens.
    bool InMenu(const Frame& frame) {
        if (menuDone_ || steps_.empty() || frame.inScene < 1.0) return false;
        if (!Clickable("Canvas/MainPanel/PlayButton") && next_ == 0) return false;  // the garage is still out
        return true;
    }

    bool MenuStep(const Frame& frame, Hands& hands) {
        if (frame.realtime - lastStep_ < kStepEvery) return true;
        lastStep_ = frame.realtime;
        if (next_ >= steps_.size()) {  // the last click did not leave the menu: give it up
            if (frame.realtime - stepSince_ > kGiveUp) menuDone_ = true;
            return true;
        }
        const Step& step = steps_[next_];
        const std::string path = step.pick ? step.pick() : step.path;
        if ((!path.empty() && hands.Click(path)) || frame.realtime - stepSince_ > kGiveUp) {
            ++next_;
            stepSince_ = frame.realtime;
        }
        return true;
    }

    // In a level: the secret mode once a level is done and its button unlocks, and home from the open world
    // once the arena is done.
    void Look(const Frame& frame) {
        toClick_.clear();
        if (Showing(kAdScreen)) return;  // a full-screen ad first: Screens waits for it
        if (frame.realtime < coveredUntil_) return;
        const Leg leg = NextLeg();
        if (leg == Leg::SecretMode && Clickable(kSecretMode)) {
            toClick_ = kSecretMode;
        } else if (leg == Leg::ArenaCity && frame.scene == "DuskwebGamePlay" && frame.inScene > kOpenWorld) {
            if (Clickable(kPauseHome))
                toClick_ = kPauseHome;
            else if (engine::Time::timeScale() > 0.0f && Clickable(kPause))
                toClick_ = kPause;
        }
    }

    int visit_ = -1;
    std::vector<Step> steps_;
    size_t next_ = 0;
    double lastStep_ = -1, stepSince_ = 0, lastLook_ = -1;
    bool menuDone_ = false;
    std::string toClick_;
    double coveredUntil_ = -1;  // real seconds: the last button wanted was covered, try again after this
};

}  // namespace

std::unique_ptr<Behaviour> MakeJourney() { return std::make_unique<Journey>(); }

}  // namespace app::pilot
