// The demo pilot (see pilot.h).
#include "app/pilot.h"

#include <algorithm>
#include <cmath>

#include "app/form_log.h"
#include "app/object_paths.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "packages/traffic/road_node.h"

namespace app {

namespace {

using engine::Vector3;

// One leg of the tour: the form, the named control that turns the player into it, and how long it lasts
// (game seconds). The last leg lasts until the run ends.
struct Leg {
    const char* form;
    const char* control;
    float seconds;
};
constexpr Leg kTour[] = {
    {"robot", "FormRobot", 6.0f}, {"bike", "FormBike", 14.0f},
    {"car", "FormCar", 14.0f},    {"flyingcar", "FormFlyingCar", 18.0f},
    {"robot", "FormRobot", 4.0f}, {"tank", "FormTank", 10.0f},  // the tank comes from the robot only
    {"robot", "FormRobot", 5.0f}, {"car", "FormCar", 1e9f},
};
constexpr int kLegs = static_cast<int>(sizeof(kTour) / sizeof(kTour[0]));

constexpr int kBuildingsMask = (1 << 12) | 1;  // buildings, and the barriers at the city's edge
constexpr int kVehicleMask = 1 << 9;
constexpr float kCruiseHeight = 70.0f;  // metres: above every roof of the city
constexpr float kSquare = 110.0f;       // the flight's square: corners this far from the city's middle
constexpr float kLanding = 6.0f;        // game seconds before the flight ends to come down
constexpr float kStreetSpeed = 30.0f;   // m/s: the fastest the pilot drives along a street
constexpr double kLookEvery = 0.25;     // real seconds between looks for panels to press

float YawOf(const Vector3& forward) { return engine::Mathf::Rad2Deg * std::atan2(forward.x, forward.z); }
Vector3 Direction(float yaw) {
    const float r = yaw * engine::Mathf::Deg2Rad;
    return Vector3(std::sin(r), 0.0f, std::cos(r));
}
float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}
// A street heading: the grid's direction nearest to `yaw`.
float Snap(float yaw) { return std::round(yaw / 90.0f) * 90.0f; }

bool Clear(const Vector3& from, float yaw, float distance, int mask) {
    return !engine::Physics::Raycast(from, Direction(yaw), distance, mask,
                                     engine::QueryTriggerInteraction::Ignore);
}

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }
Vector3 FlatDirection(const Vector3& from, const Vector3& to) {
    const Vector3 d = Flat(to - from);
    const float length = glm::length(d);
    return length > 1e-4f ? d / length : Vector3(0.0f);
}

}  // namespace

void DemoPilot::ExtendRoute() {
    // Plans the road ahead node by node, mostly straight on, a turning at every fourth junction.
    float length = 0.0f;
    for (size_t i = 1; i < route_.size(); ++i)
        if (route_[i] && route_[i - 1])
            length += glm::length(Flat(route_[i]->position() - route_[i - 1]->position()));
    while (route_.size() >= 2 && length < 60.0f) {
        pkg::RoadNode* from = route_[route_.size() - 2].get();
        pkg::RoadNode* at = route_.back().get();
        if (!from || !at) return;
        std::vector<pkg::RoadNode*> exits = at->Exits(from);
        if (exits.empty()) return;
        const Vector3 along = FlatDirection(from->position(), at->position());
        pkg::RoadNode* pick = exits.front();
        float straightest = -2.0f;
        for (pkg::RoadNode* e : exits) {
            const float d = glm::dot(FlatDirection(at->position(), e->position()), along);
            if (d > straightest) {
                straightest = d;
                pick = e;
            }
        }
        if (exits.size() > 1 && ++turns_ % 4 == 0) {
            // A turning: the first exit that is not straight on.
            for (pkg::RoadNode* e : exits)
                if (glm::dot(FlatDirection(at->position(), e->position()), along) < 0.5f) {
                    pick = e;
                    break;
                }
        }
        // Never back the way it came unless the road ends.
        if (glm::dot(FlatDirection(at->position(), pick->position()), along) < -0.5f && exits.size() > 1)
            return;
        length += glm::length(Flat(pick->position() - at->position()));
        route_.emplace_back(pick);
    }
}

bool DemoPilot::NextWaypoint(const Vector3& position, float lookahead, Vector3& aim, float& turnSpeed) {
    if (!nodesFound_) {  // once per scene: the road graph the city laid out
        nodesFound_ = true;
        nodes_.clear();
        for (pkg::RoadNode* n : engine::GameObject::FindObjectsOfType<pkg::RoadNode>())
            nodes_.emplace_back(n);
    }
    for (const auto& n : route_)
        if (!n) route_.clear();
    if (route_.size() < 2) {
        // Join the road at the nearest node ahead, on a stretch that runs the way the vehicle faces.
        route_.clear();
        const Vector3 forward = Direction(heading_);
        float best = 1e9f;
        pkg::RoadNode *to = nullptr, *from = nullptr;
        for (const auto& ref : nodes_) {
            pkg::RoadNode* n = ref.get();
            if (!n) continue;
            const Vector3 d = Flat(n->position() - position);
            const float distance = glm::length(d);
            if (distance >= best || glm::dot(d, forward) < 8.0f) continue;
            for (pkg::RoadNode* p : n->Exits(nullptr)) {
                if (!p->CanDriveTo(n) ||
                    glm::dot(FlatDirection(p->position(), n->position()), forward) < 0.7f)
                    continue;
                best = distance;
                to = n;
                from = p;
                break;
            }
        }
        if (!to) {
            // Off the road and facing away from it: head for the nearest node, joining the stretch
            // that leads on most nearly the way there.
            best = 1e9f;
            for (const auto& ref : nodes_) {
                pkg::RoadNode* n = ref.get();
                if (!n) continue;
                const float distance = glm::length(Flat(n->position() - position));
                if (distance >= best) continue;
                const Vector3 way = FlatDirection(position, n->position());
                float aligned = -2.0f;
                for (pkg::RoadNode* p : n->Exits(nullptr)) {
                    const float a = glm::dot(FlatDirection(p->position(), n->position()), way);
                    if (p->CanDriveTo(n) && a > aligned) {
                        aligned = a;
                        to = n;
                        from = p;
                    }
                }
                if (aligned > -2.0f) best = distance;
            }
        }
        if (!to) return false;
        route_ = {engine::Ref<pkg::RoadNode>(from), engine::Ref<pkg::RoadNode>(to)};
    }
    // Reached (or passed) the node steered at: on to the next stretch.
    Vector3 laneStart, laneEnd;
    for (;;) {
        ExtendRoute();
        if (route_.size() < 2) return false;
        route_[0]->LaneOf(*route_[1], 0.0f, laneStart, laneEnd);
        const Vector3 left = Flat(laneEnd - position);
        const bool passed = glm::dot(left, Flat(laneEnd - laneStart)) < 0.0f;
        if ((glm::length(left) > 5.0f && !passed) || route_.size() < 3) break;
        route_.erase(route_.begin());
    }
    // Steer at a point `lookahead` metres on along the lanes ahead (from the vehicle's place on the first),
    // so corners are taken round their lane rather than cut across the kerb.
    lanePath_.clear();
    {
        const Vector3 a = Flat(laneStart), ab = Flat(laneEnd) - a;
        const float length = glm::length(ab);
        const float along =
            length > 1e-3f ? std::clamp(glm::dot(Flat(position) - a, ab) / length, 0.0f, length) : 0.0f;
        lanePath_.push_back(length > 1e-3f ? a + ab * (along / length) : a);
        lanePath_.push_back(Flat(laneEnd));
        for (size_t k = 1; k + 1 < route_.size(); ++k) {
            Vector3 s0, s1;
            route_[k]->LaneOf(*route_[k + 1], 0.0f, s0, s1);
            lanePath_.push_back(Flat(s0));
            lanePath_.push_back(Flat(s1));
        }
    }
    aim = lanePath_.back();
    float left = lookahead;
    for (size_t k = 0; k + 1 < lanePath_.size(); ++k) {
        const float step = glm::length(lanePath_[k + 1] - lanePath_[k]);
        if (step >= left) {
            aim = lanePath_[k] + (lanePath_[k + 1] - lanePath_[k]) * (left / std::max(step, 1e-3f));
            break;
        }
        left -= step;
    }
    aim.y = laneEnd.y;
    // The speed the road allows: slow for the first sharp turn within reach, the sharper the slower.
    turnSpeed = kStreetSpeed;
    float distance = glm::length(Flat(laneEnd - position));
    for (size_t i = 1; i + 1 < route_.size() && distance < 70.0f; ++i) {
        const Vector3 a = FlatDirection(route_[i - 1]->position(), route_[i]->position());
        const Vector3 b = FlatDirection(route_[i]->position(), route_[i + 1]->position());
        const float turn = engine::Mathf::Rad2Deg * std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
        if (turn > 30.0f) {
            const float corner = turn > 100.0f ? 6.0f : 9.0f;
            turnSpeed = std::min(turnSpeed, corner + std::max(0.0f, distance - 6.0f) * 0.4f);
            break;
        }
        distance += glm::length(Flat(route_[i + 1]->position() - route_[i]->position()));
    }
    return true;
}

bool DemoPilot::Click(const std::string& path) {
    for (engine::GameObject* g : FindObjectsByPath(path)) {
        if (!g->activeInHierarchy()) continue;
        if (auto* b = g->GetComponent<engine::Button>(); b && b->interactable) return b->SimulateClick();
    }
    return false;
}

void DemoPilot::LetGo() {
    if (source_ >= 0) engine::Input::ClearVirtual(source_);
}

void DemoPilot::AfterFrame(const FormLog& forms) {
    const engine::Engine::Clock& c = engine::Engine::Current().clock();
    const std::string& now = engine::SceneManager::GetActiveScene().name();
    if (now != scene_) {
        LetGo();
        scene_ = now;
        sceneStart_ = c.realtime;
        done_ = 0;
        leg_ = -1;
        nodesFound_ = false;
        route_.clear();
    }
    const double inScene = c.realtime - sceneStart_;
    // A person reads a screen for a moment before pressing on.
    if (scene_ == "Consent" && done_ == 0 && inScene > 1.0) {
        if (Click("Canvas/TermsPanel/YesButton") || Click("**/YesButton")) ++done_;
    } else if (scene_ == "MainMenu" && done_ == 0 && inScene > 2.0 &&
               engine::SceneManager::HasScene("GamePlay")) {
        if (Click("**/PlayButton")) ++done_;
    } else if (scene_ == "GamePlay" || scene_ == "DuskwebGamePlay") {
        PlayLevel(forms, inScene);
    }
}

void DemoPilot::PlayLevel(const FormLog& forms, double inScene) {
    if (source_ < 0) source_ = engine::Input::NewVirtualSource();
    // A failed level offers a revive: watch the video. A finished one: play the next. A shown ad plays to
    // its end and closes by itself. Panels are looked for a few times a second, as a person glances.
    const engine::Engine::Clock& clock = engine::Engine::Current().clock();
    const bool look = clock.realtime - lastLook_ >= kLookEvery;
    if (look) {
        lastLook_ = clock.realtime;
        adShowing_ = false;
        for (engine::GameObject* g : FindObjectsByPath("TestAds/TestAdScreen"))
            adShowing_ = adShowing_ || g->activeInHierarchy();
        if (!adShowing_ &&
            (Click("**/RevivePanel/**/WatchButton") || Click("**/ResultPanel/**/ContinueButton")))
            return;
    }
    if (adShowing_) return;
    if (engine::Time::timeScale() <= 0.0f) {  // a pause: wait for it to pass
        if (look) Click("**/TapToContinue/ContinueButton");
        return;
    }
    if (inScene < 1.0 || !forms.hasPlayer()) return;

    const double t = engine::Time::time();
    if (leg_ < 0 || (leg_ + 1 < kLegs && t - legStart_ >= kTour[leg_].seconds)) {
        leg_ = leg_ < 0 ? 0 : leg_ + 1;
        legStart_ = t;
        headingSet_ = false;
        route_.clear();
        slowSince_ = reverseUntil_ = -1;
        LetGo();
    }
    const Leg& leg = kTour[leg_];
    if (forms.form() != leg.form) {
        // Press the form's control (again after a second if the change did not happen).
        if (pressedFor_ != leg.form || t - pressedAt_ > 1.0) {
            engine::Input::PressButtonOnce(leg.control);
            pressedFor_ = leg.form;
            pressedAt_ = t;
        }
        return;
    }
    const std::string form = leg.form;
    if (form == "robot")
        Walk(forms);
    else
        Drive(forms, form == "flyingcar", form == "car" || form == "bike");
}

void DemoPilot::Walk(const FormLog& forms) {
    // Run along the road; the stick moves the robot relative to the camera, so the way to go is turned
    // into the camera's forward and right.
    engine::GameObject* player = forms.player();
    engine::Camera* camera = engine::Camera::main();
    float vertical = 1.0f, horizontal = 0.0f;
    if (player && camera) {
        const Vector3 position = player->transform()->position();
        if (!headingSet_) {
            heading_ = Snap(YawOf(player->transform()->forward()));
            headingSet_ = true;
        }
        Vector3 aim;
        float allowed = 0.0f;
        if (NextWaypoint(position, 3.0f, aim, allowed)) {
            // Mostly along the road, drifting over to it rather than cutting across kerbs and props.
            const Vector3 along = FlatDirection(route_[0]->position(), route_[1]->position());
            const Vector3 way = FlatDirection(Vector3(0.0f), along * 8.0f + Flat(aim - position) * 0.5f);
            const Vector3 forward = Flat(camera->transform()->forward());
            const Vector3 right = Flat(camera->transform()->right());
            if (glm::length(way) > 0.0f && glm::length(forward) > 1e-3f && glm::length(right) > 1e-3f) {
                vertical = glm::dot(way, glm::normalize(forward));
                horizontal = glm::dot(way, glm::normalize(right));
                const float tilt = std::max(std::fabs(vertical), std::fabs(horizontal));
                vertical /= tilt;  // full tilt: run
                horizontal /= tilt;
            }
        }
    }
    // Held up by something in the way (a bench, a post, a kerb of a roof): jump it, as a person would.
    const double t = engine::Time::time();
    if (forms.speed() < 0.5f) {
        if (slowSince_ < 0) slowSince_ = t;
        if (t - slowSince_ > 1.0) {
            engine::Input::PressButtonOnce("Jump");
            slowSince_ = -1;
        }
    } else {
        slowSince_ = -1;
    }
    engine::Input::SetVirtualAxis("Vertical", vertical, source_);
    engine::Input::SetVirtualAxis("Horizontal", horizontal, source_);
    engine::Input::SetVirtualButton("Sprint", true, source_);
}

void DemoPilot::Drive(const FormLog& forms, bool flying, bool boost) {
    engine::GameObject* player = forms.player();
    if (!player) return;
    const double t = engine::Time::time();
    const Vector3 position = player->transform()->position();
    const float yaw = YawOf(player->transform()->forward());
    const float speed = forms.speed();
    if (!headingSet_) {
        heading_ = Snap(yaw);
        headingSet_ = true;
    }

    float gas = 1.0f;
    bool climb = false, useBoost = boost;
    if (flying) {
        // Up above the roofs first, then round a square over the city, corner to corner; down again
        // before the flight ends so the robot does not drop from the sky.
        const Vector3 corner(corner_ % 4 < 2 ? kSquare : -kSquare, 0.0f,
                             (corner_ + 1) % 4 < 2 ? kSquare : -kSquare);
        Vector3 to = corner - Vector3(position.x, 0.0f, position.z);
        if (glm::length(to) < 25.0f) ++corner_;
        heading_ = YawOf(to);
        const bool landing = t - legStart_ > kTour[leg_].seconds - kLanding;
        climb = !landing && position.y < kCruiseHeight;
        if (position.y < kCruiseHeight - 20.0f) gas = 0.3f;
        const Vector3 eye = position + Vector3(0.0f, 1.0f, 0.0f);
        if (!Clear(eye, heading_, 40.0f, kBuildingsMask)) climb = true;
        useBoost = !landing && position.y >= kCruiseHeight - 10.0f;
        if (landing) gas = 0.2f;
        engine::Input::SetVirtualButton("Descend", landing && !climb, source_);
    } else {
        // A city pace: boost up to it, coast above it.
        if (speed > kStreetSpeed) gas = 0.0f;
        if (speed > kStreetSpeed - 6.0f) useBoost = false;
        const Vector3 eye = position + Vector3(0.0f, 1.0f, 0.0f);
        // Along the roads: from one road node to the next, keeping to the right-hand lane, taking a
        // turning now and then; slow for a sharp turn ahead.
        Vector3 aim;
        float allowed = kStreetSpeed;
        if (NextWaypoint(position, std::clamp(4.0f + speed * 0.45f, 5.0f, 18.0f), aim, allowed)) {
            heading_ = YawOf(Vector3(aim.x - position.x, 0.0f, aim.z - position.z));
            if (speed > allowed) {
                gas = speed > allowed + 3.0f ? -1.0f : 0.0f;
                useBoost = false;
            }
            if (speed > allowed - 5.0f) useBoost = false;
        }
        // Traffic ahead: ease off instead of ramming it.
        if (!Clear(eye, heading_, 12.0f + speed * 0.6f, kVehicleMask)) {
            gas = speed > 6.0f ? -0.6f : 0.2f;
            useBoost = false;
        }
        // Stuck against something: back out, then try the other way.
        if (t < reverseUntil_) {
            // Backing up with the wheels turned away swings the nose round towards the road.
            engine::Input::SetVirtualAxis("Vertical", -1.0f, source_);
            engine::Input::SetVirtualAxis("Horizontal",
                                          -std::clamp(Wrap(heading_ - yaw) / 25.0f, -1.0f, 1.0f), source_);
            engine::Input::SetVirtualButton("Boost", false, source_);
            return;
        }
        if (speed < 1.5f && gas > 0.0f) {
            if (slowSince_ < 0) slowSince_ = t;
            if (t - slowSince_ > 2.5) {
                reverseUntil_ = t + 2.5;
                slowSince_ = -1;
                route_.clear();  // find the road again once backed out
                return;
            }
        } else {
            slowSince_ = -1;
        }
    }

    const float error = Wrap(heading_ - yaw);
    const float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
    // Turning hard: brake into it rather than run wide.
    if (!flying && std::fabs(error) > 30.0f && speed > 10.0f)
        gas = std::min(gas, speed > 14.0f ? -1.0f : 0.0f);
    if (std::fabs(error) > 10.0f) useBoost = false;
    engine::Input::SetVirtualAxis("Vertical", gas, source_);
    engine::Input::SetVirtualAxis("Horizontal", steer, source_);
    engine::Input::SetVirtualButton("Boost", useBoost, source_);
    engine::Input::SetVirtualButton("Jump", climb, source_);
}

}  // namespace app
