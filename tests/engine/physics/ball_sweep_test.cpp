// Sphere casts against boxes: the casts' exact box test against Bullet's convex sweep of the same ball, and
// the default casts (Bullet's sweep on the boxes the exact test cannot rule out) identical to Bullet's alone,
// on axis-aligned, rotated, scaled and compound boxes: faces, rounded edges and corners, grazing passes,
// parallel runs, starts inside or touching, and the cast's length.
#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "../../../engine/src/physics/ball_sweep.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

struct Cast {
    bool found = false;
    RaycastHit hit;
};

using physics_detail::BoxSweepMode;

// One cast in one of the box modes (the default mode afterwards).
Cast CastIn(BoxSweepMode mode, const Vector3& origin, float radius, const Vector3& dir, float maxDistance) {
    Cast out;
    physics_detail::SetBoxSweepMode(mode);
    out.found = Physics::SphereCast(origin, radius, dir, out.hit, maxDistance, Physics::kAllLayers);
    physics_detail::SetBoxSweepMode(BoxSweepMode::Culled);
    return out;
}

std::vector<RaycastHit> CastAllIn(BoxSweepMode mode, const Vector3& origin, float radius, const Vector3& dir,
                                  float maxDistance) {
    physics_detail::SetBoxSweepMode(mode);
    auto hits = Physics::SphereCastAll(origin, radius, dir, maxDistance, Physics::kAllLayers);
    physics_detail::SetBoxSweepMode(BoxSweepMode::Culled);
    return hits;
}

// The default (culled) cast gives Bullet's own answer, to the last bit.
void ExpectIdentical(const RaycastHit& culled, const RaycastHit& bullet, const std::string& what) {
    EXPECT_EQ(culled.collider, bullet.collider) << what;
    EXPECT_EQ(culled.distance, bullet.distance) << what;
    EXPECT_EQ(culled.point, bullet.point) << what;
    EXPECT_EQ(culled.normal, bullet.normal) << what;
}

// A cast in the three modes: the exact and Bullet's for ExpectSameHit, the culled one checked identical to
// Bullet's here.
std::pair<Cast, Cast> BothWays(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                               const std::string& what) {
    const Cast exact = CastIn(BoxSweepMode::Exact, origin, radius, dir, maxDistance);
    const Cast bullet = CastIn(BoxSweepMode::Bullet, origin, radius, dir, maxDistance);
    const Cast culled = CastIn(BoxSweepMode::Culled, origin, radius, dir, maxDistance);
    EXPECT_EQ(culled.found, bullet.found) << what << " (culled)";
    if (culled.found && bullet.found) ExpectIdentical(culled.hit, bullet.hit, what + " (culled)");
    return {exact, bullet};
}

// How far a point is from a box collider's surface as the physics sees it: the inner box, half a margin of
// up to 4 cm smaller, rounded by that margin.
float GapToBox(const Collider& collider, const Vector3& point) {
    const Transform* t = collider.transform();
    const Vector3 he = glm::abs(static_cast<const BoxCollider&>(collider).size() * t->lossyScale()) * 0.5f;
    const float margin = std::min(0.04f, 0.25f * std::min({he.x, he.y, he.z}));
    const Vector3 local = Inverse(t->rotation()) * (point - t->position());
    const Vector3 inner = he - Vector3(margin);
    return Magnitude(local - glm::clamp(local, -inner, inner)) - margin;
}

// The exact test's hit is where the ball first comes within a millimetre (Bullet's touching distance) of the
// box; Bullet's own sweep stops within about a millimetre of that, later by up to 2 cm when the ball glances
// along a rounded edge.
void ExpectSameHit(const Cast& exact, const Cast& bullet, const std::string& what, const Vector3& origin,
                   const Vector3& dir, float radius) {
    const Cast& one = exact.found ? exact : bullet;
    ASSERT_EQ(exact.found, bullet.found)
        << what << ": only one met " << (one.hit.collider ? one.hit.collider->name() : "?") << " at "
        << one.hit.distance;
    if (!exact.found) return;
    ASSERT_EQ(exact.hit.collider, bullet.hit.collider) << what;
    EXPECT_GT(bullet.hit.distance, exact.hit.distance - 2e-3f) << what;
    EXPECT_LT(bullet.hit.distance, exact.hit.distance + 2e-2f) << what;
    EXPECT_LT(Distance(exact.hit.point, bullet.hit.point), 2.5e-2f) << what;
    EXPECT_GT(Dot(exact.hit.normal, bullet.hit.normal), 0.995f) << what;
    EXPECT_NEAR(Magnitude(exact.hit.normal), 1.0f, 1e-4f) << what;
    const Vector3 d = Normalized(dir);
    EXPECT_NEAR(GapToBox(*exact.hit.collider, origin + d * exact.hit.distance), radius + 1e-3f, 2e-4f)
        << what;
    for (int k = 0; k < 8; ++k)
        EXPECT_GT(GapToBox(*exact.hit.collider, origin + d * (exact.hit.distance * k / 8.0f)), radius + 1e-3f)
            << what << ": clear of the box before the hit";
    EXPECT_NEAR(GapToBox(*exact.hit.collider, exact.hit.point), 0.0f, 2e-4f) << what << ": point on the box";
}

struct SweepCase {
    const char* label;
    Vector3 boxAt, boxSize, boxEuler;
    Vector3 origin, dir;
    float radius, maxDistance;
    bool hits;
    float distance;  // the exact distance when known, else < 0
};

// A 2 m cube at (10, 0, 0) unless the case says otherwise; a distance is the ball centre's travel until the
// ball comes within a millimetre of the box. A box is its inner box rounded by a margin of 4 cm: at an edge
// or corner the centre of a ball of radius r stops at r + 0.041 from the inner box's edge, 0.96 m from the
// cube's centre.
const SweepCase kSweepCases[] = {
    {"face, axis-aligned", {10, 0, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0.5f, 50.0f, true, 8.499f},
    {"face from above",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {10.2f, 9, 0.3f},
     {0, -1, 0},
     0.4f,
     50.0f,
     true,
     7.599f},
    {"oblique onto a face",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {0, 0.2f, -3},
     {3, 0, 1},
     0.3f,
     50.0f,
     true,
     -1},
    {"face of a box turned 30 degrees",
     {10, 0, 0},
     {2, 2, 4},
     {0, 30, 0},
     {0, 0, 0},
     {1, 0, 0},
     0.5f,
     50.0f,
     true,
     -1},
    {"box turned about two axes",
     {10, 1, 2},
     {3, 1, 2},
     {25, 40, 0},
     {0, 0, 0},
     {10, 1, 2},
     0.6f,
     50.0f,
     true,
     -1},
    {"box turned about three axes, oblique cast",
     {6, -2, 5},
     {1, 4, 2},
     {10, 70, -35},
     {-3, 3, -1},
     {9, -5, 6},
     0.35f,
     50.0f,
     true,
     -1},
    {"vertical edge of a box turned 45 degrees",
     {10, 0, 0},
     {2, 2, 2},
     {0, 45, 0},
     {0, 0, 0},
     {1, 0, 0},
     0.5f,
     50.0f,
     true,
     10.0f - 0.96f * 1.41421f - 0.541f},
    {"grazing the top front edge",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {0, 1.4f, 0},
     {1, 0, 0},
     0.5f,
     50.0f,
     true,
     9.04f - std::sqrt(0.541f * 0.541f - 0.44f * 0.44f)},
    {"grazing a rounded edge of a turned box",
     {10, 0, 0},
     {2, 2, 2},
     {0, 30, 0},
     {0, 1.45f, 0},
     {1, 0, 0},
     0.5f,
     50.0f,
     true,
     -1},
    {"passing just above the top edge",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {0, 1.52f, 0},
     {1, 0, 0},
     0.5f,
     50.0f,
     false,
     -1},
    {"a corner",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {0, 1.3f, 1.3f},
     {1, 0, 0},
     0.5f,
     50.0f,
     true,
     9.04f - std::sqrt(0.541f * 0.541f - 2.0f * 0.34f * 0.34f)},
    {"a corner, diagonally",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {0, 10, 10},
     {10, -9, -9},
     0.5f,
     50.0f,
     true,
     -1},
    {"just past a corner",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {0, 1.36f, 1.36f},
     {1, 0, 0},
     0.5f,
     50.0f,
     false,
     -1},
    {"a corner of a turned box",
     {10, 0, 0},
     {2, 2, 2},
     {35, 20, 10},
     {0, 2, 2},
     {10, -1.6f, -1.7f},
     0.4f,
     50.0f,
     true,
     -1},
    {"parallel to the top face, clear of it",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {10, 1.52f, -5},
     {0, 0, 1},
     0.5f,
     50.0f,
     false,
     -1},
    {"parallel to a face, meeting the far edge",
     {10, 0, 0},
     {2, 2, 4},
     {0, 0, 0},
     {10, 1.45f, -8},
     {0, 0, 1},
     0.5f,
     50.0f,
     true,
     -1},
    {"parallel to a face of a turned box",
     {10, 0, 0},
     {2, 2, 2},
     {0, 30, 0},
     {0, 0, 0},
     {0.866025f, 0, -0.5f},
     0.3f,
     50.0f,
     false,
     -1},
    {"starting inside", {10, 0, 0}, {2, 2, 2}, {0, 0, 0}, {10, 0.5f, 0}, {1, 0, 0}, 0.3f, 50.0f, false, -1},
    {"starting overlapping a face",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {8.8f, 0, 0},
     {1, 0, 0},
     0.5f,
     50.0f,
     false,
     -1},
    {"starting touching, moving in",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {8.5f, 0, 0},
     {1, 0, 0},
     0.5f,
     50.0f,
     false,
     -1},
    {"starting touching, moving away",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {8.5f, 0, 0},
     {-1, 0, 0},
     0.5f,
     50.0f,
     false,
     -1},
    {"moving away", {10, 0, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, {-1, 0, 0}, 0.5f, 50.0f, false, -1},
    {"cast ends short of the face",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {0, 0, 0},
     {1, 0, 0},
     0.5f,
     8.45f,
     false,
     -1},
    {"cast ends just past the face",
     {10, 0, 0},
     {2, 2, 2},
     {0, 0, 0},
     {0, 0, 0},
     {1, 0, 0},
     0.5f,
     8.55f,
     true,
     8.499f},
    {"thin slab (small margin)",
     {10, 0, 0},
     {0.06f, 3, 3},
     {0, 0, 0},
     {0, 0.4f, 0},
     {1, 0, 0},
     0.8f,
     50.0f,
     true,
     10.0f - 0.03f - 0.801f},
    {"long thin pole end-on",
     {10, 0, 0},
     {6, 0.1f, 0.1f},
     {0, 0, 90},
     {10, -10, 0.02f},
     {0, 1, 0},
     0.2f,
     50.0f,
     true,
     6.799f},
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.label; }

class BallSweepTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(BallSweepTest, MatchesBulletsSweep) {
    const SweepCase& c = GetParam();
    GameObject* box = StaticBox("Box", c.boxAt, c.boxSize);
    box->transform()->SetRotation(Euler(c.boxEuler));
    const auto [exact, bullet] = BothWays(c.origin, c.radius, c.dir, c.maxDistance, c.label);
    ExpectSameHit(exact, bullet, c.label, c.origin, c.dir, c.radius);
    EXPECT_EQ(exact.found, c.hits) << c.label;
    if (exact.found && c.distance >= 0.0f) {
        EXPECT_NEAR(exact.hit.distance, c.distance, 2e-4f) << c.label;
    }
    if (exact.found) {
        EXPECT_EQ(exact.hit.collider, box->GetComponent<BoxCollider>()) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BallSweepTest, ::testing::ValuesIn(kSweepCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Random balls thrown at a few turned and scaled boxes, a compound body of two boxes among them: the
// nearest hit, and every hit of SphereCastAll, agree with Bullet's (the default casts are identical to it).
TEST_F(PhysicsTest, RandomBallSweepsAmongTurnedBoxesMatchBullet) {
    StaticBox("A", {0, 0, 0}, {4, 1, 2})->transform()->SetRotation(Euler(0, 20, 0));
    StaticBox("B", {6, 1, -3}, {1, 3, 1})->transform()->SetRotation(Euler(30, 45, 10));
    GameObject* scaled = StaticBox("C", {-5, 0.5f, 4}, {1, 1, 1});
    scaled->transform()->SetLocalScale({3.0f, 0.5f, 1.5f});
    scaled->transform()->SetRotation(Euler(0, -60, 15));
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({2, 0.8f, 6});
    car->transform()->SetRotation(Euler(0, 75, 0));
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.7f, 4.2f});
    GameObject* cabin = GameObject::Create("Cabin", car);
    cabin->transform()->SetLocalPosition({0, 0.6f, -0.3f});
    cabin->AddComponent<BoxCollider>()->SetSize({1.6f, 0.6f, 2.0f});
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Physics::SyncTransforms();

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> around(-12.0f, 12.0f), radius(0.1f, 1.2f);
    int hits = 0, compoundHits = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 origin{around(rng), around(rng) * 0.4f, around(rng)};
        // Aim near one of the boxes so most casts meet something.
        const Vector3 targets[] = {{0, 0, 0}, {6, 1, -3}, {-5, 0.5f, 4}, {2, 1, 6}};
        const Vector3 aim = targets[i % 4] + Vector3(around(rng), around(rng), around(rng)) * 0.25f;
        const float r = radius(rng);
        std::ostringstream text;
        text << "cast " << i << " from " << origin.x << ", " << origin.y << ", " << origin.z << " towards "
             << aim.x << ", " << aim.y << ", " << aim.z << " radius " << r;
        const std::string what = text.str();
        const auto [exact, bullet] = BothWays(origin, r, aim - origin, 30.0f, what);
        ExpectSameHit(exact, bullet, what, origin, aim - origin, r);
        hits += exact.found ? 1 : 0;
        compoundHits +=
            exact.found && exact.hit.collider->gameObject()->transform()->root() == car->transform();
        if (i % 8 != 0) continue;
        const auto all = CastAllIn(BoxSweepMode::Exact, origin, r, aim - origin, 30.0f);
        const auto reference = CastAllIn(BoxSweepMode::Bullet, origin, r, aim - origin, 30.0f);
        const auto culled = CastAllIn(BoxSweepMode::Culled, origin, r, aim - origin, 30.0f);
        ASSERT_EQ(all.size(), reference.size()) << what;
        ASSERT_EQ(culled.size(), reference.size()) << what;
        for (size_t k = 0; k < culled.size(); ++k)
            ExpectIdentical(culled[k], reference[k], what + " all, culled");
        for (size_t k = 0; k < all.size(); ++k)
            ExpectSameHit({true, all[k]}, {true, reference[k]}, what + " all #" + std::to_string(k), origin,
                          aim - origin, r);
    }
    EXPECT_GT(hits, 200) << "most casts meet a box";
    EXPECT_GT(compoundHits, 20) << "the car's two boxes are met";
}

}  // namespace
}  // namespace physics_test
