// RobotCustomEffects: equipping and dropping weapons, the selection panel, limb and jump particles, the slam.
#include "game/combat/robot_custom_effects.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/city/destroyable_traffic_car.h"
#include "packages/character/character_gun.h"

using engine::GameObject;
using engine::Vector3;

// [SECTION] start and the character package's events

void RobotCustomEffects::Start() {
    // Cleared before InitWeapon, whose early return for a weapon already held would otherwise skip
    // equipping the starting one.
    hasWeapon = false;
    Subscribe();
    InitWeapon();
}

// The motor is looked up on Player when that is set and otherwise on this object, so the component
// need not sit on the robot itself. Hands follows the same rule.
pkg::CharacterMotor* RobotCustomEffects::Motor() const {
    const GameObject* robot = Player ? Player.get() : gameObject();
    return robot->GetComponent<pkg::CharacterMotor>();
}

pkg::CharacterShooter* RobotCustomEffects::Hands() const {
    const GameObject* robot = Player ? Player.get() : gameObject();
    return robot->GetComponent<pkg::CharacterShooter>();
}

void RobotCustomEffects::Subscribe() {
    pkg::CharacterMotor* m = Motor();
    if (!m) return;
    // Remembered so that OnDestroy takes the handlers off this same motor, even if Player has been
    // pointed at another robot since.
    subscribed_ = m;
    attackHandle_ = m->onMeleeAttack.Add(
        this, [this](pkg::MeleeStrength) { runParticleAnimation(ParticleAnimationType::allMelee, 1.0f); });
    jumpHandle_ = m->onJumpStart.Add(this, [this](Vector3 feet) {
        runParticleAnimationAtPosition(ParticleAnimationType::jumpInitiate, feet, 1.0f);
    });
    landHandle_ = m->onLanded.Add(this, [this](Vector3 feet) {
        runParticleAnimationAtPosition(ParticleAnimationType::jumpLand, feet, 1.0f);
    });
    airHandle_ = m->onAirborne.Add(this, [this](bool airborne, Vector3 feet) {
        // Inverted because the receiver stores the flag as isGrounded: airborne true arrives there
        // as false.
        runParticleAnimationAtPositionWithBool(ParticleAnimationType::airborne, feet, !airborne);
    });
    sprintHandle_ = m->onSprint.Add(this, [this](bool on, Vector3 feet) {
        runParticleAnimationAtPositionWithBool(ParticleAnimationType::sprint, feet, on);
    });
}

void RobotCustomEffects::OnDestroy() {
    // The handlers capture `this`, so they must come off before the object goes. The reference is
    // empty when Start found no motor, and then there is nothing to remove.
    pkg::CharacterMotor* m = subscribed_.get();
    if (!m) return;
    m->onMeleeAttack -= attackHandle_;
    m->onJumpStart -= jumpHandle_;
    m->onLanded -= landHandle_;
    m->onAirborne -= airHandle_;
    m->onSprint -= sprintHandle_;
}

// [SECTION] particles and the slam

GameObject* RobotCustomEffects::Spawn(const engine::Prefab& prefab, const Vector3& at,
                                      engine::Transform* parent, float time) {
    if (!prefab) return nullptr;
    GameObject* g = engine::Instantiate(prefab, at, engine::kQuatIdentity, parent);
    // A time of zero or less sets no timed removal, and the effect stays until something else
    // destroys it.
    if (g && time > 0.0f) engine::Destroy(g, time);
    return g;
}

void RobotCustomEffects::runParticleAnimation(ParticleAnimationType typeOfAnim, float time) {
    animType = typeOfAnim;
    // Other types are just recorded in animType and play nothing here.
    if (typeOfAnim != ParticleAnimationType::allMelee) return;
    const std::pair<const engine::Prefab*, engine::Transform*> limbs[] = {
        {&leftLegParticle, leftLeg.get()},
        {&rightLegParticle, rightLeg.get()},
        {&leftArmParticle, leftArm.get()},
        {&rightArmParticle, rightArm.get()},
    };
    // Parented to the limb, so the effect follows the swing. A limb without an anchor is skipped
    // here, and a missing prefab is caught in Spawn.
    for (const auto& [prefab, anchor] : limbs)
        if (anchor) Spawn(*prefab, anchor->position(), anchor, time);
}

void RobotCustomEffects::runParticleAnimationAtPosition(ParticleAnimationType typeOfAnim,
                                                        Vector3 animPosition, float time) {
    animType = typeOfAnim;
    switch (typeOfAnim) {
        case ParticleAnimationType::powerup:
            Spawn(powerupParticle, animPosition, nullptr, time);
            break;
        case ParticleAnimationType::jumpInitiate:
            Spawn(jumpInitiateParticle, animPosition, nullptr, time);
            break;
        case ParticleAnimationType::jumpLand:
            Spawn(jumpLandParticle, animPosition, nullptr, time);
            // Landing is also the slam: the force spreads from the same point as the particles.
            RobotExplosionForce(animPosition);
            break;
        default:
            break;
    }
}

void RobotCustomEffects::runParticleAnimationAtPositionWithBool(ParticleAnimationType typeOfAnim,
                                                                Vector3 animPosition, bool isOn) {
    if (typeOfAnim == ParticleAnimationType::airborne) {
        isGrounded = isOn;
    } else if (typeOfAnim == ParticleAnimationType::sprint) {
        if (GameObject* dust = sprintParticle.get()) {
            // One dust object is reused for every sprint instead of spawning new ones. It is moved
            // before being switched on, so it does not show at its old place.
            dust->transform()->SetPosition(animPosition);
            if (dust->activeSelf() != isOn) dust->SetActive(isOn);
        }
        isSprinting = isOn;
    }
}

void RobotCustomEffects::RobotExplosionForce(Vector3 position) {
    // Triggers count here too, and the array's size caps how many colliders one slam can handle.
    const int n = engine::Physics::OverlapSphereNonAlloc(position, kSlamRadius, found_.data(), kMaxColliders,
                                                         engine::Physics::kAllLayers,
                                                         engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = found_[static_cast<size_t>(i)];
        engine::Rigidbody* body = c ? c->attachedRigidbody() : nullptr;
        if (!body) continue;
        GameObject* obj = c->gameObject();
        // Tested on both the collider and its body, so an untagged limb collider does not let the
        // slam hit the player.
        if (obj->CompareTag("Player") || body->gameObject()->CompareTag("Player")) continue;
        // The tag may sit on the body's object and not on the child that was hit: an untagged
        // wheel collider of a car resolves to the car itself.
        if (!obj->CompareTag("NPC") && !obj->CompareTag("TrafficCar")) obj = body->gameObject();
        if (obj->CompareTag("NPC")) {
            const Vector3 at = obj->transform()->position();
            // Centred on the pedestrian's own position and not on the landing point, so the
            // distance from the slam does not weaken the force.
            body->AddExplosionForce(explosionForceForNFC, at, kSlamRadius);
            if (auto* pedestrian = obj->GetComponent<DestroyablePedestrian>()) pedestrian->KillNPC();
        } else if (obj->CompareTag("TrafficCar")) {
            engine::Transform* wreckAt = obj->transform()->Find("DestroyableTrafficCar");
            auto* wreck = wreckAt ? wreckAt->gameObject()->GetComponent<DestroyableTrafficCar>() : nullptr;
            if (!wreck) continue;  // already swapped (another of the car's colliders)
            // Read before the swap, while the car is still in place.
            const Vector3 carAt = obj->transform()->position();
            wreck->DestroyTrafficCar();
            // The force goes to the wreck's own body, since `body` belongs to the car being
            // replaced.
            if (auto* thrown = wreck->GetComponent<engine::Rigidbody>()) {
                thrown->AddExplosionForce(explosionForce, carAt, kSlamRadius);
                thrown->AddTorque(Vector3(0.0f, explosionForce, explosionForce));
            }
        }
    }
    found_.fill(nullptr);
}

// [SECTION] weapons

void RobotCustomEffects::InitWeapon() {
    if (hasWeapon && custInv.currentWeapon == custInv.tempWeapon) return;
    // tempWeapon is the choice made in the panel, currentWeapon the one last equipped. The old
    // weapon is put away before the new one is attached, because UnEquipWeapon finds it by
    // searching the right arm and could otherwise pick up the new one.
    if (custInv.currentWeapon != custInv.tempWeapon) UnEquipWeapon();
    const int chosen = custInv.tempWeapon;
    // With four weapons, 0 to 3 pick one, while 4, a negative index or kNoWeapon gives null and
    // nothing is attached.
    GameObject* weapon =
        chosen != kNoWeapon && chosen >= 0 && chosen < static_cast<int>(custInv.weapons.size())
            ? custInv.weapons[static_cast<size_t>(chosen)].get()
            : nullptr;
    if (weapon) {
        custInv.currentWeapon = chosen;
        hasWeapon = true;
        weapon->SetActive(true);
        if (engine::Transform* hand = equipPoint.get()) {
            weapon->transform()->SetParent(hand, false);
            // Zero offset and rotation leave equipPoint alone to decide how the weapon sits in the
            // hand.
            weapon->transform()->SetLocalPosition(Vector3(0.0f));
            weapon->transform()->SetLocalRotation(engine::kQuatIdentity);
        }
        isWeaponUnEquipped = false;
        if (pkg::CharacterShooter* hands = Hands()) {
            // Melee is tried first; anything else is handed over as a gun, which is null when the
            // weapon has neither component.
            if (auto* melee = weapon->GetComponent<pkg::CharacterMeleeWeapon>())
                hands->SetMeleeWeapon(melee);
            else
                hands->SetCurrentWeapon(weapon->GetComponent<pkg::CharacterGun>());
        }
    }
    if (GameObject* slot = weaponSlot.get()) slot->SetActive(false);
    if (pkg::CharacterShooter* hands = Hands()) hands->HoldFire(false);  // the closing click fires nothing
}

void RobotCustomEffects::UnEquipWeapon() {
    if (!hasWeapon || isWeaponUnEquipped) return;
    pkg::CharacterShooter* hands = Hands();
    if (hands) hands->UnEquip();
    GameObject* held = nullptr;
    if (engine::Transform* arm = rightArm.get()) {
        // The `true` includes inactive children, so a weapon whose object is switched off is found
        // as well. A gun takes precedence over a melee weapon.
        if (auto* gun = arm->gameObject()->GetComponentInChildren<pkg::CharacterGun>(true))
            held = gun->gameObject();
        else if (auto* melee = arm->gameObject()->GetComponentInChildren<pkg::CharacterMeleeWeapon>(true))
            held = melee->gameObject();
    }
    if (held) {
        // Detached and hidden but not destroyed, so InitWeapon can switch it on and attach it
        // again from custInv.weapons.
        held->transform()->SetParent(nullptr, true);
        held->SetActive(false);
    }
    hasWeapon = false;
    isWeaponUnEquipped = true;
}

// Goes through the package's item manager and leaves custInv and hasWeapon untouched, unlike
// InitWeapon.
void RobotCustomEffects::equipWeapon(int index) {
    if (pkg::CharacterItems* items = itemMng.get()) {
        items->EquipItem(index, 0);
        items->SetCurrentItem(0, index);
    }
    isEquip = true;
}

// Gives the chosen entry the selected sprite, puts the others back to normal and copies the chosen
// picture to both previews. An index that matches no entry leaves them all unselected.
void RobotCustomEffects::ShowSelection(int weapon) {
    for (size_t i = 0; i < gunImages.size(); ++i) {
        GameObject* entry = gunImages[i].get();
        if (!entry) continue;
        const bool chosen = static_cast<int>(i) == weapon;
        if (auto* face = entry->GetComponent<engine::Image>())
            face->sprite = chosen ? selectedSprite : normalSprite;
        if (!chosen || entry->transform()->childCount() == 0) continue;
        // The weapon's picture is expected on the entry's first child; the entry's own image is
        // its background.
        const auto* picture = entry->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
        for (engine::Image* shown : {selectedGunImage.get(), sidebarSelectedGunImage.get()})
            if (shown && picture) {
                shown->sprite = picture->sprite;
                shown->color = picture->color;
            }
    }
    const auto at = static_cast<size_t>(weapon);
    // A negative index has already cleared the highlight above; the name and description keep
    // their last text.
    if (weapon < 0) return;
    // The text lists may be shorter than the list of entries, so each is checked against its own
    // size.
    if (engine::Text* t = gunDescriptionText.get(); t && at < gunsDescriptions.size())
        t->text = gunsDescriptions[at];
    if (engine::Text* t = gunNameText.get(); t && at < gunsNames.size()) t->text = gunsNames[at];
}

void RobotCustomEffects::UpdateSelectedGunImage(int weapon) {
    // Records the choice without equipping it; InitWeapon does that later.
    custInv.tempWeapon = weapon;
    ShowSelection(weapon);
}

void RobotCustomEffects::currentWeapon() {
    // With empty hands the pending choice is shown, because custInv.currentWeapon still holds the
    // index of the weapon last put away.
    ShowSelection(hasWeapon ? custInv.currentWeapon : custInv.tempWeapon);
}

void RobotCustomEffects::ToggleWeaponSlot() {
    GameObject* slot = weaponSlot.get();
    if (!slot) return;
    if (slot->activeSelf()) {
        InitWeapon();  // closes the panel
        return;
    }
    slot->SetActive(true);
    if (pkg::CharacterShooter* hands = Hands()) hands->HoldFire(true);  // the panel's clicks fire nothing
    // Refreshes the entries so the panel opens on the weapon in hand and not on an earlier click.
    currentWeapon();
}

REFLECT_DEFINE(CustomInventary)
REFLECT_DEFINE(RobotCustomEffects)
