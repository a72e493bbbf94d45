// The robot's health: hit records lower it, death comes once and shuts further hits out, Heal brings it back,
// and hits reach their receivers through DeliverHit, messages and the reflection registry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core.h"
#include "engine/physics/physics.h"
#include "packages/character/character_health.h"
#include "packages/character/character_reviver.h"
#include "packages/character/hit_record.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::CharacterHealth;
using pkg::HitRecord;
using pkg::HitType;

// Each test starts with a live engine and one robot of 100 health, sends it hits built by Hit, and
// compares the health left with counters kept by the fixture's event handlers. The table of cases
// calls OnHit directly. Later tests bring in a reviver, then reach the same component from outside
// through DeliverHit, SendMessage and the registry. Health changes inside the call, so frames are
// stepped only where a reviver is on the robot.
HitRecord Hit(float damage, HitType type = HitType::Rifle) {
    HitRecord h;
    h.damage = damage;
    h.hitType = type;
    return h;
}

class CharacterHealthTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the engine already exists when the robot is
    // created. Both health values are set here, which keeps the sums in the tests independent of
    // the component's defaults.
    void SetUp() override {
        robot = GameObject::Create("Robot");
        health = robot->AddComponent<CharacterHealth>();
        health->maxHealth = 100.0f;
        health->health = 100.0f;
        health->onDeath += [this](const HitRecord& h) {
            ++deaths;
            // Copies the record, so a test can still inspect the fatal hit after OnHit has
            // returned.
            fatal = h;
        };
        health->onDamaged += [this](const HitRecord&) { ++damaged; };
    }

    // Declared before the engine, so it is constructed first and destroyed last, and covers the
    // engine's whole life.
    testing_support::LogCapture log;
    Engine engine;
    GameObject* robot = nullptr;
    CharacterHealth* health = nullptr;
    int deaths = 0, damaged = 0;
    HitRecord fatal;
};

struct HitsCase {
    const char* name;
    // Applied in order, starting from 100 health.
    std::vector<float> damages;
    float health;  // left afterwards
    int deaths;
    int damaged;  // onDamaged raises
};

class CharacterHealthHitsTest : public CharacterHealthTest, public ::testing::WithParamInterface<HitsCase> {};

TEST_P(CharacterHealthHitsTest, HitsLowerHealthAndDeathComesOnce) {
    const HitsCase& c = GetParam();
    // No frame runs between hits, so each one must take effect at once.
    for (float d : c.damages) health->OnHit(Hit(d));
    EXPECT_FLOAT_EQ(health->health, c.health) << c.name;
    EXPECT_EQ(deaths, c.deaths) << c.name;
    EXPECT_EQ(damaged, c.damaged) << c.name;
    EXPECT_EQ(health->isDead(), c.deaths > 0) << c.name;
}

// In dead_takes_no_more, 100 drops to 40, the second 60 stops at 0 and kills, and the last two are
// ignored, so four hits give one death and two onDamaged raises. In the last case -20 must not
// heal, NaN must not spread into the health value, and 0 must not count as damage. The names
// become part of the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterHealthHitsTest,
    ::testing::Values(
        HitsCase{"one_bullet", {10}, 90, 0, 1},
        HitsCase{"ten_bullets_kill", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 0, 1, 10},
        HitsCase{"overkill_stops_at_zero", {250}, 0, 1, 1},
        HitsCase{"dead_takes_no_more", {60, 60, 60, 60}, 0, 1, 2},
        HitsCase{
            "negative_and_nan_are_nothing", {-20, std::numeric_limits<float>::quiet_NaN(), 0}, 100, 0, 0}),
    [](const ::testing::TestParamInfo<HitsCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterHealthTest, DeathCarriesTheFatalHitAndInvulnerabilityShieldsIt) {
    health->invulnerable = true;
    health->OnHit(Hit(500));
    EXPECT_FLOAT_EQ(health->health, 100.0f);
    health->invulnerable = false;
    GameObject* gunman = GameObject::Create("Gunman");
    HitRecord h = Hit(120, HitType::Explosion);
    h.attacker = gunman;
    health->OnHit(h);
    // Stops here if nobody died, because fatal would still be a default record.
    ASSERT_EQ(deaths, 1);
    EXPECT_EQ(fatal.hitType, HitType::Explosion);
    EXPECT_EQ(fatal.attacker.get(), gunman);
}

TEST_F(CharacterHealthTest, HealRestoresFullHealthAndRevives) {
    auto* reviver = robot->AddComponent<pkg::CharacterReviver>();
    engine.Step(0.02f);
    health->OnHit(Hit(30));
    // Healing a living robot: 70 goes back to 100 with no death involved.
    reviver->Heal();
    EXPECT_FLOAT_EQ(health->health, 100.0f);
    EXPECT_FALSE(health->isDead());

    int revived = 0;
    // Attached after the first Heal, so only the return from death is counted.
    health->onRevived += [&] { ++revived; };
    health->OnHit(Hit(100));
    ASSERT_TRUE(health->isDead());
    reviver->Heal();
    EXPECT_FALSE(health->isDead());
    EXPECT_FLOAT_EQ(health->health, 100.0f);
    EXPECT_EQ(revived, 1);
    // Alive again: hits count again, and a second death is reported too.
    health->OnHit(Hit(100));
    // One death before the revival and one after it; the hit of 30 killed nobody.
    EXPECT_EQ(deaths, 2);
}

TEST_F(CharacterHealthTest, AutoReviveHealsAfterTheDelay) {
    auto* reviver = robot->AddComponent<pkg::CharacterReviver>();
    reviver->autoRevive = true;
    reviver->reviveDelay = 2.0f;
    engine.Step(0.02f);
    health->OnHit(Hit(100));
    // Checks at 1.5 s and 2.5 s leave half a second on either side of the 2 s delay.
    engine.RunFor(1.5f);
    EXPECT_TRUE(health->isDead());
    engine.RunFor(1.0f);
    EXPECT_FALSE(health->isDead());
    EXPECT_FLOAT_EQ(health->health, 100.0f);
}

TEST_F(CharacterHealthTest, HealWithoutAHealthComponentLogsAndDoesNothing) {
    GameObject* other = GameObject::Create("Bare");
    other->AddComponent<pkg::CharacterReviver>()->Heal();
    EXPECT_TRUE(log.HasError("no CharacterHealth"));
}

// ---- delivery ----

// A game-side receiver, as a pedestrian or a traffic car would declare it.
class HitCounter : public Component {
public:
    int hits = 0;
    float damage = 0.0f;
    HitType last = HitType::None;
    void OnHit(const HitRecord& h) {
        ++hits;
        damage += h.damage;
        last = h.hitType;
    }
};
// HitCounter shares only Component with CharacterHealth, so registering OnHit by name is what lets
// DeliverHit find it.
REFLECT(HitCounter, OP(OnHit))

TEST_F(CharacterHealthTest, DeliverHitReachesTheNearestAncestorThatTakesHits) {
    GameObject* car = GameObject::Create("Car");
    auto* counter = car->AddComponent<HitCounter>();
    GameObject* door = GameObject::Create("Door", car);
    GameObject* handle = GameObject::Create("Handle", door);

    // The handle and the door have no receiver, so the hit climbs two levels to the car. The
    // result is the number of receivers reached.
    EXPECT_EQ(pkg::DeliverHit(handle, Hit(10, HitType::Rifle)), 1);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->last, HitType::Rifle);
    // The robot itself takes it through its health component; a bare object takes nothing.
    EXPECT_EQ(pkg::DeliverHit(robot, Hit(15)), 1);
    EXPECT_FLOAT_EQ(health->health, 85.0f);
    EXPECT_EQ(pkg::DeliverHit(GameObject::Create("Lamp"), Hit(10)), 0);
    EXPECT_EQ(pkg::DeliverHit(nullptr, Hit(10)), 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CharacterHealthTest, HitsArriveByNameThroughMessagesAndTheRegistry) {
    robot->SendMessage("TakeDamage", 25);
    EXPECT_FLOAT_EQ(health->health, 75.0f);
    HitRecord h = Hit(5, HitType::Melee);
    // Passes a pointer to the local record, which must stay alive during the call. 75 less 5
    // leaves 70.
    ASSERT_TRUE(Registry::Call(Value::FromObject(health), "OnHit", {ToValue(&h)}).has_value());
    EXPECT_FLOAT_EQ(health->health, 70.0f);
    EXPECT_EQ(health->lastHit().hitType, HitType::Melee);
    // A bare number is an untyped hit of that damage.
    Registry::Call(Value::FromObject(health), "OnHit", {Value::Float(20)});
    EXPECT_FLOAT_EQ(health->health, 50.0f);
    EXPECT_EQ(Registry::Get(Value::FromObject(health), "isDead")->AsBool(), false);
}

}  // namespace
