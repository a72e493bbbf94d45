// Explosion: full strength at the centre, a quarter less at half the radius, nothing at the edge, for the
// droids' damage records and the bodies' horizontal pushes alike; triggers are left out.
#include "game/combat/explosion.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "packages/droid/droid_health.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ExplosionTest : public ::testing::Test {
protected:
    // A droid at `at`: a small ball with a health and a weightless body of 1 kg.
    pkg::DroidHealth* Droid(const Vector3& at, bool trigger = false) {
        GameObject* g = GameObject::Create("Droid");
        g->transform()->SetPosition(at);
        auto* ball = g->AddComponent<engine::SphereCollider>();
        ball->SetRadius(0.25f);
        ball->SetIsTrigger(trigger);
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->SetMass(1.0f);
        body->SetUseGravity(false);
        return g->AddComponent<pkg::DroidHealth>();
    }
    Explosion* Blast(const Vector3& at) {
        GameObject* g = GameObject::Create("Blast");
        g->transform()->SetPosition(at);
        g->SetActive(false);
        auto* blast = g->AddComponent<Explosion>();
        blast->effectRadius = 5.0f;
        blast->effectDamage = 5.0f;
        blast->effectForce = 5.0f;
        return blast;
    }

    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(ExplosionTest, StrengthFallsWithTheSquareOfTheDistance) {
    struct Case {
        float distance, damage;
    };
    for (Case c : {Case{0.0f, 5.0f}, Case{2.5f, 3.75f}, Case{5.0f, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        const Vector3 centre(100.0f * c.distance, 0.0f, 0.0f);  // each case far from the others
        pkg::DroidHealth* droid = Droid(centre + Vector3(0.0f, 0.0f, c.distance));
        engine.Step(1.0f / 60.0f);
        Explosion* blast = Blast(centre);
        blast->gameObject()->SetActive(true);
        EXPECT_EQ(blast->hits, 1);
        EXPECT_NEAR(droid->health, 100.0f - c.damage, 1e-4f);
        EXPECT_EQ(droid->lastDamage().type, pkg::DroidDamageType::Explosion);
        EXPECT_NEAR(droid->lastDamage().amount, c.damage, 1e-4f);
        // The push: effectForce x strength x offset, horizontal, on a 1 kg body.
        const Vector3 v = droid->GetComponent<engine::Rigidbody>()->velocity();
        EXPECT_NEAR(v.z, 5.0f * (c.damage / 5.0f) * c.distance, 1e-3f);
        EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    }
}

TEST_F(ExplosionTest, EveryEnableIsABlastAndTriggersAreLeftOut) {
    pkg::DroidHealth* solid = Droid(Vector3(0, 0, 2.5f));
    pkg::DroidHealth* ghost = Droid(Vector3(0, 0, -2.5f), true);
    engine.Step(1.0f / 60.0f);
    Explosion* blast = Blast(Vector3(0.0f));
    blast->gameObject()->SetActive(true);
    blast->gameObject()->SetActive(false);
    blast->gameObject()->SetActive(true);
    EXPECT_NEAR(solid->health, 100.0f - 2.0f * 3.75f, 1e-4f);
    EXPECT_EQ(ghost->health, 100.0f);
    EXPECT_EQ(blast->targetHealth.get(), solid);
}

TEST(ExplosionStrength, IsClampedOutsideTheBlast) {
    EXPECT_EQ(Explosion::Strength(7.0f, 5.0f), 0.0f);
    EXPECT_EQ(Explosion::Strength(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Explosion::Strength(0.0f, 5.0f), 1.0f);
}

}  // namespace
