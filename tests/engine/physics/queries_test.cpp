// Scene queries: rays, sphere casts and overlaps against masks, triggers and the "Ignore Raycast" layer;
// ordering, buffers, start-inside rules, meshes, compound children and colliders added or moved since the
// last step.
#include <algorithm>
#include <set>
#include <sstream>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Runs the static queries of Physics against small hand-built scenes and compares the results with
// names and distances worked out from the collider sizes. QueryTest lays out a fixed row of boxes
// before each of its tests, and MaskTest inherits that row to run a ray, a sphere cast and an
// overlap over one shared table of masks. The other tests add objects to the row or build their
// own on the plain PhysicsTest fixture. Misses and hits go through one comparison where possible,
// because a hit without a collider reads as an empty name.
constexpr int kIgnoreRaycast = 2;
constexpr int kPlayer = 8;

// Four 1 m boxes along +X: a trigger at 5 (Default), a box at 10 on "Ignore Raycast", a box at 15 on
// "Player" and a box at 20 on Default.
class QueryTest : public PhysicsTest {
protected:
    // Each box reaches 0.5 m either side of its centre, so the near faces lie at x = 4.5, 9.5,
    // 14.5 and 19.5. Distances in the tests below depend on these positions, so moving or resizing
    // a box means reworking them.
    void SetUp() override {
        StaticBox("Trigger", {5.0f, 0.0f, 0.0f}, Vector3(1.0f))
            ->GetComponent<BoxCollider>()
            ->SetIsTrigger(true);
        StaticBox("Hidden", {10.0f, 0.0f, 0.0f}, Vector3(1.0f), kIgnoreRaycast);
        StaticBox("Player", {15.0f, 0.0f, 0.0f}, Vector3(1.0f), kPlayer);
        StaticBox("Wall", {20.0f, 0.0f, 0.0f}, Vector3(1.0f));
    }
};

// One row drives all three MaskTest bodies. The names in overlap are split at whitespace, so a box
// name with a space in it would be read as two colliders.
struct MaskCase {
    const char* label;
    int mask;
    QueryTriggerInteraction triggers;
    const char* first;    // first hit along +X, "" for none
    const char* overlap;  // everything an overlap over all four boxes finds
};

// Mask and trigger rule both have to admit a collider. For example, (1 << 0) | (1 << 2) is 5,
// which admits Trigger, Hidden and Wall; Ignore then drops Trigger, leaving Hidden as the first
// hit. The UseGlobal row expects Trigger, so it needs the global trigger switch to be on when the
// test starts.
const MaskCase kMaskCases[] = {
    {"default mask finds triggers", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
     "Trigger", "Trigger Player Wall"},
    {"default mask skips layer 2", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Player",
     "Player Wall"},
    {"explicit bit 2 finds layer 2", (1 << 0) | (1 << kIgnoreRaycast), QueryTriggerInteraction::Ignore,
     "Hidden", "Hidden Wall"},
    {"every layer finds layer 2", Physics::kAllLayers, QueryTriggerInteraction::Ignore, "Hidden",
     "Hidden Player Wall"},
    {"collide keeps triggers", (1 << 0), QueryTriggerInteraction::Collide, "Trigger", "Trigger Wall"},
    {"one layer only", (1 << kPlayer), QueryTriggerInteraction::Collide, "Player", "Player"},
    {"empty mask", 0, QueryTriggerInteraction::Collide, "", ""},
};

// Joining the fixture with the parameter interface gives each table row a freshly built set of
// boxes.
class MaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

// Gives an empty string when nothing was hit, which matches the "" that the table uses for no hit
// and avoids reading through a null collider.
std::string NameOf(const RaycastHit& h) { return h.collider ? h.collider->name() : std::string(); }

TEST_P(MaskTest, RaycastFindsTheFirstMatchingCollider) {
    const MaskCase& c = GetParam();
    RaycastHit hit;
    const bool found =
        Physics::Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 100.0f, c.mask, c.triggers);
    // Wrapping first in std::string compares the characters; two bare char pointers would compare
    // addresses.
    EXPECT_EQ(found, std::string(c.first) != "") << c.label;
    // On a miss this also requires hit to hold no collider, since NameOf then has to return the
    // empty string.
    EXPECT_EQ(NameOf(hit), c.first) << c.label;
    // The lines below read through hit.collider, which is null after a miss.
    if (!found) return;
    // Taking x from the collider that was hit lets one formula serve all rows: Player at 15 gives
    // 14.5, Hidden at 10 gives 9.5.
    const float x = hit.collider->transform()->position().x;
    EXPECT_NEAR(hit.distance, x - 0.5f, 1e-3f) << "to the near face";
    EXPECT_NEAR(hit.point.x, x - 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f) << "facing the origin";
}

TEST_P(MaskTest, SphereCastFindsTheFirstMatchingCollider) {
    const MaskCase& c = GetParam();
    RaycastHit hit;
    const bool found =
        Physics::SphereCast({0.0f, 0.0f, 0.0f}, 0.25f, {1.0f, 0.0f, 0.0f}, hit, 100.0f, c.mask, c.triggers);
    EXPECT_EQ(NameOf(hit), c.first) << c.label;
    if (!found) return;
    const float x = hit.collider->transform()->position().x;
    // The distance is the travel of the sphere's centre, while the point is the contact on the
    // box. For Player the centre stops at 15 - 0.5 - 0.25 = 14.25 and the point lies at 14.5.
    EXPECT_NEAR(hit.distance, x - 0.75f, 0.01f) << "the centre stops a radius short";
    EXPECT_NEAR(hit.point.x, x - 0.5f, 0.01f) << "touching the face";
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_P(MaskTest, OverlapFindsEveryMatchingCollider) {
    const MaskCase& c = GetParam();
    std::set<std::string> found;
    // A radius of 8 around x = 12.5 spans 4.5 to 20.5, exactly from the near face of Trigger to
    // the far face of Wall, so all four boxes are in reach and only the mask and trigger rule
    // decide. Collecting into a set leaves the order of results out of the comparison.
    for (Collider* col : Physics::OverlapSphere({12.5f, 0.0f, 0.0f}, 8.0f, c.mask, c.triggers))
        found.insert(col->name());
    std::set<std::string> expected;
    std::istringstream names(c.overlap);
    // An empty overlap string yields no words, so the expected set stays empty for the empty mask.
    for (std::string name; names >> name;) expected.insert(name);
    EXPECT_EQ(found, expected) << c.label;
    // Eight slots exceed the four boxes, so the capacity cannot cut the count. Comparing that
    // count with the expected size also exposes a collider reported twice, which the set above
    // would hide.
    Collider* buffer[8];
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({12.5f, 0.0f, 0.0f}, 8.0f, buffer, 8, c.mask, c.triggers),
              static_cast<int>(expected.size()));
    EXPECT_EQ(Physics::CheckSphere({12.5f, 0.0f, 0.0f}, 8.0f, c.mask, c.triggers), !expected.empty());
}

// Seven rows times three test bodies make 21 tests.
INSTANTIATE_TEST_SUITE_P(Masks, MaskTest, ::testing::ValuesIn(kMaskCases));

TEST_F(QueryTest, TheGlobalTriggerSwitchAppliesToUseGlobalOnly) {
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    // With triggers off, Trigger at 5 drops out, and the default mask leaves out Hidden at 10, so
    // the first hit is Player at 15.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(NameOf(hit), "Player");
    // An explicit Collide wins over the switch, which is still off here.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 100.0f,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(NameOf(hit), "Trigger");
}

TEST_F(QueryTest, MaxDistanceAndLinecastStopShort) {
    // The near face of Trigger is at 4.5, so a limit of 4.4 ends just before it and 4.6 just
    // beyond. The second ray has a direction of length 2 to show that the limit is in metres and
    // not in multiples of the direction.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 4.6f))
        << "direction length does not matter";
    EXPECT_FALSE(Physics::Linecast({0.0f, 0.0f, 0.0f}, {4.4f, 0.0f, 0.0f}));
    RaycastHit hit;
    // Running from 30 back to 0, the line meets the far face of Wall at 20.5, which gives 30 -
    // 20.5 = 9.5 and a normal along +X.
    ASSERT_TRUE(Physics::Linecast({30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, hit,
                                  Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f})) << "no direction: no hit";
}

TEST_F(QueryTest, RaycastAllIsSortedByDistanceAndTheBufferKeepsTheNearest) {
    const auto hits =
        Physics::RaycastAll({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, Physics::kAllLayers);
    // Asserted, not just expected, because the lines below index four elements.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(NameOf(hits[0]), "Trigger");
    EXPECT_EQ(NameOf(hits[1]), "Hidden");
    EXPECT_EQ(NameOf(hits[2]), "Player");
    EXPECT_EQ(NameOf(hits[3]), "Wall");
    RaycastHit buffer[2];
    // Four colliders lie on this ray but there is room for two. The kept ones must be the nearest
    // to the ray's own origin at 30, Wall at 9.5 m and Player at 14.5 m, and not simply the first
    // two found.
    ASSERT_EQ(Physics::RaycastNonAlloc({30.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, buffer, 2, 100.0f,
                                       Physics::kAllLayers),
              2);
    EXPECT_EQ(NameOf(buffer[0]), "Wall");
    EXPECT_EQ(NameOf(buffer[1]), "Player");
    const auto swept = Physics::SphereCastAll({0.0f, 0.0f, 0.0f}, 0.3f, {1.0f, 0.0f, 0.0f}, 100.0f);
    ASSERT_EQ(swept.size(), 3u) << "default layers: layer 2 left out";
    EXPECT_LT(swept[0].distance, swept[1].distance);
    EXPECT_LT(swept[1].distance, swept[2].distance);
}

TEST_F(QueryTest, CastsThatStartInsideAColliderDoNotReportIt) {
    RaycastHit hit;
    // Beyond Wall the row is empty, so a hit here could only be the box around the origin.
    EXPECT_FALSE(Physics::Raycast({20.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 10.0f))
        << "origin inside the wall";
    ASSERT_TRUE(Physics::Raycast({15.2f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 10.0f));
    EXPECT_EQ(NameOf(hit), "Wall") << "the player box around the origin is passed by";
    // At x = 19 a radius of 0.6 reaches 19.6, which is 0.1 m into Wall. After 2 m the leading edge
    // is at 17 - 0.6 = 16.4, still short of Player's far face at 15.5, so no other box can give a
    // hit.
    EXPECT_FALSE(Physics::SphereCast({19.0f, 0.0f, 0.0f}, 0.6f, {-1.0f, 0.0f, 0.0f}, hit, 2.0f))
        << "the sphere starts touching the wall and moves away";
}

TEST_F(QueryTest, ASkippedBodyIsLeftOutAndTheRestIsAsWithoutIt) {
    // A kinematic body at 12 with a solid box and a trigger child, between the origin and the Player box.
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({12.0f, 0.0f, 0.0f});
    car->AddComponent<BoxCollider>();
    GameObject* sensor = GameObject::Create("Sensor", car);
    auto* trigger = sensor->AddComponent<SphereCollider>();
    // The sensor sits at the car's centre and reaches from x = 10.5 to 13.5, so it comes before
    // the car's own box on the way to Player.
    trigger->SetRadius(1.5f);
    trigger->SetIsTrigger(true);
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // Starting at 7 puts the Trigger box, which ends at 5.5, behind the ray. Hidden at 10 is ahead
    // but on a layer that the default mask leaves out.
    const Vector3 origin{7.0f, 0.0f, 0.0f}, dir{1.0f, 0.0f, 0.0f};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, dir, hit, 30.0f, Physics::kDefaultRaycastLayers));
    EXPECT_EQ(NameOf(hit), "Sensor");
    // The last argument names the body to skip. Collide is kept so that the sensor disappears
    // because of the body and not because of the trigger rule.
    ASSERT_TRUE(Physics::Raycast(origin, dir, hit, 30.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide, rb));
    EXPECT_EQ(NameOf(hit), "Player") << "neither the body's box nor its trigger";
    // Player's near face at 14.5 less the origin at 7.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    ASSERT_TRUE(Physics::SphereCast(origin, 0.3f, dir, hit, 30.0f, Physics::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::Collide, rb));
    EXPECT_EQ(NameOf(hit), "Player");
    // All hits: the plain cast minus the body's colliders, in the same order at the same distances.
    const auto all = Physics::SphereCastAll(origin, 0.3f, dir, 30.0f, Physics::kDefaultRaycastLayers,
                                            QueryTriggerInteraction::Collide);
    const auto skipped = Physics::SphereCastAll(origin, 0.3f, dir, 30.0f, Physics::kDefaultRaycastLayers,
                                                QueryTriggerInteraction::Collide, rb);
    std::vector<std::string> expected;
    std::vector<float> distances;
    // Builds the reference from the plain cast by dropping the hits that belong to the body; the
    // sensor counts among them although it is on a child object.
    for (const RaycastHit& h : all)
        if (h.rigidbody() != rb) {
            expected.push_back(NameOf(h));
            distances.push_back(h.distance);
        }
    // Fixing the reference to known names stops the comparison below from passing on two empty
    // lists.
    ASSERT_EQ(expected, (std::vector<std::string>{"Player", "Wall"}));
    ASSERT_EQ(skipped.size(), expected.size());
    for (size_t i = 0; i < skipped.size(); ++i) {
        EXPECT_EQ(NameOf(skipped[i]), expected[i]);
        EXPECT_FLOAT_EQ(skipped[i].distance, distances[i]);
    }
    // A ball starting inside the body's own box (as a character's ground test does) still finds what is
    // beyond it.
    ASSERT_TRUE(Physics::SphereCast({12.0f, 0.0f, 0.0f}, 0.2f, dir, hit, 10.0f,
                                    Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, rb));
    EXPECT_EQ(NameOf(hit), "Player");
}

TEST_F(PhysicsTest, ABallOverlapsBoxesBallsAndCapsulesUpToItsRadius) {
    // A box turned 45 degrees, a scaled ball and a capsule lying along X, each probed by a 0.5 m ball just
    // inside and just outside touching distance, and with the ball's centre inside.
    GameObject* box = StaticBox("Box", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f});
    // Without the turn the box would line up with the axes, and a test against its axis-aligned
    // bounds could pass unnoticed.
    box->transform()->SetRotation(Euler(0.0f, 45.0f, 0.0f));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({20.0f, 0.0f, 0.0f});
    ball->transform()->SetLocalScale(Vector3(2.0f));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);  // 1 m once scaled
    GameObject* capsule = GameObject::Create("Capsule");
    capsule->transform()->SetPosition({40.0f, 0.0f, 0.0f});
    auto* cc = capsule->AddComponent<CapsuleCollider>();
    cc->SetRadius(0.5f);
    // Taking off the two caps leaves a straight part of 3 - 2 * 0.5 = 2 m, from x = 39 to 41. The
    // side probes at x = 41 therefore still measure a plain radius sum of 0.5 + 0.5 = 1 m.
    cc->SetHeight(3.0f);  // end to end: tips at x = 38.5 and 41.5
    cc->SetDirection(0);
    const Vector3 boxFace = Euler(0.0f, 45.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f);  // its +Z face normal
    struct Case {
        const char* label;
        Vector3 centre;
        bool touches;
    };
    // The diagonal probe is 0.3 m past the box in two of its axes, so it is sqrt(0.09 + 0.09) =
    // 0.42 m from the edge and touches with a radius of 0.5. The shapes stand 20 m apart, so a
    // probe can reach one at most and the expected count is 1 or 0.
    const Case cases[] = {
        {"box face, 0.49 m off", boxFace * (0.5f + 0.49f), true},
        {"box face, 0.51 m off", boxFace * (0.5f + 0.51f), false},
        {"box corner along its diagonal", Euler(0.0f, 45.0f, 0.0f) * Vector3(1.0f + 0.3f, 0.5f + 0.3f, 0.0f),
         true},
        {"box, centre inside", {0.2f, 0.1f, 0.0f}, true},
        {"ball, 1.49 m from its centre", {20.0f, 1.49f, 0.0f}, true},
        {"ball, 1.51 m from its centre", {20.0f, 1.51f, 0.0f}, false},
        {"capsule end cap", {40.0f + 1.5f + 0.49f, 0.0f, 0.0f}, true},
        {"beyond the capsule end cap", {40.0f + 1.5f + 0.51f, 0.0f, 0.0f}, false},
        {"capsule side", {41.0f, 0.0f, 0.99f}, true},
        {"off the capsule side", {41.0f, 0.0f, 1.01f}, false},
    };
    // All three forms of the query must agree for each probe.
    for (const Case& c : cases) {
        Collider* found[4];
        const int n = Physics::OverlapSphereNonAlloc(c.centre, 0.5f, found, 4);
        EXPECT_EQ(n, c.touches ? 1 : 0) << c.label;
        EXPECT_EQ(Physics::CheckSphere(c.centre, 0.5f), c.touches) << c.label;
        EXPECT_EQ(Physics::OverlapSphere(c.centre, 0.5f).size(), c.touches ? 1u : 0u) << c.label;
    }
}

TEST_F(QueryTest, OverlapBoxFollowsItsOrientation) {
    // A thin slab along X between the Player box and the Wall touches both; turned to lie along Z it touches
    // neither.
    const Vector3 half{3.0f, 0.1f, 0.1f};
    auto names = [](const std::vector<Collider*>& v) {
        std::set<std::string> s;
        for (Collider* c : v) s.insert(c->name());
        return s;
    };
    // The slab spans x = 14.5 to 20.5 and so reaches into both boxes. Turned by 90 degrees about Y
    // it covers only 17.4 to 17.6, inside the gap between 15.5 and 19.5.
    EXPECT_EQ(names(Physics::OverlapBox({17.5f, 0.0f, 0.0f}, half)),
              (std::set<std::string>{"Player", "Wall"}));
    EXPECT_TRUE(Physics::OverlapBox({17.5f, 0.0f, 0.0f}, half, Euler(0.0f, 90.0f, 0.0f)).empty());
    // Wall ends at z = 0.5. A half size of 0.2 makes the first box start at 0.4, inside it, and
    // the second at 0.6, clear of it.
    EXPECT_TRUE(Physics::CheckBox({20.0f, 0.0f, 0.6f}, {0.2f, 0.2f, 0.2f}));
    EXPECT_FALSE(Physics::CheckBox({20.0f, 0.0f, 0.8f}, {0.2f, 0.2f, 0.2f}));
    Collider* one[1];
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({17.5f, 0.0f, 0.0f}, half, one, 1), 1) << "stops at the capacity";
}

TEST_F(QueryTest, CollidersAddedOrResizedSinceTheLastStepAreFound) {
    GameObject* post = StaticBox("Post", {0.0f, 0.0f, 5.0f}, Vector3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(NameOf(hit), "Post");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The depth of 3 puts the near face at 5 - 1.5 = 3.5. The ray follows with neither a step nor
    // SyncTransforms, so a new size has to count at once.
    post->GetComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 3.0f});
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // Moving a static collider's transform: seen after the next step, or at once after SyncTransforms.
    post->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    // Brings in the move to z = 8 without a step; the near face is then at 8 - 1.5 = 6.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    post->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    Run(kFrame);
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    post->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}))
        << "a disabled collider leaves at once";
    // Scaled while the collider is disabled, then enabled and queried without a step. The depth
    // becomes 3 * 2 = 6, so the face lies at 10 - 3 = 7.
    post->transform()->SetLocalScale({1.0f, 1.0f, 2.0f});
    post->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f) << "scale applies to the size";
}

TEST_F(PhysicsTest, StaticsMovedThroughAParentOrDestroyedAfterAMoveAreTakenIn) {
    // Two posts on child objects of colliderless holders; only the holders move.
    GameObject* holderA = GameObject::Create("HolderA");
    GameObject* postA = StaticBox("PostA", {0.0f, 0.0f, 5.0f}, Vector3(1.0f));
    postA->transform()->SetParent(holderA->transform(), true);
    GameObject* holderB = GameObject::Create("HolderB");
    GameObject* postB = StaticBox("PostB", {3.0f, 0.0f, 5.0f}, Vector3(1.0f));
    postB->transform()->SetParent(holderB->transform(), true);
    Run(kFrame);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->name(), "PostA");
    for (int step = 1; step <= 3; ++step) {  // moved again and again, each time taken in
        // The position is absolute, not added up: at step 3 the holder is at z = 6, the post at 11
        // and its near face at 10.5. The post's own transform is never set here, so the move must
        // reach the collider through the parent.
        holderA->transform()->SetPosition({0.0f, 0.0f, 2.0f * step});
        Run(kFrame);
        ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit)) << step;
        EXPECT_NEAR(hit.distance, 4.5f + 2.0f * step, 1e-3f) << step;
    }
    // A post moved and destroyed in one frame, beside one that moves in that frame too.
    holderB->transform()->SetPosition({0.0f, 0.0f, 1.0f});
    holderA->transform()->SetPosition({0.0f, 0.0f, -2.0f});
    // PostB goes with its parent. The holder has already moved in this frame, so the next step
    // meets a pending move of a collider that is being destroyed, alongside the valid move of
    // PostA.
    Destroy(holderB);
    Run(kFrame);
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->name(), "PostA");
    // The holder at -2 puts the post at 3 and its near face at 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // PostA covers only x = -0.5 to 0.5, so this ray at x = 3 could hit nothing but PostB.
    EXPECT_FALSE(Physics::Raycast({3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 20.0f)) << "PostB is gone";
}

TEST_F(PhysicsTest, HitsOnACompoundChildNameTheChildAndTheBody) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    GameObject* cabin = GameObject::Create("Cabin", car);
    cabin->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    cabin->SetLayer(kPlayer);
    cabin->AddComponent<BoxCollider>();
    // With a height of 0.5 the body's box stays within 0.25 m of y = 0. Rays at y = 1 can then
    // meet only the cabin, and rays at y = 0 only this box.
    car->AddComponent<BoxCollider>()->SetSize({2.0f, 0.5f, 4.0f});
    // Added after both colliders, the body still has to take in those already on the object and
    // its child.
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 100.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, cabin->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.transform(), car->transform()) << "the body's transform";
    EXPECT_EQ(hit.gameObject(), car);
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 100.0f, 1 << 0))
        << "the child's own layer counts, not the body's";
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 100.0f, 1 << 0));
    EXPECT_EQ(hit.collider, car->GetComponent<BoxCollider>());
    // The box is 4 m deep around z = 10, so its near face is at 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

TEST_F(PhysicsTest, MeshCollidersAreHitFromBothSidesWithTheNormalFacingTheRay) {
    GameObject* floor = GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    // Two triangles form a 10 m square at y = 0. Both wind the same way, so the ray from below
    // meets their other side and shows that the reported normal turns towards the ray.
    mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.0f, 3.0f, 1.0f}, kVec3Down, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({1.0f, -2.0f, 1.0f}, kVec3Up, hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({6.0f, 3.0f, 1.0f}, kVec3Down)) << "beside the mesh";

    // A ball dropped on the mesh rests on it.
    GameObject* ball = DynamicSphere("Ball", {0.0f, 2.0f, 0.0f});
    // Two seconds leave time to fall and settle. The centre then rests one radius, 0.5 m, above
    // the mesh, with 0.03 allowed for contact error.
    Run(2.0f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, BadMeshDataLogsAnErrorAndLeavesTheColliderEmpty) {
    GameObject* g = GameObject::Create("Broken");
    auto* mesh = g->AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2. The mesh is refused as a whole, so the triangle count
    // reads 0.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    EXPECT_TRUE(log.HasError("index 7 is beyond the 3 vertices"));
    EXPECT_EQ(mesh->triangleCount(), 0);
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1});
    EXPECT_TRUE(log.HasError("not a whole number of triangles"));
    // The point (0.2, 0.2) lies within the triangle of the first three vertices, so the miss comes
    // from the collider being empty and not from the aim.
    EXPECT_FALSE(Physics::Raycast({0.2f, 1.0f, 0.2f}, kVec3Down));
    Run(kFrame);  // an empty collider steps without trouble
}

TEST_F(PhysicsTest, ClosestPointAndBoundsOfThePrimitiveShapes) {
    GameObject* box = StaticBox("Box", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    box->transform()->SetRotation(Euler(0.0f, 45.0f, 0.0f));
    auto* bc = box->GetComponent<BoxCollider>();
    // A half size of 1 turned by 45 degrees puts the vertical edge at x = sqrt(2), about 1.414;
    // without the turn the closest point would be at x = 1.
    const Vector3 onCorner = bc->ClosestPoint({5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(onCorner.x, std::sqrt(2.0f), 1e-4f) << "the turned box's corner points along +X";
    // A point inside comes back unchanged and is not pushed to the surface, hence the exact
    // comparison.
    EXPECT_EQ(bc->ClosestPoint({0.1f, 0.2f, 0.3f}), Vector3(0.1f, 0.2f, 0.3f)) << "inside";
    EXPECT_NEAR(bc->bounds().extents.x, std::sqrt(2.0f), 1e-3f);

    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    const Vector3 top = capsule->ClosestPoint({10.0f, 10.0f, 0.0f});
    EXPECT_NEAR(top.y, 1.5f, 1e-4f);
    // The straight part runs from y = -1 to 1, so a point at y = 0.5 keeps its height and only
    // moves in to x = 10 + 0.5.
    const Vector3 side = capsule->ClosestPoint({12.0f, 0.5f, 0.0f});
    EXPECT_NEAR(side.x, 10.5f, 1e-4f);
    EXPECT_NEAR(side.y, 0.5f, 1e-4f);
    EXPECT_NEAR(capsule->bounds().extents.y, 1.5f, 1e-3f);
    RaycastHit hit;
    EXPECT_TRUE(capsule->Raycast({10.0f, 5.0f, 0.0f}, kVec3Down, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // The same ray that just hit the pill misses here, because the member Raycast tests its own
    // collider alone.
    EXPECT_FALSE(bc->Raycast({10.0f, 5.0f, 0.0f}, kVec3Down, hit, 10.0f)) << "only the collider asked";

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetLocalScale({1.0f, 3.0f, 1.0f});
    auto* sphere = ball->AddComponent<SphereCollider>();
    EXPECT_NEAR(sphere->bounds().extents.x, 1.5f, 1e-3f) << "the largest scale axis sets the radius";
    // The scale of 3 is on Y, yet the surface along Z is also at 0.5 * 3 = 1.5: the shape stays a
    // ball and does not become an ellipsoid.
    EXPECT_NEAR(Magnitude(sphere->ClosestPoint({0.0f, 0.0f, 9.0f})), 1.5f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
