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

constexpr float kLookRadius = 60.0f;  // metres round the player a pickup is gone after
constexpr double kJumpEvery = 1.2;    // seconds between jumps while no headway is made

bool OpenWorld() { return engine::Prefs::GetInt("SelectedMode", 0) == 1; }

// The pickups of the spawner standing now that have not been touched yet.
bool AnyPickup() {
    const PickupSpawnerScript* spawner = PickupSpawnerScript::instance.get();
    if (!spawner) return false;
    for (const auto& p : spawner->spawnedPickups())
        if (p && !p->collected()) return true;
    return false;
}

class Pickups : public Behaviour {
public:
    const char* name() const override { return "pickups"; }
    double turnSeconds() const override { return 18.0; }
    bool CanStart(const Frame& frame) const override { return InLevel(frame) && OpenWorld() && AnyPickup(); }
    void Begin(const Frame&) override {
        skipped_.clear();
        target_ = nullptr;
        stuck_.Reset();
        lastJump_ = -1e9;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (!robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        const Vehicle v = Sense(frame.forms);
        Pickup* target = Target(v.position);
        engine::Camera* camera = engine::Camera::main();
        if (!target || !camera) {
            hands.Axis("Vertical", 0.0f);
            hands.Axis("Horizontal", 0.0f);
            hands.Hold("Sprint", false);
            return true;  // none reachable now: wait for the spawner's next pass
        }
        const Vector3 goal = target->transform()->position();
        const Vector3 way = FlatDirection(v.position, goal);
        const float distance = engine::Magnitude(Flat(goal - v.position));
        const Vector3 forward = Flat(camera->transform()->forward());
        const Vector3 right = Flat(camera->transform()->right());
        float vertical = 0.0f, horizontal = 0.0f;
        if (engine::Magnitude(forward) > 1e-3f && engine::Magnitude(right) > 1e-3f) {
            vertical = glm::dot(way, engine::Normalized(forward));
            horizontal = glm::dot(way, engine::Normalized(right));
            const float tilt = std::max({std::fabs(vertical), std::fabs(horizontal), 1e-3f});
            vertical /= tilt;
            horizontal /= tilt;
        }
        hands.Axis("Vertical", vertical);
        hands.Axis("Horizontal", horizontal);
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
    // The nearest pickup not yet touched or given up on (kept until it is gone).
    Pickup* Target(const Vector3& from) {
        if (Pickup* kept = target_.get(); kept && !kept->collected()) return kept;
        target_ = nullptr;
        const PickupSpawnerScript* spawner = PickupSpawnerScript::instance.get();
        if (!spawner) return nullptr;
        float best = kLookRadius;
        for (const auto& p : spawner->spawnedPickups()) {
            Pickup* pickup = p.get();
            if (!pickup || pickup->collected()) continue;
            if (std::any_of(skipped_.begin(), skipped_.end(),
                            [&](const auto& s) { return s.get() == pickup; }))
                continue;
            const float d = engine::Distance(from, pickup->transform()->position());
            if (d < best) best = d, target_ = pickup;
        }
        return target_.get();
    }

    FormSwitch robot_;
    StuckWatch stuck_{2.0, 2.0f, 6.0f};
    engine::Ref<Pickup> target_;
    std::vector<engine::Ref<Pickup>> skipped_;
    double lastJump_ = -1e9;
};

}  // namespace

std::unique_ptr<Behaviour> MakePickups() { return std::make_unique<Pickups>(); }

}  // namespace app::pilot
