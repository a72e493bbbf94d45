// The robot's weapon hands: with a gun the held fire button shoots at the gun's rate (one projectile per
// shot, made at the muzzle and facing where the camera's centre meets something that is not the robot)
// instead of punching, a single-shot gun fires once per press, blocked controls fire nothing, a melee weapon
// makes the punches hit harder, and dropping the weapon gives the bare punches back.
#include "packages/character/character_shooter.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "packages/character/character_setup.h"
#include "support/test_support.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class Bolt : public Component {};

class CharacterShooterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::BindButton("Fire", {KeyCode::LeftControl});
        Input::BindButton("Aim", {KeyCode::Mouse1});
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(13);
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 100));
        wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(Vector3(0, 1.5f, 20));
        wall->AddComponent<BoxCollider>()->SetSize(Vector3(10, 6, 1));
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(
            Vector3(0, 1.5f, -3));  // behind the robot, looking at the wall through it
        cam->AddComponent<Camera>();

        pkg::CharacterDef def;
        robot = pkg::BuildCharacter(def, Vector3(0.0f));
        hands = robot.root->AddComponent<pkg::CharacterShooter>();
        gunObject = GameObject::Create("Gun", robot.root);
        gunObject->transform()->SetLocalPosition(Vector3(0.4f, 1.3f, 0.3f));
        gun = gunObject->AddComponent<pkg::CharacterGun>();
        gun->fireRate = 5.0f;
        gun->sound.clear();
        gun->projectile = Prefab("Bolt", [](GameObject& root) { root.AddComponent<Bolt>(); });
        Run(0.2f);
    }
    void TearDown() override { Input::Reset(); }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }
    void Hold(bool down) { Input::QueueKey(KeyCode::LeftControl, down); }
    static int Bolts() { return static_cast<int>(GameObject::FindObjectsOfType<Bolt>().size()); }

    testing_support::LogCapture log;
    Engine engine;
    pkg::CharacterParts robot;
    pkg::CharacterShooter* hands = nullptr;
    GameObject* wall = nullptr;
    GameObject* gunObject = nullptr;
    pkg::CharacterGun* gun = nullptr;
};

TEST_F(CharacterShooterTest, HeldFireShootsAtTheGunsRateTowardsTheAimPointInsteadOfPunching) {
    hands->SetCurrentWeapon(gun);
    int shotEvents = 0;
    GameObject* last = nullptr;
    hands->onShot += [&](GameObject* p) {
        ++shotEvents;
        last = p;
    };
    Hold(true);
    Run(1.0f);
    Hold(false);
    Run(0.1f);
    EXPECT_NEAR(hands->shotsFired(), 5, 1);
    EXPECT_EQ(shotEvents, hands->shotsFired());
    EXPECT_EQ(Bolts(), hands->shotsFired());
    EXPECT_FALSE(robot.motor->isAttacking());
    // The aim point is on the wall's face straight ahead (the robot's own body is not in the way).
    const Vector3 aim = hands->AimPoint();
    EXPECT_NEAR(aim.z, 19.5f, 0.01f);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(Dot(last->transform()->forward(), Normalized(aim - gunObject->transform()->position())), 1.0f,
                1e-3f);
    EXPECT_NEAR(Distance(last->transform()->position(), gunObject->transform()->position()), 0.0f, 1e-4f);
}

TEST_F(CharacterShooterTest, ASingleShotGunFiresOncePerPressAndBlockedControlsFireNothing) {
    gun->automatic = false;
    hands->SetCurrentWeapon(gun);
    Hold(true);
    Run(1.0f);
    Hold(false);
    Run(0.1f);
    EXPECT_EQ(hands->shotsFired(), 1);

    robot.input->StartCustomAction("RopeFlying");
    gun->automatic = true;
    Hold(true);
    Run(0.5f);
    Hold(false);
    EXPECT_EQ(hands->shotsFired(), 1);
    robot.input->FinishCustomAction();
}

TEST_F(CharacterShooterTest, MeleeWeaponsPunchHarderAndDroppingTheWeaponGivesBackTheBarePunches) {
    const float weak = robot.motor->weakAttackDamage;
    GameObject* club = GameObject::Create("Club", robot.root);
    auto* melee = club->AddComponent<pkg::CharacterMeleeWeapon>();
    melee->damageMultiplier = 3.0f;
    hands->SetCurrentWeapon(gun);
    hands->SetMeleeWeapon(melee);
    EXPECT_EQ(hands->currentWeapon(), nullptr);
    EXPECT_TRUE(robot.input->fistMode());
    EXPECT_FLOAT_EQ(robot.motor->weakAttackDamage, weak * 3.0f);
    hands->UnEquip();
    EXPECT_FLOAT_EQ(robot.motor->weakAttackDamage, weak);
    Hold(true);
    Run(0.1f);
    EXPECT_TRUE(robot.motor->isAttacking());  // the fire button punches again
    EXPECT_EQ(hands->shotsFired(), 0);
}

}  // namespace
