// The minimap: world points to map points (with and without turning with the target), far icons pulled to
// the edge, which object the map follows, icons joining and leaving the registry as they are enabled,
// disabled and destroyed, the quads it draws, the zoom limits and the painted plan.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_icon.h"
#include "packages/minimap/minimap_plan.h"
#include "packages/minimap/minimap_registry.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::Minimap;
using pkg::MinimapIcon;
using pkg::MinimapPlayerMarker;
using pkg::MinimapRegistry;

constexpr float kTol = 1e-3f;

// A 208 x 208 map with a 4-unit frame (200 units inside) showing 100 m across: 2 units per metre.
class MinimapTest : public ::testing::Test {
protected:
    MinimapTest() {
        Canvas::SetScreenSize(1280, 720);
        GameObject* canvas = CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        GameObject* m = CreateUIObject("Minimap", canvas);
        static_cast<RectTransform*>(m->transform())->SetSizeDelta({208, 208});
        map = m->AddComponent<Minimap>();
        map->frameWidth = 4.0f;
        map->viewSize = 100.0f;
        map->edgeInset = 0.0f;
        targetObject = GameObject::Create("Target");
        targetObject->transform()->SetPosition({10, 0, 20});
        map->target = targetObject->transform();
    }

    MinimapIcon* Icon(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->SetPosition(at);
        return g->AddComponent<MinimapIcon>();
    }
    void Face(GameObject* g, float yaw) { g->transform()->SetRotation(Euler(0, yaw, 0)); }
    static size_t Count(const std::vector<MinimapIcon*>& list, const MinimapIcon* icon) {
        return static_cast<size_t>(std::count(list.begin(), list.end(), icon));
    }
    std::vector<UIVertexQuad> Quads() const {
        std::vector<UIVertexQuad> q;
        map->BuildMesh(q);
        return q;
    }

    testing_support::LogCapture log;
    Engine engine;
    Minimap* map = nullptr;
    GameObject* targetObject = nullptr;
};

void ExpectNear(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
}

TEST_F(MinimapTest, WorldPointsLandAtTwoUnitsPerMetreAroundTheTarget) {
    EXPECT_NEAR(map->unitsPerMetre(), 2.0f, kTol);
    ExpectNear(map->innerHalfSize(), {100, 100}, "inner half size");
    struct Case {
        Vector3 world;
        Vector2 map;
    };
    const Case cases[] = {
        {{10, 0, 20}, {0, 0}},     // the target itself is the centre
        {{30, 0, 20}, {40, 0}},    // 20 m east: right
        {{10, 0, 0}, {0, -40}},    // 20 m south: down
        {{-5, 7, 35}, {-30, 30}},  // height is ignored
        {{110, 0, 20}, {200, 0}},  // off the map still maps linearly
    };
    for (const Case& c : cases) {
        ExpectNear(map->WorldToMap(c.world), c.map, "world to map");
        const Vector3 back = map->MapToWorld(c.map);
        EXPECT_NEAR(back.x, c.world.x, kTol);
        EXPECT_NEAR(back.z, c.world.z, kTol);
    }
    // Zooming out halves the scale; turning the target does not turn a north-up map.
    map->SetViewSize(200.0f);
    Face(targetObject, 90.0f);
    ExpectNear(map->WorldToMap({30, 0, 20}), {20, 0}, "zoomed out, north up");
    EXPECT_NEAR(map->viewHeading(), 0.0f, kTol);
}

TEST_F(MinimapTest, ATurningMapKeepsTheTargetsHeadingUp) {
    map->rotateWithTarget = true;
    struct Case {
        float yaw;
        Vector3 offset;  // from the target, metres
        Vector2 map;
    };
    const Case cases[] = {
        {0, {0, 0, 10}, {0, 20}},     // facing north: north is up
        {90, {10, 0, 0}, {0, 20}},    // facing east: east is up
        {90, {0, 0, 10}, {-20, 0}},   // ... and north is on the left
        {180, {0, 0, 10}, {0, -20}},  // facing south: north is down
        {-90, {0, 0, 10}, {20, 0}},   // facing west: north is on the right
        {45, {10, 0, 10}, {0, 20 * std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        Face(targetObject, c.yaw);
        ExpectNear(map->WorldToMap(Vector3(10, 0, 20) + c.offset), c.map, "yaw " + std::to_string(c.yaw));
        // An object facing the way the target faces points straight up on the map.
        ExpectNear(map->DirectionToMap(targetObject->transform()->forward()), {0, 1}, "heading up");
    }
    // A camera looking straight down still has a heading: the top of its view.
    targetObject->transform()->SetRotation(Euler(90, 90, 0));
    EXPECT_NEAR(map->viewHeading(), 90.0f, 0.01f);
}

TEST_F(MinimapTest, FarIconsThatAskForItWaitOnTheEdgeInTheirDirection) {
    struct Case {
        Vector3 world;
        bool clampToEdge;
        bool drawn;
        bool clamped;
        Vector2 at;
    };
    // Icons 10 units across: their centres stay 95 units from the middle.
    const Case cases[] = {
        {{30, 0, 20}, true, true, false, {40, 0}},       // on the map: where it is
        {{510, 0, 20}, true, true, true, {95, 0}},       // far east: the right edge
        {{10, 0, -480}, true, true, true, {0, -95}},     // far south: the bottom edge
        {{210, 0, 120}, true, true, true, {95, 47.5f}},  // east-north-east: along the line, on the right
        {{1010, 0, 1020}, true, true, true, {95, 95}},   // far north-east: the corner
        {{510, 0, 20}, false, false, false, {0, 0}},     // not clamped: not drawn
        {{10, 0, 68}, false, false, false, {0, 0}},      // would stick out of the frame: not drawn
    };
    for (const Case& c : cases) {
        Vector2 at(0.0f);
        bool clamped = false;
        const bool drawn = map->PlaceOnMap(c.world, 10.0f, c.clampToEdge, at, &clamped);
        EXPECT_EQ(drawn, c.drawn) << c.world.x << "," << c.world.z;
        EXPECT_EQ(clamped, c.clamped) << c.world.x << "," << c.world.z;
        if (c.drawn) ExpectNear(at, c.at, "placed");
    }
    // The edge also follows a turning map: far north of a target facing east is the left edge.
    map->rotateWithTarget = true;
    Face(targetObject, 90.0f);
    Vector2 at(0.0f);
    ASSERT_TRUE(map->PlaceOnMap({10, 0, 900}, 10.0f, true, at));
    ExpectNear(at, {-95, 0}, "turned map");
}

TEST_F(MinimapTest, IconsPointTheWayTheirObjectFacesOnlyWhenAsked) {
    MinimapIcon* car = Icon("Car", {20, 0, 20});
    Face(car->gameObject(), 90.0f);
    Vector2 at(0.0f), pointing(0.0f);
    ASSERT_TRUE(map->PlaceIcon(*car, at, pointing));
    ExpectNear(pointing, {0, 1}, "not rotating");
    car->rotateWithObject = true;
    ASSERT_TRUE(map->PlaceIcon(*car, at, pointing));
    ExpectNear(at, {20, 0}, "position");
    ExpectNear(pointing, {1, 0}, "facing east on a north-up map");
    map->rotateWithTarget = true;
    Face(targetObject, 90.0f);
    ASSERT_TRUE(map->PlaceIcon(*car, at, pointing));
    ExpectNear(pointing, {0, 1}, "facing the target's way on a turning map");
}

TEST_F(MinimapTest, IconsAreListedOnlyWhileEnabledAndActive) {
    MinimapRegistry& reg = MinimapRegistry::Get();
    GameObject* group = GameObject::Create("Group");
    MinimapIcon* a = Icon("A", {0, 0, 0}, group);
    MinimapIcon* b = Icon("B", {0, 0, 0});
    ASSERT_EQ(reg.icons().size(), 2u);
    EXPECT_TRUE(a->registered());

    a->SetEnabled(false);
    EXPECT_EQ(Count(reg.icons(), a), 0u);
    EXPECT_FALSE(a->registered());
    a->SetEnabled(true);
    EXPECT_EQ(Count(reg.icons(), a), 1u);

    group->SetActive(false);  // a parent switched off takes its icons off the map
    EXPECT_EQ(Count(reg.icons(), a), 0u);
    group->SetActive(true);
    EXPECT_EQ(Count(reg.icons(), a), 1u);

    // An icon added to an inactive object waits until the object is shown.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* c = hidden->AddComponent<MinimapIcon>();
    EXPECT_EQ(Count(reg.icons(), c), 0u);
    hidden->SetActive(true);
    EXPECT_EQ(Count(reg.icons(), c), 1u);

    Destroy(b->gameObject());
    engine.Step(0.0f);
    EXPECT_EQ(reg.icons().size(), 2u);
    Destroy(a);  // the component alone
    engine.Step(0.0f);
    EXPECT_EQ(reg.icons().size(), 1u);
    EXPECT_EQ(reg.icons().front(), c);

    // A copy of an object with an icon brings its own icon.
    GameObject* copy = Instantiate(*c->gameObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(reg.icons().size(), 2u);
    EXPECT_EQ(Count(reg.icons(), copy->GetComponent<MinimapIcon>()), 1u);
}

TEST_F(MinimapTest, IconsAreKeptInDrawOrderAndMarkersApart) {
    MinimapRegistry& reg = MinimapRegistry::Get();
    MinimapIcon* quest = Icon("Quest", {0, 0, 0});
    quest->ApplyKind(pkg::MinimapIconKind::Quest);
    quest->SetEnabled(false);
    quest->SetEnabled(true);  // the order is read when it joins
    MinimapIcon* car1 = Icon("Car1", {0, 0, 0});
    car1->ApplyKind(pkg::MinimapIconKind::Vehicle);
    car1->SetEnabled(false);
    car1->SetEnabled(true);
    MinimapIcon* pickup = Icon("Pickup", {0, 0, 0});
    pickup->order = 20;
    pickup->SetEnabled(false);
    pickup->SetEnabled(true);
    MinimapIcon* car2 = Icon("Car2", {0, 0, 0});
    GameObject* playerObject = GameObject::Create("MinimapPlayer");
    auto* marker = playerObject->AddComponent<MinimapPlayerMarker>();
    EXPECT_TRUE(marker->isPlayerMarker());
    EXPECT_EQ(marker->shape, pkg::MinimapIconShape::Arrow);
    const std::vector<MinimapIcon*> want = {car1, car2, pickup, quest};
    EXPECT_EQ(reg.icons(), want);
    ASSERT_EQ(reg.markers().size(), 1u);
    EXPECT_EQ(reg.markers().front(), marker);
    Destroy(playerObject);
    engine.Step(0.0f);
    EXPECT_TRUE(reg.markers().empty());
}

TEST_F(MinimapTest, FollowsItsTargetElseThePlayerMarkerElseTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({-50, 30, 5});
    GameObject* player = GameObject::Create("MinimapPlayer");
    player->transform()->SetPosition({70, 0, -40});
    player->AddComponent<MinimapPlayerMarker>();

    EXPECT_EQ(map->followed(), targetObject->transform());
    targetObject->SetActive(false);
    EXPECT_EQ(map->followed(), player->transform());
    EXPECT_NEAR(map->viewCentre().x, 70.0f, kTol);
    Destroy(player);
    engine.Step(0.0f);
    EXPECT_EQ(map->followed(), cam->transform());
    Destroy(targetObject);
    engine.Step(0.0f);
    EXPECT_EQ(map->followed(), cam->transform());
    EXPECT_NEAR(map->viewCentre().z, 5.0f, kTol);
}

TEST_F(MinimapTest, DrawsFrameMapVisibleIconsAndTheCentredMarkerLast) {
    pkg::MinimapPlan plan;
    plan.minX = -100;
    plan.minZ = -100;
    plan.maxX = 100;
    plan.maxZ = 100;
    map->SetPlan(plan);
    MinimapIcon* near = Icon("Near", {20, 0, 20});
    near->color = {1, 0, 0, 1};
    MinimapIcon* hidden = Icon("Hidden", {20, 0, 30});
    hidden->visible = false;
    MinimapIcon* far = Icon("Far", {900, 0, 20});  // off the map, not clamped
    (void)far;
    auto* marker = targetObject->AddComponent<MinimapPlayerMarker>();
    marker->color = {0, 1, 0, 1};

    const std::vector<UIVertexQuad> q = Quads();
    // frame, map, the near icon (rim and fill), the marker (rim and fill)
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[1].texture, map->mapTexture().get());
    // The map's corners look at the world 50 m either side of the target (10, 20), as texture coordinates.
    EXPECT_NEAR(q[1].uv[0].x, (10 - 50 + 100) / 200.0f, kTol);
    EXPECT_NEAR(q[1].uv[0].y, (20 - 50 + 100) / 200.0f, kTol);
    EXPECT_NEAR(q[1].uv[2].x, (10 + 50 + 100) / 200.0f, kTol);
    EXPECT_NEAR(q[1].uv[2].y, (20 + 50 + 100) / 200.0f, kTol);
    EXPECT_EQ(q[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(q[5].color, (Color{0, 1, 0, 1}));
    // The marker's arrow tip is up from the centre of the map.
    EXPECT_NEAR(q[5].position[2].x, 0.0f, kTol);
    EXPECT_GT(q[5].position[2].y, 0.0f);

    map->showIcons = false;
    EXPECT_EQ(Quads().size(), 2u);
}

TEST_F(MinimapTest, ATurnedMapSamplesTheTextureTurned) {
    pkg::MinimapPlan plan;
    plan.minX = -100;
    plan.minZ = -100;
    plan.maxX = 100;
    plan.maxZ = 100;
    map->SetPlan(plan);
    map->rotateWithTarget = true;
    Face(targetObject, 90.0f);
    const std::vector<UIVertexQuad> q = Quads();
    ASSERT_GE(q.size(), 2u);
    // Facing east, the map's top-right corner is the world's south-east of the target.
    EXPECT_NEAR(q[1].uv[2].x, (10 + 50 + 100) / 200.0f, kTol);
    EXPECT_NEAR(q[1].uv[2].y, (20 - 50 + 100) / 200.0f, kTol);
}

TEST_F(MinimapTest, ZoomStaysWithinItsLimits) {
    map->minViewSize = 50;
    map->maxViewSize = 400;
    map->zoomStep = 2;
    map->ZoomIn();
    EXPECT_NEAR(map->viewSize, 50.0f, kTol);
    map->ZoomIn();
    EXPECT_NEAR(map->viewSize, 50.0f, kTol);
    for (int i = 0; i < 5; ++i) map->ZoomOut();
    EXPECT_NEAR(map->viewSize, 400.0f, kTol);
    map->SetViewSize(std::nanf(""));
    EXPECT_NEAR(map->viewSize, 400.0f, kTol);
}

TEST_F(MinimapTest, ThePlanIsPaintedLastAreaOnTop) {
    pkg::MinimapPlan plan;
    plan.minX = 0;
    plan.minZ = 0;
    plan.maxX = 100;
    plan.maxZ = 50;
    plan.pixelsPerMetre = 1.0f;
    plan.Add(pkg::MinimapAreaKind::Road, 0, 0, 100, 10);       // a road along the south edge
    plan.Add(pkg::MinimapAreaKind::Building, 20, 20, 30, 40);  // a building
    plan.Add(pkg::MinimapAreaKind::Water, 25, 0, 35, 5);       // water over part of the road
    const auto t = pkg::RenderMinimapPlan(plan);
    ASSERT_EQ(t->width(), 100);
    ASSERT_EQ(t->height(), 50);
    const auto& pal = plan.palette;
    auto near = [](Color a, Color b) { return glm::all(glm::lessThan(glm::abs(a - b), Color(0.01f))); };
    EXPECT_TRUE(near(t->GetPixel(5, 5), pal.kinds[1]));    // road, row 5 is z 5..6 (south is row 0)
    EXPECT_TRUE(near(t->GetPixel(30, 2), pal.kinds[6]));   // water over the road
    EXPECT_TRUE(near(t->GetPixel(25, 30), pal.kinds[3]));  // building
    EXPECT_TRUE(near(t->GetPixel(19, 30), pal.background));
    EXPECT_TRUE(near(t->GetPixel(30, 40), pal.background));  // the building ends at z = 40

    // A huge world is painted at a lower resolution, never beyond the size limit.
    plan.maxX = 10000;
    plan.maxTextureSize = 256;
    const auto big = pkg::RenderMinimapPlan(plan);
    EXPECT_EQ(big->width(), 256);
    EXPECT_LE(big->height(), 256);

    plan.maxX = plan.minX;  // empty
    const auto bad = pkg::RenderMinimapPlan(plan);
    EXPECT_EQ(bad->width(), 1);
    EXPECT_TRUE(log.HasError("Minimap plan"));
}

}  // namespace
