// RobotCustomEffects: the robot form's weapons and effects. It equips the weapon chosen in the
// weapon-selection panel (into the hand at `equipPoint`, handed to the character package's shooter or melee
// hands), keeps the panel's pictures and texts in step with the choice, puts particles on the limbs at every
// punch and at the feet when a jump starts and lands, and slams the ground on landing: within 20 m
// pedestrians are thrown and killed and traffic cars are swapped for their thrown wrecks (the slam itself
// reports no violence and pays nothing).
//
// The character package reaches it through its motor's events (attacks, jump starts, landings, airborne,
// sprint), subscribed at start; the panel's buttons call UpdateSelectedGunImage and InitWeapon.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "packages/character/character_items.h"
#include "packages/character/character_motor.h"
#include "packages/character/character_shooter.h"

enum class ParticleAnimationType {
    leftArm = 0,
    rightArm = 1,
    leftLeg = 2,
    rightLeg = 3,
    jumpInitiate = 4,
    jumpLand = 5,
    allMelee = 6,
    sprint = 7,
    powerup = 8,
    airborne = 9,
};
REFLECT_ENUM(ParticleAnimationType, leftArm, rightArm, leftLeg, rightLeg, jumpInitiate, jumpLand, allMelee,
             sprint, powerup, airborne)

// The robot's weapons and which one is held and chosen.
struct CustomInventary {
    std::vector<engine::Ref<engine::GameObject>> weapons;  // weapon objects, numbered from 0
    int currentWeapon = 0;                                 // the equipped index
    int tempWeapon = 6;                                    // the chosen index; 6 (or any bad index): none
};
REFLECT_OUT_OF_LINE(CustomInventary, FIELD(weapons), FIELD(currentWeapon), FIELD(tempWeapon))

class RobotCustomEffects : public engine::Component {
public:
    // ---- particle templates
    engine::Prefab leftArmParticle, rightArmParticle, leftLegParticle, rightLegParticle;
    engine::Prefab powerupParticle, jumpInitiateParticle, jumpLandParticle, notGroundedParticles;
    engine::Ref<engine::GameObject> sprintParticle;  // moved to the feet, shown while sprinting
    std::vector<engine::Ref<engine::GameObject>> sprintParticles;
    std::vector<engine::Ref<engine::GameObject>> listItems;
    engine::Ref<pkg::CharacterItems> itemMng;
    bool isSprinting = false;
    bool isGrounded = true;
    bool isEquip = false;
    // ---- limb anchors
    engine::Ref<engine::Transform> leftArm, rightArm, leftLeg, rightLeg;
    std::vector<engine::Ref<engine::Transform>> leftArms, rightArms, leftLegs, rightLegs;
    engine::Ref<engine::Transform> equipPoint;  // where a held weapon sits (under rightArm)
    bool hasWeapon = false;
    ParticleAnimationType animType = ParticleAnimationType::allMelee;
    CustomInventary custInv;
    // ---- the weapon-selection panel
    std::vector<engine::Ref<engine::GameObject>> gunImages;  // one entry per weapon; its first child's image
                                                             // is the weapon's picture
    engine::Ref<engine::Image> selectedGunImage, sidebarSelectedGunImage;
    std::shared_ptr<engine::Sprite> normalSprite, selectedSprite;  // an entry's face, plain and chosen
    engine::Ref<engine::GameObject> weaponSlot;                    // the panel
    engine::Ref<engine::Text> gunDescriptionText, gunNameText;
    std::vector<std::string> gunsDescriptions, gunsNames;  // one per entry
    engine::Ref<engine::Camera> camerA;                    // not used
    std::vector<engine::Ref<engine::Camera>> cameraList;   // not used
    float explosionForce = 1500.0f;                        // slam push of a traffic car's wreck
    float explosionForceForNFC = 600.0f;                   // slam push of a pedestrian
    engine::Ref<engine::GameObject> Player;  // the robot (its motor's events and its shooter hands)
    bool isWeaponUnEquipped = false;

    static constexpr int kNoWeapon = 6;
    static constexpr float kSlamRadius = 20.0f;  // metres

    void Start() override;
    void OnDestroy() override;

    // ---- particles and the slam
    // allMelee: a particle on each limb anchor, living `time` seconds; other kinds make none.
    void runParticleAnimation(ParticleAnimationType typeOfAnim, float time);
    // powerup and jumpInitiate: their particle at the position; jumpLand: its particle and the slam there.
    void runParticleAnimationAtPosition(ParticleAnimationType typeOfAnim, engine::Vector3 animPosition,
                                        float time);
    // airborne: isGrounded = isOn; sprint: the sprint dust moves to the position, shown while isOn.
    void runParticleAnimationAtPositionWithBool(ParticleAnimationType typeOfAnim,
                                                engine::Vector3 animPosition, bool isOn);
    // The slam: within 20 m, pedestrians pushed and killed, traffic cars swapped for their thrown wrecks.
    void RobotExplosionForce(engine::Vector3 position);

    // ---- weapons
    // Equips the chosen weapon (none for 6 or any bad index), dropping a different held one first; hides
    // the panel.
    void InitWeapon();
    // Drops the held weapon: out of the hand, hidden, the hands empty.
    void UnEquipWeapon();
    // Puts item `index` into the item manager's equip area 0 as its current item.
    void equipWeapon(int index);
    // The panel's choice: remembered as tempWeapon and marked (its picture shown, its name and description).
    void UpdateSelectedGunImage(int weapon);
    // Marks the held weapon in the panel (the pending choice when none is held) without changing the choice.
    void currentWeapon();
    void ResetWeaponIcon() {}
    void UpdateWeaponsImage(int /*weapon*/) {}
    // Shows the panel (with the held weapon marked) or, when it is open, equips the choice and closes it.
    void ToggleWeaponSlot();

private:
    pkg::CharacterShooter* Hands() const;
    pkg::CharacterMotor* Motor() const;
    void ShowSelection(int weapon);
    void Subscribe();
    engine::GameObject* Spawn(const engine::Prefab& prefab, const engine::Vector3& at,
                              engine::Transform* parent, float time);

    engine::Ref<pkg::CharacterMotor> subscribed_;
    engine::EventHandle attackHandle_, jumpHandle_, landHandle_, airHandle_, sprintHandle_;
    static constexpr int kMaxColliders = 256;
    std::array<engine::Collider*, kMaxColliders> found_{};
};

REFLECT_OUT_OF_LINE(RobotCustomEffects, FIELD(sprintParticle), FIELD(sprintParticles), FIELD(listItems),
                    FIELD(itemMng), FIELD(isSprinting), FIELD(isGrounded), FIELD(isEquip), FIELD(leftArm),
                    FIELD(rightArm), FIELD(leftLeg), FIELD(rightLeg), FIELD(equipPoint), FIELD(hasWeapon),
                    FIELD(animType), FIELD(custInv), FIELD(gunImages), FIELD(selectedGunImage),
                    FIELD(sidebarSelectedGunImage), FIELD(weaponSlot), FIELD(gunDescriptionText),
                    FIELD(gunNameText), FIELD(gunsDescriptions), FIELD(gunsNames), FIELD(explosionForce),
                    FIELD(explosionForceForNFC), FIELD(Player), FIELD(isWeaponUnEquipped),
                    OP(runParticleAnimation), OP(runParticleAnimationAtPosition),
                    OP(runParticleAnimationAtPositionWithBool), OP(RobotExplosionForce), OP(InitWeapon),
                    OP(UnEquipWeapon), OP(equipWeapon), OP(UpdateSelectedGunImage), OP(currentWeapon),
                    OP(ResetWeaponIcon), OP(UpdateWeaponsImage), OP(ToggleWeaponSlot))
