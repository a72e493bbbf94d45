// Body contact of the player forms: water fails the level whatever the game data says; with contact damage
// on (IsDestroyOn_Collision 1) enemies, traffic cars and pedestrians the body runs into are harmed (the robot
// rolls off a surviving enemy and stabs a pedestrian), with it off nothing is.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/city/traffic_car_health.h"
#include "game/combat/humanoid_ai.h"
#include "game/player/playercollision.h"
#include "packages/character/robot_animator.h"
#include "player_forms_fixture.h"

namespace player_test {
namespace {

class BodyContactTest : public PlayerFormsTest {
protected:
    // A floating ball body of form `type` (with the robot's animator) at `at`.
    playercollision* Body(const Vector3& at, playercollision::PlayerType type, bool gravity = false) {
        GameObject* g = GameObject::Create("Body");
        g->transform()->SetPosition(at);
        g->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        g->AddComponent<engine::Rigidbody>()->SetUseGravity(gravity);
        g->AddComponent<engine::Animator>()->SetController(pkg::MakeRobotAnimatorController());
        auto* contact = g->AddComponent<playercollision>();
        contact->currentPlayer = type;
        return contact;
    }
    // A box at `at` tagged `tag`, a trigger unless `solid`.
    GameObject* Thing(const Vector3& at, const char* tag, bool solid = false) {
        GameObject* g = GameObject::Create(tag);
        g->SetTag(tag);
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(2.0f));
        box->SetIsTrigger(!solid);
        return g;
    }
    static std::string State(playercollision* body) {
        return body->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
};

TEST_F(BodyContactTest, ContactHarmsEnemiesTrafficCarsAndPedestriansOnlyWhenTheGameDataAllowsIt) {
    for (int allowed : {1, 0}) {
        SCOPED_TRACE(allowed);
        BuildLevel(1);
        gameManager->m_JsonData.IsDestroyOn_Collision = allowed;
        engine().BeginBatch();
        const float x = allowed ? 0.0f : 100.0f;  // the second round stays clear of the first
        playercollision* robotOnEnemy = Body(Vector3(x, 5, 0), playercollision::PlayerType::robot);
        auto* tough = Thing(Vector3(x, 5, 0), "Enemy")->AddComponent<HumanoidAi>();
        tough->totalHealth = 150;  // outlasts one contact
        playercollision* robotOnWalker = Body(Vector3(x + 10, 5, 0), playercollision::PlayerType::robot);
        auto* walker = Thing(Vector3(x + 10, 5, 0), "NPC")->AddComponent<DestroyablePedestrian>();
        playercollision* carOnTraffic = Body(Vector3(x + 20, 5, 0), playercollision::PlayerType::car);
        auto* traffic = Thing(Vector3(x + 20, 5, 0), "TrafficCar")->AddComponent<TrafficCarHealth>();
        traffic->Health = 500;  // full health at enabling: tough enough to outlast one contact
        playercollision* tankOnEnemy = Body(Vector3(x + 30, 5, 0), playercollision::PlayerType::tank);
        auto* weak = Thing(Vector3(x + 30, 5, 0), "Enemy")->AddComponent<HumanoidAi>();
        weak->totalHealth = 50;
        engine().EndBatch();
        engine().RunFor(0.2f, kFrame);

        EXPECT_EQ(tough->currentHealth, allowed ? 50 : 150);
        EXPECT_FALSE(tough->isDead);
        EXPECT_EQ(State(robotOnEnemy),
                  allowed ? "Roll" : State(carOnTraffic));  // it survived: the robot rolls
        EXPECT_EQ(walker->isKilled, allowed == 1);
        EXPECT_EQ(State(robotOnWalker), allowed ? "Stabbing" : State(carOnTraffic));
        EXPECT_EQ(traffic->currentHealth, allowed ? 400.0f : 500.0f);
        EXPECT_EQ(weak->currentHealth, allowed ? -50 : 50);
        EXPECT_EQ(weak->isDead, allowed == 1);
        EXPECT_NE(State(tankOnEnemy), "Roll");  // only the robot rolls
        EXPECT_FALSE(manager->isLevelFailed);
    }
}

TEST_F(BodyContactTest, APedestrianAlreadyKilledIsLeftAlone) {
    BuildLevel(1);
    engine().BeginBatch();
    playercollision* robot = Body(Vector3(0, 5, 0), playercollision::PlayerType::robot);
    auto* walker = Thing(Vector3(0, 5, 0), "NPC")->AddComponent<DestroyablePedestrian>();
    engine().EndBatch();
    walker->isKilled = true;  // dying already (being enabled starts a life)
    engine().RunFor(0.2f, kFrame);
    EXPECT_FALSE(walker->IsInvoking("DestroyNPC"));  // no second death
    EXPECT_NE(State(robot), "Stabbing");
}

TEST_F(BodyContactTest, WaterFailsTheLevelEvenWithContactDamageOff) {
    BuildLevel(1);
    gameManager->m_JsonData.IsDestroyOn_Collision = 0;
    engine().BeginBatch();
    Body(Vector3(0, 2, 0), playercollision::PlayerType::car, true);
    Thing(Vector3(0, 0, 0), "water", true);
    engine().EndBatch();
    engine().RunFor(1.0f, kFrame);
    EXPECT_TRUE(manager->isLevelFailed);
    EXPECT_EQ(manager->levelFail, LevelFailReason::healthDown);
}

TEST_F(BodyContactTest, SolidGroundThatIsNoWaterFailsNothing) {
    BuildLevel(1);
    engine().BeginBatch();
    Body(Vector3(0, 2, 0), playercollision::PlayerType::robot, true);
    Thing(Vector3(0, 0, 0), "Buildings", true);
    engine().EndBatch();
    engine().RunFor(1.0f, kFrame);
    EXPECT_FALSE(manager->isLevelFailed);
}

}  // namespace
}  // namespace player_test
