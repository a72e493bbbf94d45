// Templates of the player's vehicles: bodies, wheels, drivers and low-poly models.
//
// [SECTION] Shared   wheels, engine note
// [SECTION] Car
// [SECTION] Bike     (with its rider)
// [SECTION] Flying car
// [SECTION] Tank
#include "packages/vehicles/vehicle_prefabs.h"

#include <memory>
#include <tuple>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "packages/vehicles/flying_car_controller.h"
#include "packages/vehicles/low_poly_kit.h"
#include "packages/vehicles/tank_controller.h"
#include "packages/vehicles/weapon_launcher.h"
#include "packages/vehicles/wheel_visual.h"

namespace pkg {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;
using Material = std::shared_ptr<engine::Material>;

// Builds vehicle templates in two stages. Each Make function first bakes the low-poly meshes and
// materials once, then returns a prefab whose lambda assembles a new object from them: body,
// collider, model parts, driver component, effects and sound. The lambdas capture by value, so a
// template keeps its own copy of the def and shares the meshes and materials among its instances.
// Car and bike get their wheels and controller from the shared helpers, while the flying car and
// the tank have drivers of their own. The caller's decorator runs last, on the finished vehicle.
VehicleDef DefaultCarDef() { return VehicleDef(); }

// Fields not set here keep the VehicleDef defaults. The numbers depend on each other: a wheelbase
// of 1.45 puts the axles at z = 0.725 and -0.725, and a clearance of 0.32 with a body height of
// 0.75 makes a collider from 0.32 to 1.07 above the ground.
VehicleDef DefaultBikeDef() {
    VehicleDef d;
    d.name = "Bike";
    d.type = VehicleType::Bike;
    d.drive = VehicleDrive::Rear;
    d.bodySize = Vector3(0.5f, 0.75f, 1.9f);
    d.groundClearance = 0.32f;
    d.mass = 260.0f;
    d.wheelRadius = 0.33f;
    d.wheelWidth = 0.17f;
    d.suspensionDistance = 0.18f;
    d.wheelBase = 1.45f;
    d.track = 0.0f;
    d.maxSpeed = 130.0f;
    d.engineTorque = 650.0f;
    d.brakeTorque = 260.0f;
    d.downforce = 0.25f;
    d.airDrag = 0.06f;
    d.paint = Color(0.85f, 0.12f, 0.1f, 1.0f);
    d.accent = Color(0.1f, 0.1f, 0.12f, 1.0f);
    return d;
}

FlyingCarDef DefaultFlyingCarDef() { return FlyingCarDef(); }
TankDef DefaultTankDef() { return TankDef(); }

namespace {

const Color kTyre{0.08f, 0.08f, 0.09f, 1.0f};
const Color kRim{0.72f, 0.74f, 0.78f, 1.0f};
const Color kSteel{0.45f, 0.46f, 0.5f, 1.0f};
const Color kHeadlight{1.0f, 0.95f, 0.78f, 1.0f};
const Color kTailLight{0.95f, 0.08f, 0.06f, 1.0f};
const Color kFlame{1.0f, 0.62f, 0.2f, 1.0f};

// [SECTION] Shared
// -------------------------------------------------------------------------------------------

struct WheelLook {
    Material tyre, rim, spokes;
};

// Called once per template, outside the prefab lambda, so the wheels of all its instances share
// three materials.
WheelLook MakeWheelLook() {
    return {LowPolyKit::Paint("Tyre", kTyre), LowPolyKit::Paint("Rim", kRim),
            LowPolyKit::Paint("Spokes", Color(0.25f, 0.25f, 0.28f, 1.0f))};
}

// A wheel model under `parent`: tyre, rim and two crossed spokes so its spin shows. The object's own Y is
// the axle (lay it on its side with a rotation).
GameObject* WheelModel(GameObject& parent, const std::string& name, float radius, float width,
                       const WheelLook& look) {
    GameObject* tyre = GameObject::Create(name, &parent);
    tyre->SetLayer(parent.layer());
    // The cylinder is 2 units high at scale 1, hence half the width on Y but the full diameter on
    // X and Z. A bike wheel of radius 0.33 and width 0.17 gets the scale (0.66, 0.085, 0.66).
    tyre->transform()->SetLocalScale(Vector3(radius * 2.0f, width * 0.5f, radius * 2.0f));
    auto* r = tyre->AddComponent<engine::MeshRenderer>();
    r->SetMesh(engine::Mesh::Primitive(PrimitiveType::Cylinder));
    r->SetSharedMaterial(look.tyre);
    r->interpolate = true;
    // Children in the tyre's unit space: 1 across, y from -1 to 1 along the axle.
    auto child = [&](const char* n, PrimitiveType type, const Vector3& scale, const Material& m) {
        GameObject* g = GameObject::Create(n, tyre);
        g->SetLayer(parent.layer());
        g->transform()->SetLocalScale(scale);
        auto* cr = g->AddComponent<engine::MeshRenderer>();
        cr->SetMesh(engine::Mesh::Primitive(type));
        cr->SetSharedMaterial(m);
        cr->interpolate = true;
        cr->castShadows = false;
    };
    // A Y scale of 1.03 lets the rim stand out 3% of the half width beyond each side of the tyre;
    // at exactly 1 the two end faces would coincide and flicker.
    child("Rim", PrimitiveType::Cylinder, Vector3(0.62f, 1.03f, 0.62f), look.rim);
    // The cube is 1 unit high, not 2, so 2.1 reaches from -1.05 to 1.05, just beyond the rim's
    // 1.03. The length of 0.56 keeps the bars inside the rim's 0.62.
    child("Spoke", PrimitiveType::Cube, Vector3(0.56f, 2.1f, 0.1f), look.spokes);
    child("Spoke", PrimitiveType::Cube, Vector3(0.1f, 2.1f, 0.56f), look.spokes);
    return tyre;
}

// One WheelCollider on its own child of the body, resting half compressed with its centre `radius` above
// the ground, and its model under `modelParent` following it.
engine::WheelCollider* AddWheel(GameObject& root, GameObject& modelParent, const std::string& name,
                                const Vector3& groundPoint, const VehicleDef& def, float massShare,
                                const WheelLook& look) {
    GameObject* w = GameObject::Create(name, &root);
    w->SetLayer(def.layer);
    // Spring for this wheel's share of the weight, preloaded: under its load it sinks to a little over half
    // its travel, where the wheel's centre is one radius above the ground.
    constexpr float kSpringPerKg = 120.0f;  // N/m per kg carried
    constexpr float kTarget = 0.05f;  // rest point without load, share of the travel from full extension
    // Sag is load over stiffness, (m * 9.81) / (m * 120) = 0.082 m. The carried mass cancels out,
    // so it is the same for a light bike and a heavy car.
    const float sag = 9.81f / kSpringPerKg;
    // Distance from the mount down to the wheel's centre once the spring carries its load. With
    // the bike's travel of 0.18 it is 0.171 - 0.082 = 0.089, so about 0.091 of the travel is
    // compressed. Keep the travel above 0.086 m, or this turns negative and the spring cannot hold
    // the weight within its travel.
    const float loaded = def.suspensionDistance * (1.0f - kTarget) - sag;
    // The mount goes above the ground point by the radius plus the loaded length, 0.33 + 0.089 =
    // 0.419 for the bike, so the vehicle starts at its resting height instead of dropping or
    // jumping when it appears.
    w->transform()->SetLocalPosition(groundPoint + Vector3(0.0f, def.wheelRadius + loaded, 0.0f));
    auto* wheel = w->AddComponent<engine::WheelCollider>();
    wheel->radius = def.wheelRadius;
    wheel->suspensionDistance = def.suspensionDistance;
    wheel->mass = 20.0f;
    // The shares of one vehicle must add up to 1 (four times 0.25, two times 0.5), or the sag
    // worked out above no longer holds. A bike wheel gets 260 * 0.5 * 120 = 15600 N/m.
    wheel->suspensionSpring.spring = def.mass * massShare * kSpringPerKg;
    // With 120 N/m of spring per kg, 12 N·s/m per kg is about 0.55 of critical damping (12 / (2 *
    // sqrt(120))): the body settles after a bump with little bouncing.
    wheel->suspensionSpring.damper = def.mass * massShare * 12.0f;
    wheel->suspensionSpring.targetPosition = kTarget;
    wheel->sidewaysFriction.stiffness = 1.6f;
    // The model hangs under its own parent, apart from the collider: on a bike that parent leans
    // while the collider stays on the upright body.
    GameObject* model = WheelModel(modelParent, name + "Model", def.wheelRadius, def.wheelWidth, look);
    auto* follow = model->AddComponent<WheelVisual>();
    // Place takes no arguments, so the wheel and the body have to be set before it is called.
    follow->wheel = wheel;
    follow->body = root.transform();
    follow->Place();
    return wheel;
}

void AddEngineNote(GameObject& root, float volume) {
    // When the library has no such clip, no AudioSource is added.
    if (!engine::AudioLibrary::Has("engine_loop")) return;
    auto* sound = root.AddComponent<engine::AudioSource>();
    sound->SetClip(engine::AudioLibrary::Get("engine_loop"));
    sound->loop = true;
    sound->spatialBlend = 1.0f;
    sound->volume = volume;
    sound->playOnAwake = true;
}

// Sets what the four vehicles have in common. The angular drag is a starting value that the flying
// car and the tank replace, so their own setting has to come after this call.
engine::Rigidbody* AddBody(GameObject& root, const std::string& tag, int layer, float mass) {
    root.SetTag(tag);
    root.SetLayer(layer);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    body->SetAngularDrag(0.5f);
    // A bike at 130 km/h covers about 0.72 m in a step of 0.02 s; tested only at the end of each
    // step, it could pass through a thin wall.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    return body;
}

// Copies the fields the def has a say in; steering, grip and boost keep the VehicleController
// defaults. A vehicle that needs other values there, like the bike, sets them after this call.
VehicleController* AddController(GameObject& root, const VehicleDef& def) {
    auto* c = root.AddComponent<VehicleController>();
    c->vehicleType = def.type;
    c->drive = def.drive;
    c->maxSpeed = def.maxSpeed;
    c->engineTorque = def.engineTorque;
    c->brakeTorque = def.brakeTorque;
    c->downforce = def.downforce;
    c->airDrag = def.airDrag;
    c->useInput = def.useInput;
    return c;
}

}  // namespace

// [SECTION] Car
// ----------------------------------------------------------------------------------------------

engine::Prefab MakeCarPrefab(const VehicleDef& def, VehicleDecorator decorate) {
    // The model's mesh and materials are made once and shared by every car from this template.
    const float W = def.bodySize.x, L = def.bodySize.z, b = def.groundClearance, r = def.wheelRadius;
    // Wheels sit at z = axle and -axle, even about the origin, which is what lets the controller
    // tell front from rear by position.
    const float axle = def.wheelBase * 0.5f;
    LowPolyKit kit;
    // Sills between the wheels and the overhangs: the wheels show below the body line.
    kit.Box(Vector3(0, b + 0.13f, 0), Vector3(W - 0.12f, 0.26f, def.wheelBase - 2.0f * r - 0.14f), def.paint);
    // Keeps 0.07 m between the wheel's edge and the bodywork, as the sill does on the other side
    // of the wheel. With a wheelbase of 2.6 and a radius of 0.35 the overhang starts at z = 1.72,
    // and the sill, 1.76 long, ends at 0.88.
    const float frontStart = axle + r + 0.07f;
    kit.Box(Vector3(0, b + 0.13f, (L * 0.5f + frontStart) * 0.5f),
            Vector3(W - 0.04f, 0.26f, L * 0.5f - frontStart), def.accent);
    // The nose box mirrored to the tail. Half the body length must exceed frontStart, or both
    // boxes get a negative length.
    kit.Box(Vector3(0, b + 0.13f, -(L * 0.5f + frontStart) * 0.5f),
            Vector3(W - 0.04f, 0.26f, L * 0.5f - frontStart), def.accent);
    // Upper body with a hood sloping down to the nose.
    kit.Taper(b + 0.26f, b + 0.64f, b + 0.5f, Vector2(W, L), 0.0f, Vector2(W - 0.06f, L - 0.3f), -0.05f,
              def.paint);
    // Cabin and roof with racing stripes.
    kit.Taper(b + 0.62f, b + 1.05f, b + 1.05f, Vector2(W - 0.16f, 2.3f), -0.3f, Vector2(W - 0.44f, 1.2f),
              -0.5f, def.glass);
    // The roof starts 0.01 below the cabin's top and takes over its 1.2 m length and offset, so no
    // gap shows between glass and paint.
    kit.Taper(b + 1.04f, b + 1.1f, b + 1.1f, Vector2(W - 0.44f, 1.2f), -0.5f, Vector2(W - 0.52f, 1.05f),
              -0.5f, def.paint);
    // The stripe reaches from b + 1.099 to b + 1.111: its underside is sunk 1 mm into the roof and
    // its top stands 11 mm above it, which avoids two surfaces at the same height.
    for (float x : {-0.17f, 0.17f})
        kit.Box(Vector3(x, b + 1.105f, -0.5f), Vector3(0.14f, 0.012f, 1.0f), def.accent);
    for (float x : {-0.17f, 0.17f})
        kit.Taper(b + 0.5f, b + 0.515f, b + 0.515f, Vector2(0.14f, 1.2f), 1.45f, Vector2(0.14f, 1.2f), 1.45f,
                  def.accent, x);
    // Bumpers, grille, spoiler, mirrors.
    kit.Box(Vector3(0, b + 0.16f, L * 0.5f + 0.03f), Vector3(W + 0.02f, 0.2f, 0.12f), def.accent);
    // Each bumper reaches 0.09 m beyond the body length and 0.01 m beyond each side. This is model
    // only; the box collider ends at the body size.
    kit.Box(Vector3(0, b + 0.16f, -L * 0.5f - 0.03f), Vector3(W + 0.02f, 0.2f, 0.12f), def.accent);
    kit.Box(Vector3(0, b + 0.36f, L * 0.5f + 0.01f), Vector3(W * 0.45f, 0.1f, 0.04f),
            Color(0.05f, 0.05f, 0.05f, 1));
    for (float x : {-0.62f, 0.62f})
        kit.Box(Vector3(x, b + 0.78f, -L * 0.5f + 0.3f), Vector3(0.08f, 0.26f, 0.1f), def.accent);
    // The wing's underside at b + 0.905 dips 5 mm below the tops of its posts at b + 0.91, so they
    // join without a gap.
    kit.Box(Vector3(0, b + 0.93f, -L * 0.5f + 0.26f), Vector3(W - 0.08f, 0.05f, 0.4f), def.accent);
    for (float s : {-1.0f, 1.0f})
        kit.Box(Vector3(s * (W * 0.5f + 0.06f), b + 0.72f, 0.55f), Vector3(0.14f, 0.09f, 0.12f), def.paint);
    auto body = kit.Build(def.name + "Body");
    // Lamps get kits of their own because a part is drawn with one material: the body uses vertex
    // colours, the lamps a glow.
    LowPolyKit lamps, tails;
    for (float s : {-1.0f, 1.0f}) {
        // The centre lies 0.06 inside the nose and the half depth is 0.07, so the lamp's face
        // comes out 0.01 beyond the body length. The tail lamps do the same with 0.05 and 0.06.
        lamps.Box(Vector3(s * (W * 0.5f - 0.3f), b + 0.44f, L * 0.5f - 0.06f), Vector3(0.38f, 0.09f, 0.14f),
                  kHeadlight);
        tails.Box(Vector3(s * (W * 0.5f - 0.28f), b + 0.52f, -L * 0.5f + 0.05f), Vector3(0.42f, 0.09f, 0.12f),
                  kTailLight);
    }
    auto lampMesh = lamps.Build("Headlights");
    auto tailMesh = tails.Build("TailLights");
    const Material lampGlow = LowPolyKit::Glow("Headlight", kHeadlight);
    const Material tailGlow = LowPolyKit::Glow("TailLight", kTailLight);
    const Material exhaust = LowPolyKit::Paint("Exhaust", kSteel);
    const WheelLook look = MakeWheelLook();

    // Runs for each car that is made. Although def is a reference parameter, the capture stores a
    // copy of it, so the caller's def may change or go away after this returns.
    return engine::Prefab(def.name, [=](GameObject& root) {
        root.SetName(def.name);
        engine::Rigidbody* rb = AddBody(root, def.tag, def.layer, def.mass);
        // A low centre of mass: hard turns lean the car, they do not roll it.
        rb->SetCenterOfMass(Vector3(0.0f, b + 0.12f, 0.05f));
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(W, def.bodySize.y, L));
        // Lifting the centre by half the height puts the underside exactly at the ground
        // clearance, so on flat road the wheels carry the car and the box stays clear.
        box->SetCenter(Vector3(0.0f, b + def.bodySize.y * 0.5f, 0.0f));
        LowPolyKit::Part(root, "Body", body, LowPolyKit::VertexColors());
        LowPolyKit::Part(root, "Headlights", lampMesh, lampGlow)
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
        LowPolyKit::Part(root, "TailLights", tailMesh, tailGlow)
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            // Even indices are left and the first two are front: 0 gives -track/2 and +axle, 3
            // gives +track/2 and -axle. The order has to match the names above.
            const float x = (i % 2 == 0 ? -0.5f : 0.5f) * def.track;
            const float z = i < 2 ? axle : -axle;
            AddWheel(root, root, names[i], Vector3(x, 0.0f, z), def, 0.25f, look);
        }
        auto* controller = AddController(root, def);
        for (float x : {-0.38f, 0.38f}) {
            // Turned 90 degrees about X, the cylinder's own Y axis points along the car. The
            // flames start 0.1 m further back than the pipe's centre.
            LowPolyKit::Primitive(root, "Exhaust", PrimitiveType::Cylinder,
                                  Vector3(x, b + 0.1f, -L * 0.5f - 0.06f), Vector3(0.11f, 0.16f, 0.11f),
                                  exhaust, engine::Euler(90.0f, 0.0f, 0.0f));
            controller->boostParticles.emplace_back(
                LowPolyKit::Flames(root, Vector3(x, b + 0.1f, -L * 0.5f - 0.16f), kFlame, 0.32f));
        }
        // The source is not handed to the controller here, unlike on the flying car; its
        // engineSound field stays empty for the controller to fill.
        if (def.engineSound) AddEngineNote(root, 0.5f);
        // Called after all parts exist, so a decorator can find and change any of them. An empty
        // one is skipped.
        if (decorate) decorate(root);
    });
}

// [SECTION] Bike
// ---------------------------------------------------------------------------------------------

engine::Prefab MakeBikePrefab(const VehicleDef& def, VehicleDecorator decorate) {
    // The model is drawn in fixed heights above the ground; only the wheel radius and the
    // wheelbase move parts of it. A change of bodySize or groundClearance alters the collider but
    // not what is seen.
    const float r = def.wheelRadius, axle = def.wheelBase * 0.5f;
    const Color suit = def.accent;
    const Color stripe = def.paint;
    LowPolyKit kit;
    // Frame, engine, tank, fairing, seat and tail.
    kit.Box(Vector3(0, 0.58f, 0.0f), Vector3(0.16f, 0.22f, 1.0f), def.accent);
    kit.Box(Vector3(0, 0.45f, 0.05f), Vector3(0.34f, 0.32f, 0.5f), kSteel);
    kit.Taper(0.7f, 0.98f, 1.0f, Vector2(0.36f, 0.62f), 0.22f, Vector2(0.28f, 0.44f), 0.18f, def.paint);
    kit.Taper(0.58f, 1.1f, 0.92f, Vector2(0.44f, 0.3f), axle - 0.1f, Vector2(0.3f, 0.2f), axle - 0.16f,
              def.paint);
    // The windscreen starts at 1.08, below the fairing's highest edge at 1.1, so the glass grows
    // out of the paint.
    kit.Taper(1.08f, 1.3f, 1.2f, Vector2(0.3f, 0.1f), axle - 0.16f, Vector2(0.24f, 0.05f), axle - 0.22f,
              def.glass);
    kit.Box(Vector3(0, 0.9f, -0.3f), Vector3(0.3f, 0.1f, 0.55f), def.accent);
    kit.Taper(0.78f, 1.0f, 0.95f, Vector2(0.28f, 0.45f), -0.68f, Vector2(0.2f, 0.38f), -0.72f, def.paint);
    // Fork, swingarm and handlebar.
    for (float x : {-0.09f, 0.09f}) {
        // The fork runs from the wheel's centre up and back to the bar. With a radius of 0.33 it
        // rises 0.69 over 0.16, a rake of about 13 degrees, and it follows the axle when the
        // wheelbase changes.
        kit.Beam(Vector3(x, r, axle), Vector3(x, 1.02f, axle - 0.16f), 0.05f, 0.06f, kSteel);
        kit.Beam(Vector3(x, r, -axle), Vector3(x, 0.5f, -0.1f), 0.05f, 0.08f, kSteel);
    }
    kit.Box(Vector3(0, 1.04f, axle - 0.2f), Vector3(0.72f, 0.05f, 0.05f), def.accent);
    // The rider, leaning over the tank with hands on the bar.
    const Vector3 hips(0, 0.98f, -0.3f), shoulders(0, 1.42f, 0.02f);
    kit.Beam(hips, shoulders, 0.4f, 0.24f, suit);
    // Two centimetres wider than the torso and set back at its lower end, so the stripe stands out
    // of the suit instead of vanishing inside it.
    kit.Beam(hips + Vector3(0, 0.18f, 0.03f), shoulders - Vector3(0, 0.08f, 0.02f), 0.42f, 0.2f, stripe);
    kit.Box(Vector3(0, 1.6f, 0.12f), Vector3(0.28f, 0.28f, 0.32f), stripe);
    for (float s : {-1.0f, 1.0f}) {
        // The hands lie within the bar's half width of 0.36 and are tied to the axle like the bar,
        // while the shoulders are fixed: a longer wheelbase stretches the arms.
        const Vector3 shoulder(s * 0.21f, 1.4f, 0.02f), hand(s * 0.33f, 1.06f, axle - 0.22f);
        kit.Beam(shoulder, hand, 0.1f, 0.1f, suit);
        const Vector3 hip(s * 0.15f, 0.97f, -0.26f), knee(s * 0.23f, 0.86f, 0.22f),
            foot(s * 0.2f, 0.42f, -0.05f);
        kit.Beam(hip, knee, 0.14f, 0.14f, suit);
        kit.Beam(knee, foot, 0.11f, 0.11f, suit);
        kit.Box(foot + Vector3(0, -0.02f, 0.05f), Vector3(0.1f, 0.08f, 0.2f), Color(0.05f, 0.05f, 0.05f, 1));
    }
    auto body = kit.Build(def.name + "Body");
    LowPolyKit lamps, tails, visor;
    lamps.Box(Vector3(0, 0.9f, axle - 0.02f), Vector3(0.16f, 0.1f, 0.06f), kHeadlight);
    tails.Box(Vector3(0, 0.93f, -0.92f), Vector3(0.14f, 0.05f, 0.04f), kTailLight);
    // The helmet's front is at z = 0.28, and the visor fills 0.28 to 0.30, right on its surface.
    visor.Box(Vector3(0, 1.62f, 0.29f), Vector3(0.22f, 0.08f, 0.02f), Color(0.3f, 0.9f, 1.0f, 1.0f));
    auto lampMesh = lamps.Build("Headlight");
    auto tailMesh = tails.Build("TailLight");
    auto visorMesh = visor.Build("Visor");
    const Material lampGlow = LowPolyKit::Glow("Headlight", kHeadlight);
    const Material tailGlow = LowPolyKit::Glow("TailLight", kTailLight);
    const Material visorGlow = LowPolyKit::Glow("Visor", Color(0.3f, 0.9f, 1.0f, 1.0f));
    const Material exhaust = LowPolyKit::Paint("Exhaust", kSteel);
    const WheelLook look = MakeWheelLook();

    return engine::Prefab(def.name, [=](GameObject& root) {
        root.SetName(def.name);
        engine::Rigidbody* rb = AddBody(root, def.tag, def.layer, def.mass);
        // Far below the collider's middle, which is at 0.695 for the default bike, so sideways
        // tyre forces have a shorter arm to tip the body with.
        rb->SetCenterOfMass(Vector3(0.0f, 0.38f, -0.05f));
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(def.bodySize);
        box->SetCenter(Vector3(0.0f, def.groundClearance + def.bodySize.y * 0.5f, -0.05f));
        // Everything seen hangs under the leaning pivot at the body's origin.
        GameObject* model = GameObject::Create("Model", &root);
        model->SetLayer(def.layer);
        LowPolyKit::Part(*model, "Body", body, LowPolyKit::VertexColors());
        for (auto [n, m, mat] :
             {std::tuple{"Headlight", lampMesh, lampGlow}, std::tuple{"TailLight", tailMesh, tailGlow},
              std::tuple{"Visor", visorMesh, visorGlow}})
            LowPolyKit::Part(*model, n, m, mat)->GetComponent<engine::MeshRenderer>()->castShadows = false;
        // The collider goes on the root and the model under the pivot. If both hung under the
        // pivot, the lean would tilt the suspension as well.
        AddWheel(root, *model, "WheelFront", Vector3(0.0f, 0.0f, axle), def, 0.5f, look);
        AddWheel(root, *model, "WheelRear", Vector3(0.0f, 0.0f, -axle), def, 0.5f, look);
        auto* controller = AddController(root, def);
        // The pivot's origin is at ground level, between the two tyre contact points, so rolling
        // the model leaves the tyres on the road.
        controller->leanPivot = model->transform();
        controller->steerHelper = 0.5f;
        controller->maxSteerAngle = 30.0f;
        controller->highSpeedSteerAngle = 6.0f;
        // The allowed turn radius is speed squared over this value. At 130 km/h (36.1 m/s) that is
        // about 153 m, against 93 m with the default of 14.
        controller->maxLateralAccel = 8.5f;
        // The default of 0 leaves this help off. As a rate of 8 per second it has a time constant
        // of about 0.125 s.
        controller->stabilityControl = 8.0f;
        LowPolyKit::Primitive(*model, "Exhaust", PrimitiveType::Cylinder, Vector3(0.2f, 0.36f, -0.55f),
                              Vector3(0.1f, 0.5f, 0.1f), exhaust, engine::Euler(90.0f, 0.0f, 0.0f));
        // Pipe and flames are children of the model, not of the root, so they lean along with it.
        controller->boostParticles.emplace_back(
            LowPolyKit::Flames(*model, Vector3(0.2f, 0.36f, -0.85f), kFlame, 0.26f));
        if (def.engineSound) AddEngineNote(root, 0.45f);
        if (decorate) decorate(root);
    });
}

// [SECTION] Flying car
// ---------------------------------------------------------------------------------------

engine::Prefab MakeFlyingCarPrefab(const FlyingCarDef& def, VehicleDecorator decorate) {
    // Heights here are measured from the middle of the body, not from the ground as on the wheeled
    // vehicles, which is why the box collider below needs no centre of its own.
    const float W = def.bodySize.x, L = def.bodySize.z;
    LowPolyKit kit;
    // A wedge body, a bubble canopy, side stripes, fins and four hover pods on short arms.
    kit.Taper(-0.35f, 0.3f, 0.02f, Vector2(W - 0.1f, L), 0.0f, Vector2(W - 0.45f, L - 0.5f), -0.15f,
              def.paint);
    kit.Taper(0.22f, 0.72f, 0.66f, Vector2(1.3f, 2.0f), 0.15f, Vector2(0.9f, 1.05f), -0.1f, def.glass);
    for (float s : {-1.0f, 1.0f}) {
        kit.Box(Vector3(s * (W * 0.5f - 0.06f), -0.08f, -0.1f), Vector3(0.04f, 0.1f, L - 0.5f), def.accent);
        kit.Taper(0.28f, 0.95f, 0.9f, Vector2(0.07f, 0.7f), -L * 0.5f + 0.45f, Vector2(0.05f, 0.35f),
                  -L * 0.5f + 0.3f, def.accent, s * 0.72f);
        // The arms share z = -1.45 and 1.45 with the pods made in the lambda, so change both
        // together. Each spans 0.825 to 1.275 sideways, towards a pod centred at 1.32.
        for (float z : {-1.45f, 1.45f})
            kit.Box(Vector3(s * 1.05f, -0.22f, z), Vector3(0.45f, 0.12f, 0.28f), def.accent);
    }
    // At 0.895 to 0.945 the wing cuts through the tops of the fins, and its half width of 0.8
    // reaches past their centres at 0.72.
    kit.Box(Vector3(0, 0.92f, -L * 0.5f + 0.32f), Vector3(1.6f, 0.05f, 0.3f), def.accent);
    auto body = kit.Build(def.name + "Body");
    LowPolyKit lamps;
    for (float s : {-1.0f, 1.0f})
        lamps.Box(Vector3(s * 0.62f, -0.05f, L * 0.5f - 0.08f), Vector3(0.4f, 0.07f, 0.12f), kHeadlight);
    auto lampMesh = lamps.Build("Headlights");
    const Material lampGlow = LowPolyKit::Glow("Headlight", kHeadlight);
    // One material for the hover pads and the thruster discs, so def.glow colours both.
    const Material padGlow = LowPolyKit::Glow("HoverGlow", def.glow);
    const Material pod = LowPolyKit::Paint("HoverPod", def.accent);
    const Material nozzle = LowPolyKit::Paint("Thruster", kSteel);

    return engine::Prefab(def.name, [=](GameObject& root) {
        root.SetName(def.name);
        engine::Rigidbody* rb = AddBody(root, def.tag, def.layer, def.mass);
        // Without gravity the car does not sink when no force acts on it; it has no wheels or
        // springs to stand on.
        rb->SetUseGravity(false);
        // Replaces the 0.5 set by AddBody: there are no tyres on the ground to stop a spin, so the
        // drag has to do more of it.
        rb->SetAngularDrag(2.0f);
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(def.bodySize);
        LowPolyKit::Part(root, "Body", body, LowPolyKit::VertexColors());
        LowPolyKit::Part(root, "Headlights", lampMesh, lampGlow)
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
        for (float sx : {-1.0f, 1.0f})
            for (float z : {-1.45f, 1.45f}) {
                const Vector3 at(sx * 1.32f, -0.25f, z);
                LowPolyKit::Primitive(root, "HoverPod", PrimitiveType::Cylinder, at,
                                      Vector3(0.8f, 0.3f, 0.8f), pod);
                LowPolyKit::Primitive(root, "HoverPad", PrimitiveType::Cylinder, at + Vector3(0, -0.17f, 0),
                                      Vector3(0.62f, 0.05f, 0.62f), padGlow)
                    ->GetComponent<engine::MeshRenderer>()
                    ->castShadows = false;
            }
        auto* controller = root.AddComponent<FlyingCarController>();
        controller->maxSpeed = def.maxSpeed;
        controller->useInput = def.useInput;
        const engine::Quaternion alongZ = engine::Euler(90.0f, 0.0f, 0.0f);
        // Per side, from front to back: the nozzle, a narrower glow disc 0.22 m behind its centre,
        // and the flames 0.08 m behind the disc.
        for (float x : {-0.55f, 0.55f}) {
            LowPolyKit::Primitive(root, "Thruster", PrimitiveType::Cylinder,
                                  Vector3(x, 0.02f, -L * 0.5f - 0.05f), Vector3(0.38f, 0.42f, 0.38f), nozzle,
                                  alongZ);
            LowPolyKit::Primitive(root, "ThrusterGlow", PrimitiveType::Cylinder,
                                  Vector3(x, 0.02f, -L * 0.5f - 0.27f), Vector3(0.28f, 0.03f, 0.28f), padGlow,
                                  alongZ)
                ->GetComponent<engine::MeshRenderer>()
                ->castShadows = false;
            controller->boostParticles.emplace_back(LowPolyKit::Flames(
                root, Vector3(x, 0.02f, -L * 0.5f - 0.35f), Color(0.5f, 0.85f, 1.0f, 1.0f), 0.4f));
        }
        if (def.engineSound) {
            AddEngineNote(root, 0.4f);
            controller->engineSound = root.GetComponent<engine::AudioSource>();
        }
        if (decorate) decorate(root);
    });
}

// [SECTION] Tank
// ---------------------------------------------------------------------------------------------

engine::Prefab MakeTankPrefab(const TankDef& def, VehicleDecorator decorate) {
    const float W = def.hullSize.x, H = def.hullSize.y, L = def.hullSize.z;
    // Centre line of a track. The track is 0.75 wide, so its outer face ends 5 mm inside the hull
    // width.
    const float trackX = W * 0.5f - 0.38f;
    LowPolyKit hull;
    for (float s : {-1.0f, 1.0f}) {
        // Tracks with sloped ends, and the fenders over them.
        hull.Taper(0.0f, 0.95f, 0.95f, Vector2(0.75f, L - 0.8f), 0.0f, Vector2(0.75f, L), 0.0f, def.tracks,
                   s * trackX);
        hull.Box(Vector3(s * trackX, 0.99f, 0.0f), Vector3(0.86f, 0.07f, L - 0.1f), def.accent);
    }
    // The lower hull's side is at W/2 - 0.725 and the track's inner face at W/2 - 0.755: they
    // overlap by 0.03 so no slit shows. The top flares out over the tracks.
    hull.Taper(0.4f, H - 0.1f, H - 0.2f, Vector2(W - 1.45f, L - 0.4f), 0.05f, Vector2(W - 1.0f, L - 1.6f),
               -0.3f, def.paint);
    hull.Box(Vector3(0, H - 0.09f, -L * 0.5f + 0.7f), Vector3(1.6f, 0.03f, 0.8f), Color(0.1f, 0.1f, 0.1f, 1));
    for (float s : {-1.0f, 1.0f})
        hull.Box(Vector3(s * 0.7f, H - 0.32f, L * 0.5f - 0.55f), Vector3(0.55f, 0.06f, 0.4f), def.accent);
    auto hullMesh = hull.Build(def.name + "Hull");
    // Turret and gun are separate meshes built around their own pivots, because each turns on its
    // own; the coordinates are relative to that pivot, not to the hull.
    LowPolyKit top;
    top.Taper(0.0f, 0.72f, 0.6f, Vector2(2.2f, 2.8f), 0.0f, Vector2(1.7f, 2.1f), -0.15f, def.paint);
    top.Box(Vector3(0.45f, 0.76f, -0.5f), Vector3(0.6f, 0.1f, 0.6f), def.accent);
    top.Box(Vector3(-0.7f, 1.3f, -1.0f), Vector3(0.03f, 1.2f, 0.03f), Color(0.1f, 0.1f, 0.1f, 1));
    top.Box(Vector3(0.45f, 0.35f, 1.3f), Vector3(0.09f, 0.09f, 0.5f), Color(0.1f, 0.1f, 0.1f, 1));
    top.Box(Vector3(-1.12f, 0.35f, 0.2f), Vector3(0.05f, 0.3f, 1.2f), def.accent);
    top.Box(Vector3(1.12f, 0.35f, 0.2f), Vector3(0.05f, 0.3f, 1.2f), def.accent);
    auto turretMesh = top.Build(def.name + "Turret");
    LowPolyKit gun;
    gun.Box(Vector3(0, 0, 0.05f), Vector3(0.75f, 0.45f, 0.4f), def.accent);
    gun.Beam(Vector3(0, 0, 0.2f), Vector3(0, 0, 3.2f), 0.22f, 0.22f, def.paint);
    gun.Box(Vector3(0, 0, 3.3f), Vector3(0.34f, 0.34f, 0.32f), def.accent);
    auto gunMesh = gun.Build(def.name + "Cannon");
    LowPolyKit lamps;
    for (float s : {-1.0f, 1.0f})
        lamps.Box(Vector3(s * 0.95f, 1.08f, L * 0.5f - 0.1f), Vector3(0.22f, 0.1f, 0.06f), kHeadlight);
    auto lampMesh = lamps.Build("Headlights");
    const Material lampGlow = LowPolyKit::Glow("Headlight", kHeadlight);
    const WheelLook look{LowPolyKit::Paint("RoadWheel", Color(0.2f, 0.2f, 0.2f, 1)),
                         LowPolyKit::Paint("Hub", def.accent),
                         LowPolyKit::Paint("Spokes", Color(0.12f, 0.12f, 0.12f, 1))};

    return engine::Prefab(def.name, [=](GameObject& root) {
        root.SetName(def.name);
        engine::Rigidbody* rb = AddBody(root, def.tag, def.layer, def.mass);
        // Half a metre up keeps the weight low between the tracks, so the tank resists tipping on
        // slopes and in turns.
        rb->SetCenterOfMass(Vector3(0.0f, 0.5f, 0.0f));
        rb->SetAngularDrag(1.0f);
        // The tracks' grip is the controller's: the hull itself slides freely.
        const engine::PhysicMaterial slick{0.0f, 0.0f, 0.0f};
        // The hull's box starts above the tracks' underside: the springs carry the tank, the box only meets
        // walls, ramps and other bodies.
        constexpr float kBelly = 0.3f;
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(W, H - kBelly, L));
        // The box reaches from 0.3 up to the hull's top. With H = 1.4 it is 1.1 high and centred
        // at 0.85.
        box->SetCenter(Vector3(0.0f, kBelly + (H - kBelly) * 0.5f, 0.0f));
        box->SetMaterial(slick);
        GameObject* ring = GameObject::Create("TurretRing", &root);
        ring->SetLayer(def.layer);
        // The ring's box starts 0.01 below the hull's top, so nothing can catch between the two.
        // It hangs on the root, not on the turret, so aiming does not change the tank's collision
        // shape.
        ring->transform()->SetLocalPosition(Vector3(0.0f, H + 0.3f, -0.35f));
        auto* ringBox = ring->AddComponent<engine::BoxCollider>();
        ringBox->SetSize(Vector3(2.2f, 0.62f, 2.7f));
        ringBox->SetMaterial(slick);
        LowPolyKit::Part(root, "Hull", hullMesh, LowPolyKit::VertexColors());
        LowPolyKit::Part(root, "Headlights", lampMesh, lampGlow)
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;

        auto* tank = root.AddComponent<TankController>();
        tank->maxSpeed = def.maxSpeed;
        tank->useInput = def.useInput;
        tank->footprint = Vector2(W, L);
        // Distance between the centre lines of the tracks, not the width of one: a hull 3.4 wide
        // gives 2 * 1.32 = 2.64.
        tank->trackWidth = 2.0f * trackX;
        // Must stay equal to the radius given to the road wheel models below.
        tank->roadWheelRadius = 0.36f;
        for (float s : {-1.0f, 1.0f})
            for (int i = 0; i < 5; ++i) {
                // Spreads five wheels evenly, 0.9 m in from each end. A hull 6 m long gets them at
                // -2.1, -1.05, 0, 1.05 and 2.1.
                const float z = -L * 0.5f + 0.9f + i * (L - 1.8f) / 4.0f;
                GameObject* w = WheelModel(root, "RoadWheel", 0.36f, 0.12f, look);
                // At trackX + 0.42 the wheel, 0.12 wide, has its inner edge just inside the
                // track's outer face and the rest showing. These are models without a
                // WheelCollider.
                w->transform()->SetLocalPosition(Vector3(s * (trackX + 0.42f), 0.42f, z));
                // Lays the axle, the model's Y, across the tank. The wheels carry no WheelVisual,
                // so the pose is set here.
                w->transform()->SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));
                (s < 0.0f ? tank->leftWheels : tank->rightWheels).push_back(w->transform());
            }
        GameObject* turret = LowPolyKit::Part(root, "Turret", turretMesh, LowPolyKit::VertexColors());
        // Same z as the collider ring above, so the turret turns in the middle of it. Keep the two
        // together.
        turret->transform()->SetLocalPosition(Vector3(0.0f, H - 0.1f, -0.35f));
        GameObject* cannon = LowPolyKit::Part(*turret, "Cannon", gunMesh, LowPolyKit::VertexColors());
        cannon->transform()->SetLocalPosition(Vector3(0.0f, 0.36f, 1.15f));
        GameObject* muzzle = GameObject::Create("Muzzle", cannon);
        muzzle->SetLayer(def.layer);
        // The gun's tip ends at z = 3.46, so a shell starts 0.09 m in front of it. As a child of
        // the cannon, the muzzle follows both the turret's turn and the gun's elevation.
        muzzle->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 3.55f));
        GameObject* mg = GameObject::Create("GunMuzzle", turret);
        mg->SetLayer(def.layer);
        // In line with the small barrel on the turret, 0.05 m ahead of its end at 1.55. Its parent
        // is the turret, so it turns with it but does not follow the cannon's elevation.
        mg->transform()->SetLocalPosition(Vector3(0.45f, 0.35f, 1.6f));
        tank->turret = turret->transform();
        tank->cannon = cannon->transform();

        auto* launcher = root.AddComponent<WeaponLauncher>();
        VehicleWeapon shell;
        shell.name = "Cannon";
        shell.kind = WeaponKind::Missile;
        shell.muzzle = muzzle->transform();
        // Rate, damage, shell speed and blast radius come from the def; range, drop and push are
        // fixed here for all tanks.
        shell.fireRate = def.cannonRate;
        shell.damage = def.cannonDamage;
        shell.range = 320.0f;
        shell.projectileSpeed = def.shellSpeed;
        shell.projectileGravity = 0.12f;
        shell.explosionRadius = def.cannonBlastRadius;
        shell.explosionForce = 16000.0f;
        shell.upwardsModifier = 1.5f;
        shell.sound = "explosion";
        VehicleWeapon coax;
        coax.name = "MachineGun";
        coax.kind = WeaponKind::Gun;
        coax.muzzle = mg->transform();
        coax.fireRate = 10.0f;
        coax.damage = def.gunDamage;
        coax.range = 160.0f;
        // The cannon gets index 0 and the machine gun index 1. The list takes copies, so the
        // weapons have to be complete before this line.
        launcher->weapons = {shell, coax};
        tank->weapons = launcher;
        if (def.engineSound) {
            AddEngineNote(root, 0.55f);
            root.GetComponent<engine::AudioSource>()->pitch = 0.6f;
        }
        if (decorate) decorate(root);
    });
}

REFLECT_DEFINE(VehicleDef)
REFLECT_DEFINE(FlyingCarDef)
REFLECT_DEFINE(TankDef)

}  // namespace pkg
