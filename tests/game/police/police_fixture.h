// Shared set-up of the police tests: an engine with the game mode chosen, a stand-in for the player's
// current form (its object, chase point and camera), roadside slots on the slot layer and the wanted-level
// manager with five stars and five counting car templates.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/core/stats.h"
#include "engine/io/prefs.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/city/i_smart_way_point.h"
#include "game/core/i_active_player.h"
#include "game/core/i_level_flow.h"
#include "game/core/pref_keys.h"
#include "game/police/ai_car_script.h"
#include "game/police/cop.h"
#include "game/police/cop_vehicle.h"
#include "game/police/wanted_level_manager.h"
#include "support/test_support.h"

namespace police_test {

using engine::GameObject;
using engine::Vector3;

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kSlotLayer = 15;

// The hero's form as the police see it: the object itself is the chase point; the camera is optional.
class FakePlayer : public engine::Component, public IActivePlayer {
public:
    engine::Ref<engine::Camera> camera;
    void Awake() override { Publish(this, this); }
    void OnDestroy() override { Withdraw(this); }
    engine::Transform* CurrentForm() const override { return const_cast<engine::Transform*>(transform()); }
    engine::Transform* ChasePoint() const override { return const_cast<engine::Transform*>(transform()); }
    engine::Camera* ActiveCamera() const override { return camera.get(); }
};

}  // namespace police_test

REFLECT(police_test::FakePlayer, FIELD(camera))

namespace police_test {

class PoliceTest : public ::testing::Test {
protected:
    PoliceTest() { engine::Stats::Reset(); }

    // The manager in `mode` (0 career, 1 open world, 2 tank), with its waits shortened to known values and
    // car templates that are a bare police car marker (the escape script, no driver).
    WantedLevelManager* Manager(int mode) {
        engine::Prefs::SetInt(PrefKeys::SelectedMode, mode);
        GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        plate = engine::CreateUIObject("WantedLevel", canvas);
        plate->SetActive(false);
        GameObject* g = GameObject::Create("WantedLevelManager");
        g->SetActive(false);  // filled in as the scene builder does, then woken
        auto* m = g->AddComponent<WantedLevelManager>();
        for (int k = 0; k < 5; ++k) {
            auto* star =
                engine::CreateUIObject("Star" + std::to_string(k), plate)->AddComponent<engine::Image>();
            star->color = kOff;
            m->m_wantedLevelUI.stars.emplace_back(star);
        }
        m->m_wantedLevelUI.starOnColor = kOn;
        m->m_wantedLevelUI.starOffColor = kOff;
        m->m_wantedLevelUI.relatedObjects.emplace_back(plate);
        for (int level = 1; level <= 5; ++level)
            m->vehiclesToSpawnBasedOnlevel.push_back(
                engine::Prefab("PoliceCar" + std::to_string(level), [level](GameObject& root) {
                    root.SetName("PoliceCar" + std::to_string(level));
                    root.AddComponent<CopVehicle>();
                    root.AddComponent<AICarScript>();
                }));
        m->sphereCastLayer = 1 << kSlotLayer;
        m->waitBeforeInreasingLevel = 2.0f;
        m->waitBeforeCoolDown = 3.0f;
        g->SetActive(true);
        engine.Step(0.0f);
        return m;
    }
    // The player's form at `at`; with a camera on it looking along +Z.
    FakePlayer* Player(const Vector3& at, bool withCamera) {
        GameObject* g = GameObject::Create("Form");
        g->transform()->SetPosition(at);
        auto* p = g->AddComponent<FakePlayer>();
        if (withCamera) {
            GameObject* c = GameObject::Create("Camera", g);
            p->camera = c->AddComponent<engine::Camera>();
        }
        engine.Step(0.0f);
        return p;
    }
    ISmartWayPoint* Slot(const Vector3& at) {
        GameObject* g = GameObject::Create("SpawnSlot");
        g->SetLayer(kSlotLayer);
        g->transform()->SetPosition(at);
        auto* trigger = g->AddComponent<engine::SphereCollider>();
        trigger->SetRadius(0.5f);
        trigger->SetIsTrigger(true);
        return g->AddComponent<ISmartWayPoint>();
    }
    // Police cars in the scene.
    std::vector<GameObject*> Cars() const {
        std::vector<GameObject*> cars;
        for (GameObject* g : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (g->GetComponent<CopVehicle>() && !g->destroyRequested()) cars.push_back(g);
        return cars;
    }
    int StarsOn(const WantedLevelManager& m) const {
        int on = 0;
        for (const auto& star : m.m_wantedLevelUI.stars) on += star->color == kOn;
        return on;
    }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }
    static void Violence(VictimType victim) { ILevelFlow::playerCausedVoilenceEvent(victim); }

    const engine::Color kOn{1, 0.8f, 0.1f, 1}, kOff{0.2f, 0.2f, 0.3f, 1};
    GameObject* plate = nullptr;
    testing_support::LogCapture log;
    engine::Engine engine;
};

}  // namespace police_test
