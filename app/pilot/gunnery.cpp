// The robot's gun as the pilot uses it (see gunnery.h).
#include "app/pilot/gunnery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/form_log.h"
#include "app/pilot/steering.h"
#include "engine/render/camera.h"
#include "game/combat/robot_custom_effects.h"

namespace app::pilot {

namespace {
constexpr double kPanelStep = 0.3;  // real seconds between two presses in the weapon selection
double lastGunUse = -1e9;
}  // namespace

void NoteGunUse(double time) { lastGunUse = time; }
double LastGunUse() { return lastGunUse; }

RobotCustomEffects* Weapons(const Frame& frame) {
    engine::GameObject* robot = frame.forms.form() == "robot" ? frame.forms.player() : nullptr;
    return robot ? robot->GetComponent<RobotCustomEffects>() : nullptr;
}

bool Armoury::Hold(const Frame& frame, Hands& hands, RobotCustomEffects& weapons, int wanted) {
    engine::GameObject* panel = weapons.weaponSlot.get();
    const bool open = panel && panel->activeInHierarchy();
    const bool holding = wanted == RobotCustomEffects::kNoWeapon
                             ? !weapons.hasWeapon
                             : weapons.hasWeapon && weapons.custInv.currentWeapon == wanted;
    if (holding && !open) return true;
    if (frame.realtime - lastStep_ < kPanelStep && frame.realtime >= lastStep_) return false;
    lastStep_ = frame.realtime;
    if (!open) {
        // The key first; the on-screen button when the key did not open it.
        if (++opens_ % 2 == 1)
            hands.Press("Weapon");
        else
            hands.Click("**/WeaponButton");
    } else if (weapons.custInv.tempWeapon != wanted) {
        hands.Click(wanted == RobotCustomEffects::kNoWeapon
                        ? "**/WeaponSlot/Card/Fists"
                        : "**/WeaponSlot/Card/Gun" + std::to_string(wanted));
    } else {
        hands.Click("**/WeaponSlot/Card/EquipButton");
    }
    return false;
}

bool AimAt(Hands& hands, const engine::Camera& camera, const Vector3& point) {
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    const Vector3 to = point - eye;
    const float flat = engine::Magnitude(Flat(to));
    if (flat < 0.5f) return false;
    const float yawError = Wrap(YawOf(Flat(to)) - YawOf(Flat(forward)));
    // Pitch in degrees, positive looking down.
    const float wanted = engine::Mathf::Rad2Deg * std::atan2(-to.y, flat);
    const float now = engine::Mathf::Rad2Deg * std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
    const float pitchError = wanted - now;
    // A unit of the look axes turns the camera a few degrees a frame: ease in, so it settles on him.
    hands.Axis("Mouse X", std::clamp(yawError * 0.25f, -2.0f, 2.0f));
    hands.Axis("Mouse Y", std::clamp(-pitchError * 0.3f, -2.0f, 2.0f));  // the mouse up looks up
    return std::fabs(yawError) < kOnTarget && std::fabs(pitchError) < kOnTarget;
}

bool InSight(const engine::Camera& camera, const Vector3& point) {
    const Vector3 eye = camera.transform()->position();
    const float distance = engine::Distance(eye, point);
    return distance < 1e-3f ||
           !engine::Physics::Raycast(eye, (point - eye) / distance, distance - 0.5f, kBuildingsMask,
                                     engine::QueryTriggerInteraction::Ignore);
}

}  // namespace app::pilot
