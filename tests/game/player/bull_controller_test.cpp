// BullController with its motor: the joystick turns the bull and walks it forwards; pulled back it only
// turns on the spot (never walks backwards); hard sideways with little forward nudges it ahead; an attack
// stops it and plays "Action"; damage counts only while alive.
#include "game/player/bull_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/vehicles/vehicle_fixture.h"

namespace {

using namespace engine;

AnimatorControllerPtr BullAnimations() {
    auto c = std::make_shared<AnimatorController>("Bull");
    c->AddFloat("Speed").AddTrigger("Action").AddTrigger("Death");
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Idle", 1.0f);
    base.AddState("Charge", 0.8f, false);
    base.AddState("Fall", 1.0f, false);
    base.AddAnyStateTransition("Charge").If("Action").Duration(0.0f);
    base.AddAnyStateTransition("Fall").If("Death").Duration(0.0f);
    return c;
}

class BullTest : public vehicles_test::VehicleFixture {
protected:
    BullTest() {
        InstallInput(engine);
        GameObject* g = GameObject::Create("Bull");
        g->transform()->SetPosition(Vector3(0, 3.0f, 0));
        g->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1.5f, 2));
        body = g->AddComponent<Rigidbody>();
        body->SetMass(400.0f);
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        body->SetUseGravity(false);  // clear of the ground: no friction in the measured speeds
        GameObject* model = GameObject::Create("Model", g);
        anim = model->AddComponent<Animator>();
        anim->SetController(BullAnimations());
        bull = g->AddComponent<BullController>();
        bull->turnSpeed = 0.3f;  // 30 degrees per second at full turn
    }
    void Stick(float x, float y) {
        Input::SetVirtualAxis("Horizontal", x);
        Input::SetVirtualAxis("Vertical", y);
    }
    static float Heading(const Transform& t) { return vehicles_test::HeadingOf(t); }
    static Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }

    Rigidbody* body = nullptr;
    Animator* anim = nullptr;
    BullController* bull = nullptr;
};

TEST_F(BullTest, JoystickTurnsAndWalksButNeverBackwards) {
    struct Case {
        const char* what;
        float x, y;
        float turn;   // degrees in the second
        float speed;  // m/s along its facing at the end
    };
    const Case cases[] = {
        {"forward", 0.0f, 1.0f, 0.0f, 5.0f},
        {"pulled fully back", 0.0f, -1.0f, 30.0f, 0.0f},
        {"back and left", -1.0f, -1.0f, -60.0f, 0.0f},
        {"hard right on the spot", 1.0f, 0.0f, 30.0f, 2.5f},  // nudged to half forward
        {"gentle", 0.3f, 0.2f, 9.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body->SetVelocity(Vector3(0.0f));
        Stick(c.x, c.y);
        const Vector3 start = body->position();
        const float heading = Heading(*bull->transform());
        Run(1.0f);
        EXPECT_NEAR(Mathf::DeltaAngle(heading, Heading(*bull->transform())), c.turn, 1.5f);
        const Vector3 v = Flat(body->velocity());
        EXPECT_NEAR(Dot(v, bull->transform()->forward()), c.speed, 0.15f);
        if (c.speed == 0.0f) {
            EXPECT_LT(Distance(Flat(body->position()), Flat(start)), 0.05f) << "moved while pulled back";
        }
    }
}

TEST_F(BullTest, AnimatorSpeedFollowsTheStick) {
    Stick(0.0f, 1.0f);
    Run(0.2f);
    EXPECT_EQ(anim->GetFloat("Speed"), 1.0f);
    anim->speed = 0.5f;
    Stick(0.0f, 0.05f);
    Run(0.1f);
    EXPECT_EQ(anim->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(anim->speed, 1.0f);
}

TEST_F(BullTest, AnAttackStopsTheBullAndPlaysAction) {
    Stick(0.0f, 1.0f);
    Run(1.0f);
    ASSERT_GT(Magnitude(Flat(body->velocity())), 4.0f);
    bull->AttackBullBtn();
    EXPECT_EQ(Magnitude(Flat(body->velocity())), 0.0f);
    Run(0.05f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Charge");

    bull->IsAction = true;  // while an attack plays the motor rests and the body stands
    Run(0.5f);
    EXPECT_LT(Magnitude(Flat(body->velocity())), 0.01f);
}

TEST_F(BullTest, DamageCountsWhileAliveAndDieFallsDown) {
    bull->Health = 80.0f;
    Run(0.05f);
    EXPECT_EQ(bull->maxhealth, 80.0f);
    bull->SendMessage("TakeDamage", 30);
    EXPECT_EQ(bull->Health, 50.0f);
    bull->IsDead = true;
    bull->SendMessage("TakeDamage", 30);
    EXPECT_EQ(bull->Health, 50.0f);
    bull->Die();
    Run(0.05f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Fall");
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace

namespace {

// Scenarios and animation events reach the bull's parts by their own names, through the base classes too.
TEST(BullNamesTest, MembersAreFoundByTheirNamesThroughTheBaseClasses) {
    const engine::TypeInfo& type = engine::TypeOf<BullController>();
    for (const char* field :
         {"_Collider", "_body", "animator", "turnSpeed", "IsAction", "Health", "maxhealth"})
        EXPECT_NE(type.FindField(field), nullptr) << field;
    for (const char* op : {"AttackBullBtn", "Die", "TakeDamage", "Death", "Kill", "Init"})
        EXPECT_TRUE(type.HasOp(op)) << op;
}

}  // namespace
