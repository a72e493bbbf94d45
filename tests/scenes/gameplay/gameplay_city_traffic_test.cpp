// The city's traffic parts in a scene: every traffic car the pool makes carries its health and an inactive
// wreck, and its destruction leaves the wreck standing 5 s before the pool may use the car again; every
// spawn slot has its lock; the mid-block crossings' heads cycle by themselves while the junction heads
// follow their signals; the city sandbox's chase car closes on its runner.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/city/destroyable_traffic_car.h"
#include "game/city/i_smart_way_point.h"
#include "game/city/ismart.h"
#include "game/city/map_path_creator.h"
#include "game/city/reset_ai_car_rotation_if_tilted.h"
#include "game/city/traffic_car_health.h"
#include "game/city/traffic_lights.h"
#include "game/player/playercollision.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_pool.h"
#include "scenes/city/gameplay_city.h"
#include "scenes/city/sandbox_city.h"
#include "scenes/gameplay/gameplay_city_traffic.h"
#include "support/test_support.h"

using namespace scenes;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CityTrafficPartsTest : public ::testing::Test {
protected:
    void Load() {
        engine::SceneManager::RegisterScene("Test.CityTraffic", -1, [this](engine::Scene&) {
            city = AddCityToGamePlay();
            AddCityTrafficParts(city);
        });
        ASSERT_TRUE(engine.LoadSceneNow("Test.CityTraffic"));
    }
    testing_support::LogCapture log;
    engine::Engine engine;
    GamePlayCity city;
};

TEST_F(CityTrafficPartsTest, TrafficCarsWreckAndComeBackWithTheirHealth) {
    engine::Random::InitState(1);
    Load();
    engine.RunFor(3.0f, kFrame);
    std::vector<TrafficCarHealth*> cars = engine::GameObject::FindObjectsOfType<TrafficCarHealth>();
    ASSERT_GE(cars.size(), 8u);
    for (TrafficCarHealth* car : cars) {
        EXPECT_TRUE(car->gameObject()->CompareTag("TrafficCar"));
        EXPECT_NE(car->GetComponent<pkg::TrafficCarDriver>(), nullptr);  // on the car's root
        EXPECT_NE(car->GetComponent<ResetAICarRotationIfTilted>(), nullptr);
        EXPECT_EQ(car->currentHealth, 50.0f);
        ASSERT_TRUE(car->destroyableCar);
        EXPECT_EQ(car->destroyableCar->name(), "DestroyableTrafficCar");
        EXPECT_FALSE(car->destroyableCar->activeSelf());
        EXPECT_EQ(car->destroyableCar->GetComponent<DestroyableTrafficCar>()->parent.get(),
                  car->gameObject());
    }
    TrafficCarHealth* car = cars[0];
    const engine::Vector3 at = car->transform()->position();
    const int active = city.trafficPool->activeCount();
    for (int k = 0; k < 5; ++k) car->Damaged(10);
    EXPECT_FALSE(car->gameObject()->activeSelf());
    engine::GameObject* wreck = car->destroyableCar.get();
    EXPECT_TRUE(wreck->activeInHierarchy());
    EXPECT_LT(engine::Distance(wreck->transform()->position(), at), 0.01f);
    EXPECT_EQ(city.trafficPool->activeCount(), active - 1);
    engine.RunFor(5.2f, kFrame);
    EXPECT_FALSE(wreck->activeSelf());
    EXPECT_EQ(wreck->transform()->parent(), car->transform());
    // The keeper tops the traffic up again, and a re-used car is whole.
    engine.RunFor(10.0f, kFrame);
    for (TrafficCarHealth* c : engine::GameObject::FindObjectsOfType<TrafficCarHealth>()) {
        EXPECT_EQ(c->currentHealth, 50.0f);
        EXPECT_FALSE(c->destroyableCar->activeSelf());
    }
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(CityTrafficPartsTest, RunningIntoATrafficCarWrecksIt) {
    engine::Random::InitState(1);
    Load();
    engine.RunFor(3.0f, kFrame);
    std::vector<TrafficCarHealth*> cars = engine::GameObject::FindObjectsOfType<TrafficCarHealth>();
    ASSERT_FALSE(cars.empty());
    TrafficCarHealth* car = cars[0];
    // A player's body (the contact damage of the game data is on by default) thrown at the car's side,
    // aimed where the car will be when the body arrives (a quarter of a second), as it may be driving.
    engine::GameObject* body = engine::GameObject::Create("PlayerBody");
    const engine::Vector3 side = car->transform()->right();
    engine::Vector3 lead(0.0f);
    if (auto* carBody = car->GetComponentInParent<engine::Rigidbody>()) lead = carBody->velocity() * 0.25f;
    body->transform()->SetPosition(car->transform()->position() + lead + side * 5.0f +
                                   engine::Vector3(0, 1, 0));
    body->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* rb = body->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(-side * 20.0f);
    body->AddComponent<playercollision>()->currentPlayer = playercollision::PlayerType::car;
    // Within half a second the car is swapped for its wreck (the pool may re-use the car soon after).
    bool wrecked = false;
    for (float t = 0.0f; t < 0.5f && !wrecked; t += kFrame) {
        engine.Step(kFrame);
        wrecked = !car->gameObject()->activeSelf();
    }
    EXPECT_TRUE(wrecked);
    EXPECT_TRUE(car->destroyableCar->activeSelf());
}

TEST_F(CityTrafficPartsTest, SlotsHaveTheirLockAndCrossingHeadsCycleOnTheirOwn) {
    engine::Random::InitState(1);
    Load();
    engine.Step(kFrame);
    for (auto& slot : city.objects.spawnSlots) EXPECT_NE(slot->GetComponent<ISmartWayPoint>(), nullptr);
    EXPECT_NE(mapPathCreator::Instance.get(), nullptr);
    ASSERT_FALSE(city.objects.crossingSignals.empty());
    auto lit = [](TrafficLights* l) {
        return std::string(l->Red->activeSelf() ? "R" : "") + (l->Yellow->activeSelf() ? "Y" : "") +
               (l->Green->activeSelf() ? "G" : "");
    };
    std::vector<TrafficLights*> heads;
    for (auto& g : city.objects.crossingSignals) heads.push_back(g->GetComponent<TrafficLights>());
    for (TrafficLights* h : heads) EXPECT_EQ(lit(h), "R");
    // Red lasts 8 to 12 s by crossing; by 13 s every head has turned green.
    engine.RunFor(13.0f, kFrame);
    for (TrafficLights* h : heads) EXPECT_EQ(lit(h), "G");
}

TEST(SandboxCityChase, TheChaseCarClosesOnItsRunner) {
    testing_support::LogCapture log;
    engine::Engine engine;
    engine::Random::InitState(1);
    RegisterSandboxCityScene();
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox.City"));
    engine::GameObject* target = engine::GameObject::Find("ChaseTarget");
    ISMART* car = engine::GameObject::FindObjectOfType<ISMART>();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(car, nullptr);
    engine.RunFor(1.0f, kFrame);
    EXPECT_TRUE(car->initialized);
    EXPECT_EQ(car->policeAddons.Target.get(), target);
    const float start = car->policeAddons.EnemyRange;
    EXPECT_GT(start, 25.0f);  // patrolling at first
    EXPECT_FALSE(car->policeAddons.Chase);
    float closest = start;
    for (int s = 0; s < 50; ++s) {
        engine.RunFor(0.5f, kFrame);
        closest = std::min(closest, car->policeAddons.EnemyRange);
    }
    EXPECT_LT(closest, 25.0f);  // it caught up and switched to the chase
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
