// The physics world as a whole: installing itself, scene loads, colliders that change body by re-parenting,
// moving parts of a body, nested bodies and continuous collision for fast bodies.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using WorldTest = PhysicsTest;

TEST_F(WorldTest, InstallingAgainKeepsTheOneWorldAndItsSettings) {
    InstallPhysics(engine);
    // A deliberately unusual value: if the second install built a fresh world, this setting would
    // be lost and the gravity check below would fail.
    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    InstallPhysics(engine);
    StaticBox("Box", {0.0f, 0.0f, 0.0f}, Vector3(1.0f));  // a component would install it as well
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(Physics::colliderCount(), 1);
}

TEST_F(WorldTest, LoadingASceneTakesItsBodiesAwayWithoutCallbacks) {
    SceneManager::RegisterScene("Sandbox.PhysicsWorldTestA", -1, [](Scene&) {
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<ContactLog>();
        for (int i = 0; i < 5; ++i) {
            GameObject* box = GameObject::Create("Box");
            // Centres at x = -4, -2, 0, 2 and 4, all on the ground, which spans -10 to 10.
            box->transform()->SetPosition({i * 2.0f - 4.0f, 0.5f, 0.0f});
            box->AddComponent<BoxCollider>();
            box->AddComponent<Rigidbody>();
            box->AddComponent<ContactLog>();
        }
    });
    SceneManager::RegisterScene("Sandbox.PhysicsWorldTestB", -1, [](Scene&) {});
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox.PhysicsWorldTestA"));
    // At x = 6 it is clear of the last box at x = 4, so the single Enter expected below comes from
    // the ground.
    GameObject* keeper = DynamicSphere("Keeper", {6.0f, 0.5f, 0.0f});
    // Without this the keeper would go with the first scene, and keeperLog would dangle in the
    // checks after the second load.
    DontDestroyOnLoad(keeper);
    auto* keeperLog = keeper->AddComponent<ContactLog>();
    Run(0.5f);
    // Five boxes and the keeper; the ground has a collider but no Rigidbody, so it is not counted
    // as a body.
    ASSERT_EQ(Physics::bodyCount(), 6);
    ASSERT_EQ(keeperLog->Count("Enter"), 1);
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox.PhysicsWorldTestB"));
    EXPECT_EQ(Physics::bodyCount(), 1);
    EXPECT_EQ(Physics::colliderCount(), 1);
    EXPECT_EQ(keeperLog->Count("Exit"), 0) << "nothing is reported about objects of an unloaded scene";
    Run(1.0f);
    EXPECT_LT(keeper->transform()->position().y, -2.0f) << "its ground went with the scene";
    // Straight down through where the middle box and the ground were, so queries must have
    // forgotten them too; the keeper is far off this line.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, kVec3Down));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(WorldTest, AStaticColliderParentedUnderABodyJoinsIt) {
    GameObject* body = DynamicBox("Body", {0.0f, 10.0f, 0.0f});
    GameObject* plate = StaticBox("Plate", {0.0f, 9.0f, 0.0f}, {3.0f, 0.2f, 3.0f});
    // Lets the plate go through a step as a static collider first, so the re-parenting has to
    // change one that is already in the world.
    Run(kFrame);
    plate->transform()->SetParent(body->transform());
    Run(0.5f);
    EXPECT_EQ(plate->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
    EXPECT_LT(plate->transform()->position().y, 8.0f) << "falls with the body";
    EXPECT_EQ(Physics::colliderCount(), 2);
    RaycastHit hit;
    // At x = z = 1.4 the ray passes beside the body's own box, which reaches 0.5, and meets the
    // plate, which reaches 1.5. The hit can name the body only if the plate has joined it.
    ASSERT_TRUE(Physics::Raycast({1.4f, 20.0f, 1.4f}, kVec3Down, hit));
    EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());

    // And back out: unparented, it stays where it is while the body falls on.
    plate->transform()->SetParent(nullptr);
    // One frame for the world to take in the detachment before the reference height is read.
    Run(kFrame);
    const float y = plate->transform()->position().y;
    Run(0.5f);
    EXPECT_EQ(plate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(plate->transform()->position().y, y);
}

TEST_F(WorldTest, MovingAPartOfABodyMovesItsShape) {
    GameObject* crane = GameObject::Create("Crane");
    crane->AddComponent<BoxCollider>();
    GameObject* arm = GameObject::Create("Arm", crane);
    arm->AddComponent<BoxCollider>();
    arm->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    // Kinematic, so gravity does not move the crane and the world positions of the rays below stay
    // valid. The body is added after both colliders, so it has to gather ones that already exist.
    crane->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Run(kFrame);
    EXPECT_TRUE(Physics::Raycast({2.0f, 5.0f, 0.0f}, kVec3Down));
    arm->transform()->SetLocalPosition({0.0f, 0.0f, 4.0f});
    Run(kFrame);
    // The old spot must be empty as well: a shape left behind there would still be hit.
    EXPECT_FALSE(Physics::Raycast({2.0f, 5.0f, 0.0f}, kVec3Down));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 4.0f}, kVec3Down, hit));
    EXPECT_EQ(hit.collider, arm->GetComponent<BoxCollider>());
}

TEST_F(WorldTest, AKinematicBodyUnderADynamicOneIsCarriedAlong) {
    GameObject* box = DynamicBox("Box", {0.0f, 10.0f, 0.0f});
    GameObject* sensor = GameObject::Create("Sensor", box);
    sensor->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    sensor->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* kin = sensor->AddComponent<Rigidbody>();
    // A Rigidbody of its own keeps the sensor a separate body, hence the count of 2 below. Being
    // kinematic it does not fall by itself, so only the parent's motion can carry it.
    kin->SetIsKinematic(true);
    Run(1.0f);
    // The offset of 1 has to hold while the box falls more than 4 units, so a sensor left behind
    // would miss by far more than the tolerance.
    EXPECT_NEAR(sensor->transform()->position().y - box->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_LT(box->transform()->position().y, 6.0f);
    EXPECT_EQ(Physics::bodyCount(), 2);
}

struct FastCase {
    const char* label;
    CollisionDetectionMode mode;
    bool stopped;
};

// Adds the parameter to the shared fixture, so each mode runs in a fresh engine.
class FastBodyTest : public PhysicsTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastBodyTest, ContinuousDetectionStopsAFastBulletAtAThinWall) {
    const FastCase& c = GetParam();
    StaticBox("Wall", {10.0f, 0.0f, 0.0f}, {0.1f, 4.0f, 4.0f});
    GameObject* bullet = DynamicSphere("Bullet", {0.0f, 0.0f, 0.0f}, 0.05f, 0.01f);
    auto* rb = bullet->GetComponent<Rigidbody>();
    // Keeps the path level, so the bullet meets the wall along X.
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(c.mode);
    // In discrete steps the centre goes 0, 3, 6, 9, 12. The wall spans 9.95 to 10.05 and the
    // bullet reaches just 0.05 around its centre, so no step ends in contact.
    rb->SetVelocity({150.0f, 0.0f, 0.0f});  // 3 m per step
    // Ten steps, 30 m of free flight, far past the wall if nothing stops it.
    Run(0.2f);
    // Tests the side of the wall, not an exact position, so a bullet that bounces back counts as
    // stopped too.
    EXPECT_EQ(bullet->transform()->position().x < 10.0f, c.stopped) << c.label;
}

// The discrete case is the control: it shows the bullet really is fast enough to get through
// without continuous detection.
INSTANTIATE_TEST_SUITE_P(
    Modes, FastBodyTest,
    ::testing::Values(FastCase{"discrete steps jump the wall", CollisionDetectionMode::Discrete, false},
                      FastCase{"continuous", CollisionDetectionMode::Continuous, true},
                      FastCase{"continuous dynamic", CollisionDetectionMode::ContinuousDynamic, true}));

}  // namespace
}  // namespace physics_test
