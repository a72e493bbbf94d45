// Fighting, in the open world only: the pilot goes after the gangsters the spawner brought, the nearest
// first, as a player out for a brawl would. A far one is reached in the car, which runs it down; close up the
// robot sprints at it, punches it (running into one knocks it down too) and presses "Fire", which shoots once
// the robot carries a gun. Targets come from the enemy container's list of spawned enemies; nothing is
// reached but through the controls.
#include <algorithm>
#include <cmath>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/steering.h"
#include "engine/io/prefs.h"
#include "engine/render/camera.h"
#include "game/combat/enemy_container.h"
#include "game/combat/humanoid_ai.h"

namespace app::pilot {

namespace {

constexpr float kLookRadius = 260.0f;  // metres round the player a gangster is gone after
constexpr float kOnFoot = 30.0f;       // metres: closer than this the robot goes on foot
constexpr float kByCar = 45.0f;        // metres: farther than this the car goes (in between: as it is)
constexpr float kPunchReach = 1.9f;    // metres
constexpr double kPunchEvery = 0.35;   // seconds between presses
constexpr double kFireEvery = 0.5;     // seconds between presses of "Fire" while closing in

bool OpenWorld() { return engine::Prefs::GetInt("SelectedMode", 0) == 1; }

// The nearest living gangster of the container's list.
engine::Transform* NearestEnemy(const Vector3& from) {
    const EnemyContainer* container = EnemyContainer::enemyContainer.get();
    if (!container) return nullptr;
    engine::Transform* best = nullptr;
    float bestDistance = kLookRadius;
    for (const auto& e : container->GetSpawnedEnemies()) {
        if (!e || !e->activeInHierarchy()) continue;
        const auto* ai = e->GetComponent<HumanoidAi>();
        if (!ai || ai->isDead) continue;
        const float d = engine::Distance(from, e->transform()->position());
        if (d < bestDistance) bestDistance = d, best = e->transform();
    }
    return best;
}

class Fighting : public Behaviour {
public:
    const char* name() const override { return "fighting"; }
    double turnSeconds() const override { return 20.0; }
    bool CanStart(const Frame& frame) const override {
        return InLevel(frame) && OpenWorld() && EnemyContainer::enemyContainer;
    }
    void Begin(const Frame&) override {
        lastPunch_ = lastFire_ = -1e9;
        byCar_ = false;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        const Vehicle v = Sense(frame.forms);
        engine::Transform* target = NearestEnemy(v.position);
        if (!target) {  // none about yet: wait for the spawner
            hands.Axis("Vertical", 0.0f);
            hands.Axis("Horizontal", 0.0f);
            hands.Hold("Sprint", false);
            return true;
        }
        const float distance = engine::Magnitude(Flat(target->position() - v.position));
        if (distance > kByCar) byCar_ = true;
        if (distance < kOnFoot) byCar_ = false;
        return byCar_ ? Drive(frame, hands, v, *target) : OnFoot(frame, hands, v, *target, distance);
    }

private:
    bool OnFoot(const Frame& frame, Hands& hands, const Vehicle& v, engine::Transform& target,
                float distance) {
        if (!robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return true;
        // The stick moves the robot relative to the camera.
        const Vector3 way = FlatDirection(v.position, target.position());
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
        hands.Hold("Sprint", distance > 3.0f);
        if (distance < kPunchReach) {
            if (frame.time - lastPunch_ > kPunchEvery) {
                hands.Press("Fire");
                lastPunch_ = frame.time;
            }
        } else if (distance < 20.0f && frame.time - lastFire_ > kFireEvery) {
            hands.Press("Fire");  // a shot, once the robot has a gun; a swing at the air before
            lastFire_ = frame.time;
        }
        return true;
    }

    // Straight at it in the car: running it down is a kill too.
    bool Drive(const Frame& frame, Hands& hands, const Vehicle& v, engine::Transform& target) {
        hands.Hold("Sprint", false);
        if (!car_.Become(frame, hands, "car", "FormCar")) return true;
        const float wanted = YawOf(FlatDirection(v.position, target.position()));
        const float turn = Wrap(wanted - v.yaw);
        if (std::fabs(turn) > 110.0f) {  // behind: back round towards it
            hands.Axis("Vertical", -0.6f);
            hands.Axis("Horizontal", turn > 0.0f ? -1.0f : 1.0f);
        } else {
            hands.Axis("Vertical", 1.0f);
            hands.Axis("Horizontal", std::clamp(turn / 30.0f, -1.0f, 1.0f));
        }
        return true;
    }

    FormSwitch robot_, car_;
    bool byCar_ = false;
    double lastPunch_ = -1e9, lastFire_ = -1e9;
};

}  // namespace

std::unique_ptr<Behaviour> MakeFighting() { return std::make_unique<Fighting>(); }

}  // namespace app::pilot
