// Rigidbody: falling and settling, force modes, explosions, constraints, kinematic moves, teleports, sleep,
// compound bodies and the reflected properties.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

// At 0.3 s free fall has covered about 0.47 m, leaving the box near y = 2.53 with a speed of about
// 2.9 m/s, so the early limits hold with room to spare. The later 4 s cover landing, settling and
// the quiet time needed before the body sleeps.
TEST_F(RigidbodyTest, ADroppedBoxFallsSettlesOnTheGroundAndSleeps) {
    Ground();
    GameObject* box = DynamicBox("Box", {0.0f, 3.0f, 0.0f});
    auto* rb = box->GetComponent<Rigidbody>();
    Run(0.3f);
    EXPECT_LT(box->transform()->position().y, 2.7f) << "falls under gravity";
    EXPECT_LT(rb->velocity().y, -1.0f);
    Run(4.0f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f) << "rests on the top face";
    EXPECT_NEAR(box->transform()->position().x, 0.0f, 0.01f);
    EXPECT_LT(Magnitude(rb->velocity()), 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    // The box is the only dynamic body here, so one body still awake anywhere would show up in
    // this count.
    EXPECT_EQ(Physics::awakeBodyCount(), 0);
}

TEST_F(RigidbodyTest, FallDistanceFollowsGravityAndTheGravitySetting) {
    GameObject* ball = DynamicSphere("Ball", {0.0f, 100.0f, 0.0f});
    // Each step adds 0.1962 m/s before moving the ball, so 50 steps drop it 9.81 × 0.0004 × (50 ×
    // 51 / 2) = 5.00 m against 4.905 m from the formula. The 0.15 tolerance has to cover that 0.1
    // m gap.
    Run(1.0f);
    // Semi-implicit Euler over 50 steps of 0.02 s: 0.5 g t² plus half a step's worth.
    EXPECT_NEAR(ball->transform()->position().y, 100.0f - 0.5f * 9.81f * 1.0f, 0.15f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);

    Physics::SetGravity({0.0f, 0.0f, 0.0f});
    // Zero gravity only stops further acceleration. Without clearing the velocity the ball would
    // keep falling at 9.81 m/s and the height check below would fail.
    ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
    const float y = ball->transform()->position().y;
    Run(0.5f);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, UseGravityOffFloats) {
    GameObject* ball = DynamicSphere("Ball", {0.0f, 10.0f, 0.0f});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Run(1.0f);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 10.0f);
}

// One row of the force mode table. All rows use the same force and mass, so expectedSpeed differs
// only by whether the mode divides by mass and whether it multiplies by time.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool everyStep;       // applied in each FixedUpdate (continuous modes) or once
    float expectedSpeed;  // after 1 s, for 10 units on a 2 kg body
};

// Applies a force from inside the fixed step, so a continuous mode is integrated once per physics
// step. The body pointer has to be set before the first step runs.
class Pusher : public Component {
public:
    Rigidbody* body = nullptr;
    Vector3 force{0.0f};
    ForceMode mode = ForceMode::Force;
    bool everyStep = true;
    bool done = false;
    void FixedUpdate() override {
        // One-shot modes must act a single time. Repeated over 50 steps, the 10 N·s impulse on 2
        // kg would give 250 m/s instead of 5.
        if (!everyStep && done) return;
        body->AddForce(force, mode);
        done = true;
    }
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, VelocityAfterOneSecond) {
    const ForceCase& c = GetParam();
    GameObject* ball = DynamicSphere("Ball", {0.0f, 10.0f, 0.0f}, 0.5f, 2.0f);
    auto* rb = ball->GetComponent<Rigidbody>();
    // With gravity off, the push along X is the only thing that changes the velocity.
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0.0f);
    auto* pusher = ball->AddComponent<Pusher>();
    pusher->body = rb;
    pusher->force = {10.0f, 0.0f, 0.0f};
    pusher->mode = c.mode;
    pusher->everyStep = c.everyStep;
    // Force adds 10 / 2 × 0.02 = 0.1 m/s per step and reaches 5 m/s after 50 steps; Acceleration
    // skips the division and reaches 10. The 0.05 tolerance is half of the smaller increment, so
    // one step too many or too few is caught.
    Run(1.0f);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 0.05f) << c.name;
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
}

// Builds the suffix of each parameterized test name. GoogleTest accepts no spaces or punctuation
// there, so the descriptive ForceCase::name cannot be used. The enum's numeric value indexes
// kNames, so the array has to stay in the order of those values.
std::string ForceCaseName(const ::testing::TestParamInfo<ForceCase>& info) {
    static const char* const kNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    return kNames[static_cast<int>(info.param.mode)];
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"force: 10 N on 2 kg for 1 s", ForceMode::Force, true, 5.0f},
                      ForceCase{"acceleration ignores mass", ForceMode::Acceleration, true, 10.0f},
                      ForceCase{"impulse once: 10 N s on 2 kg", ForceMode::Impulse, false, 5.0f},
                      ForceCase{"velocity change once", ForceMode::VelocityChange, false, 10.0f}),
    ForceCaseName);

TEST_F(RigidbodyTest, ImpulsesChangeVelocityAtOnceAndWakeASleepingBody) {
    Ground();
    GameObject* box = DynamicBox("Box", {0.0f, 0.5f, 0.0f}, Vector3(1.0f), 4.0f);
    auto* rb = box->GetComponent<Rigidbody>();
    Run(3.0f);
    // Stops here if the box is still awake, because the wake-up check below would then prove
    // nothing.
    ASSERT_TRUE(rb->IsSleeping());
    // An impulse acts inside the call, not at the next step: 8 N·s on 4 kg reads back as 2 m/s
    // before any Run. It also has to wake the body, or the box would stay where it is despite its
    // new velocity.
    rb->AddForce({8.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    Run(0.5f);
    EXPECT_GT(box->transform()->position().x, 0.3f) << "slides (and slows on the ground)";
}

// The arm (0.5, 0, 0) crossed with the impulse (0, 0, 1) gives an angular impulse of -0.5 about Y.
// A 1 kg unit cube has an inertia of 1/6, so it spins at about -3 rad/s, while the linear part is
// the same 1 m/s a central push would give.
TEST_F(RigidbodyTest, ForceAtAnOffsetPointSpinsTheBody) {
    GameObject* box = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Push +Z at the right edge: the box turns about -Y (its right side goes forward).
    rb->AddForceAtPosition({0.0f, 0.0f, 1.0f}, {0.5f, 10.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    EXPECT_LT(rb->angularVelocity().y, -0.5f);
    // Point velocity is the linear velocity plus the spin crossed with the arm. With 1 m/s forward
    // and -3 rad/s, the right edge moves at about 2.5 m/s and the left edge at about -0.5. The
    // points are in world space, level with the box centre at y = 10.
    const Vector3 right = rb->GetPointVelocity({0.5f, 10.0f, 0.0f});
    const Vector3 left = rb->GetPointVelocity({-0.5f, 10.0f, 0.0f});
    EXPECT_GT(right.z, left.z);
}

TEST_F(RigidbodyTest, TorqueAndRelativeForcesUseTheBodysAxes) {
    GameObject* box = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    box->transform()->SetRotation(Euler(0.0f, 90.0f, 0.0f));  // local +Z is world +X
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // The force is given in local axes, so local +Z must come out as world +X with nothing left on
    // world Z.
    rb->AddRelativeForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
    // The yaw leaves the Y axis where it was, so the spin appears directly on Y. VelocityChange
    // skips the inertia, which makes the result exactly 2 rad/s.
    rb->AddTorque({0.0f, 2.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, MaxAngularVelocityClampsSpin) {
    GameObject* box = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Without angular drag, the limit is the only thing that can bring the 50 rad/s down to 7.
    rb->SetAngularDrag(0.0f);
    rb->SetAngularVelocity({0.0f, 50.0f, 0.0f});
    Run(0.1f);
    EXPECT_NEAR(Magnitude(rb->angularVelocity()), 7.0f, 0.01f) << "the default limit";
}

TEST_F(RigidbodyTest, DragSlowsAsEachStepDividesByOnePlusDragTimesDt) {
    GameObject* ball = DynamicSphere("Ball", {0.0f, 10.0f, 0.0f});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetDrag(5.0f);
    rb->SetVelocity({10.0f, 0.0f, 0.0f});
    Run(1.0f);
    // The factor per step is 1 / (1 + 5 × 0.02) = 1 / 1.1. After 50 steps, 10 m/s has shrunk to
    // about 0.085 m/s.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / (1.0f + 5.0f * 0.02f), 50.0f), 0.02f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFromItsCentreAndFallsOffWithDistance) {
    GameObject* near = DynamicSphere("Near", {2.0f, 10.0f, 0.0f});
    GameObject* far = DynamicSphere("Far", {-6.0f, 10.0f, 0.0f});
    GameObject* outside = DynamicSphere("Outside", {0.0f, 10.0f, 12.0f});
    for (GameObject* g : {near, far, outside}) g->GetComponent<Rigidbody>()->SetUseGravity(false);
    const Vector3 centre{0.0f, 10.0f, 0.0f};
    // The arguments after the strength are centre, radius and upwards modifier. The modifier is 0
    // here, so the push stays level and Y must remain 0. No step runs, so the velocities read
    // below are purely what the call added.
    for (GameObject* g : {near, far, outside})
        g->GetComponent<Rigidbody>()->AddExplosionForce(10.0f, centre, 10.0f, 0.0f, ForceMode::Impulse);
    const Vector3 vNear = near->GetComponent<Rigidbody>()->velocity();
    const Vector3 vFar = far->GetComponent<Rigidbody>()->velocity();
    // Distances to the spheres' surfaces are 1.5 and 5.5 m: 10 × (1 - d / 10) N·s on 1 kg.
    EXPECT_NEAR(vNear.x, 8.5f, 0.01f);
    EXPECT_NEAR(vFar.x, -4.5f, 0.01f);
    EXPECT_NEAR(vNear.y, 0.0f, 1e-4f);
    // The nearest surface point of this sphere is 11.5 m away, outside the 10 m radius, so it must
    // get exactly nothing and not a negative push.
    EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), Vector3(0.0f)) << "beyond the radius";
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLiftsFromAnApparentCentreBelow) {
    GameObject* box = DynamicBox("Box", {3.0f, 0.5f, 0.0f});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->AddExplosionForce(10.0f, {0.0f, 0.5f, 0.0f}, 0.0f, 3.0f, ForceMode::VelocityChange);
    const Vector3 v = rb->velocity();
    // Radius 0: full strength; direction from (0, -2.5, 0) to the box centre (3, 0.5, 0).
    EXPECT_NEAR(Magnitude(v), 10.0f, 1e-3f);
    // The apparent centre lies 3 m below the real one, so the offset to the box is (3, 3, 0). That
    // is a 45 degree push with about 7.07 m/s on each of X and Y.
    EXPECT_NEAR(v.y / v.x, 1.0f, 1e-3f);
    EXPECT_GT(v.x, 0.0f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheChosenAxes) {
    Ground();
    GameObject* box = DynamicBox("Box", {0.0f, 5.0f, 0.0f});
    auto* rb = box->GetComponent<Rigidbody>();
    // The flags combine as bits: height and all three rotation axes are locked, while X and Z stay
    // free. Gravity and the torque below still act on the body but must have no visible effect.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    rb->AddTorque({1.0f, 2.0f, 3.0f}, ForceMode::VelocityChange);
    Run(1.0f);
    EXPECT_FLOAT_EQ(box->transform()->position().y, 5.0f) << "no fall";
    // 3 m/s for 1 s gives 3 m, so freezing one axis must not slow the others.
    EXPECT_NEAR(box->transform()->position().x, 3.0f, 0.01f) << "X stays free";
    EXPECT_LT(Angle(box->transform()->rotation(), kQuatIdentity), 1e-3f);

    rb->SetConstraints(RigidbodyConstraints::None);
    Run(0.5f);
    EXPECT_LT(box->transform()->position().y, 5.0f) << "falls once released";
}

TEST_F(RigidbodyTest, KinematicMovePositionSweepsAndPushesADynamicBody) {
    Ground();
    GameObject* pusher = StaticBox("Pusher", {-3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 2.0f});
    // Adding a Rigidbody turns the static box into a body of its own, and the kinematic flag makes
    // it follow its moves instead of forces.
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    GameObject* crate = DynamicBox("Crate", {0.0f, 0.5f, 0.0f});
    // The crate settles while the pusher stands still. The gap between their facing sides is 2 m
    // at this point.
    Run(0.5f);

    // Moves the body by 2 m/s × 0.02 s = 0.04 m per fixed step, starting each time from where the
    // body is now. The 0.02 has to match the fixed step length, or the speed would not be 2 m/s.
    class Driver : public Component {
    public:
        Rigidbody* body = nullptr;
        void FixedUpdate() override {
            body->MovePosition(body->position() + Vector3(2.0f * 0.02f, 0.0f, 0.0f));
        }
    };
    pusher->AddComponent<Driver>()->body = kin;
    Run(2.0f);
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 0.05f) << "2 m/s for 2 s";
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-4f) << "kinematic: no gravity";
    // The pusher ends at x = 1, with its front face at 1.5, so the centre of a crate in contact
    // with it is at about 2.0.
    EXPECT_GT(crate->transform()->position().x, 1.7f) << "the crate is pushed ahead";
    EXPECT_NEAR(kin->velocity().x, 2.0f, 0.01f) << "the sweep's velocity";
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject* ball = DynamicSphere("Ball", {0.0f, 10.0f, 0.0f});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1.0f, 0.0f, 0.0f});
    Run(0.2f);
    ball->transform()->SetPosition({50.0f, 20.0f, 0.0f});
    Run(0.2f);
    // The velocity stays 1 m/s, so 0.2 s adds 0.2 m to the new position. If the jump were read as
    // motion, the ball would shoot far past it.
    EXPECT_NEAR(ball->transform()->position().x, 50.2f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 20.0f, 1e-4f);
    // The opposite direction: a move made on the body shows in the transform without a step in
    // between.
    rb->SetPosition({-5.0f, 1.0f, 0.0f});
    EXPECT_EQ(ball->transform()->position(), Vector3(-5.0f, 1.0f, 0.0f));
    RaycastHit hit;
    // There is no ground in this scene, so the ray can only hit the ball at its new place.
    EXPECT_TRUE(Physics::Raycast({-5.0f, 5.0f, 0.0f}, kVec3Down, hit)) << "queries see the teleport at once";
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Ground();
    GameObject* box = DynamicBox("Box", {0.0f, 0.5f, 0.0f});
    auto* rb = box->GetComponent<Rigidbody>();
    Run(0.1f);
    rb->Sleep();
    // Sleep and WakeUp both take effect inside the call; no step runs between the calls and the
    // checks.
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, ChildCollidersFormOneCompoundBodyWithAWeightedCentreOfMass) {
    Ground();
    GameObject* root = GameObject::Create("Dumbbell");
    root->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    GameObject* left = GameObject::Create("Left", root);
    left->transform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
    left->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f));
    GameObject* right = GameObject::Create("Right", root);
    right->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    right->AddComponent<BoxCollider>()->SetSize(Vector3(2.0f));  // 8 times the volume
    // The root has no collider of its own; the body takes its shape and mass distribution from the
    // two children. Volumes 1 and 8 at x = -1 and x = 2 put the centre of mass at 15 / 9, about
    // 1.67.
    auto* rb = root->AddComponent<Rigidbody>();
    EXPECT_NEAR(rb->centerOfMass().x, (-1.0f * 1.0f + 2.0f * 8.0f) / 9.0f, 1e-4f);
    EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    Run(3.0f);
    // Both parts rest on the ground: the big box's bottom is at y = 0.
    EXPECT_NEAR(right->transform()->position().y, 1.0f, 0.05f);
    // Two colliders but one body, and the static ground is not counted.
    EXPECT_EQ(Physics::bodyCount(), 1);

    rb->SetCenterOfMass({0.0f, -1.0f, 0.0f});
    EXPECT_EQ(rb->centerOfMass(), Vector3(0.0f, -1.0f, 0.0f));
    // Drops the manual centre and goes back to the one computed from the colliders.
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 15.0f / 9.0f, 1e-4f);
}

TEST_F(RigidbodyTest, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    GameObject* box = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    auto* rb = box->GetComponent<Rigidbody>();
    Run(0.2f);
    Destroy(rb);
    // Destroy is deferred, so the height may only be sampled after this step. Taken earlier, it
    // could still include a last bit of falling.
    engine.Step(kFrame);  // the body goes at the end of this frame
    const float y = box->transform()->position().y;
    // Half a second is long enough for a body that still existed to fall more than a metre.
    Run(0.5f);
    EXPECT_FLOAT_EQ(box->transform()->position().y, y);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({0.0f, 20.0f, 0.0f}, kVec3Down)) << "still found as a static collider";
}

TEST_F(RigidbodyTest, PropertiesAreReadAndWrittenByName) {
    GameObject* ball = DynamicSphere("Ball", {0.0f, 10.0f, 0.0f});
    auto* rb = ball->GetComponent<Rigidbody>();
    const Value self = Value::FromObject(rb);
    ASSERT_TRUE(Registry::Set(self, "velocity", Value::Vec3({1.0f, 2.0f, 3.0f})));
    EXPECT_EQ(rb->velocity(), Vector3(1.0f, 2.0f, 3.0f));
    // The kinematic flag goes on here and off again further down. The final check of 8 m/s relies
    // on the Y velocity of 2 surviving that round trip.
    ASSERT_TRUE(Registry::Set(self, "isKinematic", Value::Bool(true)));
    EXPECT_TRUE(rb->isKinematic());
    ASSERT_TRUE(Registry::Set(self, "mass", Value::Float(3.0)));
    EXPECT_FLOAT_EQ(Registry::Get(self, "mass")->AsFloat(), 3.0f);
    EXPECT_TRUE(Registry::Get(self, "useGravity")->AsBool());
    // Enum values are passed by name, both for properties and for the force mode argument below.
    EXPECT_TRUE(Registry::Set(self, "constraints", Value::String("FreezeRotation")));
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    ASSERT_TRUE(Registry::Set(self, "isKinematic", Value::Bool(false)));
    ASSERT_TRUE(
        Registry::Call(self, "AddForce", {Value::Vec3({0.0f, 6.0f, 0.0f}), Value::String("VelocityChange")}));
    // VelocityChange ignores the mass of 3 set above, and FreezeRotation leaves movement along Y
    // free.
    EXPECT_NEAR(rb->velocity().y, 8.0f, 1e-4f) << "2 + 6 m/s";
}

TEST_F(RigidbodyTest, ClonedBodiesAreIndependent) {
    Ground();
    GameObject* box = DynamicBox("Box", {0.0f, 2.0f, 0.0f});
    box->GetComponent<Rigidbody>()->SetMass(7.0f);
    GameObject* copy = GameObject::CloneTree(*box, nullptr);
    // The copy starts in the same place as the original, so it has to be moved before the first
    // step or the two would collide and push each other apart.
    copy->transform()->SetPosition({5.0f, 2.0f, 0.0f});
    Run(2.0f);
    EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->mass(), 7.0f);
    EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(copy->transform()->position().x, 5.0f, 0.01f);
    EXPECT_NEAR(box->transform()->position().x, 0.0f, 0.01f);
    EXPECT_EQ(Physics::bodyCount(), 2);
}

}  // namespace
}  // namespace physics_test
