// HitRecord: what a weapon, a punch, a blast or a fall hands to whatever it hurts (damage, attacker, kind,
// point, direction), and DeliverHit, which hands a record to the "OnHit" operations of the struck object.
// Shared by the character package and the third-person controller package.
//
// How a hit reaches its target: DeliverHit sends the reflected operation "OnHit" (one argument) to every
// component of the struck object; when none of them has one it tries the parent, then the grandparent, and so
// on, and stops at the first object that took it. So any component (a package health component or a game
// class) receives hits by declaring `void OnHit(const pkg::HitRecord& hit)` and listing OP(OnHit) in its
// REFLECT block; a collider on a child object (a limb, a hit box) passes the hit up to its character.
#pragma once

#include "engine/core.h"

namespace pkg {

// What kind of harm a hit is. Values are stable (saved, compared by number in some receivers).
enum class HitType {
    None = 0,
    Rifle = 1,       // a ray weapon's bullet
    Melee = 2,       // a punch, a kick, a blade
    Fall = 3,        // landing too hard
    Explosion = 4,   // a blast
    Projectile = 5,  // a flying missile or web ball
    Vehicle = 6,     // run over or rammed
};
REFLECT_ENUM(HitType, None, Rifle, Melee, Fall, Explosion, Projectile, Vehicle)

struct HitRecord {
    float damage = 0.0f;                       // health points taken (10 for a rifle bullet)
    engine::Ref<engine::GameObject> attacker;  // who dealt it (the shooter's root object); may be empty
    HitType hitType = HitType::None;
    engine::Vector3 point{0.0f};  // world point struck
    engine::Vector3 direction{
        0.0f};  // unit direction the hit travelled (from the attacker towards the target)
};
REFLECT_OUT_OF_LINE(HitRecord, FIELD(damage), FIELD(attacker), FIELD(hitType), FIELD(point), FIELD(direction))

// Lets reflected operations take a HitRecord (by value or const reference): the argument is a record value
// (what DeliverHit sends), or a plain number read as the damage of an untyped hit. Found by
// argument-dependent lookup from the reflection registry's call adapters.
bool FromValue(const engine::Value& value, HitRecord& out);

// Sends `hit` to the "OnHit" operations of `target` or, when it has none, of its nearest ancestor that has
// one. Returns how many components received it (0: nothing on that branch takes hits, or `target` is null or
// inactive).
int DeliverHit(engine::GameObject* target, const HitRecord& hit);

// The object that stands for what a collider belongs to: the object of its Rigidbody, or the collider's own
// object when it has none. Used to tell one's own colliders apart and to strike each target once.
engine::GameObject* BodyRootOf(const engine::Collider* collider);

}  // namespace pkg
