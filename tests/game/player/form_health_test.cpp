// A form's health through IHealth, alike for a vehicle's PlayerHealth and the robot's adapter over its
// character health: damage, heal, set, the changed event after each and the died event once per death; the
// player manager carries health between forms through it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core.h"
#include "game/core/i_health.h"
#include "game/player/player_health.h"
#include "game/player/robot_health.h"
#include "packages/character/character_setup.h"
#include "player_forms_fixture.h"

namespace player_test {
namespace {

struct HealthCase {
    const char* name;
    // Builds a form of 100 full health on a fresh object and returns its health.
    std::function<IHealth*()> build;
};

IHealth* Vehicle() {
    auto* h = GameObject::Create("Car")->AddComponent<PlayerHealth>();
    h->totalHealth = 100.0f;
    h->currentHealth = 100.0f;
    return h;
}

IHealth* Robot() {
    pkg::CharacterDef def;
    def.maxHealth = 100.0f;
    GameObject* robot = pkg::BuildCharacter(def, Vector3(0.0f)).root;
    return robot->AddComponent<RobotHealth>();
}

class FormHealthTest : public PlayerFormsTest, public ::testing::WithParamInterface<HealthCase> {};
class FormHealthCarryTest : public PlayerFormsTest {};

TEST_P(FormHealthTest, ChangesAreRaisedAndADeathOnce) {
    BuildLevel(1);
    IHealth* health = GetParam().build();
    engine().Step(kFrame);
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(IHealth::On(*dynamic_cast<engine::Component*>(health)->gameObject()), health);
    ASSERT_FLOAT_EQ(health->CurrentHealth(), 100.0f);
    ASSERT_FLOAT_EQ(health->MaximumHealth(), 100.0f);

    std::vector<float> changes;
    int deaths = 0;
    health->healthChanged += [&](float current, float maximum) {
        EXPECT_FLOAT_EQ(maximum, 100.0f);
        changes.push_back(current);
    };
    health->died += [&] { ++deaths; };

    health->DealDamage(30.0f);
    health->Heal(50.0f);  // up to the full health, no further
    health->SetCurrentHealth(40.0f);
    health->DealDamage(40.0f);  // exactly to zero is dead
    health->DealDamage(10.0f);  // dead: nothing more
    ASSERT_GE(changes.size(), 4u);
    EXPECT_FLOAT_EQ(changes[0], 70.0f);
    EXPECT_FLOAT_EQ(changes[1], 100.0f);
    EXPECT_FLOAT_EQ(changes[2], 40.0f);
    EXPECT_FLOAT_EQ(changes.back(), 0.0f);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(manager->isLevelFailed || std::string(GetParam().name) == "robot")
        << "a vehicle's death fails the level";
}

INSTANTIATE_TEST_SUITE_P(Forms, FormHealthTest,
                         ::testing::Values(HealthCase{"vehicle", Vehicle}, HealthCase{"robot", Robot}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormHealthCarryTest, HealthGoesFromTheRobotToTheBikeAndBackThroughTheirHealths) {
    BuildForms();
    SetHealth(robot, 1234.0f);
    players->TransformToBike();
    EXPECT_FLOAT_EQ(HealthOf(bike), 1234.0f);
    SetHealth(bike, 777.0f);
    players->TransformToRobot();
    EXPECT_FLOAT_EQ(HealthOf(robot), 777.0f);
}

}  // namespace
}  // namespace player_test
