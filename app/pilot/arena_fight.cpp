// Arena fight: in the beat-'em-up arena ("BeatumupGameplay") the pilot fights the waves as a player does on
// the keys. It rides the bull whenever its button is ready and a gangster is near (the bull's charge hits
// hard, and the gangsters lose the robot while it rides), steering the bull at the nearest one and charging
// once he is in front. On foot it walks along the street and steps in depth to the nearest gangster, turns to
// face him and punches while he is in reach, with a kick now and then; it backs off a step when one stands on
// top of it, where a blow would miss. It says OK to the no-internet notice, and when the level-complete panel
// (or the game-over screen) comes up it reads it for a moment and takes the CITY button back to the open
// world. The fighters are read from the arena's own lists; nothing is moved but through the controls.
#include <algorithm>
#include <cmath>

#include "app/pilot/behaviour.h"
#include "app/pilot/steering.h"
#include "engine/core.h"
#include "game/player/bull_controller.h"
#include "packages/beatemup/fighter_brains.h"
#include "packages/beatemup/fighter_unit.h"

namespace app::pilot {

namespace {

constexpr const char* kScene = "BeatumupGameplay";
constexpr float kBest = 1.0f;         // metres along the street a blow lands best at
constexpr float kTooClose = 0.4f;     // metres: nearer than this a blow passes him by
constexpr float kFar = 1.6f;          // metres: farther than this, walk up
constexpr float kLane = 0.6f;         // metres of depth between them a blow still finds him at
constexpr double kBlowEvery = 0.15;   // game seconds between presses
constexpr int kKickEvery = 4;         // one kick after every few punches
constexpr float kBullNear = 9.0f;     // metres: a gangster this near is worth the bull
constexpr float kChargeNear = 3.6f;   // metres in front of the bull a charge reaches
constexpr float kChargeCone = 35.0f;  // degrees off the bull's nose a charge still finds him
constexpr const char* kBullButton = "**/Gameplay/BullButton";
constexpr double kReadResult = 1.5;  // real seconds the result is read before CITY is pressed
constexpr const char* kPanels[] = {"**/LEveCompletepanel/**/CityButton", "**/GameOver/**/CityButton"};
constexpr const char* kInternetOk = "**/InternetPanel/**/OkButton";

pkg::FighterUnit* Player() {
    for (pkg::FighterUnit* p : pkg::EnemyFighterAI::players())
        if (p && !p->isDead()) return p;
    return nullptr;
}

// The living enemy nearest along the street to `at` (depth counts less: a step in depth is quick).
pkg::FighterUnit* NearestEnemy(const engine::Vector3& at) {
    pkg::FighterUnit* best = nullptr;
    float bestScore = 0.0f;
    for (pkg::EnemyFighterAI* e : pkg::EnemyFighterAI::enemies()) {
        pkg::FighterUnit* u = e ? e->unit.get() : nullptr;
        if (!u || u->isDead() || !u->isActiveAndEnabled()) continue;
        const engine::Vector3 p = u->transform()->position();
        const float score = std::fabs(p.x - at.x) + 0.5f * std::fabs(p.z - at.z);
        if (!best || score < bestScore) best = u, bestScore = score;
    }
    return best;
}

class ArenaFight : public Behaviour {
public:
    const char* name() const override { return "arena fight"; }

    bool Interrupts(const Frame& frame) override {
        if (frame.scene != kScene) return false;
        if (frame.visit != visit_) {
            visit_ = frame.visit;
            resultSince_ = -1;
            lastBlow_ = -1e9;
            blows_ = 0;
            bull_ = engine::GameObject::FindObjectOfType<BullController>(true);  // once a visit
        }
        return true;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (frame.inScene < 0.5) return true;  // the fader is still opening
        if (hands.Click(kInternetOk)) return true;
        for (const char* city : kPanels)
            if (Clickable(city)) {
                Still(hands);
                if (resultSince_ < 0) resultSince_ = frame.realtime;
                if (frame.realtime - resultSince_ > kReadResult) hands.Click(city);
                return true;
            }
        resultSince_ = -1;
        if (BullController* bull = bull_.get(); bull && bull->gameObject()->activeInHierarchy())
            return Ride(frame, hands, *bull);
        pkg::FighterUnit* me = Player();
        pkg::FighterUnit* foe = me ? NearestEnemy(me->transform()->position()) : nullptr;
        if (foe && Clickable(kBullButton) &&
            engine::Distance(foe->transform()->position(), me->transform()->position()) < kBullNear) {
            Still(hands);
            hands.Click(kBullButton);
            return true;
        }
        if (!foe) {  // between waves: back to the middle of the street, where both ends are near
            Still(hands);
            if (me) hands.Axis("Horizontal", std::clamp(-me->transform()->position().x * 0.5f, -1.0f, 1.0f));
            return true;
        }
        const engine::Vector3 at = me->transform()->position(), them = foe->transform()->position();
        const float dx = them.x - at.x, dz = them.z - at.z;
        const float side = dx >= 0.0f ? 1.0f : -1.0f;  // where he stands
        const float gap = std::fabs(dx);
        float walk = 0.0f;
        if (gap > kFar)
            walk = side * std::clamp((gap - kBest) * 1.5f, 0.3f, 1.0f);
        else if (gap < kTooClose)
            walk = -side * 0.6f;  // a step back
        else if (me->facing != side)
            walk = side * 0.1f;  // turn to him
        const float step = std::fabs(dz) > kLane * 0.5f ? std::clamp(dz * 2.5f, -1.0f, 1.0f) : 0.0f;
        hands.Axis("Horizontal", walk);
        hands.Axis("Vertical", step);
        const bool inReach = gap >= kTooClose && gap <= kFar && std::fabs(dz) < kLane && me->facing == side;
        if (inReach && !me->busy() && frame.time - lastBlow_ > kBlowEvery) {
            hands.Press(++blows_ % (kKickEvery + 1) == 0 ? "StrongPunch" : "Fire");
            lastBlow_ = frame.time;
        }
        return true;
    }

private:
    // On the bull: it turns on the stick and only goes forward; at the nearest gangster, charging once he
    // stands in front.
    bool Ride(const Frame& frame, Hands& hands, BullController& bull) {
        const engine::Vector3 at = bull.transform()->position();
        pkg::FighterUnit* foe = NearestEnemy(at);
        if (!foe) {
            Still(hands);
            return true;
        }
        const engine::Vector3 to = Flat(foe->transform()->position() - at);
        const float distance = engine::Magnitude(to);
        const float error = Wrap(YawOf(to) - YawOf(bull.transform()->forward()));
        const bool inFront = std::fabs(error) < kChargeCone && distance < kChargeNear;
        hands.Axis("Horizontal", std::clamp(error / 30.0f, -1.0f, 1.0f));
        hands.Axis("Vertical", inFront ? 0.0f : std::fabs(error) > 60.0f ? 0.2f : 1.0f);
        if (inFront && frame.time - lastBlow_ > kBlowEvery * 2.0) {
            hands.Press("Fire");
            lastBlow_ = frame.time;
        }
        return true;
    }

    static void Still(Hands& hands) {
        hands.Axis("Horizontal", 0.0f);
        hands.Axis("Vertical", 0.0f);
    }

    int visit_ = -1;
    double resultSince_ = -1;  // real seconds when a result's CITY button came up
    double lastBlow_ = -1e9;
    int blows_ = 0;
    engine::Ref<BullController> bull_;
};

}  // namespace

std::unique_ptr<Behaviour> MakeArenaFight() { return std::make_unique<ArenaFight>(); }

}  // namespace app::pilot
