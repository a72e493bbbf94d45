// AddCityToGamePlay: the generated city with its sky, traffic, minimap and free camera, as the game-play
// scene builders add it.
#include "scenes/city/gameplay_city.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_icon.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"
#include "scenes/city/city_generator.h"
#include "scenes/city/city_traffic_keeper.h"
#include "scenes/city/free_camera.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Turns a seed into a complete city scene: the seed fixes a layout, the layout is built into
// objects, and sky, traffic, minimap and free camera are added around them. The results travel in
// one GamePlayCity that each step reads or fills. Traffic needs both the layout and the built road
// nodes, while the minimap and the free camera need the layout alone. The sky depends on neither,
// so it and the minimap can also be set up by themselves.
constexpr int kTrafficCapacity = 40;  // cars made at most
// The keeper stops at this many active cars, so it never fills the pool to its capacity by itself.
// At one car per top-up, with the first after 0.1 s and the rest 0.25 s apart, the 32nd car comes
// after 7.85 s at the earliest.
constexpr int kTrafficTarget = 32;    // cars kept on the road

// The traffic pool with five paints of the default car (a body and a cabin over its wheels, a small grey
// minimap box turning with the car), and the keeper that tops it up on the nodes between junctions.
void AddTraffic(GamePlayCity& out, GameObject* parent) {
    // Needs out.layout and out.objects to be filled. Their node lists must run in parallel,
    // because the loop below tests layout.nodes[i] and then hands over out.objects.nodes[i].
    const CityLayout& layout = *out.layout;
    GameObject* g = GameObject::Create("Traffic", parent);
    auto* pool = g->AddComponent<pkg::TrafficPool>();
    pool->capacity = kTrafficCapacity;
    const Color paints[] = {{0.80f, 0.18f, 0.16f, 1},
                            {0.92f, 0.92f, 0.90f, 1},
                            {0.16f, 0.40f, 0.75f, 1},
                            {0.95f, 0.78f, 0.20f, 1},
                            {0.20f, 0.22f, 0.25f, 1}};
    // The five prefabs share this cube and the glass; only the paint is made anew for each colour.
    auto cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    auto glass = engine::Material::Create(engine::Material::kStandard, Color(0.15f, 0.18f, 0.24f, 1));
    glass->name = "CarGlass";
    for (const Color& c : paints) {
        pkg::TrafficCarDef def = pkg::DefaultTrafficCarDef();
        def.color = c;
        auto paint = engine::Material::Create(engine::Material::kStandard, c);
        paint->name = "CarPaint";
        // Captures by value, because the prefab keeps this function and can run it after
        // AddTraffic has returned.
        pool->prefabs.push_back(pkg::MakeTrafficCarPrefab(def, [def, paint, glass, cube](GameObject& root) {
            auto part = [&](const char* name, const Vector3& at, const Vector3& size,
                            const std::shared_ptr<engine::Material>& m) {
                GameObject* p = GameObject::Create(name, &root);
                p->SetLayer(def.layer);
                p->transform()->SetLocalPosition(at);
                p->transform()->SetLocalScale(size);
                auto* r = p->AddComponent<engine::MeshRenderer>();
                r->SetMesh(cube);
                r->SetSharedMaterial(m);
                r->interpolate = true;
            };
            // Body and cabin meet without a gap at 0.6 of the body height. With a clearance of 0.2
            // and a height of 1.0 the body spans 0.2 to 0.8 and the cabin 0.8 to 1.2.
            const float bottom = def.groundClearance;
            part("Body", Vector3(0, bottom + def.bodySize.y * 0.3f, 0),
                 Vector3(def.bodySize.x, def.bodySize.y * 0.6f, def.bodySize.z), paint);
            part("Cabin", Vector3(0, bottom + def.bodySize.y * 0.8f, -0.2f),
                 Vector3(def.bodySize.x * 0.9f, def.bodySize.y * 0.4f, def.bodySize.z * 0.55f), glass);
            root.AddComponent<pkg::MinimapIcon>()->ApplyKind(pkg::MinimapIconKind::Vehicle);
        }));
    }
    // The keeper's focus stays unset here, so nodes at any distance qualify until a caller sets it
    // through out.traffic.
    auto* keeper = g->AddComponent<CityTrafficKeeper>();
    keeper->pool = pool;
    keeper->target = kTrafficTarget;
    keeper->seed = layout.def.seed;
    // Cars appear between junctions only, never in a junction box.
    for (size_t i = 0; i < layout.nodes.size(); ++i)
        if (layout.nodes[i].segment >= 0) keeper->spawnNodes.push_back(out.objects.nodes[i]);
    out.trafficPool = pool;
    out.traffic = keeper;
}

}  // namespace

// The canvas is settled in three steps: the given hud or the object named "HUD", then a check that
// it is a UI object, then a canvas of its own. A given hud that fails the check leads straight to
// the new canvas, without a search for "HUD".
pkg::Minimap* AddCityMinimap(const CityLayout& layout, GameObject* hud) {
    if (!hud) hud = GameObject::Find("HUD");
    if (hud && !dynamic_cast<engine::RectTransform*>(hud->transform())) {
        engine::Debug::LogError("AddCityMinimap: '{}' is not a UI object; the minimap gets its own canvas",
                                hud->name());
        hud = nullptr;
    }
    if (!hud) {
        hud = engine::CreateUIObject("MinimapCanvas", nullptr);
        hud->SetLayer(5);  // "UI"
        hud->AddComponent<engine::Canvas>()->sortingOrder = 5;
    }
    GameObject* g = engine::CreateUIObject("Minimap", hud);
    g->SetLayer(5);
    auto* rt = static_cast<engine::RectTransform*>(g->transform());
    // Anchors and pivot all sit in the top-right corner, so the position is an inset from there:
    // the map covers 18 to 238 units in from the right and from the top.
    rt->SetAnchors(Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f));
    rt->SetPivot(Vector2(1.0f, 1.0f));
    rt->SetSizeDelta(Vector2(220.0f, 220.0f));
    rt->SetAnchoredPosition(Vector2(-18.0f, -18.0f));
    auto* map = g->AddComponent<pkg::Minimap>();
    map->rotateWithTarget = true;
    map->viewSize = 180.0f;
    map->SetPlan(CityMinimapPlan(layout));
    return map;
}

namespace {

// The free camera, placed behind and above the player start looking down the street ahead.
void AddFreeCamera(GamePlayCity& out) {
    const Pose& start = out.layout->playerStart;
    GameObject* g = GameObject::Create("FreeCamera");
    g->SetTag("MainCamera");
    // Added before FreeCamera, whose Awake uses a camera it finds on the object and creates one
    // only when there is none.
    auto* camera = g->AddComponent<engine::Camera>();
    camera->farClipPlane = 1500.0f;
    camera->fieldOfView = 60.0f;
    // For a level start direction the view drops 35 m over 85 m, about 22 degrees down. If another
    // main camera exists when flying begins, FreeCamera takes that camera's pose instead.
    g->transform()->SetPosition(start.position - start.Forward() * 45.0f + Vector3(0.0f, 35.0f, 0.0f));
    g->transform()->LookAt(start.position + start.Forward() * 40.0f);
    out.freeCamera = g->AddComponent<FreeCamera>();
}

}  // namespace

// Overwrites the scene-wide render settings and creates a new "Sun" each time, so call it once per
// scene.
void SetCitySkyAndSun(CityLight lightOfDay) {
    using engine::RenderSettings;
    const bool dusk = lightOfDay == CityLight::Dusk;
    RenderSettings::fog = true;
    RenderSettings::fogMode = engine::FogMode::Exponential;
    RenderSettings::fogDensity = dusk ? 0.0016f : 0.0012f;
    RenderSettings::fogColor = dusk ? Color(0.50f, 0.40f, 0.44f, 1.0f) : Color(0.72f, 0.78f, 0.84f, 1.0f);
    // By day the horizon copies the fog colour, so fogColor has to be assigned first.
    RenderSettings::horizonColor = dusk ? Color(0.86f, 0.52f, 0.36f, 1.0f) : RenderSettings::fogColor;
    RenderSettings::skyColor = dusk ? Color(0.16f, 0.17f, 0.36f, 1.0f) : Color(0.36f, 0.58f, 0.88f, 1.0f);
    RenderSettings::ambientSkyColor = dusk ? Color(0.34f, 0.33f, 0.46f, 1.0f) : Color(0.55f, 0.61f, 0.70f, 1.0f);
    RenderSettings::ambientGroundColor = dusk ? Color(0.20f, 0.17f, 0.17f, 1.0f) : Color(0.30f, 0.27f, 0.24f, 1.0f);
    RenderSettings::shadowDistance = 120.0f;
    GameObject* sun = GameObject::Create("Sun");
    // At dusk the sun stands low in the west-south-west and shines orange; by day high and white.
    sun->transform()->SetRotation(dusk ? engine::Euler(14.0f, 70.0f, 0.0f) : engine::Euler(50.0f, -35.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = dusk ? 0.75f : 1.05f;
    if (dusk) light->color = Color(1.0f, 0.62f, 0.40f, 1.0f);
    light->shadows = engine::LightShadows::Soft;
}

// Goes from the ground up and the order matters: the street grid is a single rectangle, and the
// sidewalks and lots laid over it leave the roads showing.
pkg::MinimapPlan CityMinimapPlan(const CityLayout& layout) {
    using pkg::MinimapAreaKind;
    pkg::MinimapPlan plan;
    constexpr float kBorder = 30.0f;  // metres of background round the city
    plan.minX = layout.bounds.minX - kBorder;
    plan.minZ = layout.bounds.minZ - kBorder;
    plan.maxX = layout.bounds.maxX + kBorder;
    plan.maxZ = layout.bounds.maxZ + kBorder;
    auto add = [&](MinimapAreaKind kind, const Rect& r) { plan.Add(kind, r.minX, r.minZ, r.maxX, r.maxZ); };
    add(MinimapAreaKind::Ground, layout.land);
    for (const Rect& r : layout.margins) add(MinimapAreaKind::Park, r);
    add(MinimapAreaKind::Road, layout.streetGrid);
    for (const Sidewalk& s : layout.sidewalks) add(MinimapAreaKind::Sidewalk, s.rect);
    for (const CityBlock& b : layout.blocks) add(MinimapAreaKind::Ground, b.lot);
    // Every kind other than Plaza becomes Park, including one added to BlockKind later.
    for (const OpenSpace& o : layout.openSpaces)
        add(o.kind == BlockKind::Plaza ? MinimapAreaKind::Plaza : MinimapAreaKind::Park, o.rect);
    for (const Building& b : layout.buildings) add(MinimapAreaKind::Building, b.footprint);
    if (layout.water.present) {
        add(MinimapAreaKind::Sidewalk, layout.water.quay);
        add(MinimapAreaKind::Water, layout.water.water);
    }
    return plan;
}

// The sun and the free camera are not put under parent, nor is the minimap, so removing parent
// leaves them in the scene.
GamePlayCity AddCityToGamePlay(GameObject* parent, uint32_t seed, GameObject* hud, CityLight light) {
    GamePlayCity out;
    CityDef def = DefaultCityDef();
    def.seed = seed;
    out.layout = std::make_shared<const CityLayout>(GenerateCityLayout(def));
    out.objects = BuildCity(*out.layout, parent);
    SetCitySkyAndSun(light);
    AddTraffic(out, parent);
    out.minimap = AddCityMinimap(*out.layout, hud);
    AddFreeCamera(out);
    return out;
}

}  // namespace scenes
