// BuildCityLife: pedestrians, the spawner, vehicle requests and the street props of the game-play city.
//
// Traffic: the ambient keeper (CityTrafficKeeper) keeps the city's roads busy from the shared traffic pool;
// the spawner takes its vehicles from the same pool, near the player on the nodes that ask for one, and
// hands them back when they are far behind and unseen. Its cars count towards the keeper's target, so the
// pool's capacity bounds the two together.
#include "scenes/gameplay/gameplay_city_life.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/ai_contoller.h"
#include "game/city/alive_city_manager.h"
#include "game/city/ambient_kinematic_body.h"
#include "game/city/create_ai.h"
#include "game/player/player_manager.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_pool.h"
#include "packages/traffic/traffic_spawn_trigger.h"
#include "scenes/city/city_traffic_keeper.h"
#include "scenes/city/pedestrian_prefab.h"

namespace scenes::gameplay {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr float kTouchMargin = 0.3f;  // metres the touch volume reaches beyond a prop's solid box
constexpr float kTouchLift = 0.15f;   // metres between the prop's foot and the bottom of its touch volume

// A trigger box a little larger than the prop's solid one: the touch the prop wakes on.
// It starts a little above the prop's foot, so it never overlaps the pavement it stands on (a trigger on a
// body is paired with every static it overlaps, and 500 props on the sidewalks would cost every step).
void AddTouchZone(GameObject& prop, const Vector3& size, const Vector3& center) {
    GameObject* zone = GameObject::Create("TouchZone", &prop);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    const float bottom = center.y - size.y * 0.5f + kTouchLift;
    const float top = center.y + size.y * 0.5f + kTouchMargin;
    box->SetSize(Vector3(size.x + kTouchMargin * 2.0f, top - bottom, size.z + kTouchMargin * 2.0f));
    box->SetCenter(Vector3(center.x, (top + bottom) * 0.5f, center.z));
    box->SetIsTrigger(true);
}

// Makes a standing prop frozen-until-touched: a kinematic body, the touch volume, the behaviour.
void MakeKnockable(GameObject& prop, float mass) {
    auto* solid = prop.GetComponent<engine::BoxCollider>();
    if (!solid) return;
    auto* body = prop.AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    body->SetIsKinematic(true);
    AddTouchZone(prop, solid->size(), solid->center());
    prop.AddComponent<AmbientKinematicBody>();
}

float PropMass(const std::string& name) {
    if (name == "Bench") return 60.0f;
    if (name == "Bin") return 20.0f;
    if (name == "Hydrant") return 80.0f;
    if (name == "LampPost") return 150.0f;
    return 0.0f;  // not knocked over (trees, planters, fountains, bollards)
}

// The city's benches, bins, hydrants and lamp posts. Returns the props changed.
int MakeStreetPropsKnockable(GameObject* city) {
    if (!city) return 0;
    int changed = 0;
    for (const char* group : {"StreetProps", "LampPosts"}) {
        engine::Transform* g = city->transform()->Find(group);
        if (!g) continue;
        for (int i = 0; i < g->childCount(); ++i) {
            GameObject* prop = g->GetChild(i)->gameObject();
            const float mass = PropMass(prop->name());
            if (mass <= 0.0f) continue;
            MakeKnockable(*prop, mass);
            ++changed;
        }
    }
    return changed;
}

// A template of a knockable prop drawn with `mesh` and `material` (or a cylinder of `color`), with a
// solid box of `size` standing on its origin.
engine::Prefab KnockablePropPrefab(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                   std::shared_ptr<engine::Material> material, const Vector3& size,
                                   float mass) {
    return engine::Prefab(name, [=](GameObject& root) {
        root.SetName(name);
        auto* r = root.AddComponent<engine::MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(material);
        auto* solid = root.AddComponent<engine::BoxCollider>();
        solid->SetSize(size);
        solid->SetCenter(Vector3(0.0f, size.y * 0.5f, 0.0f));
        MakeKnockable(root, mass);
    });
}

// Templates for the street points: a barrel first, then the city's own bench, bin and hydrant.
std::vector<engine::Prefab> StreetPointProps(GameObject* city) {
    std::vector<engine::Prefab> out;
    auto barrelMesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    auto barrelPaint =
        engine::Material::Create(engine::Material::kStandard, engine::Color(0.85f, 0.35f, 0.12f, 1.0f));
    barrelPaint->name = "BarrelPaint";
    out.push_back(engine::Prefab("Barrel", [barrelMesh, barrelPaint](GameObject& root) {
        root.SetName("Barrel");
        GameObject* drum = GameObject::Create("Drum", &root);
        drum->transform()->SetLocalPosition(Vector3(0.0f, 0.45f, 0.0f));
        drum->transform()->SetLocalScale(Vector3(0.6f, 0.9f, 0.6f));
        auto* r = drum->AddComponent<engine::MeshRenderer>();
        r->SetMesh(barrelMesh);
        r->SetSharedMaterial(barrelPaint);
        auto* solid = root.AddComponent<engine::BoxCollider>();
        solid->SetSize(Vector3(0.6f, 0.9f, 0.6f));
        solid->SetCenter(Vector3(0.0f, 0.45f, 0.0f));
        MakeKnockable(root, 40.0f);
    }));
    engine::Transform* props = city ? city->transform()->Find("StreetProps") : nullptr;
    for (const char* kind : {"Bench", "Bin", "Hydrant"}) {
        if (!props) break;
        for (int i = 0; i < props->childCount(); ++i) {
            GameObject* p = props->GetChild(i)->gameObject();
            if (p->name() != kind) continue;
            auto* r = p->GetComponent<engine::MeshRenderer>();
            auto* solid = p->GetComponent<engine::BoxCollider>();
            if (r && solid)
                out.push_back(
                    KnockablePropPrefab(kind, r->mesh(), r->sharedMaterial(), solid->size(), PropMass(kind)));
            break;
        }
    }
    return out;
}

// The pool's car templates, each also carrying a small "Vehicle" mark above its roof for the spawner's
// free-spot test (above the roof it touches nothing on the road).
void MarkPoolCarsAsVehicles(pkg::TrafficPool& pool) {
    for (engine::Prefab& p : pool.prefabs) {
        engine::Prefab inner = p;
        p = engine::Prefab(inner.name(), [inner](GameObject& root) {
            inner.BuildInto(root);
            GameObject* mark = GameObject::Create("VehicleMark", &root);
            mark->SetTag("Vehicle");
            mark->SetLayer(9);  // "Vehicle"
            mark->transform()->SetLocalPosition(Vector3(0.0f, 2.2f, 0.0f));
            auto* c = mark->AddComponent<engine::SphereCollider>();
            c->SetRadius(0.4f);
            c->SetIsTrigger(true);
        });
    }
}

}  // namespace

void BuildCityLife(Parts& parts, const CityLifeDef& def) {
    GameObject* city = parts.city.objects.root.get();
    // The host follows the player's form (the minimap marker); without a player, the player start.
    GameObject* host = parts.player ? parts.player->minimapPlayer.get() : nullptr;
    if (!host) {
        host = GameObject::Create("CityLife");
        if (parts.city.layout) host->transform()->SetPosition(parts.city.layout->playerStart.position);
    }
    auto* budget = host->AddComponent<AIContoller>();
    auto* spawner = host->AddComponent<CreateAI>();
    budget->createAI = spawner;
    budget->maxHumans = def.maxHumans;
    budget->maxVehicles = def.maxVehicles;
    budget->maxEnemies = def.maxEnemies;
    spawner->InstantiateTime = def.instantiateTime;
    spawner->maxDistance = def.snapDistance;

    // ---- pedestrians
    IgnoreNpcLayerContacts();
    GameObject* pool = GameObject::Create("Pedestrians", parts.world);
    spawner->npcPool = pool;
    for (int i = 0; i < def.pedestrianPool; ++i)
        budget->humansPrefabs.emplace_back(MakePooledPedestrian(DefaultPedestrianDef(i), pool));

    // ---- vehicles: the shared pool, asked for by the nodes between junctions
    if (pkg::TrafficPool* traffic = parts.city.trafficPool.get()) {
        MarkPoolCarsAsVehicles(*traffic);
        budget->vehiclesPrefabs = traffic->prefabs;
        spawner->trafficPool = traffic;
    }
    if (CityTrafficKeeper* keeper = parts.city.traffic.get()) {
        int n = 0;
        for (const Ref<pkg::RoadNode>& node : keeper->spawnNodes) {
            if (!node || n++ % std::max(1, def.triggerEvery) != 0) continue;
            auto* trigger = node->gameObject()->AddComponent<pkg::TrafficSpawnTrigger>();
            trigger->target = host->transform();
        }
    }

    // ---- street props
    MakeStreetPropsKnockable(city);
    GameObject* scattered = GameObject::Create("StreetPointProps", parts.world);
    auto* props = scattered->AddComponent<AliveCityManager>();
    props->parent = scattered;
    props->prefabsToSpawn = StreetPointProps(city);
    for (const Ref<GameObject>& p : parts.city.objects.propPoints)
        if (p) props->pointsToTransformAt.emplace_back(p->transform());
}

}  // namespace scenes::gameplay
