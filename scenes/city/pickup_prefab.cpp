// The pickups' object trees: models of primitives and two small generated meshes, the glow and the trigger.
#include "scenes/city/pickup_prefab.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/vector.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/pickups/health_refiller.h"
#include "game/pickups/pickup_spin.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector3;

// A lit material that also glows in its own colour (`glow` of the colour added as emission).
std::shared_ptr<Material> Glowing(const char* name, Color color, float glow) {
    // The emission is the colour scaled by glow, with alpha fixed at 1. The coin's gold (1, 0.78,
    // 0.15) at 0.45 emits about (0.45, 0.35, 0.07), so it keeps its hue in the dark.
    auto m = Material::Create(Material::kStandard, color);
    m->name = name;
    m->SetEmissionColor(Color(color.r * glow, color.g * glow, color.b * glow, 1.0f));
    return m;
}

// Takes only the hue from the colour; the alpha is replaced by 0.25. Additive blending brightens
// the ground under the ring and never darkens it. Each call makes a new material, since the colour
// differs by kind.
std::shared_ptr<Material> Halo(Color color) {
    auto m = Material::Create(Material::kUnlit, Color(color.r, color.g, color.b, 0.25f));
    m->name = "PickupHalo";
    m->renderMode = engine::RenderMode::Additive;
    return m;
}

// A convex mesh of flat faces: every triangle gets its own three corners (so the computed normals are the
// faces') and is turned to face away from the middle, whatever order its corners were listed in.
std::shared_ptr<Mesh> FlatMesh(const std::vector<Vector3>& corners, const std::vector<uint32_t>& faces) {
    // The average of the corners lies inside a convex solid, which is what the facing test below
    // relies on. For a shape with hollows a face could be turned the wrong way.
    Vector3 middle(0.0f);
    for (const Vector3& c : corners) middle += c;
    middle /= static_cast<float>(corners.size());
    std::vector<Vector3> v;
    std::vector<uint32_t> idx;
    // Written as f + 2 < size so that one or two left-over indices at the end are skipped and a
    // short list cannot wrap below zero.
    for (size_t f = 0; f + 2 < faces.size(); f += 3) {
        Vector3 a = corners[faces[f]], b = corners[faces[f + 1]], c = corners[faces[f + 2]];
        // Compares the face's normal with the direction from the middle to the face, and swaps two
        // corners when they disagree. The wedge's bottom 0, 1, 2 has the normal (0, -1, 0) and
        // lies 0.15 below the middle, giving +0.15, so it stays; listed as 0, 2, 1 it would give
        // -0.15 and be swapped.
        if (engine::Dot(engine::Cross(b - a, c - a), (a + b + c) / 3.0f - middle) < 0.0f) std::swap(b, c);
        for (const Vector3& p : {a, b, c}) {
            // The index is read before the corner is added, so it names the corner pushed next.
            // Indices simply count up, with none shared: the gem's 32 triangles give 96 vertices.
            idx.push_back(static_cast<uint32_t>(v.size()));
            v.push_back(p);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(idx));
    return mesh;
}

// A cut gem: a flat crown above a deep pointed base, eight sides.
const std::shared_ptr<Mesh>& GemMesh() {
    // Built on the first call and shared by every gem afterwards.
    static const std::shared_ptr<Mesh> mesh = [] {
        constexpr int kSides = 8;
        std::vector<Vector3> c;
        for (int i = 0; i < kSides; ++i) {
            // Steps of 45 degrees, starting on +X; these are corners 0 to 7.
            const float a = 6.2831853f * static_cast<float>(i) / kSides;
            c.emplace_back(0.5f * std::cos(a), 0.15f, 0.5f * std::sin(a));  // girdle
        }
        for (int i = 0; i < kSides; ++i) {
            // Half a step further round, at 22.5, 67.5 degrees and so on, so each table corner
            // sits between two girdle corners and the crown splits into triangles. These are
            // corners 8 to 15.
            const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / kSides;
            c.emplace_back(0.3f * std::cos(a), 0.4f, 0.3f * std::sin(a));  // table edge
        }
        // Taken before each push, so top is 16 and tip is 17. The faces below depend on this order
        // of corners.
        const uint32_t top = static_cast<uint32_t>(c.size());
        c.emplace_back(0.0f, 0.4f, 0.0f);
        const uint32_t tip = static_cast<uint32_t>(c.size());
        c.emplace_back(0.0f, -0.6f, 0.0f);
        std::vector<uint32_t> f;
        for (uint32_t i = 0; i < kSides; ++i) {
            // The last side closes the ring: for i = 7 the next corner is 0.
            const uint32_t n = (i + 1) % kSides;
            // The table corner between girdle corners i and n; the one after it is kSides + n. For
            // i = 7 these are 15 and 8.
            const uint32_t t = kSides + i;
            f.insert(f.end(), {i, t, n});                                    // crown facet
            f.insert(f.end(), {t, kSides + n, n});                           // crown facet to the next edge
            f.insert(f.end(), {t, top, static_cast<uint32_t>(kSides + n)});  // table
            f.insert(f.end(), {i, n, tip});                                  // pavilion
        }
        return FlatMesh(c, f);
    }();
    return mesh;
}

// A wedge 1 m wide and long, rising to 0.45 m at its back (+Z), bottom at 0.
const std::shared_ptr<Mesh>& WedgeMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        // Corners 0 to 3 go round the bottom, front edge first; 4 and 5 are the raised back edge,
        // right then left. The face list below counts on this order.
        const std::vector<Vector3> c{{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f},
                                     {-0.5f, 0.0f, 0.5f},  {0.5f, 0.45f, 0.5f}, {-0.5f, 0.45f, 0.5f}};
        const std::vector<uint32_t> f{0, 5, 4, 0, 4, 1,   // slope
                                      3, 2, 4, 3, 4, 5,   // back
                                      0, 3, 5, 1, 4, 2,   // sides
                                      0, 1, 2, 0, 2, 3};  // bottom
        return FlatMesh(c, f);
    }();
    return mesh;
}

// Every visible piece of a pickup goes through here. The layer is set on each piece, not only on
// the root, and position, rotation and scale are relative to the parent.
GameObject* Part(const char* name, GameObject* parent, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, Vector3 position, Vector3 scale,
                 Quaternion rotation = engine::kQuatIdentity) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetLayer(kPickupLayer);
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalRotation(rotation);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(mesh);
    // The material is shared, not copied, so changing it through one pickup would change the
    // others that use it.
    r->SetSharedMaterial(material);
    r->castShadows = false;
    r->receiveShadows = false;  // small glowing things: the shadow map's grain shows on them
    return g;
}

const std::shared_ptr<Mesh>& Prim(PrimitiveType type) { return Mesh::Primitive(type); }

// What each kind looks like, and the colour of its glow.
struct Look {
    // The Build functions add their parts to the model as they go and return just this colour,
    // which AddGlow then gives to the halo, the lamp and the sparks.
    Color glow;
};

Look BuildCoin(GameObject* model) {
    static const auto gold = Glowing("CoinGold", Color(1.0f, 0.78f, 0.15f, 1.0f), 0.45f);
    static const auto rim = Glowing("CoinRim", Color(0.85f, 0.55f, 0.08f, 1.0f), 0.3f);
    const Quaternion standing = engine::Euler(90.0f, 0.0f, 0.0f);  // the disc faces along Z
    Part("Coin", model, Prim(PrimitiveType::Cylinder), rim, Vector3(0.0f), Vector3(0.9f, 0.06f, 0.9f),
         standing);
    // Narrower than the rim but thicker (0.08 against 0.06), so the gold stands out on both sides
    // and leaves the darker rim showing as a ring around it.
    Part("Face", model, Prim(PrimitiveType::Cylinder), gold, Vector3(0.0f), Vector3(0.72f, 0.08f, 0.72f),
         standing);
    // Deeper again at 0.18, so one block shows as the mark on both faces.
    Part("Mark", model, Prim(PrimitiveType::Cube), rim, Vector3(0.0f), Vector3(0.12f, 0.42f, 0.18f));
    return {Color(1.0f, 0.8f, 0.2f, 1.0f)};
}

Look BuildDiamond(GameObject* model) {
    static const auto ice = Glowing("DiamondBlue", Color(0.35f, 0.85f, 1.0f, 1.0f), 0.55f);
    // Scale 1 keeps the mesh's own size; raised by 0.05, the gem reaches from -0.55 to 0.45 around
    // the model's centre.
    Part("Gem", model, GemMesh(), ice, Vector3(0.0f, 0.05f, 0.0f), Vector3(1.0f));
    return {Color(0.35f, 0.85f, 1.0f, 1.0f)};
}

Look BuildWeapon(GameObject* model) {
    static const auto metal = Glowing("GunMetal", Color(0.22f, 0.24f, 0.28f, 1.0f), 0.1f);
    static const auto accent = Glowing("GunAccent", Color(1.0f, 0.45f, 0.1f, 1.0f), 0.7f);
    Part("Body", model, Prim(PrimitiveType::Cube), metal, Vector3(0.0f, 0.08f, 0.0f),
         Vector3(0.9f, 0.26f, 0.2f));
    // The gun points along +X: a quarter turn about Z lays the upright cylinder down along that
    // axis.
    Part("Barrel", model, Prim(PrimitiveType::Cylinder), metal, Vector3(0.65f, 0.12f, 0.0f),
         Vector3(0.1f, 0.25f, 0.1f), engine::Euler(0.0f, 0.0f, 90.0f));
    Part("Grip", model, Prim(PrimitiveType::Cube), metal, Vector3(-0.25f, -0.2f, 0.0f),
         Vector3(0.18f, 0.42f, 0.16f), engine::Euler(0.0f, 0.0f, -15.0f));
    Part("Magazine", model, Prim(PrimitiveType::Cube), accent, Vector3(0.12f, -0.16f, 0.0f),
         Vector3(0.14f, 0.32f, 0.14f));
    // A little wider than the body (0.21 against 0.2) and sunk slightly into its top at 0.21, so
    // it shows from above and from both sides without a gap.
    Part("Stripe", model, Prim(PrimitiveType::Cube), accent, Vector3(0.0f, 0.22f, 0.0f),
         Vector3(0.7f, 0.03f, 0.21f));
    return {Color(1.0f, 0.5f, 0.15f, 1.0f)};
}

Look BuildHealth(GameObject* model) {
    static const auto white = Glowing("KitWhite", Color(0.95f, 0.95f, 0.95f, 1.0f), 0.15f);
    static const auto red = Glowing("KitCross", Color(0.95f, 0.12f, 0.12f, 1.0f), 0.8f);
    Part("Kit", model, Prim(PrimitiveType::Cube), white, Vector3(0.0f), Vector3(0.8f, 0.6f, 0.34f));
    Part("Handle", model, Prim(PrimitiveType::Cube), white, Vector3(0.0f, 0.36f, 0.0f),
         Vector3(0.3f, 0.1f, 0.1f));
    // The kit's faces are at 0.17 either way, so bars 0.02 thick centred at 0.18 sit right on
    // them, and the cross can be read from both sides as the model turns.
    for (float z : {-0.18f, 0.18f}) {
        Part("CrossUp", model, Prim(PrimitiveType::Cube), red, Vector3(0.0f, 0.0f, z),
             Vector3(0.14f, 0.44f, 0.02f));
        Part("CrossAcross", model, Prim(PrimitiveType::Cube), red, Vector3(0.0f, 0.0f, z),
             Vector3(0.44f, 0.14f, 0.02f));
    }
    return {Color(1.0f, 0.25f, 0.25f, 1.0f)};
}

Look BuildRamp(GameObject* model) {
    static const auto orange = Glowing("RampOrange", Color(1.0f, 0.55f, 0.1f, 1.0f), 0.35f);
    static const auto stripe = Glowing("RampStripe", Color(1.0f, 0.95f, 0.2f, 1.0f), 0.6f);
    // The wedge's 0.45 m rise becomes 0.585 m at scale 1.3, and its length 1.6 m. With the bottom
    // at -0.3 it stands nearly centred on the point it spins about.
    Part("Ramp", model, WedgeMesh(), orange, Vector3(0.0f, -0.3f, 0.0f), Vector3(1.3f, 1.3f, 1.6f));
    // Chevrons up the slope (the slope rises 0.585 m over 1.6 m).
    const Quaternion slope = engine::Euler(-20.1f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        // Places the three stripes at z = -0.5, -0.05 and 0.4.
        const float z = -0.5f + 0.45f * static_cast<float>(i);
        // The low edge is at z = -0.8, so z + 0.8 is the way travelled up the slope; 0.04 lifts
        // the stripe clear of the surface. The first one gets -0.3 + 0.3 * 0.3656 + 0.04, about
        // -0.15. A change to the wedge's scale has to be carried over here and into the slope's
        // angle.
        const float y = -0.3f + (z + 0.8f) * (0.585f / 1.6f) + 0.04f;
        Part("Chevron", model, Prim(PrimitiveType::Cube), stripe, Vector3(0.0f, y, z),
             Vector3(1.0f, 0.03f, 0.14f), slope);
    }
    return {Color(1.0f, 0.6f, 0.15f, 1.0f)};
}

// The ring on the ground, the light and the sparks, in the kind's colour.
void AddGlow(GameObject& root, const PickupDef& def, Color glow) {
    // Hangs on the root and not on the model, so the ring stays flat on the ground while the model
    // turns and bobs.
    Part("Halo", &root, Prim(PrimitiveType::Cylinder), Halo(glow), Vector3(0.0f, 0.03f, 0.0f),
         Vector3(1.6f, 0.01f, 1.6f));
    GameObject* lamp = GameObject::Create("Glow", &root);
    lamp->transform()->SetLocalPosition(Vector3(0.0f, def.floatHeight + 0.6f, 0.0f));
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = glow;
    light->intensity = 1.2f;
    light->range = def.lightRange;
    // Without shadows the lamp costs no shadow pass, and the pickup's own parts cast none anyway.
    light->shadows = engine::LightShadows::None;

    GameObject* sparks = GameObject::Create("Sparks", &root);
    sparks->transform()->SetLocalPosition(Vector3(0.0f, 0.1f, 0.0f));
    sparks->transform()->SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));  // the cone points up
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    // Five a second living 1.4 s make about seven sparks at a time, within the limit of 12 below.
    ps->emissionRate = 5.0f;
    ps->startLifetime = 1.4f;
    ps->startSpeed = 0.9f;
    ps->startSpeedRandom = 0.4f;
    ps->startSize = 0.12f;
    ps->startSizeRandom = 0.06f;
    ps->startColor = glow;
    // The sparks fade from the kind's colour to a fully transparent white.
    ps->colorAtEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps->sizeAtEnd = 0.4f;
    ps->shapeAngle = 12.0f;
    ps->shapeRadius = 0.6f;
    ps->maxParticles = 12;
}

// The shared tree of both kinds of pickup object: the turning model over the glow, and the trigger.
GameObject* BuildPickupTree(GameObject& root, const PickupDef& def) {
    root.SetLayer(kPickupLayer);
    // The root stands on the ground, so the trigger is lifted to the height where the model
    // floats.
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(def.triggerRadius);
    trigger->SetCenter(Vector3(0.0f, def.floatHeight, 0.0f));
    trigger->SetIsTrigger(true);
    // A separate child lets PickupSpin move the model alone; the trigger, ring, lamp and sparks
    // stay where they are.
    GameObject* model = GameObject::Create("Model", &root);
    model->SetLayer(kPickupLayer);
    model->transform()->SetLocalPosition(Vector3(0.0f, def.floatHeight, 0.0f));
    auto* spin = model->AddComponent<PickupSpin>();
    Look look;
    // A new kind needs a case here, a name in KindName and an entry in CityPickupTemplates.
    // Without a case here the model would stay empty.
    switch (def.type) {
        case PickupType::COIN:
            look = BuildCoin(model);
            break;
        case PickupType::DIAMOND:
            look = BuildDiamond(model);
            break;
        case PickupType::WEAPON:
            look = BuildWeapon(model);
            break;
        case PickupType::HEALTH:
            look = BuildHealth(model);
            break;
        case PickupType::RAMP:
            look = BuildRamp(model);
            // Overrides the spin's own defaults, which the other kinds keep.
            spin->degreesPerSecond = 45.0f;  // a ramp turns slowly, as on a show stand
            spin->bobHeight = 0.06f;
            break;
    }
    // Comes after the switch because the colour is known only once the model is built.
    AddGlow(root, def, look.glow);
    return model;
}

const char* KindName(PickupType type) {
    switch (type) {
        case PickupType::COIN:
            return "CoinPickup";
        case PickupType::DIAMOND:
            return "DiamondPickup";
        case PickupType::WEAPON:
            return "WeaponPickup";
        case PickupType::HEALTH:
            return "HealthPickup";
        case PickupType::RAMP:
            return "RampPickup";
    }
    // Reached only by a value outside the listed kinds.
    return "Pickup";
}

}  // namespace

engine::Prefab MakePickupPrefab(const PickupDef& def) {
    // The definition is captured by copy, so the template can outlive the caller's def and build
    // any number of pickups from it.
    return engine::Prefab(KindName(def.type), [def](GameObject& root) {
        BuildPickupTree(root, def);
        root.AddComponent<Pickup>()->pickupType = def.type;
    });
}

// One template for each of the five kinds, in this order and with its default definition; the type
// beside the prefab lets a caller pick one without building it.
std::vector<PickupTemplate> CityPickupTemplates() {
    std::vector<PickupTemplate> templates;
    for (PickupType type :
         {PickupType::COIN, PickupType::DIAMOND, PickupType::WEAPON, PickupType::HEALTH, PickupType::RAMP})
        templates.push_back({type, MakePickupPrefab(DefaultPickupDef(type))});
    return templates;
}

// Looks just like the health pickup, since it uses the same tree and definition, but carries
// HealthRefiller in place of Pickup. A change to the look of HEALTH therefore shows on both.
engine::Prefab MakeHealthRefillerPrefab() {
    return engine::Prefab("HealthRefiller", [](GameObject& root) {
        BuildPickupTree(root, DefaultPickupDef(PickupType::HEALTH));
        root.AddComponent<HealthRefiller>();
    });
}

}  // namespace scenes
