// "Sandbox.City": the default city (seed 1) with its sun, sky and fog, a camera circling high above the
// middle, a pool of traffic cars kept on the road by a CityTrafficKeeper, and a chase car after a runner.
#include "scenes/city/sandbox_city.h"

#include "engine/core/random.h"

#include <string>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/city_generator.h"
#include "scenes/city/city_traffic_keeper.h"
#include "scenes/city/free_camera.h"
#include "scenes/city/gameplay_city.h"
#include "scenes/city/sandbox_chase.h"
#include "scenes/sandbox/sandbox_caption.h"

namespace scenes {
namespace {

using namespace engine;

// Circles the camera round a point at a fixed height, always looking at it.
class CityOverviewCamera : public Component {
public:
    Vector3 centre{0.0f};
    float radius = 260.0f;          // metres from the centre on the ground
    float height = 230.0f;          // metres above it
    float degreesPerSecond = 3.0f;  // of the circle
    float angle = 200.0f;           // degrees, where on the circle the camera is

    void Start() override { Place(); }
    void Update() override {
        angle += degreesPerSecond * Time::deltaTime();
        Place();
    }
    void Place() {
        const float a = angle * Mathf::Deg2Rad;
        transform()->SetPosition(centre + Vector3(radius * Mathf::Sin(a), height, radius * Mathf::Cos(a)));
        transform()->LookAt(centre);
    }
};
REFLECT(CityOverviewCamera, FIELD(centre), FIELD(radius), FIELD(height), FIELD(degreesPerSecond),
        FIELD(angle), OP(Place))

void BuildSkyAndSun() {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.0009f;
    RenderSettings::fogColor = Color(0.70f, 0.76f, 0.82f, 1.0f);
    RenderSettings::horizonColor = RenderSettings::fogColor;
    RenderSettings::skyColor = Color(0.38f, 0.60f, 0.88f, 1.0f);
    RenderSettings::shadowDistance = 150.0f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(52.0f, -35.0f, 0.0f));
    sun->AddComponent<Light>()->intensity = 1.05f;
}

void BuildTraffic(const CityLayout& layout, const CityObjects& city) {
    GameObject* g = GameObject::Create("Traffic");
    auto* pool = g->AddComponent<pkg::TrafficPool>();
    pool->capacity = 40;
    const Color paints[] = {{0.80f, 0.18f, 0.16f, 1},
                            {0.92f, 0.92f, 0.90f, 1},
                            {0.16f, 0.40f, 0.75f, 1},
                            {0.95f, 0.78f, 0.20f, 1},
                            {0.20f, 0.22f, 0.25f, 1}};
    auto cube = Mesh::Primitive(PrimitiveType::Cube);
    auto glass = Material::Create(Material::kStandard, Color(0.15f, 0.18f, 0.24f, 1));
    glass->name = "CarGlass";
    for (const Color& c : paints) {
        pkg::TrafficCarDef def = pkg::DefaultTrafficCarDef();
        def.color = c;
        auto paint = Material::Create(Material::kStandard, c);
        paint->name = "CarPaint";
        pool->prefabs.push_back(pkg::MakeTrafficCarPrefab(def, [def, paint, glass, cube](GameObject& root) {
            // A body and a cabin on top, children of the car so they follow its wheels.
            auto part = [&](const char* name, const Vector3& at, const Vector3& size,
                            const std::shared_ptr<Material>& m) {
                GameObject* p = GameObject::Create(name, &root);
                p->SetLayer(def.layer);
                p->transform()->SetLocalPosition(at);
                p->transform()->SetLocalScale(size);
                auto* r = p->AddComponent<MeshRenderer>();
                r->SetMesh(cube);
                r->SetSharedMaterial(m);
                r->interpolate = true;
            };
            const float bottom = def.groundClearance;
            part("Body", Vector3(0, bottom + def.bodySize.y * 0.3f, 0),
                 Vector3(def.bodySize.x, def.bodySize.y * 0.6f, def.bodySize.z), paint);
            part("Cabin", Vector3(0, bottom + def.bodySize.y * 0.8f, -0.2f),
                 Vector3(def.bodySize.x * 0.9f, def.bodySize.y * 0.4f, def.bodySize.z * 0.55f), glass);
        }));
    }
    auto* keeper = g->AddComponent<CityTrafficKeeper>();
    keeper->pool = pool;
    keeper->target = 32;
    keeper->seed = layout.def.seed;
    // Cars appear between junctions only, never in a junction box.
    for (size_t i = 0; i < layout.nodes.size(); ++i)
        if (layout.nodes[i].segment >= 0) keeper->spawnNodes.push_back(city.nodes[i]);
}

}  // namespace

void RegisterSandboxCityScene() {
    SceneManager::RegisterScene("Sandbox.City", -1, [](Scene&) {
        CityDef def = DefaultCityDef();
        def.seed = engine::Random::seed();  // --seed chooses the city
        const CityLayout layout = GenerateCityLayout(def);
        const CityObjects city = BuildCity(layout);
        BuildSkyAndSun();
        BuildTraffic(layout, city);
        AddSandboxChase(layout);  // a chase car after a runner going up and down a street
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 1500.0f;
        camera->fieldOfView = 55.0f;
        cam->AddComponent<CityOverviewCamera>();
        // The minimap in a corner, and F2 to fly round the city.
        AddCityMinimap(layout);
        GameObject::Create("FreeCamera")->AddComponent<FreeCamera>()->flyWhenNoPlayer = false;
        AddSandboxCaption(
            "SANDBOX.CITY  -  the generated city of the seed from above, its traffic and a chase car; F2 "
            "flies");
    });
}

}  // namespace scenes
