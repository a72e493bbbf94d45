// DroidHealth: damage records take their amount (bad amounts count as nothing), and the droid dies once.
#include "packages/droid/droid_health.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/test_support.h"

namespace {

using namespace engine;

// Feeds one reused damage record to a droid with 100 health and counts its deaths. The negative
// amount must not heal, and NaN must not spoil the health, though it fails every ordered
// comparison. Three blows of 60 then take it from 100 to 40, to 0, and no lower.
TEST(DroidHealthTest, TakesTheAmountsAndDiesOnce) {
    testing_support::LogCapture log;
    Engine engine;
    auto* droid = GameObject::Create("Droid")->AddComponent<pkg::DroidHealth>();
    int deaths = 0;
    droid->onDeath += [&](const pkg::DroidDamage&) { ++deaths; };
    pkg::DroidDamage d;
    d.type = pkg::DroidDamageType::Explosion;
    for (float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        d.amount = bad;
        droid->ApplyDamage(d);
    }
    EXPECT_EQ(droid->health, 100.0f);
    d.amount = 60.0f;
    droid->ApplyDamage(d);
    droid->ApplyDamage(d);
    droid->ApplyDamage(d);
    EXPECT_EQ(droid->health, 0.0f);
    EXPECT_TRUE(droid->isDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(droid->lastDamage().type, pkg::DroidDamageType::Explosion);
}

}  // namespace
