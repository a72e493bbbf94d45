// City mayhem, in the open world only: the robot runs at the nearest pedestrian and punches it (running into
// one knocks it down too), then the car rams the nearest traffic car, again and again, as a player out to
// make the city react would. Targets are the spawner's own pedestrians and the traffic cars a look around
// the player finds; nothing is reached but through the controls.
#include <algorithm>
#include <cmath>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/steering.h"
#include "engine/io/prefs.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/city/ai_contoller.h"
#include "game/city/destroyable_pedestrian.h"

namespace app::pilot {

namespace {

constexpr double kHuntSeconds = 12.0;  // on foot after pedestrians, then in the car after traffic
constexpr float kPunchReach = 1.7f;    // metres
constexpr double kPunchEvery = 0.35;   // seconds between presses
constexpr float kLookRadius = 70.0f;   // metres round the player a target is looked for
constexpr double kLookEvery = 0.5;     // seconds between two looks for a traffic car

bool OpenWorld() { return engine::Prefs::GetInt("SelectedMode", 0) == 1; }

class CityMayhem : public Behaviour {
public:
    const char* name() const override { return "city mayhem"; }
    double turnSeconds() const override { return 22.0; }
    bool CanStart(const Frame& frame) const override {
        return InLevel(frame) && OpenWorld() && AIContoller::manager;
    }
    void Begin(const Frame&) override {
        lastPunch_ = lastLook_ = -1e9;
        car_ = nullptr;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (frame.turnTime < kHuntSeconds) return Hunt(frame, hands);
        return Ram(frame, hands);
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

    bool Hunt(const Frame& frame, Hands& hands) {
        if (!robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        const Vehicle v = Sense(frame.forms);
        engine::Transform* target = NearestPedestrian(v.position);
        engine::Camera* camera = engine::Camera::main();
        if (!target || !camera) {
            hands.Axis("Vertical", 0.0f);
            hands.Axis("Horizontal", 0.0f);
            return true;  // nobody near yet: wait for the spawner
        }
        const Vector3 way = FlatDirection(v.position, target->position());
        const float distance = engine::Magnitude(Flat(target->position() - v.position));
        const engine::Vector2 stick = StickTowards(way, *camera, distance > 4.0f ? 1.0f : 0.5f);
        hands.Axis("Vertical", stick.y);
        hands.Axis("Horizontal", stick.x);
        hands.Hold("Sprint", distance > 6.0f);
        if (distance < kPunchReach && frame.time - lastPunch_ > kPunchEvery) {
            hands.Press("Fire");
            lastPunch_ = frame.time;
        }
        return true;
    }

    // The nearest traffic car round the player (one physics look every half second).
    engine::Transform* NearestTrafficCar(const Frame& frame, const Vector3& from) {
        if (car_ && car_->gameObject()->activeInHierarchy() && frame.time - lastLook_ < kLookEvery)
            return car_;
        lastLook_ = frame.time;
        car_ = nullptr;
        float bestDistance = kLookRadius;
        for (engine::Collider* c : engine::Physics::OverlapSphere(from, kLookRadius, kVehicleMask,
                                                                  engine::QueryTriggerInteraction::Ignore)) {
            engine::GameObject* g = c->gameObject();
            if (!g || !g->CompareTag("TrafficCar")) continue;
            const float d = engine::Distance(from, g->transform()->position());
            if (d < bestDistance && d > 1.0f) bestDistance = d, car_ = g->transform();
        }
        return car_.get();
    }

    bool Ram(const Frame& frame, Hands& hands) {
        hands.Hold("Sprint", false);
        if (!carForm_.Become(frame, hands, "car", "FormCar")) return true;
        const Vehicle v = Sense(frame.forms);
        engine::Transform* target = NearestTrafficCar(frame, v.position);
        if (!target) {
            hands.Axis("Vertical", 0.3f);
            hands.Axis("Horizontal", 0.0f);
            return true;
        }
        const float wanted = YawOf(FlatDirection(v.position, target->position()));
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

    FormSwitch robot_, carForm_;
    double lastPunch_ = -1e9, lastLook_ = -1e9;
    engine::Ref<engine::Transform> car_;  // the car being rammed
};

}  // namespace

std::unique_ptr<Behaviour> MakeCityMayhem() { return std::make_unique<CityMayhem>(); }

}  // namespace app::pilot
