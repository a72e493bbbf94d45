// Garage: in the main menu, before playing, the pilot looks round as a new player does: it opens the robot
// garage and browses the robots, buying one when the coins on the HUD reach its price (a new player spends
// the starting coins; the city pays them back), selects its robot and goes on to the car garage (browsing and
// buying the same way), picks the career in the mode selection, opens the level list and chooses the first
// level, comes back, and buys an arena it can afford the same way. Then it goes back to the main panel and
// leaves the play button to Screens. Fourteen clicks a second, a quick person reads a screen (a purchase it
// cannot make is passed at once); a step whose button does not come up is given up after a few seconds.
#include <charconv>
#include <string>
#include <vector>

#include "app/object_paths.h"
#include "app/pilot/behaviour.h"
#include "engine/core.h"
#include "engine/ui/text.h"

namespace app::pilot {

namespace {

constexpr double kStepEvery = 0.07;  // real seconds between two clicks
constexpr double kGiveUp = 4.0;      // real seconds a step may wait for its button
constexpr int kReserve = 0;          // coins the pilot keeps after a purchase

// The first number in the text of the label at `path` ("Price : 2000" -> 2000); -1 without one.
int NumberAt(const std::string& path) {
    for (engine::GameObject* g : FindObjectsByPath(path)) {
        if (!g->activeInHierarchy()) continue;
        auto* text = g->GetComponent<engine::Text>();
        if (!text) continue;
        const std::string& s = text->text;
        const size_t at = s.find_first_of("0123456789");
        if (at == std::string::npos) return -1;
        int value = -1;
        std::from_chars(s.data() + at, s.data() + s.size(), value);
        return value;
    }
    return -1;
}

int Coins() { return NumberAt("PermanentUI/HUDCanvas/HUD/Coins/CoinText"); }

struct Step {
    std::string path;  // the button to click
    enum Kind { Click, BuyIfAffordable } kind = Click;
    std::string price;        // the price label read before a purchase
    double waitForCoins = 0;  // real seconds a purchase may wait for the coins to come in
};

Step Press(const std::string& path) { return Step{path, Step::Click, "", 0}; }

std::vector<Step> Tour() {
    const std::string robots = "Canvas/RobotGaragePanel/", cars = "Canvas/CarGaragePanel/";
    auto buy = [](const std::string& panel) {
        return Step{panel + "InfoCard/BuyButton", Step::BuyIfAffordable, panel + "InfoCard/PriceRow/Price",
                    0};
    };
    return {
        Press("Canvas/BottomBar/GarageButton"),
        buy(robots),
        Press(robots + "NextItemButton"),
        buy(robots),
        Press(robots + "NextItemButton"),
        buy(robots),
        Press(robots + "NextItemButton"),  // back to the first robot, which is owned
        Press(robots + "InfoCard/SelectButton"),
        buy(cars),
        Press(cars + "NextItemButton"),
        buy(cars),
        Press(cars + "NextItemButton"),
        buy(cars),
        Press(cars + "NextItemButton"),
        Press(cars + "InfoCard/SelectButton"),  // on to the mode selection
        Press("PermanentUI/**/ModeSelection/Modes/CareerMode"),
        Press("PermanentUI/**/ModeSelection/LevelsButton"),
        Press("Canvas/LevelPanel/ScrollView/Content/Level1"),
        Press("Canvas/LevelPanel/BackButton"),             // back to the mode selection
        Press("PermanentUI/**/ModeSelection/BackButton"),  // the car garage
        Press(cars + "BackButton"),                        // the robot garage
        Press(robots + "BackButton"),                      // the main panel
        Press("Canvas/BottomBar/ArenasButton"),
        Press("Canvas/ArenaPanel/Body/Arena2"),
        {"Canvas/ArenaPanel/Body/BuyArenaButton", Step::BuyIfAffordable,
         "Canvas/ArenaPanel/Body/BuyArenaButton/Text", 0},
        Press("Canvas/ArenaPanel/BackButton"),
    };
}

class Garage : public Behaviour {
public:
    const char* name() const override { return "garage"; }

    bool Interrupts(const Frame& frame) override {
        if (frame.scene != "MainMenu") return false;
        if (visited_) return false;  // one tour per run: later visits go straight to play
        return frame.inScene > 0.2;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (steps_.empty() && next_ == 0) {
            steps_ = Tour();
            stepSince_ = frame.realtime;
        }
        if (frame.realtime - lastStep_ < kStepEvery) return true;
        lastStep_ = frame.realtime;
        if (next_ >= steps_.size()) return Finish(hands);
        // A purchase step with nothing to buy (owned, or too dear) passes at once, in the same look.
        while (next_ < steps_.size() && steps_[next_].kind == Step::BuyIfAffordable &&
               !Affordable(steps_[next_]))
            ++next_;
        if (next_ >= steps_.size()) return Finish(hands);
        if (hands.Click(steps_[next_].path) || frame.realtime - stepSince_ > kGiveUp) {
            ++next_;
            stepSince_ = frame.realtime;
        }
        return true;
    }

private:
    // The coins reach the price and leave the reserve.
    static bool Affordable(const Step& step) {
        const int price = NumberAt(step.price);
        return Clickable(step.path) && price >= 0 && Coins() >= price + kReserve;
    }
    // Back to the main panel, where Screens presses play.
    bool Finish(Hands& hands) {
        if (Clickable("Canvas/MainPanel/PlayButton") || ++backPresses_ > 8) {
            visited_ = true;
            return true;
        }
        hands.Click("Canvas/**/BackButton");
        return true;
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    double lastStep_ = -1.0;
    double stepSince_ = 0.0;
    int backPresses_ = 0;
    bool visited_ = false;
};

}  // namespace

std::unique_ptr<Behaviour> MakeGarage() { return std::make_unique<Garage>(); }

}  // namespace app::pilot
