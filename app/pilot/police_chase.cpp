// Police chase, in the open world only: the robot takes the rifle and shoots (or punches) a pedestrian to
// bring the police, runs to meet the police car and fights the policeman who gets out, shooting him once he
// is in sight (each one down raises the level when his wave is through), and once the level has reached two
// stars, or the turn is running out, the flying car climbs away from the police until the level cools down to
// nothing. The targets are the wanted level's own cars and their policemen; nothing is reached but through
// the controls.
#include <algorithm>
#include <cmath>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/gunnery.h"
#include "app/pilot/steering.h"
#include "engine/io/prefs.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/city/ai_contoller.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/combat/humanoid_ai.h"
#include "game/combat/robot_custom_effects.h"
#include "game/police/ai_car_script.h"
#include "game/police/wanted_level_manager.h"

namespace app::pilot {

namespace {

constexpr float kPunchReach = 1.7f;     // metres
constexpr double kPunchEvery = 0.35;    // seconds between presses
constexpr float kLookRadius = 70.0f;    // metres round the player a pedestrian or traffic car is looked for
constexpr double kNoCloser = 3.0;       // seconds without coming nearer that give a run up
constexpr double kLookEvery = 0.5;      // seconds between two looks for a traffic car
constexpr int kEnoughStars = 2;         // then it is time to get away
constexpr double kLeaveBefore = 15.0;   // game seconds before the turn ends the escape begins at any level
constexpr float kEscapeHeight = 45.0f;  // metres the flying car climbs to before it makes off
constexpr double kLanding = 6.0;        // game seconds before the turn ends to come down
constexpr float kShootFrom = 30.0f;     // metres: a person nearer than this, in sight, is shot
constexpr float kStandAt = 12.0f;       // metres: nearer than this the robot stands and shoots
constexpr float kChest = 1.1f;          // metres above a person's feet the aim goes

bool OpenWorld() { return engine::Prefs::GetInt("SelectedMode", 0) == 1; }

class PoliceChase : public Behaviour {
public:
    const char* name() const override { return "police chase"; }
    double turnSeconds() const override { return 30.0; }
    bool CanStart(const Frame& frame) const override {
        return InLevel(frame) && OpenWorld() && WantedLevelManager::instance && AIContoller::manager;
    }
    void Begin(const Frame& frame) override {
        lastPunch_ = -1e9;
        escaping_ = blocked_ = false;
        closest_ = 1e9f;
        closerAt_ = frame.time;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        const WantedLevelManager* police = WantedLevelManager::instance.get();
        if (!police) return false;
        const int level = police->currentWantedLevel;
        const Vector3 at = Sense(frame.forms).position;
        // Only a police car on its way or a policeman on his feet can tell that the player got away: with
        // the wave down, the next one is awaited on the ground, where its cars can find the player.
        const bool chased = NearestPoliceman(*police, at) || NearestPoliceCar(*police, at);
        if (level >= kEnoughStars || (level > 0 && frame.turnLeft < kLeaveBefore)) escaping_ = chased;
        if (escaping_) {
            if (level == 0) {  // lost them: come back down for the next turn
                hands.LetGo();
                hands.Hold("Descend", true);
                return true;
            }
            return Escape(frame, hands, *police);
        }
        // Out of the air first (while it still comes down: a roof ends the descent), then out of the car.
        if (frame.forms.form() == "flyingcar" && at.y > 3.0f && frame.forms.speed() > 0.5f) {
            hands.LetGo();
            hands.Hold("Descend", true);
            return true;
        }
        // Nobody on foot near to bring the police: a traffic car rammed in the car does it too.
        if (level == 0 && (!NearestPedestrian(at) || blocked_)) return Ram(frame, hands);
        if (!robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        const Vehicle v = Sense(frame.forms);
        engine::Transform* target = nullptr;
        bool person = true;
        if (level == 0)
            target = NearestPedestrian(v.position);
        else if (!(target = NearestPoliceman(*police, v.position)))
            target = NearestPoliceCar(*police, v.position), person = false;  // meet it: he gets out
        return Punch(frame, hands, v, target, person);
    }

private:
    // The nearest live pedestrian of the spawner's pool.
    engine::Transform* NearestPedestrian(const Vector3& from) const {
        const AIContoller* population = AIContoller::manager.get();
        if (!population) return nullptr;
        engine::Transform* best = nullptr;
        float bestDistance = kLookRadius;
        for (const auto& p : population->humansPrefabs) {
            if (!p || !p->activeInHierarchy()) continue;
            const auto* pedestrian = p->GetComponent<DestroyablePedestrian>();
            if (!pedestrian || pedestrian->isKilled) continue;
            const float d = engine::Distance(from, p->transform()->position());
            if (d < bestDistance) bestDistance = d, best = p->transform();
        }
        return best;
    }

    // The nearest policeman on his feet among those the chase's cars let out.
    static engine::Transform* NearestPoliceman(const WantedLevelManager& police, const Vector3& from) {
        engine::Transform* best = nullptr;
        float bestDistance = 1e9f;
        for (const auto& car : police.spawnedCopVehicles) {
            const auto* script = car ? car->GetComponent<AICarScript>() : nullptr;
            engine::GameObject* cop = script ? script->spawnedCop.get() : nullptr;
            if (!cop || !cop->activeInHierarchy()) continue;
            if (const auto* ai = cop->GetComponent<HumanoidAi>(); ai && ai->isDead) continue;
            const float d = engine::Distance(from, cop->transform()->position());
            if (d < bestDistance) bestDistance = d, best = cop->transform();
        }
        return best;
    }

    // The nearest police car of the chase that is still on its way.
    static engine::Transform* NearestPoliceCar(const WantedLevelManager& police, const Vector3& from) {
        engine::Transform* best = nullptr;
        float bestDistance = 1e9f;
        for (const auto& car : police.spawnedCopVehicles) {
            const auto* script = car ? car->GetComponent<AICarScript>() : nullptr;
            if (!script || script->chaseSuccessfull) continue;
            const float d = engine::Distance(from, car->transform()->position());
            if (d < bestDistance) bestDistance = d, best = car->transform();
        }
        return best;
    }

    // Runs at `target` and punches it; a person in range and in sight is shot with the rifle, taken first
    // through the weapon selection. Without a target it stands still (the police are on their way).
    bool Punch(const Frame& frame, Hands& hands, const Vehicle& v, engine::Transform* target, bool person) {
        engine::Camera* camera = engine::Camera::main();
        if (!target || !camera) {
            Stand(hands);
            return true;
        }
        NoteGunUse(frame.time);
        const float distance = engine::Magnitude(Flat(target->position() - v.position));
        RobotCustomEffects* weapons = Weapons(frame);
        if (weapons && distance > kPunchReach * 2.0f && !armoury_.Hold(frame, hands, *weapons, kRifle)) {
            Stand(hands);
            return true;
        }
        const bool armed = weapons && weapons->hasWeapon;
        const Vector3 chest = target->position() + Vector3(0.0f, kChest, 0.0f);
        const bool seen = armed && person && distance < kShootFrom && InSight(*camera, chest);
        const bool onTarget = seen && AimAt(hands, *camera, chest);
        if (!seen) {
            hands.Axis("Mouse X", 0.0f);
            hands.Axis("Mouse Y", 0.0f);
        }
        hands.Hold("Fire", onTarget);
        const bool shooting = seen && distance < kStandAt;
        const Vector3 way = FlatDirection(v.position, target->position());
        const engine::Vector2 stick =
            shooting ? engine::Vector2(0.0f) : StickTowards(way, *camera, distance > 4.0f ? 1.0f : 0.5f);
        hands.Axis("Vertical", stick.y);
        hands.Axis("Horizontal", stick.x);
        hands.Hold("Sprint", !shooting && distance > 6.0f);
        // No nearer for a while (a wall between): the pedestrians are given up for this turn.
        if (distance < closest_ - 0.5f || shooting) closest_ = distance, closerAt_ = frame.time;
        if (distance > kPunchReach && frame.time - closerAt_ > kNoCloser) blocked_ = true;
        // Close up a blow: the strong punch is a blow with a gun in hand too ("Fire" would shoot).
        if (distance < kPunchReach && frame.time - lastPunch_ > kPunchEvery) {
            hands.Press(armed ? "StrongPunch" : "Fire");
            lastPunch_ = frame.time;
        }
        return true;
    }

    static void Stand(Hands& hands) {
        hands.Axis("Vertical", 0.0f);
        hands.Axis("Horizontal", 0.0f);
        hands.Axis("Mouse X", 0.0f);
        hands.Axis("Mouse Y", 0.0f);
        hands.Hold("Sprint", false);
        hands.Hold("Fire", false);
    }

    // The nearest traffic car round the player (one physics look every half second).
    engine::Transform* NearestTrafficCar(const Frame& frame, const Vector3& from) {
        if (car_ && car_->gameObject()->activeInHierarchy() && frame.time - lastLook_ < kLookEvery)
            return car_.get();
        lastLook_ = frame.time;
        car_ = nullptr;
        float bestDistance = kLookRadius;
        const int found = engine::Physics::OverlapSphereNonAlloc(
            from, kLookRadius, look_, kLookMax, kVehicleMask, engine::QueryTriggerInteraction::Ignore);
        for (int k = 0; k < found; ++k) {
            engine::GameObject* g = look_[k]->gameObject();
            if (!g || !g->CompareTag("TrafficCar") || g->GetComponent<AICarScript>()) continue;
            const float d = engine::Distance(from, g->transform()->position());
            if (d < bestDistance && d > 1.0f) bestDistance = d, car_ = g->transform();
        }
        return car_.get();
    }

    // Drives the car into the nearest traffic car.
    bool Ram(const Frame& frame, Hands& hands) {
        hands.Hold("Sprint", false);
        hands.Hold("Fire", false);
        if (frame.forms.form() == "tank" && !robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        if (!carForm_.Become(frame, hands, "car", "FormCar")) return true;
        const Vehicle v = Sense(frame.forms);
        engine::Transform* target = NearestTrafficCar(frame, v.position);
        if (!target) {
            hands.Axis("Vertical", 0.3f);
            hands.Axis("Horizontal", 0.0f);
            return true;
        }
        const float turn = Wrap(YawOf(FlatDirection(v.position, target->position())) - v.yaw);
        const bool behind = std::fabs(turn) > 110.0f;  // back round towards it
        hands.Axis("Vertical", behind ? -0.6f : 1.0f);
        hands.Axis("Horizontal",
                   behind ? (turn > 0.0f ? -1.0f : 1.0f) : std::clamp(turn / 30.0f, -1.0f, 1.0f));
        return true;
    }

    // The flying car climbs, then flies away from the nearest police car with the afterburner, and comes down
    // before the turn ends so the robot does not drop from the sky.
    bool Escape(const Frame& frame, Hands& hands, const WantedLevelManager& police) {
        if (frame.forms.form() == "tank" && !robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        hands.Hold("Sprint", false);
        hands.Hold("Fire", false);
        hands.Axis("Mouse X", 0.0f);
        hands.Axis("Mouse Y", 0.0f);
        if (!flyer_.Become(frame, hands, "flyingcar", "FormFlyingCar")) return true;
        const Vehicle v = Sense(frame.forms);
        Vector3 away = Direction(v.yaw);
        float nearest = 1e9f;
        for (const auto& car : police.spawnedCopVehicles) {
            if (!car) continue;
            const Vector3 at = car->transform()->position();
            const float d = engine::Distance(at, v.position);
            if (d < nearest && engine::Magnitude(Flat(v.position - at)) > 1.0f)
                nearest = d, away = FlatDirection(at, v.position);
        }
        const bool landing = frame.turnLeft < kLanding;
        const bool climb = !landing && v.position.y < kEscapeHeight;
        const float error = Wrap(YawOf(away) - v.yaw);
        hands.Hold("Descend", landing);
        hands.Hold("Jump", climb);
        hands.Axis("Vertical", landing ? 0.2f : climb ? 0.4f : 1.0f);
        hands.Axis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
        hands.Hold("Boost", !landing && !climb && std::fabs(error) < 10.0f);
        return true;
    }

    static constexpr int kLookMax = 64;
    FormSwitch robot_, flyer_, carForm_;
    Armoury armoury_;
    engine::Collider* look_[kLookMax] = {};
    engine::Ref<engine::Transform> car_;  // the traffic car being rammed
    double lastLook_ = -1e9;
    double lastPunch_ = -1e9;
    bool escaping_ = false;
    bool blocked_ = false;   // the run at a pedestrian came no nearer
    float closest_ = 1e9f;   // metres: the nearest the run has come to its target
    double closerAt_ = 1e9;  // when it last came nearer
};

}  // namespace

std::unique_ptr<Behaviour> MakePoliceChase() { return std::make_unique<PoliceChase>(); }

}  // namespace app::pilot
