// WeaponLauncher: fire-rate gate, gun rays with damage and push, missile launches.
#include "packages/vehicles/weapon_launcher.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "packages/vehicles/missile.h"

namespace pkg {

using engine::Vector3;

namespace {

// Passed to Destroy as the delay, so a tracer lasts about three frames at 60 fps.
constexpr float kTracerSeconds = 0.05f;

// Built on the first call and shared by each tracer afterwards, so a change to it shows on all of
// them.
const std::shared_ptr<engine::Material>& TracerMaterial() {
    static std::shared_ptr<engine::Material> m = [] {
        auto mat =
            engine::Material::Create(engine::Material::kUnlit, engine::Color(1.0f, 0.85f, 0.35f, 1.0f));
        mat->name = "Tracer";
        mat->renderMode = engine::RenderMode::Additive;
        return mat;
    }();
    return m;
}

// An empty or unknown clip name is skipped silently, so a missing sound does not stop a shot.
void PlaySound(const std::string& name, const Vector3& at, float volume) {
    if (name.empty() || !engine::AudioLibrary::Has(name)) return;
    engine::AudioSource::PlayClipAtPoint(engine::AudioLibrary::Get(name), at, volume);
}

}  // namespace

// Climbs the parent chain starting at `t` itself; a null `t` gives false.
bool IsUnder(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

// Grows both arrays together, so the size of one stands for the other. They do not shrink, and a
// slot belongs to an index, not to a particular weapon. The -1 marks a weapon that has not fired
// yet.
void WeaponLauncher::EnsureSlots() {
    if (rt_.nextShot.size() < weapons.size()) {
        rt_.nextShot.resize(weapons.size(), -1.0);
        rt_.shots.resize(weapons.size(), 0);
    }
}

// Zero ammo blocks the weapon while a negative count passes. Refusing a rate of zero or less also
// protects the division by `fireRate` in LaunchWeapon.
bool WeaponLauncher::CanFire(int index) const {
    if (index < 0 || index >= static_cast<int>(weapons.size())) return false;
    const VehicleWeapon& w = weapons[static_cast<size_t>(index)];
    if (w.ammo == 0 || w.fireRate <= 0.0f) return false;
    const size_t i = static_cast<size_t>(index);
    // A weapon without a slot has not fired, so it is ready; this const method cannot add the slot
    // itself.
    return i >= rt_.nextShot.size() || engine::Time::time() >= rt_.nextShot[i];
}

int WeaponLauncher::shotsFired(int index) const {
    if (index < 0 || index >= static_cast<int>(rt_.shots.size())) return 0;
    return rt_.shots[static_cast<size_t>(index)];
}

bool WeaponLauncher::LaunchWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weapons.size())) {
        engine::Debug::LogError("WeaponLauncher on '" + gameObject()->name() + "': no weapon " +
                                std::to_string(index) + " (it has " + std::to_string(weapons.size()) + ")");
        return false;
    }
    if (!CanFire(index)) return false;
    // Must run before `next` is bound below, since resizing would move the elements.
    EnsureSlots();
    const size_t i = static_cast<size_t>(index);
    VehicleWeapon& w = weapons[i];
    // The next shot is one interval after this one; a trigger held across frames keeps the exact rate, a
    // trigger pulled after a pause starts the count from now.
    const double now = engine::Time::time();
    const double interval = 1.0 / w.fireRate;
    double& next = rt_.nextShot[i];
    // At 8 shots per second the interval is 0.125 s. If ready at 10.0 and fired at 10.01, the next
    // shot is due at 10.125, so frame delay does not add up; fired at 10.2, it is due at 10.325,
    // with no burst to catch up.
    next = (next >= 0.0 && now - next < interval) ? next + interval : now + interval;
    // A negative count stays as it is, which keeps -1 unlimited.
    if (w.ammo > 0) --w.ammo;
    ++rt_.shots[i];
    if (w.kind == WeaponKind::Gun)
        FireGun(index, w);
    else
        FireMissile(index, w);
    return true;
}

engine::Transform* WeaponLauncher::MuzzleOf(const VehicleWeapon& weapon) const {
    engine::Transform* m = weapon.muzzle.get();
    return m ? m : transform();
}

void WeaponLauncher::FireGun(int index, VehicleWeapon& weapon) {
    const engine::Transform* muzzle = MuzzleOf(weapon);
    const engine::Transform* own = transform()->root();
    const Vector3 from = muzzle->position();
    Vector3 dir = muzzle->forward();
    if (weapon.spread > 0.0f) {
        const float yaw = engine::Random::Range(-weapon.spread, weapon.spread);
        const float pitch = engine::Random::Range(-weapon.spread, weapon.spread);
        // Scatter is turned in the muzzle's own frame, then into the world. Yaw and pitch are
        // drawn separately, so 0.6 degrees allows up to about 1.6 m on each axis at 150 m.
        dir = muzzle->rotation() * (engine::Euler(pitch, yaw, 0.0f) * engine::kVec3Forward);
    }
    // Stays at full range when nothing is hit, so a miss still draws a tracer.
    Vector3 end = from + dir * weapon.range;
    const auto hits = engine::Physics::RaycastAll(from, dir, weapon.range, hitMask,
                                                  engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& h : hits) {
        // Own colliders are passed through rather than ending the ray. The first other hit in
        // RaycastAll's order takes the shot.
        if (IsUnder(h.collider->transform(), own)) continue;  // never the own vehicle
        end = h.point;
        WeaponHit hit;
        hit.object = h.gameObject();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.weapon = index;
        hit.damage = weapon.damage;
        // Objects without a body get no push but still receive the damage message and are
        // reported.
        if (engine::Rigidbody* rb = h.rigidbody())
            rb->AddForceAtPosition(dir * weapon.impactForce, h.point, engine::ForceMode::Impulse);
        if (engine::GameObject* target = hit.object.get()) target->SendMessage("TakeDamage", weapon.damage);
        ReportHit(hit);
        break;
    }
    if (sounds) PlaySound(weapon.sound, from, 0.6f);
    if (tracers) {
        engine::GameObject* tracer = engine::GameObject::Create("Tracer");
        tracer->SetLayer(2);  // "Ignore Raycast": never in the way of queries
        auto* line = tracer->AddComponent<engine::LineRenderer>();
        line->SetPositions({from, end});
        line->startWidth = 0.06f;
        line->endWidth = 0.03f;
        line->castShadows = false;
        line->SetSharedMaterial(TracerMaterial());
        engine::Destroy(tracer, kTracerSeconds);
    }
}

// Hands the weapon's settings to the missile and returns without a hit; `launcher` lets the burst
// come back through ReportHit. `spread` and `impactForce` play no part here.
void WeaponLauncher::FireMissile(int index, VehicleWeapon& weapon) {
    const engine::Transform* muzzle = MuzzleOf(weapon);
    MissileSpec spec;
    spec.launcher = this;
    spec.owner = transform()->root();
    spec.weapon = index;
    spec.speed = weapon.projectileSpeed;
    spec.gravity = weapon.projectileGravity;
    spec.range = weapon.range;
    spec.damage = weapon.damage;
    spec.radius = weapon.explosionRadius;
    spec.force = weapon.explosionForce;
    spec.upwardsModifier = weapon.upwardsModifier;
    spec.hitMask = hitMask;
    spec.sounds = sounds;
    // A missile leaves with the vehicle's own speed on top of its launch speed.
    Vector3 carried(0.0f);
    // The body may sit on a parent of the launcher; without one, nothing is added.
    if (const engine::Rigidbody* rb = GetComponentInParent<engine::Rigidbody>()) carried = rb->velocity();
    // A 110 m/s shell from a tank driving forward at 10 m/s leaves at 120 m/s, while `spec.speed`
    // stays 110.
    spec.velocity = muzzle->forward() * weapon.projectileSpeed + carried;
    Missile::Launch(spec, muzzle->position(), muzzle->rotation());
    if (sounds) PlaySound(weapon.sound, muzzle->position(), 0.7f);
}

void WeaponLauncher::ReportHit(const WeaponHit& hit) {
    // Stored before the event is raised, so a listener calling lastHit() sees this hit.
    rt_.lastHit = hit;
    rt_.hitEvent(hit);
}

REFLECT_DEFINE(VehicleWeapon)
REFLECT_DEFINE(WeaponLauncher)

}  // namespace pkg
