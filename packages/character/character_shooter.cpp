// The robot's weapon hands: equipping, aiming, firing, the raised gun arm.
#include "packages/character/character_shooter.h"

#include <array>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace pkg {

using engine::Input;
using engine::Vector3;

// Collects up to 16 hits along the ray and scans them all for the smallest distance, so it doesn't
// rely on the order they come back in. `hit` is written only when a hit is accepted; on false it
// keeps what the caller had in it.
bool RaycastIgnoring(const Vector3& origin, const Vector3& direction, float maxDistance,
                     const engine::Transform* ignoreRoot, engine::RaycastHit& hit, int layerMask) {
    constexpr int kCapacity = 16;
    std::array<engine::RaycastHit, kCapacity> hits;
    const int n = engine::Physics::RaycastNonAlloc(origin, direction, hits.data(), kCapacity, maxDistance,
                                                   layerMask, engine::QueryTriggerInteraction::Ignore);
    bool found = false;
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& h = hits[static_cast<size_t>(i)];
        if (!h.collider) continue;
        if (ignoreRoot) {
            // Climbs the parents: `t` ends on `ignoreRoot` when the collider lies on or below it,
            // and null otherwise.
            const engine::Transform* t = h.collider->transform();
            while (t && t != ignoreRoot) t = t->parent();
            if (t) continue;
        }
        // `found` is tested first because until then `hit.distance` is the caller's leftover
        // value.
        if (!found || h.distance < hit.distance) hit = h;
        found = true;
    }
    return found;
}

void CharacterShooter::Awake() {
    if (!input) input = GetComponent<CharacterInput>();
    if (!motor) motor = GetComponent<CharacterMotor>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>();
}

void CharacterShooter::OnDisable() {
    aiming_ = false;
    poseLeft_ = 0.0f;
}

// ---- the weapon in hand ---------------------------------------------------------------------------------

void CharacterShooter::SetCurrentWeapon(CharacterGun* weapon) {
    // Guns and melee weapons exclude each other. Passing null skips the gun branch in
    // SetMeleeWeapon, so the two setters don't call each other endlessly, and it puts the punch
    // damage back to normal. It also turns fist mode on, so the line that sets it for the gun must
    // come later.
    if (melee_) SetMeleeWeapon(nullptr);
    gun_ = weapon;
    if (CharacterInput* i = input.get()) i->SetFistMode(weapon == nullptr);
}

void CharacterShooter::SetMeleeWeapon(CharacterMeleeWeapon* weapon) {
    // Must run before `melee_` is set, or SetCurrentWeapon would drop the new melee weapon at
    // once.
    if (weapon && gun_) SetCurrentWeapon(nullptr);
    melee_ = weapon;
    SetPunchDamage(weapon ? weapon->damageMultiplier : 1.0f);
    if (CharacterInput* i = input.get()) i->SetFistMode(true);
}

void CharacterShooter::UnEquip() {
    SetCurrentWeapon(nullptr);
    SetMeleeWeapon(nullptr);
}

void CharacterShooter::SetPunchDamage(float multiplier) {
    CharacterMotor* m = motor.get();
    if (!m) return;
    // A negative base means the motor's own damages haven't been read yet. They are read once and
    // every multiplier applies to them, so weapons don't compound: base 10 with 2.0 and then 1.5
    // gives 20 and then 15, not 30.
    if (baseWeakDamage_ < 0.0f) {
        baseWeakDamage_ = m->weakAttackDamage;
        baseStrongDamage_ = m->strongAttackDamage;
    }
    m->weakAttackDamage = baseWeakDamage_ * multiplier;
    m->strongAttackDamage = baseStrongDamage_ * multiplier;
}

// ---- aiming and firing ----------------------------------------------------------------------------------

engine::Camera* CharacterShooter::Aiming() const { return camera ? camera.get() : engine::Camera::main(); }

Vector3 CharacterShooter::AimPoint() const {
    const engine::Camera* cam = Aiming();
    const CharacterGun* g = gun_.get();
    const float range = g ? g->range : 200.0f;
    if (!cam) return transform()->position() + transform()->forward() * range;
    const engine::Transform* t = cam->transform();
    engine::RaycastHit hit;
    if (RaycastIgnoring(t->position(), t->forward(), range, transform()->root(), hit, aimLayers))
        return hit.point;
    return t->position() + t->forward() * range;
}

bool CharacterShooter::Shoot() {
    CharacterGun* g = gun_.get();
    if (!g || engine::Time::time() < nextShot_) return false;
    // A rate of 5 gives 0.2 s between shots. The floor of 0.1 keeps a zero or negative rate from
    // dividing by zero and allows one shot per 10 s.
    nextShot_ = engine::Time::time() + 1.0 / std::max(0.1, static_cast<double>(g->fireRate));
    ++shots_;
    lastAim_ = AimPoint();
    poseLeft_ = aimPoseSeconds;
    FaceAim();
    engine::Transform* muzzle = g->Muzzle();
    const Vector3 from = muzzle->position();
    // Measured from the muzzle, not the camera, so the projectile heads for the point under the
    // screen centre despite the offset between them. If the two points almost coincide there is no
    // direction to look along, and the robot's own rotation is used.
    const Vector3 way = lastAim_ - from;
    const engine::Quaternion facing =
        engine::SqrMagnitude(way) > 1e-6f ? engine::LookRotation(way) : transform()->rotation();
    engine::GameObject* projectile =
        g->projectile ? engine::Instantiate(g->projectile, from, facing) : nullptr;
    if (!g->sound.empty() && engine::AudioLibrary::Has(g->sound))
        engine::AudioSource::PlayClipAtPoint(engine::AudioLibrary::Get(g->sound), from, 0.6f);
    onShot(projectile);
    return true;
}

void CharacterShooter::FaceAim() {
    const engine::Camera* cam = Aiming();
    CharacterMotor* m = motor.get();
    if (!cam || !m) return;
    const Vector3 f = cam->transform()->forward();
    const Vector3 flat(f.x, 0.0f, f.z);
    // When the camera looks almost straight up or down, its flattened heading is too short to
    // trust and the robot keeps its facing.
    if (engine::SqrMagnitude(flat) > 1e-4f) m->FaceDirection(engine::Normalized(flat));
}

void CharacterShooter::HoldFire(bool hold) {
    if (hold) {
        holdFire_ = true;
        releaseHold_ = false;
    } else if (holdFire_) {
        // Only marks the hold for release; Update ends it once the button is up, so the click that
        // closes a menu doesn't fire. Holding again before then cancels the release.
        releaseHold_ = true;
    }
}

void CharacterShooter::Update() {
    // Comes before the gun check so a pending release also completes with empty hands.
    if (releaseHold_ && !(Input::HasButton(fireButton) && Input::GetButton(fireButton))) {
        holdFire_ = releaseHold_ = false;
    }
    if (!gun_) {
        aiming_ = false;
        return;
    }
    const CharacterInput* i = input.get();
    const bool blocked = i && i->controlsBlocked();
    aiming_ = !blocked && Input::HasButton(aimButton) && Input::GetButton(aimButton);
    // Counted down before firing, so a shot in this frame keeps its full pose time.
    poseLeft_ = std::max(0.0f, poseLeft_ - engine::Time::deltaTime());
    if (!blocked && !holdFire_ && Input::HasButton(fireButton)) {
        // An automatic gun asks on every frame while held; the time check in Shoot sets the pace.
        const bool pull = gun_->automatic ? Input::GetButton(fireButton) : Input::GetButtonDown(fireButton);
        if (pull) Shoot();
    }
    if (!blocked && i && Input::HasButton(i->strongPunchButton) && Input::GetButtonDown(i->strongPunchButton))
        if (CharacterMotor* m = motor.get()) m->Attack(MeleeStrength::Strong);
    if (aiming_ || poseLeft_ > 0.0f) {
        FaceAim();
        // After a shot without aiming, the body follows the camera but the arm stays on the point
        // that was shot at.
        if (aiming_) lastAim_ = AimPoint();
    }
}

void CharacterShooter::OnAnimatorIK(int layer) {
    engine::Animator* a = animator.get();
    if (layer != 0 || !a || !gun_ || !(aiming_ || poseLeft_ > 0.0f)) return;
    a->SetIKPosition(engine::AvatarIKGoal::RightHand, lastAim_);
    a->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 1.0f);
    a->SetLookAtPosition(lastAim_);
    a->SetLookAtWeight(1.0f);
}

REFLECT_DEFINE(CharacterShooter)

}  // namespace pkg
