// Traversal: the robot's rope, climbing and web, played as a person would: turns the camera (the look axes)
// until the screen centre is on a building's wall, shoots the rope (E), holds the stick up while the robot
// climbs and pulls itself over the top, shoots from the roof at another wall and lets go of it on the way
// (Space, the drop), then on the ground catches a traffic car and a pedestrian with the rope and throws
// webs at what is around. Each move counts itself in the game; the pilot only plays.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "engine/core.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/traversal/climbing.h"
#include "game/traversal/rope_manager.h"
#include "game/traversal/web_throw.h"
#include "packages/character/character_input.h"
#include "packages/character/shooter_camera.h"

namespace app::pilot {

namespace {

using engine::GameObject;
using engine::Vector3;
using State = RopeManager::RopeShootState;

constexpr int kRopeLayers = RopeManager::kRopeLayers;
constexpr float kRad = 57.29578f;

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// What the camera's centre ray hits first on the rope's layers.
GameObject* CentreHit(engine::Camera* camera) {
    const engine::Ray ray = camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 150.0f, kRopeLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return nullptr;
    return hit.gameObject();
}

class Traversal : public Behaviour {
public:
    const char* name() const override { return "traversal"; }
    double turnSeconds() const override { return 60.0; }
    bool CanStart(const Frame& frame) const override { return InLevel(frame); }
    void Begin(const Frame& frame) override {
        phase_ = Phase::Wall;
        cycles_ = 0;
        Enter(frame, Phase::Wall);
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (!form_.Become(frame, hands, "robot", "FormRobot")) return true;
        GameObject* robot = frame.forms.player();
        if (!robot) return true;
        rope_ = robot->GetComponent<RopeManager>();
        climbing_ = robot->GetComponent<Climbing>();
        web_ = robot->GetComponent<WebThrow>();
        input_ = robot->GetComponent<pkg::CharacterInput>();
        camera_ = engine::Camera::main();
        if (!rope_ || !climbing_ || !web_ || !input_ || !camera_) return false;
        feet_ = robot->transform()->position();
        const double inPhase = frame.time - phaseStart_;
        hands.Axis("Vertical", 0.0f);
        hands.Axis("Horizontal", 0.0f);
        hands.Axis("Mouse X", 0.0f);
        hands.Axis("Mouse Y", 0.0f);

        switch (phase_) {
            case Phase::Wall:
            case Phase::DropWall: {
                // Late in the turn nothing new is started up high.
                if (frame.turnLeft < 25.0 && phase_ == Phase::Wall) return Enter(frame, Phase::Car);
                if (!target_ && !PickWall(phase_ == Phase::DropWall)) {
                    if (phase_ == Phase::DropWall) return Enter(frame, Phase::WalkOff);
                    return Enter(frame, Phase::Car);
                }
                if (inPhase > 8.0)
                    return Enter(frame, phase_ == Phase::DropWall ? Phase::WalkOff : Phase::Car);
                if (Aim(hands, aimPoint_) && Idle() && CentreHit(camera_) == target_.get()) {
                    hands.Press("Rope");
                    return Enter(frame, phase_ == Phase::Wall ? Phase::Flight : Phase::DropFlight);
                }
                return true;
            }
            case Phase::Flight:
            case Phase::DropFlight:
                if (climbing_->startClimbing)
                    return Enter(frame, phase_ == Phase::Flight ? Phase::Climb : Phase::ClimbThenDrop);
                if (inPhase > 1.0 && Idle()) return Enter(frame, Phase::Car);  // cancelled on the way
                return true;
            case Phase::Climb:
                if (!climbing_->startClimbing) {
                    if (inPhase > 1.0) return Enter(frame, Phase::DropWall);  // over the top: on the roof
                    return true;
                }
                hands.Axis("Vertical", 1.0f);
                if (inPhase > 25.0) hands.Press("Jump");  // Space: the drop
                return true;
            case Phase::ClimbThenDrop:
                if (!climbing_->startClimbing) return Enter(frame, Phase::Falling);
                hands.Axis("Vertical", -1.0f);
                if (inPhase > 1.0) hands.Press("Jump");  // Space: the drop
                return true;
            case Phase::WalkOff:
                // No wall in reach from this roof: off the edge, the way the camera looks.
                hands.Axis("Vertical", 1.0f);
                if (!input_->isGrounded() || inPhase > 8.0) return Enter(frame, Phase::Falling);
                return true;
            case Phase::Falling:
                if (input_->isGrounded() && feet_.y < 2.0f) return Enter(frame, Phase::Car);
                if (inPhase > 6.0) return Enter(frame, Phase::Car);
                return true;
            case Phase::Car:
            case Phase::Pedestrian: {
                const char* tag = phase_ == Phase::Car ? "TrafficCar" : "NPC";
                const Phase next = phase_ == Phase::Car ? Phase::Pedestrian : Phase::Webs;
                if (inPhase > 12.0) return Enter(frame, next);
                // A target that stays out of the sights (behind a building by now) is given up for another.
                if (target_ && frame.time - pickedAt_ > 2.5) target_ = nullptr;
                if ((!target_ || !target_->activeInHierarchy()) && Looked(frame)) {
                    target_ = PickNear(tag, 8.0f, 80.0f);
                    // No one walking about: another car.
                    if (!target_ && phase_ == Phase::Pedestrian)
                        target_ = PickNear("TrafficCar", 8.0f, 80.0f);
                    pickedAt_ = frame.time;
                }
                if (!target_) {
                    // Nothing in sight: walk towards the nearest car (the street) and look again, for a few
                    // seconds (the next round of the moves tries again).
                    if (inPhase > 5.0) return Enter(frame, next);
                    if (!walkTo_ || frame.time - pickedAt_ > 1.0) walkTo_ = Nearest("TrafficCar");
                    if (GameObject* car = walkTo_.get()) WalkTowards(hands, car->transform()->position());
                    return true;
                }
                const float lift = phase_ == Phase::Car ? 0.9f : 1.0f;
                if (Aim(hands, target_->transform()->position() + Vector3(0.0f, lift, 0.0f)) && Idle()) {
                    GameObject* hit = CentreHit(camera_);
                    if (hit && hit == target_.get()) {
                        hands.Press("Rope");
                        return Enter(frame, phase_ == Phase::Car ? Phase::CarPull : Phase::PedestrianPull);
                    }
                }
                return true;
            }
            case Phase::CarPull:
            case Phase::PedestrianPull:
                if (inPhase > 0.8 && Idle())
                    return Enter(frame, phase_ == Phase::CarPull ? Phase::Pedestrian : Phase::Webs);
                return true;
            case Phase::Webs: {
                if (webs_ >= 3 || inPhase > 10.0) return Enter(frame, Phase::Next);
                if (web_->isActive || inPhase - lastWeb_ < 0.8) return true;
                if ((!target_ || !target_->activeInHierarchy()) && Looked(frame)) {
                    target_ = PickNear("NPC", 6.0f, 40.0f);
                    if (!target_) target_ = PickNear("TrafficCar", 6.0f, 30.0f);
                }
                const Vector3 at = target_ ? target_->transform()->position() + Vector3(0.0f, 1.0f, 0.0f)
                                           : feet_ + Flat(camera_->transform()->forward()) * 15.0f;
                if (Aim(hands, at) && web_->CanThrow()) {
                    hands.Press("Web");
                    ++webs_;
                    lastWeb_ = inPhase;
                    target_ = nullptr;
                }
                return true;
            }
            case Phase::Next:
                ++cycles_;
                // Two rounds of the moves, then the other forms get their turn.
                if (cycles_ >= 2) {
                    hands.LetGo();
                    return false;
                }
                return Enter(frame, Phase::Wall);
        }
        return true;
    }

private:
    enum class Phase {
        Wall,
        Flight,
        Climb,
        DropWall,
        DropFlight,
        ClimbThenDrop,
        WalkOff,
        Falling,
        Car,
        CarPull,
        Pedestrian,
        PedestrianPull,
        Webs,
        Next
    };

    bool Enter(const Frame& frame, Phase phase) {
        phase_ = phase;
        phaseStart_ = frame.time;
        target_ = nullptr;
        if (phase == Phase::Webs) {
            webs_ = 0;
            lastWeb_ = -10.0;
        }
        return true;
    }

    // Looks round for targets at most twice a second (a walk over every tagged object).
    bool Looked(const Frame& frame) {
        if (frame.time - lastLook_ < 0.5) return false;
        lastLook_ = frame.time;
        return true;
    }

    bool Idle() const {
        return !rope_->ropeIsActive && rope_->ropeState == State::Default && !web_->isActive;
    }

    // Turns the camera a step towards `point` through the look axes; true once the centre is on it.
    bool Aim(Hands& hands, const Vector3& point) {
        auto* look = camera_->GetComponent<pkg::ShooterCamera>();
        if (!look) return false;
        const Vector3 eye = camera_->transform()->position();
        const Vector3 to = point - eye;
        const float wantYaw = std::atan2(to.x, to.z) * kRad;
        const float wantPitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kRad;
        const float yawError = WrapDegrees(wantYaw - look->yaw());
        const float pitchError = wantPitch - look->pitch();
        hands.Axis("Mouse X", 0.5f * yawError / std::max(look->lookSpeedX, 0.1f));
        hands.Axis("Mouse Y", -0.5f * pitchError / std::max(look->lookSpeedY, 0.1f));
        const Vector3 forward = camera_->transform()->forward();
        return engine::Dot(forward, engine::Normalized(to)) > 0.9995f;
    }

    // A building wall in reach: its nearest face, aimed low enough to see and high enough to climb from.
    bool PickWall(bool fromRoof) {
        const Vector3 eye = camera_->transform()->position();
        float best = 1e9f;
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Buildings")) {
            if (g->name() != "Building" || !g->activeInHierarchy()) continue;
            auto* box = g->GetComponent<engine::Collider>();
            if (!box) continue;
            const engine::Bounds b = box->bounds();
            const Vector3 lo = b.min(), hi = b.max();
            const bool inside = feet_.x > lo.x && feet_.x < hi.x && feet_.z > lo.z && feet_.z < hi.z;
            if (inside) continue;  // the roof it stands on
            Vector3 face(std::clamp(feet_.x, lo.x, hi.x), 0.0f, std::clamp(feet_.z, lo.z, hi.z));
            const float d = engine::Magnitude(Flat(face - feet_));
            if (d < 6.0f || d > 55.0f || engine::Magnitude(Flat(face - eye)) > 95.0f) continue;
            const float top = hi.y;
            float y = std::min(top - 3.0f, feet_.y + 1.8f + d * 0.5f);
            if (fromRoof) y = std::min(top - 3.0f, feet_.y - 2.0f);
            if (y < 2.0f || top - feet_.y < (fromRoof ? -60.0f : 5.0f)) continue;
            const Vector3 dir = engine::Normalized(Flat(face - feet_));
            const Vector3 point(face.x + dir.x * 0.05f, y, face.z + dir.z * 0.05f);
            // The camera must see it first, and the robot's way there be clear.
            engine::RaycastHit hit;
            if (!engine::Physics::Linecast(eye, point + dir * 0.3f, hit, kRopeLayers,
                                           engine::QueryTriggerInteraction::Ignore) ||
                hit.gameObject() != g)
                continue;
            const Vector3 chest = feet_ + Vector3(0.0f, 1.2f, 0.0f);
            if (engine::Physics::Linecast(chest, point - dir * 0.8f, kObstacles,
                                          engine::QueryTriggerInteraction::Ignore))
                continue;
            const float score = std::fabs(d - 20.0f) + (fromRoof ? 0.0f : std::max(0.0f, top - 30.0f));
            if (score < best) {
                best = score;
                target_ = g;
                aimPoint_ = point;
            }
        }
        return static_cast<bool>(target_);
    }

    // The nearest active object with `tag`, seen or not.
    GameObject* Nearest(const char* tag) const {
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
            if (!g->activeInHierarchy()) continue;
            const float d = engine::Distance(g->transform()->position(), feet_);
            if (d < bestDistance) {
                best = g;
                bestDistance = d;
            }
        }
        return best;
    }

    // Runs at `point` with the stick (relative to the camera) and turns the view there.
    void WalkTowards(Hands& hands, const Vector3& point) {
        Aim(hands, point + Vector3(0.0f, 1.0f, 0.0f));
        const Vector3 way = Flat(point - feet_);
        const Vector3 forward = Flat(camera_->transform()->forward());
        const Vector3 right = Flat(camera_->transform()->right());
        if (engine::Magnitude(way) < 1.0f || engine::Magnitude(forward) < 1e-3f ||
            engine::Magnitude(right) < 1e-3f)
            return;
        const Vector3 w = engine::Normalized(way);
        float vertical = engine::Dot(w, engine::Normalized(forward));
        float horizontal = engine::Dot(w, engine::Normalized(right));
        const float tilt = std::max(std::fabs(vertical), std::fabs(horizontal));
        hands.Axis("Vertical", vertical / tilt);
        hands.Axis("Horizontal", horizontal / tilt);
    }

    // The nearest object with `tag` between `near` and `far` metres that the camera sees.
    GameObject* PickNear(const char* tag, float nearest, float farthest) {
        const Vector3 eye = camera_->transform()->position();
        GameObject* best = nullptr;
        float bestDistance = farthest;
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
            if (!g->activeInHierarchy()) continue;
            const Vector3 at = g->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
            const float d = engine::Distance(at, feet_);
            if (d < nearest || d > bestDistance) continue;
            engine::RaycastHit hit;
            if (!engine::Physics::Linecast(eye, at, hit, kRopeLayers,
                                           engine::QueryTriggerInteraction::Ignore) ||
                !hit.gameObject() || !hit.gameObject()->CompareTag(tag))
                continue;
            best = g;
            bestDistance = d;
        }
        return best;
    }

    static constexpr int kObstacles = ~((1 << 2) | (1 << 8) | (1 << 13) | (1 << 14) | (1 << 15) | (1 << 16));

    FormSwitch form_;
    Phase phase_ = Phase::Wall;
    double phaseStart_ = 0;
    int cycles_ = 0;
    int webs_ = 0;
    double lastWeb_ = -10;
    double lastLook_ = -10;
    double pickedAt_ = -10;  // game seconds when target_ was chosen
    engine::Ref<GameObject> target_;
    engine::Ref<GameObject> walkTo_;  // a car walked towards while none is in sight
    Vector3 aimPoint_{0.0f};
    Vector3 feet_{0.0f};
    RopeManager* rope_ = nullptr;
    Climbing* climbing_ = nullptr;
    WebThrow* web_ = nullptr;
    pkg::CharacterInput* input_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

}  // namespace

std::unique_ptr<Behaviour> MakeTraversal() { return std::make_unique<Traversal>(); }

}  // namespace app::pilot
