// The chase car template.
#include "scenes/city/chase_car_prefab.h"

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/ismart.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Makes a prefab whose callback assembles a police car under the root it is given. The visible
// parts are scaled cubes without colliders; collision comes from one box on the root and four
// wheel colliders on child objects. Heights are measured from the ground, so body parts add the
// clearance to their own offset. The driver component is added last, because it is handed the
// brake lights and light bar built before it.
constexpr int kVehicleLayer = 9;

std::shared_ptr<engine::Material> Paint(const char* name, const Color& c,
                                        const Color& glow = Color(0, 0, 0, 1)) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    m->name = name;
    m->SetEmissionColor(glow);
    return m;
}

// The size becomes the scale of a cube mesh and the position is its centre, so anything parented
// to such a box would be stretched with it.
GameObject* Box(const char* name, GameObject* parent, const Vector3& at, const Vector3& size,
                const std::shared_ptr<engine::Material>& m) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetLayer(kVehicleLayer);
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalScale(size);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    r->SetSharedMaterial(m);
    r->interpolate = true;
    return g;
}

}  // namespace

engine::Prefab MakeChaseCarPrefab() {
    // The materials are created on the first call and shared by every car. Being static, they can
    // be used in the callback without a capture, and they outlive this function.
    static const auto white = Paint("PoliceWhite", Color(0.92f, 0.93f, 0.95f, 1));
    static const auto blue = Paint("PoliceBlue", Color(0.10f, 0.18f, 0.45f, 1));
    static const auto glass = Paint("CarGlass", Color(0.15f, 0.18f, 0.24f, 1));
    static const auto red = Paint("BrakeRed", Color(0.9f, 0.05f, 0.05f, 1), Color(1.0f, 0.1f, 0.05f, 1));
    static const auto barRed = Paint("BarRed", Color(1, 0.1f, 0.1f, 1), Color(1.0f, 0.05f, 0.05f, 1));
    static const auto barBlue = Paint("BarBlue", Color(0.1f, 0.3f, 1, 1), Color(0.1f, 0.3f, 1.0f, 1));
    return engine::Prefab("ChaseCar", [](GameObject& root) {
        const Vector3 body(1.8f, 1.2f, 4.4f);
        const float clearance = 0.35f;
        root.SetName("ChaseCar");
        root.SetLayer(kVehicleLayer);
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->SetMass(1300.0f);
        rb->SetAngularDrag(0.5f);
        // At 0.35 m this is the underside of the collision box, well below its middle at 0.95 m,
        // which makes the car harder to roll over.
        rb->SetCenterOfMass(Vector3(0.0f, clearance, 0.0f));
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(body);
        box->SetCenter(Vector3(0.0f, clearance + body.y * 0.5f, 0.0f));
        // The body spans 0.35 to 1.07 m and the cabin 1.07 to 1.55 m, so together they fill the
        // height of the collision box exactly.
        Box("Body", &root, Vector3(0, clearance + body.y * 0.3f, 0), Vector3(body.x, body.y * 0.6f, body.z),
            white);
        // One percent wider than the body, about 9 mm proud on each side, so the two surfaces do
        // not flicker through each other.
        Box("Stripe", &root, Vector3(0, clearance + body.y * 0.3f, 0),
            Vector3(body.x * 1.01f, body.y * 0.18f, body.z * 0.7f), blue);
        Box("Cabin", &root, Vector3(0, clearance + body.y * 0.8f, -0.2f),
            Vector3(body.x * 0.9f, body.y * 0.4f, body.z * 0.5f), glass);
        GameObject* brake = Box("BrakeLights", &root, Vector3(0, clearance + body.y * 0.45f, -body.z * 0.5f),
                                Vector3(body.x * 0.8f, 0.15f, 0.05f), red);
        // Starts dark; the driver receives this object below as its BrakeLights.
        brake->SetActive(false);
        // A plain unscaled parent, so the red and blue boxes keep their sizes and can be switched
        // together with the siren.
        GameObject* bar = GameObject::Create("PoliceLights", &root);
        bar->SetLayer(kVehicleLayer);
        bar->transform()->SetLocalPosition(Vector3(0, clearance + body.y + 0.08f, -0.2f));
        Box("Red", bar, Vector3(-0.35f, 0, 0), Vector3(0.6f, 0.14f, 0.3f), barRed);
        Box("Blue", bar, Vector3(0.35f, 0, 0), Vector3(0.6f, 0.14f, 0.3f), barBlue);
        auto* siren = bar->AddComponent<engine::AudioSource>();
        siren->SetClip(engine::AudioLibrary::Get("police_siren"));
        siren->loop = true;
        siren->spatialBlend = 1.0f;

        const float radius = 0.34f, travel = 0.2f;
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create(names[i], &root);
            w->SetLayer(kVehicleLayer);
            // Even indices are on the left and the first two are in front, matching the names. The
            // height is 0.34 + 0.1 = 0.44 m, so with the suspension halfway through its travel the
            // tyre just touches the ground.
            w->transform()->SetLocalPosition(
                Vector3(i % 2 == 0 ? -0.8f : 0.8f, radius + travel * 0.5f, i < 2 ? 1.35f : -1.35f));
            auto* wheel = w->AddComponent<engine::WheelCollider>();
            wheel->radius = radius;
            wheel->suspensionDistance = travel;
            // 32500 N/m per wheel: a quarter of the 1300 kg car weighs about 3190 N and compresses
            // the spring by about 0.1 m, half the travel. Change the mass, travel and spring
            // together to keep the ride height.
            wheel->suspensionSpring.spring = 1300.0f * 25.0f;
            wheel->suspensionSpring.damper = 1300.0f * 3.0f;
        }
        auto* driver = root.AddComponent<ISMART>();
        driver->CarType = ISMART::CType::Police;
        // Not the ground, "Ignore Raycast", water, UI, the spawn slots and trigger volumes.
        driver->HitLayer = ~((1 << 2) | (1 << 4) | (1 << 5) | (1 << 13) | (1 << 15) | (1 << 16));
        driver->BrakeLights = brake;
        driver->policeAddons.PoliceLights = bar;
        driver->EngineAudio = engine::AudioLibrary::Get("engine_loop");
    });
}

}  // namespace scenes
