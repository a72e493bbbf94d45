// The demo pilot (see pilot.h).
#include "app/pilot.h"

#include <algorithm>
#include <cmath>

#include "app/form_log.h"
#include "app/object_paths.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"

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
    {"car", "FormCar", 14.0f},    {"flyingcar", "FormFlyingCar", 14.0f},
    {"tank", "FormTank", 8.0f},   {"robot", "FormRobot", 5.0f},
    {"car", "FormCar", 1e9f},
};
constexpr int kLegs = static_cast<int>(sizeof(kTour) / sizeof(kTour[0]));

constexpr int kBuildingsMask = 1 << 12;
constexpr int kVehicleMask = 1 << 9;
constexpr int kGroundMask = (1 << 13) | (1 << 4) | 1;  // ground, water, default
constexpr float kCruiseHeight = 70.0f;                 // metres: above every roof of the city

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

}  // namespace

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
    // A failed level offers a revive: watch the video. A finished one: play the next.
    if (Click("**/RevivePanel/**/WatchButton") || Click("**/ResultPanel/**/ContinueButton")) return;
    if (engine::Time::timeScale() <= 0.0f) {  // a pause or an ad: wait for it to pass
        Click("**/TapToContinue/ContinueButton");
        return;
    }
    if (inScene < 1.0 || !forms.hasPlayer()) return;

    const double t = engine::Time::time();
    if (leg_ < 0 || (leg_ + 1 < kLegs && t - legStart_ >= kTour[leg_].seconds)) {
        leg_ = leg_ < 0 ? 0 : leg_ + 1;
        legStart_ = t;
        headingSet_ = false;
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
    // Run ahead along the street the robot faces; the camera follows behind, so "forward" is away from it.
    (void)forms;
    engine::Input::SetVirtualAxis("Vertical", 1.0f, source_);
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
        nextTurn_ = t + 5.0;
    }

    float gas = 1.0f;
    bool climb = false, useBoost = boost;
    if (flying) {
        // Up above the roofs first, then a square round the city, a side every five seconds.
        climb = position.y < kCruiseHeight;
        if (position.y < kCruiseHeight - 20.0f) gas = 0.3f;
        const Vector3 eye = position + Vector3(0.0f, 1.0f, 0.0f);
        if (!Clear(eye, heading_, 40.0f, kBuildingsMask)) climb = true;
        if (t >= nextTurn_) {
            heading_ = Snap(heading_ + 90.0f);
            nextTurn_ = t + 5.0;
        }
        useBoost = position.y >= kCruiseHeight - 10.0f;
    } else {
        const Vector3 eye = position + Vector3(0.0f, 1.0f, 0.0f);
        const float look = 14.0f + speed * 1.3f;
        // The street ends (a building across it, or the quay's edge): slow down and take the first open
        // side street; with none open yet, creep on towards the crossing.
        const Vector3 ahead = eye + Direction(heading_) * std::min(look, 25.0f);
        bool groundAhead =
            engine::Physics::Raycast(ahead + Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 8.0f,
                                     kGroundMask, engine::QueryTriggerInteraction::Ignore);
        engine::RaycastHit below;
        if (engine::Physics::Raycast(ahead + Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), below,
                                     8.0f, kGroundMask, engine::QueryTriggerInteraction::Ignore) &&
            below.gameObject() && below.gameObject()->CompareTag("water"))
            groundAhead = false;
        if (!groundAhead || !Clear(eye, heading_, look, kBuildingsMask)) {
            const bool right = Clear(eye, heading_ + 90.0f, 30.0f, kBuildingsMask);
            const bool left = Clear(eye, heading_ - 90.0f, 30.0f, kBuildingsMask);
            if (right || left) {
                heading_ = Snap(heading_ + (right ? 90.0f : -90.0f));
            } else {
                gas = speed > 8.0f ? -1.0f : 0.5f;
                useBoost = false;
            }
        }
        // Traffic ahead: ease off instead of ramming it.
        if (!Clear(eye, heading_, 12.0f + speed * 0.6f, kVehicleMask)) {
            gas = speed > 6.0f ? -0.6f : 0.2f;
            useBoost = false;
        }
        // Stuck against something: back out, then try the other way.
        if (t < reverseUntil_) {
            engine::Input::SetVirtualAxis("Vertical", -1.0f, source_);
            engine::Input::SetVirtualAxis("Horizontal", 0.0f, source_);
            engine::Input::SetVirtualButton("Boost", false, source_);
            return;
        }
        if (speed < 1.5f && gas > 0.0f) {
            if (slowSince_ < 0) slowSince_ = t;
            if (t - slowSince_ > 2.5) {
                reverseUntil_ = t + 1.5;
                slowSince_ = -1;
                heading_ = Snap(heading_ + 90.0f);
                return;
            }
        } else {
            slowSince_ = -1;
        }
    }

    const float error = Wrap(heading_ - yaw);
    const float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
    if (!flying && std::fabs(error) > 30.0f && speed > 12.0f) gas = std::min(gas, 0.0f);
    if (std::fabs(error) > 10.0f) useBoost = false;
    engine::Input::SetVirtualAxis("Vertical", gas, source_);
    engine::Input::SetVirtualAxis("Horizontal", steer, source_);
    engine::Input::SetVirtualButton("Boost", useBoost, source_);
    engine::Input::SetVirtualButton("Jump", climb, source_);
}

}  // namespace app
