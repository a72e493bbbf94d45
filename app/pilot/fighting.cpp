// Fighting, in the open world only: the pilot goes after the gangsters the spawner brought, the nearest
// first, as a player out for a brawl would. It takes the rifle first, as a player does: R (the WEAPON button)
// opens the weapon selection, a click picks the rifle and EQUIP takes it. A far gangster is reached in the
// car along the streets (running it down is a kill too); on foot the robot runs at him, and once he is in
// range and nothing stands between, it turns the camera (the look axes) onto his chest and holds "Fire",
// and kicks him when he is close. A gangster that comes close while the robot is on foot is fought at once,
// whatever else the pilot was doing, for a few seconds. The other behaviours punch, so once the fight is
// over the robot goes back to its fists through the same panel. Targets come from the enemy container's
// list of spawned enemies; nothing is reached but through the controls.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/gunnery.h"
#include "app/pilot/steering.h"
#include "engine/core/stats.h"
#include "engine/io/prefs.h"
#include "engine/render/camera.h"
#include "game/combat/enemy_container.h"
#include "game/combat/humanoid_ai.h"
#include "game/combat/robot_custom_effects.h"

namespace app::pilot {

namespace {

constexpr float kLookRadius = 260.0f;  // metres round the player a gangster is gone after in a turn
constexpr float kOnFoot = 30.0f;       // metres: closer than this the robot goes on foot
constexpr float kByCar = 110.0f;       // metres: farther than this the car goes (in between: as it is)
constexpr float kPunchReach = 1.9f;    // metres
constexpr double kPunchEvery = 0.35;   // seconds between presses
constexpr double kFireEvery = 0.5;     // seconds between presses of "Fire" while closing in
// Fighting back: a gangster this close to the robot on foot, about level with it, takes the frame for at most
// kBrawlSeconds, then not again for kBrawlRest (so no other behaviour is held up for long).
constexpr float kBrawlRadius = 32.0f;  // metres
constexpr float kBrawlLevel = 2.5f;    // metres of height between them
constexpr double kBrawlSeconds = 8.0;
constexpr double kBrawlRest = 12.0;
constexpr double kStuckSeconds = 1.2;    // game seconds slower than 1 m/s before the car backs out
constexpr double kReverseSeconds = 1.4;  // and for how long
// The gun.
constexpr float kShootFrom = 40.0f;   // metres: nearer than this, in sight, the robot shoots
constexpr float kStandAt = 12.0f;     // metres: nearer than this it stands and shoots
constexpr float kChest = 1.2f;        // metres above a gangster's feet the aim goes
constexpr double kDisarmAfter = 1.0;  // game seconds out of its fights before the fists come back

bool OpenWorld() { return engine::Prefs::GetInt("SelectedMode", 0) == 1; }

// The heading to take from `from` towards `to`: straight at it when no building stands between, else along
// the street that covers the longer leg of the way (the other leg when that way is built up at once).
float HeadingTowards(const Vector3& from, const Vector3& to) {
    const Vector3 way = Flat(to - from);
    const float straight = YawOf(way);
    const Vector3 eye = from + Vector3(0.0f, 1.0f, 0.0f);
    if (Clear(eye, straight, std::min(engine::Magnitude(way), 80.0f), kBuildingsMask)) return straight;
    const bool alongX = std::fabs(way.x) > std::fabs(way.z);
    const float xLeg = way.x > 0.0f ? 90.0f : -90.0f, zLeg = way.z > 0.0f ? 0.0f : 180.0f;
    const float first = alongX ? xLeg : zLeg;
    return Clear(eye, first, 12.0f, kBuildingsMask) ? first : (alongX ? zLeg : xLeg);
}

// The nearest living gangster of the container's list within `radius`.
engine::Transform* NearestEnemy(const Vector3& from, float radius) {
    const EnemyContainer* container = EnemyContainer::enemyContainer.get();
    if (!container) return nullptr;
    engine::Transform* best = nullptr;
    float bestDistance = radius;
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
        byCar_ = false;
        slowSince_ = reverseUntil_ = -1;
        jumps_ = wedged_ = 0;
    }

    // A gangster close to the robot on foot: fight it now. Before the run has seen every form only one that
    // is shooting at the robot is fought, and briefly, so the tour of the forms goes on.
    bool Interrupts(const Frame& frame) override {
        const bool brawling = brawlStart_ >= 0;
        disarming_ = false;
        if (!InLevel(frame) || !OpenWorld() || frame.forms.form() != "robot")
            return EndBrawl(frame, brawling);
        // Out of its fights with the rifle still in hand: back to the fists for the others' punches.
        if (!brawling && std::fabs(frame.time - LastGunUse()) > kDisarmAfter)
            if (RobotCustomEffects* weapons = Weapons(frame);
                weapons &&
                (weapons->hasWeapon || (weapons->weaponSlot && weapons->weaponSlot->activeSelf()))) {
                disarming_ = true;
                return true;
            }
        const double longest = Toured() ? kBrawlSeconds : kBrawlSeconds * 0.5;
        if (brawling && frame.time - brawlStart_ > longest) return EndBrawl(frame, true);
        if (!brawling && frame.time < restUntil_) return false;
        const Vector3 at = frame.forms.position();
        engine::Transform* near = NearestEnemy(at, kBrawlRadius);
        if (!near || std::fabs(near->position().y - at.y) > kBrawlLevel) return EndBrawl(frame, brawling);
        if (!brawling && !Toured()) {
            const auto* ai = near->GetComponent<HumanoidAi>();
            if (!ai || ai->target.get() != frame.forms.player() || !ai->shot) return false;
        }
        if (!brawling) brawlStart_ = frame.time;
        return true;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (disarming_) {
            Stand(hands);
            if (RobotCustomEffects* weapons = Weapons(frame))
                armoury_.Hold(frame, hands, *weapons, RobotCustomEffects::kNoWeapon);
            return true;
        }
        NoteGunUse(frame.time);
        // The tank turns back into the robot before it becomes anything else.
        if (frame.forms.form() == "tank" && !robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        const Vehicle v = Sense(frame.forms);
        engine::Transform* target =
            NearestEnemy(v.position, brawlStart_ >= 0 ? kBrawlRadius + kBrawlLevel : kLookRadius);
        if (!target) {  // none about yet: wait for the spawner
            Stand(hands);
            return true;
        }
        const float distance = engine::Magnitude(Flat(target->position() - v.position));
        if (brawlStart_ >= 0) return OnFoot(frame, hands, v, *target, distance);
        if (distance > kByCar) byCar_ = true;
        // On foot when close, or nearly close and the car keeps getting wedged (a gangster behind a kerb).
        if (distance < kOnFoot - 8.0f || (distance < kOnFoot && jumps_ == 0) ||
            (distance < kByCar && wedged_ >= 2))
            byCar_ = false;
        return byCar_ ? Drive(frame, hands, v, *target) : OnFoot(frame, hands, v, *target, distance);
    }

private:
    // Whether the run has seen all five forms: fights do not hold up the tour of the forms.
    bool Toured() {
        if (!toured_) toured_ = engine::Stats::List("player.forms_used").size() >= 5;
        return toured_;
    }
    bool EndBrawl(const Frame& frame, bool wasBrawling) {
        if (wasBrawling) restUntil_ = frame.time + kBrawlRest;
        brawlStart_ = -1;
        return false;
    }

    static void Stand(Hands& hands) {
        hands.Axis("Vertical", 0.0f);
        hands.Axis("Horizontal", 0.0f);
        hands.Axis("Mouse X", 0.0f);
        hands.Axis("Mouse Y", 0.0f);
        hands.Hold("Sprint", false);
        hands.Hold("Fire", false);
    }

    bool OnFoot(const Frame& frame, Hands& hands, const Vehicle& v, engine::Transform& target,
                float distance) {
        hands.Hold("Boost", false);
        if (!robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return true;
        // The rifle first, unless he is already at arm's length.
        RobotCustomEffects* weapons = Weapons(frame);
        if (weapons && distance > kPunchReach * 2.0f && !armoury_.Hold(frame, hands, *weapons, kRifle)) {
            Stand(hands);
            return true;
        }
        const bool armed = weapons && weapons->hasWeapon;
        const Vector3 chest = target.position() + Vector3(0.0f, kChest, 0.0f);
        const bool seen = distance < kShootFrom && InSight(*camera, chest);
        bool onTarget = false;
        if (armed && seen) {
            onTarget = AimAt(hands, *camera, chest);
        } else {
            hands.Axis("Mouse X", 0.0f);
            hands.Axis("Mouse Y", 0.0f);
        }
        hands.Hold("Fire", armed && onTarget);
        // The stick moves the robot relative to the camera; in range and in sight it stands and shoots.
        const bool shooting = armed && seen && distance < kStandAt;
        const Vector3 way = distance < 6.0f ? FlatDirection(v.position, target.position())
                                            : Direction(HeadingTowards(v.position, target.position()));
        const engine::Vector2 stick = shooting ? engine::Vector2(0.0f) : StickTowards(way, *camera);
        hands.Axis("Vertical", stick.y);
        hands.Axis("Horizontal", stick.x);
        hands.Hold("Sprint", !shooting && distance > 3.0f);
        // Held up by something in the way (a bench, a kerb): jump it; still held up, take the car.
        if (!shooting && distance > kPunchReach && v.speed < 0.5f) {
            if (slowSince_ < 0) slowSince_ = frame.time;
            if (frame.time - slowSince_ > 0.8) {
                hands.Press("Jump");
                slowSince_ = -1;
                if (++jumps_ >= 3 && brawlStart_ < 0 && distance > 10.0f) byCar_ = true;
            }
        } else {
            slowSince_ = -1;
            if (v.speed > 2.0f) jumps_ = 0;
        }
        // Close up a blow: the strong punch is a blow with a gun in hand too ("Fire" would shoot).
        if (distance < kPunchReach && frame.time - lastPunch_ > kPunchEvery) {
            hands.Press(armed ? "StrongPunch" : "Fire");
            lastPunch_ = frame.time;
        } else if (!armed && distance < 20.0f && frame.time - lastFire_ > kFireEvery) {
            hands.Press("Fire");  // a swing at the air while closing in
            lastFire_ = frame.time;
        }
        return true;
    }

    // In the car: along the street that leads towards it, or straight at it once nothing stands between;
    // wedged against something, it backs out turning the other way.
    bool Drive(const Frame& frame, Hands& hands, const Vehicle& v, engine::Transform& target) {
        hands.Hold("Sprint", false);
        hands.Hold("Fire", false);
        if (!car_.Become(frame, hands, "car", "FormCar")) return true;
        if (frame.time < reverseUntil_) {
            hands.Axis("Vertical", -1.0f);
            hands.Axis("Horizontal", reverseSteer_);
            return true;
        }
        const float wanted = HeadingTowards(v.position, target.position());
        const float turn = Wrap(wanted - v.yaw);
        if (v.speed < 1.0f) {
            if (slowSince_ < 0) slowSince_ = frame.time;
            if (frame.time - slowSince_ > kStuckSeconds) {
                reverseUntil_ = frame.time + kReverseSeconds;
                ++wedged_;
                reverseSteer_ = turn > 0.0f ? -1.0f : 1.0f;  // backing with the wheels turned away
                slowSince_ = -1;
            }
        } else {
            slowSince_ = -1;
            if (v.speed > 8.0f) wedged_ = 0;
        }
        if (std::fabs(turn) > 110.0f) {  // behind: back round towards it
            hands.Axis("Vertical", -0.6f);
            hands.Axis("Horizontal", turn > 0.0f ? -1.0f : 1.0f);
        } else {
            hands.Axis("Vertical", std::fabs(turn) > 45.0f ? 0.6f : 1.0f);
            hands.Axis("Horizontal", std::clamp(turn / 30.0f, -1.0f, 1.0f));
        }
        return true;
    }

    FormSwitch robot_, car_;
    Armoury armoury_;
    bool disarming_ = false;  // this frame is taken to put the rifle away
    bool byCar_ = false;
    double lastPunch_ = -1e9, lastFire_ = -1e9;
    double slowSince_ = -1, reverseUntil_ = -1;
    float reverseSteer_ = 0.0f;
    int jumps_ = 0;                            // jumps on foot without getting anywhere
    int wedged_ = 0;                           // times the car backed out since it last drove freely
    double brawlStart_ = -1, restUntil_ = -1;  // game seconds
    bool toured_ = false;
};

}  // namespace

std::unique_ptr<Behaviour> MakeFighting() { return std::make_unique<Fighting>(); }

}  // namespace app::pilot
