// The third-person controller: the suspendable ground check, the camera state with "Aiming", AI moves in
// world axes, body contacts, and the jump, landing and melee hooks of a derived game class.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "packages/character/shooter_camera.h"
#include "packages/tpc/melee_manager.h"
#include "packages/tpc/third_person_controller.h"
#include "packages/tpc/third_person_health.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::HitRecord;
using pkg::ThirdPersonController;

constexpr float kFrame = 1.0f / 60.0f;

// A game class extending the controller's hooks.
class HeroController : public ThirdPersonController {
public:
    // Hook calls in the order they happen. Several tests compare the whole list, so an extra entry
    // fails them as surely as a missing one.
    std::vector<std::string> calls;

protected:
    void OnJumpStart(const Vector3&) override { calls.push_back("jump"); }
    void OnLanded(const Vector3&) override { calls.push_back("land"); }
    void OnMeleeHit(const HitRecord& hit, GameObject& target) override {
        // The damage is cut to a whole number to keep the text simple: 10.0f gives "hit Thug 10".
        calls.push_back("hit " + target.name() + " " + std::to_string(static_cast<int>(hit.damage)));
    }
    // Contacts without a collider or with other tags are left out. Otherwise touching the floor
    // could add entries and break the tests that expect an empty or exact list.
    void OnBodyContact(const Collision& c) override {
        if (c.collider && c.collider->CompareTag("Buildings"))
            calls.push_back("touch " + c.collider->gameObject()->name());
    }
};
// Names the base class for the Registry, through which the tests reach the controller's
// "suspendGroundCheck" and "cameraState" by name.
REFLECT(HeroController, BASE(ThirdPersonController), FIELD(calls))

GameObject* MakeCharacter(const std::string& name, const Vector3& at) {
    // The object's origin is at the feet: a capsule 1.8 high centred at 0.9 reaches from 0 to 1.8.
    // Placing it at y = 0.02 starts it 2 cm above the floor, so it does not begin inside it.
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter(Vector3(0, 0.9f, 0));
    g->AddComponent<Rigidbody>()->SetMass(70.0f);
    return g;
}

class ThirdPersonControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(13);
        // A box 1 high centred at -0.5 has its top face at y = 0.
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));
        GameObject* camObject = GameObject::Create("Camera");
        camObject->SetTag("MainCamera");
        // A yaw of 90 degrees makes the camera look along +X while the hero starts facing +Z.
        // Movement relative to the camera and movement in world axes therefore go different ways,
        // and the tests can tell them apart.
        camObject->transform()->SetPositionAndRotation(Vector3(0, 2, -4), Euler(0, 90, 0));
        camObject->AddComponent<Camera>();
        rig = camObject->AddComponent<pkg::ShooterCamera>();
        // The tests count on the view staying along +X, so the rig takes no look input.
        rig->lookInput = false;

        hero = MakeCharacter("Hero", Vector3(0, 0.02f, 0));
        controller = hero->AddComponent<HeroController>();
        controller->cameraRig = rig;
        // 30 steps for the hero to drop the last 2 cm and settle. Tests begin with it standing,
        // and this small drop must not count as a landing, since they compare the whole call list.
        engine.RunFor(0.5f, kFrame);
    }
    // Some tests end with a virtual axis still at 1. Input is static, so without this the next
    // test's hero would start running.
    void TearDown() override { Input::Reset(); }

    // Declared before the engine, so it already listens while the engine and the scene are set up.
    testing_support::LogCapture log;
    Engine engine;
    pkg::ShooterCamera* rig = nullptr;
    GameObject* hero = nullptr;
    HeroController* controller = nullptr;
};

TEST_F(ThirdPersonControllerTest, StandsGroundedAndAMotorWasAdded) {
    // MakeCharacter adds only a capsule and a rigidbody, so the motor must come from the
    // controller. ASSERT stops the test here if it is null.
    ASSERT_NE(controller->motor.get(), nullptr);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_EQ(controller->cameraState(), "Default");
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(ThirdPersonControllerTest, SuspendedGroundCheckReportsNotGrounded) {
    // For a while...
    controller->SuspendGroundCheck(1.0f);
    // No step has run yet: the suspension shows at once.
    EXPECT_FALSE(controller->isGrounded());
    engine.RunFor(0.5f, kFrame);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_TRUE(controller->groundCheckSuspended());
    // 0.5 s and 0.6 s make 1.1 s, just past the 1 s asked for, so the check has come back by
    // itself.
    engine.RunFor(0.6f, kFrame);
    EXPECT_TRUE(controller->isGrounded());
    // ...or until switched back on (a flight), also by name.
    controller->SetGroundCheckSuspended(true);
    // Twice the length of the timed suspension above, to show that this one does not run out.
    engine.RunFor(2.0f, kFrame);
    EXPECT_FALSE(controller->isGrounded());
    ASSERT_TRUE(Registry::Set(Value::FromObject(controller), "suspendGroundCheck", Value::Bool(false)));
    engine.RunFor(0.1f, kFrame);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(controller->calls.empty());  // standing still throughout: no jump, no landing
}

TEST_F(ThirdPersonControllerTest, AimButtonSetsTheAimingStateAndZoomsTheRig) {
    Input::SetVirtualButton("Aim", true);
    engine.Step(kFrame);
    EXPECT_EQ(controller->cameraState(), "Aiming");
    EXPECT_TRUE(controller->isAiming());
    EXPECT_TRUE(rig->aiming);
    // Aiming, the hero faces the camera's way (+X here).
    engine.RunFor(0.5f, kFrame);
    // The hero started facing +Z, so it has turned about 90 degrees in half a second. A forward x
    // above 0.99 means within about 8 degrees of +X.
    EXPECT_GT(hero->transform()->forward().x, 0.99f);
    Input::SetVirtualButton("Aim", false);
    engine.Step(kFrame);
    EXPECT_EQ(controller->cameraState(), "Default");
    EXPECT_FALSE(rig->aiming);
    EXPECT_EQ(Registry::Get(Value::FromObject(controller), "cameraState")->AsString(), "Default");
}

TEST_F(ThirdPersonControllerTest, AiMovesInWorldAxesWithoutThePlayersControls) {
    controller->useInput = false;
    Input::SetVirtualAxis("Vertical", 1.0f);         // the player's stick is not read
    // If the input were taken relative to the camera, this would run towards -X. The check that x
    // stays near 0 rules that out.
    controller->SetMoveInput(Vector2(0.0f, -1.0f));  // run towards -Z
    engine.RunFor(1.0f, kFrame);
    const Vector3 p = hero->transform()->position();
    EXPECT_LT(p.z, -5.0f);
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    // The length of the input sets the speed: 1.0 above runs more than 5 m in a second, 0.5
    // settles at about 3 m/s.
    controller->SetMoveInput(Vector2(0.5f, 0.0f));  // walk towards +X
    engine.RunFor(1.0f, kFrame);
    EXPECT_NEAR(controller->motor->planarSpeed(), 3.0f, 0.25f);
    EXPECT_GT(hero->transform()->forward().x, 0.99f);
}

TEST_F(ThirdPersonControllerTest, PlayerMovesRelativeToTheCamera) {
    Input::SetVirtualAxis("Vertical", 1.0f);  // the camera looks along +X
    engine.RunFor(1.0f, kFrame);
    // The same full stick that the AI test ignores moves the hero here, because useInput is left
    // on. Forward means the camera's +X, not the hero's own +Z.
    EXPECT_GT(hero->transform()->position().x, 5.0f);
    EXPECT_NEAR(hero->transform()->position().z, 0.0f, 0.05f);
}

TEST_F(ThirdPersonControllerTest, JumpAndLandingReachTheHooksAndTheEventsOnce) {
    int jumps = 0, landings = 0;
    controller->onJumpStart += [&](Vector3) { ++jumps; };
    controller->onLanded += [&](Vector3) { ++landings; };
    Input::PressButtonOnce("Jump");
    // Long enough for the whole jump and some standing afterwards, so a second jump or landing
    // would be counted.
    engine.RunFor(2.0f, kFrame);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"jump", "land"}));
}

TEST_F(ThirdPersonControllerTest, BodyContactIsReportedWithTheOtherCollider) {
    GameObject* building = GameObject::Create("Building");
    building->SetTag("Buildings");
    // The box is 2 wide, so its near face is at x = 2. With a capsule radius of 0.35 the hero is
    // stopped at about x = 1.65, well within the second that follows.
    building->transform()->SetPosition(Vector3(3, 2, 0));
    building->AddComponent<BoxCollider>()->SetSize(Vector3(2, 4, 4));
    std::vector<std::string> touched;
    controller->onBodyContact += [&](const Collision& c) {
        if (c.collider && c.collider->CompareTag("Buildings"))
            touched.push_back(c.collider->gameObject()->name());
    };
    controller->SetMoveInput(Vector2(1, 0));
    controller->useInput = false;
    engine.RunFor(1.0f, kFrame);
    // The hero goes on pushing against the wall after reaching it, yet the contact is reported
    // once and not for each step.
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], "Building");
    // Searched for rather than compared with the whole list, since the event above already checks
    // the count and only the hook's part is of interest here.
    EXPECT_NE(std::find(controller->calls.begin(), controller->calls.end(), "touch Building"),
              controller->calls.end());
}

TEST_F(ThirdPersonControllerTest, MeleeStrikesReachTheHookOncePerTarget) {
    auto* melee = hero->AddComponent<pkg::MeleeManager>();
    // 1.2 m ahead along +Z, the way the hero faces. The two capsules leave a gap of 1.2 - 2 x 0.35
    // = 0.5 m.
    GameObject* thug = MakeCharacter("Thug", Vector3(0, 0.02f, 1.2f));
    auto* health = thug->AddComponent<pkg::ThirdPersonHealth>();
    engine.RunFor(0.2f, kFrame);
    ASSERT_TRUE(melee->Attack());
    EXPECT_FALSE(melee->Attack());  // one swing at a time
    engine.RunFor(0.6f, kFrame);
    // One strike of 10 from a health of 100. The swing spans many steps, so a target hit on more
    // than one of them would end below 90.
    EXPECT_FLOAT_EQ(health->health, 90.0f);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"hit Thug 10"}));
}

TEST_F(ThirdPersonControllerTest, DeathStopsTheCharacterOnceAndRevivalStartsItAgain) {
    auto* health = hero->AddComponent<pkg::ThirdPersonHealth>();
    int deaths = 0;
    health->onDeath += [&](const HitRecord&) { ++deaths; };
    controller->useInput = false;
    controller->SetMoveInput(Vector2(0, 1));
    // Gets the hero running first, so that the later check shows a moving character being stopped.
    engine.RunFor(0.3f, kFrame);
    HitRecord h;
    h.damage = 100;
    h.hitType = pkg::HitType::Rifle;
    health->OnHit(h);
    // The first hit already takes all the health. The second finds the character dead and must not
    // raise onDeath again.
    health->OnHit(h);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(controller->enabled());
    const Vector3 at = hero->transform()->position();
    engine.RunFor(0.5f, kFrame);
    // Some sliding is allowed. At running speed the hero would cover more than 2 m in this half
    // second.
    EXPECT_LT(Distance(hero->transform()->position(), at), 0.3f);
    // Takes the health to be restored and switches the controller back on at once, without a step.
    health->Revive(50);
    EXPECT_TRUE(controller->enabled());
    EXPECT_FLOAT_EQ(health->health, 50.0f);
}

}  // namespace
