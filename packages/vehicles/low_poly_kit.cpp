// LowPolyKit: outward-facing blocks, parts, flames and shared materials of the vehicle models.
#include "packages/vehicles/low_poly_kit.h"

#include <cmath>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace pkg {

using engine::Color;
using engine::Vector3;

// Builds vehicle models in two ways: blocks gathered into one mesh, and child objects that draw a
// mesh, a primitive or particles. Box, Taper and Beam work out eight corners and hand them to
// Block, which splits them into six quads; Quad turns each one outwards and adds it to builder_,
// where the faces collect until Build makes the mesh. Corner order is the contract between these
// steps: corner i + 4 must be the far end of the edge that starts at corner i. The object and
// material functions are static and do not touch builder_.
void LowPolyKit::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                      const Vector3& inside, const Color& color) {
    // The mesh's front faces have Cross(b - a, c - a) pointing out: flip the order when it points inside.
    const Vector3 n = engine::Cross(b - a, c - a);
    const Vector3 centre = (a + b + c + d) * 0.25f;
    if (engine::Dot(n, centre - inside) >= 0.0f)
        builder_.AddQuad(a, b, c, d, color);
    else
        builder_.AddQuad(a, d, c, b, color);
}

void LowPolyKit::Block(const std::array<Vector3, 8>& p, const Color& color) {
    // The mean of the corners lies inside a convex block, so it tells Quad which side is out. For
    // a box 2 high centred at y = 1 the mean has y = 1 and the bottom face lies 1 below it, so
    // that face's normal must point down. A dented shape would break this assumption.
    Vector3 inside(0.0f);
    for (const Vector3& v : p) inside += v;
    inside /= 8.0f;
    Quad(p[0], p[1], p[2], p[3], inside, color);  // bottom
    Quad(p[4], p[5], p[6], p[7], inside, color);  // top
    for (int i = 0; i < 4; ++i) {
        // Wraps the last side back to the first corner: i = 3 gives j = 0 and the face 3, 0, 4, 7.
        const int j = (i + 1) % 4;
        Quad(p[i], p[j], p[4 + j], p[4 + i], inside, color);
    }
}

// The top four corners start at the same (-x, -z) corner as the bottom four. A different start
// would twist the sides, because Block joins corners i and i + 4.
void LowPolyKit::Box(const Vector3& c, const Vector3& s, const Color& color) {
    const Vector3 h = s * 0.5f;
    Block({Vector3(c.x - h.x, c.y - h.y, c.z - h.z), Vector3(c.x + h.x, c.y - h.y, c.z - h.z),
           Vector3(c.x + h.x, c.y - h.y, c.z + h.z), Vector3(c.x - h.x, c.y - h.y, c.z + h.z),
           Vector3(c.x - h.x, c.y + h.y, c.z - h.z), Vector3(c.x + h.x, c.y + h.y, c.z - h.z),
           Vector3(c.x + h.x, c.y + h.y, c.z + h.z), Vector3(c.x - h.x, c.y + h.y, c.z + h.z)},
          color);
}

// Both z arguments are centres in model space, so tz is not an offset from bz. With bs.y = 4 and
// bz = 0 the bottom runs from z = -2 to 2; with ts.y = 2 and tz = -0.5 the top runs from -1.5 to
// 0.5. The rear height goes to the top corners at the lower z, and x shifts the whole block.
void LowPolyKit::Taper(float y0, float y1Rear, float y1Front, const engine::Vector2& bs, float bz,
                       const engine::Vector2& ts, float tz, const Color& color, float x) {
    const float bx = bs.x * 0.5f, bl = bs.y * 0.5f, tx = ts.x * 0.5f, tl = ts.y * 0.5f;
    Block({Vector3(x - bx, y0, bz - bl), Vector3(x + bx, y0, bz - bl), Vector3(x + bx, y0, bz + bl),
           Vector3(x - bx, y0, bz + bl), Vector3(x - tx, y1Rear, tz - tl), Vector3(x + tx, y1Rear, tz - tl),
           Vector3(x + tx, y1Front, tz + tl), Vector3(x - tx, y1Front, tz + tl)},
          color);
}

void LowPolyKit::Beam(const Vector3& a, const Vector3& b, float width, float depth, const Color& color) {
    const Vector3 along = b - a;
    // Ends closer than 0.00001 give no usable direction to normalise, so such a beam adds no
    // faces.
    if (engine::SqrMagnitude(along) < 1e-10f) return;
    const Vector3 d = engine::Normalized(along);
    // Across: sideways (x) unless the beam itself runs sideways.
    Vector3 u = std::fabs(d.x) < 0.9f ? engine::kVec3Right : engine::kVec3Up;
    // Removing the part of u along the beam leaves a vector square to it; the 0.9 limit above
    // keeps that remainder well away from zero. An upright beam gets its width along x and its
    // depth along z, while one along x gets its width along y.
    u = engine::Normalized(u - d * engine::Dot(u, d)) * (width * 0.5f);
    // The direction of v comes from the already scaled u, so width must not be zero even for a
    // flat beam.
    const Vector3 v = engine::Normalized(engine::Cross(d, u)) * (depth * 0.5f);
    Block({a - u - v, a + u - v, a + u + v, a - u + v, b - u - v, b + u - v, b + u + v, b - u + v}, color);
}

engine::GameObject* LowPolyKit::Part(engine::GameObject& parent, const std::string& name,
                                     const std::shared_ptr<engine::Mesh>& mesh,
                                     const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent);
    // The layer is copied once, here, so the parent needs its final layer before parts are added.
    g->SetLayer(parent.layer());
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(material);
    r->interpolate = true;
    return g;
}

engine::GameObject* LowPolyKit::Primitive(engine::GameObject& parent, const std::string& name,
                                          engine::PrimitiveType type, const Vector3& position,
                                          const Vector3& size,
                                          const std::shared_ptr<engine::Material>& material,
                                          const engine::Quaternion& rotation) {
    // Unit sizes of the primitives: cube 1, sphere 1 across, cylinder and capsule 1 across and 2 tall.
    Vector3 scale = size;
    // A cylinder asked to be 0.25 tall gets a y scale of 0.125, because the unit mesh is already 2
    // tall.
    if (type == engine::PrimitiveType::Cylinder || type == engine::PrimitiveType::Capsule) scale.y *= 0.5f;
    engine::GameObject* g = engine::GameObject::Create(name, &parent);
    g->SetLayer(parent.layer());
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalRotation(rotation);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(engine::Mesh::Primitive(type));
    r->SetSharedMaterial(material);
    r->interpolate = true;
    return g;
}

engine::ParticleSystem* LowPolyKit::Flames(engine::GameObject& parent, const Vector3& position,
                                           const Color& color, float size) {
    // Made on the first call and then shared by all flames; the colour of a single flame goes into
    // its particle system instead, so the material must stay neutral.
    static const std::shared_ptr<engine::Material> additive = [] {
        auto m = engine::Material::Create(engine::Material::kParticle, Color(1.0f));
        m->name = "Flame";
        m->renderMode = engine::RenderMode::Additive;
        return m;
    }();
    engine::GameObject* g = engine::GameObject::Create("Flames", &parent);
    g->SetLayer(parent.layer());
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalRotation(engine::Euler(0.0f, 180.0f, 0.0f));  // the cone points backwards
    auto* fx = g->AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    fx->loop = true;
    fx->emissionRate = 90.0f;
    // At 7 m/s for 0.22 s a particle travels about 1.5 m, and 90 a second keeps about 20 alive.
    fx->startLifetime = 0.22f;
    fx->startSpeed = 7.0f;
    fx->startSize = size;
    fx->sizeAtEnd = 0.25f;
    fx->shapeAngle = 8.0f;
    // The mouth widens with size, but speed and lifetime are fixed, so a bigger flame gets thicker
    // without reaching further.
    fx->shapeRadius = size * 0.25f;
    fx->startColor = color;
    fx->colorAtEnd = Color(0.3f, 0.4f, 1.0f, 0.0f);
    fx->castShadows = false;
    fx->SetSharedMaterial(additive);
    return fx;
}

const std::shared_ptr<engine::Material>& LowPolyKit::VertexColors() {
    // One material serves every caller, so changing it through the returned pointer recolours all
    // the models that use it.
    static const std::shared_ptr<engine::Material> m = [] {
        auto mat = engine::Material::Create(engine::Material::kStandard, Color(1.0f));
        mat->name = "VehicleBody";
        return mat;
    }();
    return m;
}

// Each call makes a new material, so a lamp can be recoloured without affecting others; callers
// that want sharing must keep the pointer.
std::shared_ptr<engine::Material> LowPolyKit::Glow(const std::string& name, const Color& color) {
    auto m = engine::Material::Create(engine::Material::kStandard, color);
    m->name = name;
    m->SetEmissionColor(color);
    return m;
}

std::shared_ptr<engine::Material> LowPolyKit::Paint(const std::string& name, const Color& color) {
    auto m = engine::Material::Create(engine::Material::kStandard, color);
    m->name = name;
    return m;
}

}  // namespace pkg
