// ApplyDamageToEnemyOnContact: a ramming body slower than the required speed does nothing; faster, it wrecks
// a traffic car of 50 health with one hit and shoves the bodies around the impact, never its own.
#include "game/combat/apply_damage_to_enemy_on_contact.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/city_test_support.h"
#include "game/city/destroyable_traffic_car.h"
#include "game/city/traffic_car_health.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Places a ramming body, a kinematic traffic car and a loose crate by code, then plays the impact
// by calling OnTriggerEnter on the rammer itself instead of waiting for the physics to bring them
// together. The outcome is read from the car's health, the static count of destroyed cars and the
// velocities of the crate and the rammer. The constructor body can already create objects because
// the engine member is built before it runs, and it resets the static count, which would otherwise
// carry over from an earlier test.
class RammingTest : public ::testing::Test {
protected:
    RammingTest() {
        GameObject::Create("Level")->AddComponent<city_test::FakeLevel>();
        TrafficCarHealth::carsDestroyed = 0;
    }
    TrafficCarHealth* Car(const Vector3& at) {
        engine.BeginBatch();
        GameObject* root = GameObject::Create("TrafficCar");
        root->SetTag("TrafficCar");
        root->transform()->SetPosition(at);
        root->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 1.4f, 4.2f));
        root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        GameObject* wreck = GameObject::Create("DestroyableTrafficCar", root);
        wreck->AddComponent<DestroyableTrafficCar>();
        // The wreck starts hidden as a child of the car and is handed to the health component
        // before the batch ends.
        wreck->SetActive(false);
        auto* health = root->AddComponent<TrafficCarHealth>();
        health->destroyableCar = wreck;
        engine.EndBatch();
        return health;
    }
    ApplyDamageToEnemyOnContact* Rammer(const Vector3& at, float speed) {
        GameObject* g = GameObject::Create("PlayerCar");
        g->transform()->SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f));
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(Vector3(speed, 0.0f, 0.0f));
        return g->AddComponent<ApplyDamageToEnemyOnContact>();
    }
    engine::Rigidbody* Crate(const Vector3& at) {
        GameObject* g = GameObject::Create("Crate");
        g->transform()->SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f));
        auto* body = g->AddComponent<engine::Rigidbody>();
        // Without this the crate would fall at about 0.33 m/s after two frames, well over the 0.01
        // the test takes as proof of a shove.
        body->SetUseGravity(false);
        body->SetMass(0.1f);
        return body;
    }

    // Declared before the engine and so destroyed after it, which keeps the capture in place while
    // the engine shuts down.
    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(RammingTest, OnlyAFastBodyWrecksTheCarItTouchesAndShovesItsNeighbours) {
    struct Case {
        float speed;
        bool wrecks;
    };
    for (Case c : {Case{4.0f, false}, Case{6.0f, true}}) {
        SCOPED_TRACE(c.speed);
        // The cases play at x = 400 and x = 600, so what the first leaves behind is out of reach
        // of the second.
        const Vector3 at(c.speed * 100.0f, 0.0f, 0.0f);
        // The gap between the two boxes is 3.5 - 0.9 - 0.5 = 2.1 m, and two frames at 6 m/s cover
        // only 0.2 m, so they don't collide by themselves.
        TrafficCarHealth* car = Car(at + Vector3(3.5f, 0, 0));
        engine::Rigidbody* crate = Crate(at + Vector3(0, 0, 1.5f));
        ApplyDamageToEnemyOnContact* rammer = Rammer(at, c.speed);
        engine.Step(1.0f / 60.0f);
        const Vector3 own = rammer->rigidbody->velocity();
        rammer->OnTriggerEnter(*car->GetComponent<engine::Collider>());
        if (c.wrecks)
            EXPECT_LE(car->currentHealth, 0.0f);
        else
            EXPECT_EQ(car->currentHealth, 50.0f);
        // The count is not reset between the cases, so the slow one has to come first.
        EXPECT_EQ(TrafficCarHealth::carsDestroyed, c.wrecks ? 1 : 0);
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(engine::Magnitude(crate->velocity()) > 0.01f, c.wrecks);
        EXPECT_NEAR(engine::Magnitude(rammer->rigidbody->velocity() - own), 0.0f, 0.05f);
    }
}

}  // namespace
