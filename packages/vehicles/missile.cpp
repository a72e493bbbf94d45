// Missile: flight by swept sphere casts, the burst with its pushes and damage, and the look of both.
#include "packages/vehicles/missile.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "packages/vehicles/weapon_launcher.h"

namespace pkg {

using engine::Color;
using engine::Vector3;

namespace {

// Carries a missile from launch to burst. Launch builds the object and copies the spec, Start
// fills in a missing velocity, and each FixedUpdate sweeps the path ahead and then either moves
// the missile or calls Explode. Explode pushes bodies, deals damage, reports to the launcher,
// leaves a fireball and destroys the object. The exploded flag joins the two: once it is set,
// neither does anything more. The owner's own parts are skipped both in the sweep and in the
// blast.
constexpr float kCastRadius = 0.2f;  // metres: the missile's girth for hitting things
constexpr float kGravity = 9.81f;

std::shared_ptr<engine::Material> Made(const char* name, const Color& color, const Color& glow) {
    auto m = engine::Material::Create(engine::Material::kStandard, color);
    m->name = name;
    m->SetEmissionColor(glow);
    return m;
}

void AddLook(engine::GameObject& root) {
    // Both materials are made at the first launch and shared by all later missiles. The shell's
    // black glow means it emits no light of its own.
    static const auto shell = Made("MissileShell", Color(0.85f, 0.85f, 0.8f, 1.0f), Color(0, 0, 0, 1));
    static const auto flame =
        Made("MissileFlame", Color(1.0f, 0.6f, 0.2f, 1.0f), Color(1.0f, 0.55f, 0.15f, 1.0f));
    engine::GameObject* body = engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Shell", &root);
    body->transform()->SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));  // the cylinder's axis along +Z
    // The cylinder mesh is 2 tall, so 0.35 makes a shell 0.7 m long, from z = -0.35 to 0.35. The
    // flame below spans -0.55 to -0.25 and so overlaps the tail without a gap.
    body->transform()->SetLocalScale(Vector3(0.18f, 0.35f, 0.18f));
    body->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(shell);
    engine::GameObject* tail = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Flame", &root);
    tail->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -0.4f));
    tail->transform()->SetLocalScale(Vector3(0.22f, 0.22f, 0.3f));
    auto* glow = tail->GetComponent<engine::MeshRenderer>();
    glow->SetSharedMaterial(flame);
    glow->castShadows = false;
    auto* smoke = root.AddComponent<engine::ParticleSystem>();
    // In world space the puffs stay where they were emitted; in local space the whole trail would
    // fly along with the missile.
    smoke->simulationSpace = engine::ParticleSimulationSpace::World;
    smoke->emissionRate = 50.0f;
    smoke->startLifetime = 0.7f;
    smoke->startSpeed = 0.6f;
    smoke->startSize = 0.35f;
    smoke->sizeAtEnd = 3.0f;
    smoke->shape = engine::ParticleShape::Sphere;
    smoke->startColor = Color(0.85f, 0.85f, 0.85f, 0.6f);
    smoke->colorAtEnd = Color(0.6f, 0.6f, 0.6f, 0.0f);
    smoke->castShadows = false;
}

void Fireball(const Vector3& at, float radius) {
    // Has no parent, because the missile is destroyed right after this and would take a child with
    // it.
    engine::GameObject* g = engine::GameObject::Create("Explosion");
    g->SetLayer(2);
    g->transform()->SetPosition(at);
    auto* fx = g->AddComponent<engine::ParticleSystem>();
    fx->loop = false;
    fx->duration = 0.3f;
    // No steady stream: the particles come from the single burst entry below.
    fx->emissionRate = 0.0f;
    fx->bursts.push_back({0.0f, 36, 1, 0.01f});
    fx->startLifetime = 0.7f;
    fx->startLifetimeRandom = 0.3f;
    fx->startSpeed = radius * 1.2f;
    fx->startSpeedRandom = radius;
    // The floor keeps small blasts visible: radius 5 gives 1.75, while radius 2 would give 0.7 and
    // is raised to 0.8.
    fx->startSize = std::max(0.8f, radius * 0.35f);
    fx->sizeAtEnd = 2.2f;
    fx->drag = 2.5f;
    fx->shape = engine::ParticleShape::Sphere;
    fx->startColor = Color(1.0f, 0.7f, 0.25f, 1.0f);
    fx->colorAtEnd = Color(0.25f, 0.2f, 0.2f, 0.0f);
    // Removes the object when the effect ends, which needs loop to be false; otherwise each burst
    // would leave an empty object in the scene.
    fx->stopAction = engine::ParticleStopAction::Destroy;
    fx->castShadows = false;
}

}  // namespace

Missile* Missile::Launch(const MissileSpec& spec, const Vector3& position,
                         const engine::Quaternion& rotation) {
    engine::GameObject* g = engine::GameObject::Create("Missile");
    g->SetLayer(2);  // "Ignore Raycast": it has no colliders, and its look stays out of queries
    g->transform()->SetPositionAndRotation(position, rotation);
    AddLook(*g);
    auto* m = g->AddComponent<Missile>();
    // Start reads both spec and velocity, so they must be set before it runs. A velocity given in
    // the spec is in world axes and wins over the rotation.
    m->spec = spec;
    m->velocity = spec.velocity;
    return m;
}

void Missile::Start() {
    // A velocity of practically zero means "fly where the nose points at spec.speed".
    if (engine::SqrMagnitude(velocity) < 1e-6f) velocity = transform()->forward() * spec.speed;
}

void Missile::FixedUpdate() {
    if (exploded) return;
    const float dt = engine::Time::deltaTime();
    // Velocity changes before the step is taken from it, so the sweep below covers exactly the
    // path flown. With gravity 1 and a 0.02 s step the missile loses about 0.2 m/s of climb each
    // time.
    velocity += Vector3(0.0f, -kGravity * spec.gravity * dt, 0.0f);
    const Vector3 step = velocity * dt;
    const float dist = engine::Magnitude(step);
    // Avoids dividing by zero below; a missile at rest adds nothing to its travelled distance.
    if (dist < 1e-6f) return;
    const Vector3 dir = step / dist;
    const Vector3 from = transform()->position();
    // All hits are needed, not just the nearest, since the nearest may be the launching vehicle.
    // At 70 m/s and 0.02 s the sweep is 1.4 m long.
    auto hits = engine::Physics::SphereCastAll(from, kCastRadius, dir, dist, spec.hitMask,
                                               engine::QueryTriggerInteraction::Ignore);
    // The loop below bursts on the first foreign hit, so the hits must run from near to far.
    std::sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return a.distance < b.distance;
    });
    const engine::Transform* owner = spec.owner.get();
    for (const engine::RaycastHit& h : hits) {
        if (owner && IsUnder(h.collider->transform(), owner)) continue;
        Explode(h.point, h.normal, h.gameObject());
        return;
    }
    // Reached only when the way is clear. Turning to dir keeps the nose on the flight path as
    // gravity bends it.
    transform()->SetPositionAndRotation(from + step, engine::LookRotation(dir));
    travelled += dist;
    // Range counts the path flown, and is checked after the move, so it can be passed by up to one
    // step: 1.4 m steps reach 151.2 m for a range of 150. An air burst has no normal and no hit
    // object.
    if (travelled >= spec.range) Explode(from + step, Vector3(0.0f), nullptr);
}

void Missile::Explode(const Vector3& point, const Vector3& normal, engine::GameObject* hitObject) {
    if (exploded) return;
    // Set before any message goes out, so a damage or hit handler that calls Explode again finds
    // nothing to do.
    exploded = true;
    const engine::Transform* owner = spec.owner.get();
    // Each object within the blast once, with the largest share of any of its colliders; each body pushed
    // once.
    std::vector<std::pair<engine::GameObject*, float>> shares;
    std::vector<engine::Rigidbody*> pushed;
    // The direct hit starts at the full share, which the later maximum cannot lower. The owner is
    // left out even when passed in as the hit object.
    if (hitObject && !(owner && IsUnder(hitObject->transform(), owner))) shares.emplace_back(hitObject, 1.0f);
    const auto colliders = engine::Physics::OverlapSphere(point, spec.radius, spec.hitMask,
                                                          engine::QueryTriggerInteraction::Ignore);
    for (engine::Collider* c : colliders) {
        if (owner && IsUnder(c->transform(), owner)) continue;
        engine::Rigidbody* rb = c->attachedRigidbody();
        // Colliders of one body count as one object, the body's, so damage is not multiplied by
        // the number of its colliders.
        engine::GameObject* obj = rb ? rb->gameObject() : c->gameObject();
        // Without this check a body with five colliders in the blast would be thrown five times as
        // hard.
        if (rb && std::find(pushed.begin(), pushed.end(), rb) == pushed.end()) {
            rb->AddExplosionForce(spec.force, point, spec.radius, spec.upwardsModifier,
                                  engine::ForceMode::Impulse);
            pushed.push_back(rb);
        }
        const float d = engine::Distance(point, c->ClosestPoint(point));
        // Measured to the nearest point of the collider, not its centre: at 2 m in a 5 m blast the
        // share is 0.6, and 50 damage becomes 30. A radius of zero gives 0, leaving damage to the
        // direct hit alone.
        const float share = spec.radius > 0.0f ? engine::Mathf::Clamp01(1.0f - d / spec.radius) : 0.0f;
        auto it = std::find_if(shares.begin(), shares.end(), [obj](const auto& s) { return s.first == obj; });
        if (it == shares.end())
            shares.emplace_back(obj, share);
        else
            it->second = std::max(it->second, share);
    }
    int directDamage = 0;
    // Damage waits until all shares are final, so each object gets one message with its largest
    // share. Damage that rounds to 0 is not sent.
    for (const auto& [obj, share] : shares) {
        const int damage = engine::Mathf::RoundToInt(static_cast<float>(spec.damage) * share);
        if (obj == hitObject) directDamage = damage;
        if (damage > 0) obj->SendMessage("TakeDamage", damage);
    }
    // Air bursts are reported too, with a null object and 0 damage. The figure covers only the
    // object hit directly, not the others in the blast.
    if (WeaponLauncher* launcher = spec.launcher.get()) {
        WeaponHit hit;
        hit.object = hitObject;
        hit.point = point;
        hit.normal = normal;
        hit.weapon = spec.weapon;
        hit.damage = directDamage;
        launcher->ReportHit(hit);
    }
    Fireball(point, spec.radius);
    if (spec.sounds && engine::AudioLibrary::Has("explosion"))
        engine::AudioSource::PlayClipAtPoint(engine::AudioLibrary::Get("explosion"), point, 1.0f);
    // Comes last because the steps above still read spec.
    engine::Destroy(gameObject());
}

REFLECT_DEFINE(Missile)

}  // namespace pkg
