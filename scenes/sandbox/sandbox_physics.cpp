// "Sandbox.Physics": one 160 x 160 m ground with four corners of activity:
//   south-west  a wheeled car driving a circle (fixed motor torque and steering);
//   south       props dropped from the sky, re-used once they have come to rest;
//   south-east  a plaza of pedestrian ground with blocks on it, where walkers go from one random point to the
//               next on the navigation mesh;
//   north       a square ring road with a cross through its middle: traffic cars from a pool, the middle
//               junction run by signals in two phases.
// Every object carries its colliders, sources and components; meshes are added so the scene can be seen.
#include "scenes/sandbox/sandbox_physics.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source_tag.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_junction.h"
#include "packages/traffic/traffic_pool.h"
#include "packages/traffic/traffic_signal.h"
#include "scenes/sandbox/sandbox_caption.h"

namespace scenes {
namespace {

using namespace engine;

constexpr int kGroundLayer = 13;
constexpr int kPedestrianArea = 3;

// ---- sandbox behaviours ----------------------------------------------------------------------------------

// Drives its car round a circle: fixed motor torque on the rear wheels and a fixed steer on the front ones.
class SandboxLoopDriver : public Component {
public:
    float motorTorque = 250.0f;  // N·m per rear wheel
    float steerAngle = 14.0f;    // degrees, to the right
    float topSpeed = 8.0f;       // m/s: above it the motor rests

    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        const bool fast = body && Magnitude(body->velocity()) > topSpeed;
        const auto wheels = GetComponentsInChildren<WheelCollider>();
        for (size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->steerAngle = i < 2 ? steerAngle : 0.0f;
            wheels[i]->motorTorque = i >= 2 && !fast ? motorTorque : 0.0f;
        }
    }
};
REFLECT(SandboxLoopDriver, FIELD(motorTorque), FIELD(steerAngle), FIELD(topSpeed))

// Drops its child props from above the drop area one after another; a prop that has come to rest is picked
// up again for a later drop.
class SandboxPropDropper : public Component {
public:
    float every = 0.5f;    // seconds between drops
    float height = 12.0f;  // metres above the dropper
    float spread = 12.0f;  // metres: half the side of the drop square
    int drops = 0;

    void Start() override { InvokeRepeating("Drop", 0.2f, every); }
    void Drop() {
        // The prop that has rested longest (or never fallen) falls next.
        Transform* props = transform();
        if (props->childCount() == 0) return;
        Transform* prop = props->GetChild(drops % props->childCount());
        const Vector3 at = transform()->position() +
                           Vector3(Random::Range(-spread, spread), height, Random::Range(-spread, spread));
        if (auto* body = prop->GetComponent<Rigidbody>()) {
            body->SetPosition(at);
            body->SetRotation(Random::rotation());
            body->SetVelocity(Vector3(0.0f));
            body->SetAngularVelocity(Random::insideUnitSphere() * 3.0f);
        }
        ++drops;
    }
};
REFLECT(SandboxPropDropper, FIELD(every), FIELD(height), FIELD(spread), FIELD(drops), OP(Drop))

// Walks its agent from one random point of the plaza to the next.
class SandboxWanderer : public Component {
public:
    Vector3 areaCenter{0.0f};
    float areaRadius = 18.0f;  // metres
    int arrivals = 0;

    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (!agent || !agent->isOnNavMesh()) return;
        if (agent->pathPending()) return;
        if (agent->hasPath() && agent->remainingDistance() > agent->stoppingDistance + 0.1f) return;
        if (agent->hasPath()) ++arrivals;
        NavMeshHit hit;
        const Vector3 pick = areaCenter + Random::insideUnitSphere() * areaRadius;
        if (NavMesh::SamplePosition(pick, hit, areaRadius, agent->areaMask))
            agent->SetDestination(hit.position);
    }
};
REFLECT(SandboxWanderer, FIELD(areaCenter), FIELD(areaRadius), FIELD(arrivals))

// Keeps `target` traffic cars on the ring: spawns from the pool at the listed nodes when cars are missing.
class SandboxTraffic : public Component {
public:
    Ref<pkg::TrafficPool> pool;
    std::vector<Ref<pkg::RoadNode>> spawnNodes;
    int target = 8;
    int next = 0;

    void Start() override { InvokeRepeating("TopUp", 0.1f, 0.5f); }
    void TopUp() {
        if (!pool || spawnNodes.empty()) return;
        for (size_t tries = 0; pool->activeCount() < target && tries < spawnNodes.size(); ++tries) {
            pkg::RoadNode* node = spawnNodes[next++ % spawnNodes.size()].get();
            if (node && pool->Spawn(*node)) break;  // one car per call keeps the spawns apart
        }
    }
};
REFLECT(SandboxTraffic, FIELD(pool), FIELD(spawnNodes), FIELD(target), FIELD(next), OP(TopUp))

// ---- building blocks -------------------------------------------------------------------------------------

std::shared_ptr<Material> Paint(const Color& c, const char* name) {
    auto m = Material::Create(Material::kStandard, c);
    m->name = name;
    return m;
}

// A visible box (centre in the parent's space); `collide` adds a box collider of the same size.
GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size,
                const std::shared_ptr<Material>& paint, bool collide, GameObject* parent = nullptr) {
    GameObject* g = CreatePrimitive(PrimitiveType::Cube, name, parent);
    g->transform()->SetLocalPosition(center);  // relative to the parent when there is one
    g->transform()->SetLocalScale(size);
    g->GetComponent<MeshRenderer>()->SetSharedMaterial(paint);
    if (collide) g->AddComponent<BoxCollider>();
    return g;
}

void BuildGround() {
    GameObject* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(160, 1, 160),
                             Paint({0.45f, 0.5f, 0.45f, 1}, "Grass"), true);
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<NavMeshSourceTag>();  // a unit box, scaled with the object
}

void BuildLoopCar() {
    pkg::TrafficCarDef def = pkg::DefaultTrafficCarDef();
    def.name = "LoopCar";
    def.tag = "Vehicle";
    def.driveWheels = pkg::DriveWheels::Rear;
    auto paint = Paint({0.15f, 0.35f, 0.85f, 1}, "LoopCarPaint");
    const Prefab car = pkg::MakeTrafficCarPrefab(def, [paint, def](GameObject& root) {
        root.GetComponent<pkg::TrafficCarDriver>()->SetEnabled(false);  // driven by the loop driver instead
        root.AddComponent<SandboxLoopDriver>();
        Box("Shell", Vector3(0, def.groundClearance + def.bodySize.y * 0.5f, 0), def.bodySize, paint, false,
            &root);
    });
    Instantiate(car, Vector3(-55, 0.3f, -65), kQuatIdentity);
}

void BuildProps() {
    GameObject* dropper = GameObject::Create("PropDropper");
    dropper->transform()->SetPosition(Vector3(0, 0, -45));
    dropper->AddComponent<SandboxPropDropper>();
    auto crate = Paint({0.7f, 0.55f, 0.3f, 1}, "Crate");
    auto ball = Paint({0.9f, 0.8f, 0.2f, 1}, "Ball");
    for (int i = 0; i < 24; ++i) {
        const Vector3 at(-10.0f + (i % 6) * 4.0f, 3.0f + (i / 6) * 2.5f, -50.0f + (i % 3) * 4.0f);
        GameObject* g;
        if (i % 3 == 2) {
            g = CreatePrimitive(PrimitiveType::Sphere, "Ball", dropper);
            g->GetComponent<MeshRenderer>()->SetSharedMaterial(ball);
            g->AddComponent<SphereCollider>();
        } else {
            g = Box("Crate", at, Vector3(1.0f), crate, true, dropper);
        }
        g->transform()->SetPosition(at);
        g->AddComponent<Rigidbody>()->SetMass(i % 3 == 2 ? 5.0f : 20.0f);
    }
}

void BuildPlaza() {
    const Vector3 center(50, 0, -45);
    GameObject* plaza = Box("Plaza", center + Vector3(0, 0.01f, 0), Vector3(44, 0.04f, 44),
                            Paint({0.75f, 0.75f, 0.72f, 1}, "Paving"), false);
    plaza->AddComponent<NavMeshSourceTag>()->area = kPedestrianArea;
    auto stone = Paint({0.5f, 0.45f, 0.5f, 1}, "Stone");
    const Vector3 blocks[] = {{-10, 0, -8}, {8, 0, -10}, {0, 0, 4}, {-12, 0, 11}, {12, 0, 9}, {-2, 0, -16}};
    for (const Vector3& b : blocks) {
        GameObject* g = Box("Block", center + b + Vector3(0, 1.5f, 0), Vector3(5, 3, 3.5f), stone, true);
        g->AddComponent<NavMeshSourceTag>()->area = 1;  // "Not Walkable"
    }
    auto coat = Paint({0.9f, 0.3f, 0.5f, 1}, "Coat");
    for (int i = 0; i < 10; ++i) {
        GameObject* w = CreatePrimitive(PrimitiveType::Capsule, "Walker" + std::to_string(i));
        w->GetComponent<MeshRenderer>()->SetSharedMaterial(coat);
        w->transform()->SetPosition(center + Vector3(-18.0f + i * 4.0f, 0, 18.0f));
        auto* agent = w->AddComponent<NavMeshAgent>();
        agent->areaMask = 1 << kPedestrianArea;
        agent->baseOffset = 1.0f;  // the capsule's centre is a metre above its feet
        agent->speed = 2.0f + 0.15f * i;
        agent->stoppingDistance = 0.3f;
        auto* wander = w->AddComponent<SandboxWanderer>();
        wander->areaCenter = center;
    }
}

// The ring (28 m half side round `c`) with a cross through the middle; nodes about every 7 m; signals at the
// four stop lines before the middle junction.
void BuildTraffic() {
    const Vector3 c(0, 0, 40);
    const float h = 28.0f;
    auto asphalt = Paint({0.2f, 0.2f, 0.22f, 1}, "Asphalt");
    auto node = [&](const std::string& name, const Vector3& at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(c + at);
        auto* n = g->AddComponent<pkg::RoadNode>();
        n->widthDistance = 2.5f;
        return n;
    };
    // Strips of asphalt under the roads (look only; the ground carries the cars).
    Box("RingS", c + Vector3(0, 0.005f, -h), Vector3(2 * h + 10, 0.01f, 10), asphalt, false);
    Box("RingN", c + Vector3(0, 0.005f, h), Vector3(2 * h + 10, 0.01f, 10), asphalt, false);
    Box("RingW", c + Vector3(-h, 0.005f, 0), Vector3(10, 0.01f, 2 * h + 10), asphalt, false);
    Box("RingE", c + Vector3(h, 0.005f, 0), Vector3(10, 0.01f, 2 * h + 10), asphalt, false);
    Box("CrossNS", c + Vector3(0, 0.006f, 0), Vector3(10, 0.01f, 2 * h), asphalt, false);
    Box("CrossEW", c + Vector3(0, 0.006f, 0), Vector3(2 * h, 0.01f, 10), asphalt, false);

    // The ring, clockwise seen from above, starting at the south-west corner.
    const int perSide = 8;
    std::vector<pkg::RoadNode*> ring;
    const Vector3 corners[4] = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < perSide; ++k) {
            const Vector3 at = Lerp(corners[side], corners[(side + 1) % 4], k / float(perSide));
            ring.push_back(node("Ring" + std::to_string(ring.size()), at));
        }
    for (size_t i = 0; i < ring.size(); ++i) pkg::RoadNode::Connect(*ring[i], *ring[(i + 1) % ring.size()]);
    // The middle points of the sides are where the cross joins the ring.
    pkg::RoadNode* west = ring[perSide / 2];
    pkg::RoadNode* north = ring[perSide + perSide / 2];
    pkg::RoadNode* east = ring[2 * perSide + perSide / 2];
    pkg::RoadNode* south = ring[3 * perSide + perSide / 2];

    pkg::RoadNode* middle = node("Junction", Vector3(0, 0, 0));
    auto* junction = middle->gameObject()->AddComponent<pkg::TrafficJunction>();
    junction->greenTime = 8.0f;
    // Each arm: ring node -> a node half way -> the stop line 9 m before the middle -> the middle.
    auto arm = [&](pkg::RoadNode* end, const Vector3& dir, int phase, const char* label) {
        pkg::RoadNode* half = node(std::string(label) + "Half", dir * (h * 0.5f));
        pkg::RoadNode* stop = node(std::string(label) + "Stop", dir * 9.0f);
        pkg::RoadNode::Connect(*end, *half);
        pkg::RoadNode::Connect(*half, *stop);
        pkg::RoadNode::Connect(*stop, *middle);
        auto* signal = stop->gameObject()->AddComponent<pkg::TrafficSignal>();
        signal->phase = phase;
        stop->signalForward = signal;  // cars coming in from the ring stop here
        junction->signals.emplace_back(signal);
        return half;
    };
    std::vector<Ref<pkg::RoadNode>> spawns;
    spawns.emplace_back(arm(west, Vector3(-1, 0, 0), 1, "W"));
    spawns.emplace_back(arm(north, Vector3(0, 0, 1), 0, "N"));
    spawns.emplace_back(arm(east, Vector3(1, 0, 0), 1, "E"));
    spawns.emplace_back(arm(south, Vector3(0, 0, -1), 0, "S"));
    for (int corner = 0; corner < 4; ++corner) spawns.emplace_back(ring[corner * perSide + 2]);

    auto* pool = GameObject::Create("TrafficPool")->AddComponent<pkg::TrafficPool>();
    pool->capacity = 10;
    const Color colours[3] = {{0.8f, 0.2f, 0.2f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.2f, 0.6f, 0.3f, 1}};
    for (int k = 0; k < 3; ++k) {
        pkg::TrafficCarDef def = pkg::DefaultTrafficCarDef();
        def.color = colours[k];
        auto paint = Paint(colours[k], "TrafficPaint");
        pool->prefabs.push_back(pkg::MakeTrafficCarPrefab(def, [paint, def](GameObject& root) {
            Box("Shell", Vector3(0, def.groundClearance + def.bodySize.y * 0.5f, 0), def.bodySize, paint,
                false, &root);
        }));
    }
    auto* keeper = pool->gameObject()->AddComponent<SandboxTraffic>();
    keeper->pool = pool;
    keeper->spawnNodes = spawns;
    keeper->target = 8;
}

void BuildViewpoint() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Vector3(0, 95, -120));
    cam->transform()->LookAt(Vector3(0, 0, -5));
    cam->AddComponent<Camera>()->farClipPlane = 500.0f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(50, -30, 0));
    sun->AddComponent<Light>();
}

}  // namespace

void RegisterSandboxPhysicsScene() {
    SceneManager::RegisterScene("Sandbox.Physics", -1, [](Scene&) {
        Random::InitState(5);
        BuildGround();
        BuildLoopCar();
        BuildProps();
        BuildPlaza();
        BuildTraffic();
        BuildViewpoint();
        AddSandboxCaption(
            "SANDBOX.PHYSICS  -  a car on a loop road, falling crates and balls, walkers and traffic on a "
            "block");
    });
}

}  // namespace scenes
