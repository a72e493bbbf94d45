// Collects the pickups spawned around the player, in the open world only: the robot runs to the nearest
// pickup of the spawner's own list and through it, as a player who sees the coins glowing down the street
// would. A pickup it cannot get nearer to for a few seconds (behind a wall, up a roof) is left for the next
// one. Nothing is reached but through the controls.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/steering.h"
#include "app/pilot/stuck_watch.h"
#include "engine/io/prefs.h"
#include "engine/render/camera.h"
#include "game/pickups/pickup_spawner_script.h"

namespace app::pilot {

namespace {

constexpr float kLookRadius = 60.0f;     // metres round the player a pickup is gone after
constexpr double kJumpEvery = 1.2;       // seconds between jumps while no headway is made
constexpr double kWaitSeconds = 9.0;     // seconds without a pickup to run to before the turn ends
constexpr double kRethinkSeconds = 1.0;  // between two looks for the nearest pickup
constexpr float kSwitchShare = 0.7f;     // a new target must be this much nearer than the current one

bool OpenWorld() { return engine::Prefs::GetInt("SelectedMode", 0) == 1; }

class Pickups : public Behaviour {
public:
    const char* name() const override { return "pickups"; }
    double turnSeconds() const override { return 20.0; }
    // The spawner places new pickups every few seconds, so the turn starts even before one stands.
    bool CanStart(const Frame& frame) const override {
        return InLevel(frame) && OpenWorld() && PickupSpawnerScript::instance;
    }
    void Begin(const Frame&) override {
        skipped_.clear();
        target_ = nullptr;
        stuck_.Reset();
        lastJump_ = -1e9;
        chosenAt_ = -1e9;
        lastSeen_ = -1e9;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (!robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        const Vehicle v = Sense(frame.forms);
        Pickup* target = Target(v.position, frame.time);
        engine::Camera* camera = engine::Camera::main();
        if (target) lastSeen_ = frame.time;
        if (!target || !camera) {
            hands.Axis("Vertical", 0.0f);
            hands.Axis("Horizontal", 0.0f);
            hands.Hold("Sprint", false);
            // None reachable now: wait for the spawner's next passes, then leave the turn to the others.
            const double since = std::min(frame.turnTime, frame.time - lastSeen_);
            return since < kWaitSeconds;
        }
        const Vector3 goal = target->transform()->position();
        const Vector3 way = FlatDirection(v.position, goal);
        const float distance = engine::Magnitude(Flat(goal - v.position));
        const engine::Vector2 stick = StickTowards(way, *camera);
        hands.Axis("Vertical", stick.y);
        hands.Axis("Horizontal", stick.x);
        hands.Hold("Sprint", distance > 5.0f);

        // No headway: hop over what is in the way, and after a while try another pickup.
        const int trouble = stuck_.Update(frame.time, v.position);
        if (stuck_.level() > 0 && frame.time - lastJump_ > kJumpEvery) {
            hands.Press("Jump");
            lastJump_ = frame.time;
        }
        if (trouble >= 2) {
            skipped_.emplace_back(target);
            target_ = nullptr;
            stuck_.Reset();
        }
        return true;
    }

private:
    // The nearest pickup not yet touched or given up on, looked for again every second (a pickup placed
    // since may lie nearer).
    Pickup* Target(const Vector3& from, double now) {
        if (Pickup* kept = target_.get(); kept && !kept->collected() && now - chosenAt_ < kRethinkSeconds)
            return kept;
        chosenAt_ = now;
        Pickup* previous = target_.get();
        if (previous && previous->collected()) previous = nullptr;
        target_ = nullptr;
        const PickupSpawnerScript* spawner = PickupSpawnerScript::instance.get();
        if (!spawner) return nullptr;
        // The nearest one in plain sight, else the nearest one (a few rays, once a second).
        float best = kLookRadius, bestInSight = kLookRadius;
        Pickup* inSight = nullptr;
        const Vector3 eye = from + Vector3(0.0f, 1.0f, 0.0f);
        for (const auto& p : spawner->spawnedPickups()) {
            Pickup* pickup = p.get();
            if (!pickup || pickup->collected()) continue;
            if (std::any_of(skipped_.begin(), skipped_.end(),
                            [&](const auto& s) { return s.get() == pickup; }))
                continue;
            const Vector3 at = pickup->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
            const float d = engine::Distance(from, at);
            if (d < best) best = d, target_ = pickup;
            if (d < bestInSight &&
                !engine::Physics::Linecast(eye, at, kBuildingsMask, engine::QueryTriggerInteraction::Ignore))
                bestInSight = d, inSight = pickup;
        }
        if (inSight) target_ = inSight;
        // Only a clearly nearer one takes over from the one it runs to, so two alike never take turns.
        if (previous && target_.get() != previous &&
            std::any_of(spawner->spawnedPickups().begin(), spawner->spawnedPickups().end(),
                        [&](const auto& p) { return p.get() == previous; })) {
            const float was = engine::Distance(from, previous->transform()->position());
            const float now = engine::Distance(from, target_->transform()->position());
            if (now > kSwitchShare * was) target_ = previous;
        }
        return target_.get();
    }

    FormSwitch robot_;
    StuckWatch stuck_{2.0, 2.0f, 6.0f};
    engine::Ref<Pickup> target_;
    std::vector<engine::Ref<Pickup>> skipped_;
    double lastJump_ = -1e9;
    double lastSeen_ = -1e9;  // game seconds when a pickup to run to was last known
    double chosenAt_ = -1e9;  // game seconds when the target was last chosen
};

}  // namespace

std::unique_ptr<Behaviour> MakePickups() { return std::make_unique<Pickups>(); }

}  // namespace app::pilot
