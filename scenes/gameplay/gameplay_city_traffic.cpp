// Traffic-car damage, spawn-slot locks and the route drawer, wired onto the generated city.
#include "scenes/gameplay/gameplay_city_traffic.h"

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/city/ai_car_obstacle_script.h"
#include "game/city/destroyable_traffic_car.h"
#include "game/city/i_smart_way_point.h"
#include "game/city/map_path_creator.h"
#include "game/city/reset_ai_car_rotation_if_tilted.h"
#include "game/city/traffic_car_health.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"
#include "scenes/city/gameplay_city.h"
#include "scenes/gameplay/gameplay_scene.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Shared looks of every wreck: a burnt body and a dark cabin.
struct WreckLooks {
    std::shared_ptr<engine::Material> burnt, cabin;
    WreckLooks() {
        burnt = engine::Material::Create(engine::Material::kStandard, Color(0.16f, 0.13f, 0.12f, 1));
        burnt->name = "WreckBody";
        burnt->SetEmissionColor(Color(0.10f, 0.03f, 0.0f, 1));
        cabin = engine::Material::Create(engine::Material::kStandard, Color(0.05f, 0.05f, 0.06f, 1));
        cabin->name = "WreckCabin";
    }
    static const WreckLooks& Get() {
        static WreckLooks looks;
        return looks;
    }
};

void Piece(GameObject* parent, const char* name, const Vector3& at, const Vector3& size, const Vector3& tilt,
           const std::shared_ptr<engine::Material>& m) {
    GameObject* p = GameObject::Create(name, parent);
    p->SetLayer(parent->layer());
    p->transform()->SetLocalPosition(at);
    p->transform()->SetLocalRotation(engine::Euler(tilt));
    p->transform()->SetLocalScale(size);
    auto* r = p->AddComponent<engine::MeshRenderer>();
    r->SetMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    r->SetSharedMaterial(m);
}

}  // namespace

void AddTrafficCarDamage(GameObject& car, const Vector3& bodySize, float groundClearance) {
    const WreckLooks& looks = WreckLooks::Get();
    GameObject* wreck = GameObject::Create("DestroyableTrafficCar", &car);
    wreck->SetLayer(car.layer());
    // A flattened, crumpled body on the ground, a caved-in cabin, smoke and the crash.
    const float low = groundClearance * 0.4f;
    Piece(wreck, "Body", Vector3(0, low + bodySize.y * 0.25f, 0),
          Vector3(bodySize.x * 1.04f, bodySize.y * 0.5f, bodySize.z * 0.96f), Vector3(0, 4, 3), looks.burnt);
    Piece(wreck, "Cabin", Vector3(0.05f, low + bodySize.y * 0.6f, -0.3f),
          Vector3(bodySize.x * 0.85f, bodySize.y * 0.25f, bodySize.z * 0.45f), Vector3(6, -5, -8),
          looks.cabin);
    auto* box = wreck->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(bodySize.x, bodySize.y * 0.7f, bodySize.z));
    box->SetCenter(Vector3(0, low + bodySize.y * 0.35f, 0));
    GameObject* smoke = GameObject::Create("Smoke", wreck);
    smoke->transform()->SetLocalPosition(Vector3(0, bodySize.y, 0.6f));
    smoke->transform()->SetLocalRotation(engine::Euler(-90, 0, 0));
    auto* ps = smoke->AddComponent<engine::ParticleSystem>();
    ps->startLifetime = 2.5f;
    ps->startSpeed = 2.0f;
    ps->startSize = 1.2f;
    ps->startColor = Color(0.2f, 0.2f, 0.2f, 0.8f);
    ps->emissionRate = 8.0f;
    ps->sizeAtEnd = 2.5f;
    ps->colorAtEnd = Color(1, 1, 1, 0);
    auto* crash = wreck->AddComponent<engine::AudioSource>();
    crash->SetClip(engine::AudioLibrary::Get("crash"));
    crash->playOnAwake = false;
    crash->spatialBlend = 1.0f;
    wreck->AddComponent<DestroyableTrafficCar>();
    wreck->SetActive(false);

    // The player's body contact is a trigger call: a volume a little larger than the body, on the root
    // that carries the health, reports the touch before the two bodies meet.
    auto* contact = car.AddComponent<engine::BoxCollider>();
    contact->SetIsTrigger(true);
    contact->SetSize(bodySize + Vector3(0.4f, 0.3f, 0.4f));
    contact->SetCenter(Vector3(0, groundClearance + bodySize.y * 0.5f, 0));

    auto* health = car.AddComponent<TrafficCarHealth>();
    health->destroyableCar = wreck;
    car.AddComponent<ResetAICarRotationIfTilted>();
    car.AddComponent<AICarObstacleScript>();
}

void AddCityTrafficParts(GamePlayCity& city, GameObject* parent) {
    // Traffic cars: the pool makes them from its templates, so the templates learn the damage parts.
    if (pkg::TrafficPool* pool = city.trafficPool.get()) {
        const pkg::TrafficCarDef def = pkg::DefaultTrafficCarDef();
        for (engine::Prefab& prefab : pool->prefabs) {
            const engine::Prefab plain = prefab;
            prefab = engine::Prefab(plain.name(), [plain, def](GameObject& root) {
                plain.BuildInto(root);
                AddTrafficCarDamage(root, def.bodySize, def.groundClearance);
            });
        }
    }
    // Police spawn slots.
    for (auto& slot : city.objects.spawnSlots)
        if (slot) slot->AddComponent<ISmartWayPoint>();
    // The route drawer: a floating line at head height and a wide one on the road.
    GameObject* g = GameObject::Create("RouteLine", parent);
    auto* routes = g->AddComponent<mapPathCreator>();
    auto line = [&](const char* name, float width, const Color& c) {
        auto* l = GameObject::Create(name, g)->AddComponent<engine::LineRenderer>();
        l->startWidth = l->endWidth = width;
        l->startColor = l->endColor = c;
        return l;
    };
    routes->lineRenderer = line("FloatingLine", 0.35f, Color(0.2f, 0.85f, 1.0f, 0.9f));
    routes->onRoadLineRenderer = line("RoadLine", 1.2f, Color(1.0f, 0.85f, 0.15f, 0.8f));
    routes->lineOffset = Vector3(0, 2.5f, 0);
    routes->RoadlineOffset = Vector3(0, 0.08f, 0);
    routes->rayCastDistance = 60.0f;
    routes->LayerMask = (1 << 13) | (1 << 12);  // the ground and the buildings' roofs
}

namespace gameplay {

void BuildCityTraffic(Parts& parts) { AddCityTrafficParts(parts.city, parts.world); }

}  // namespace gameplay
}  // namespace scenes
