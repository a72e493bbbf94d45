// The robot's gun as the pilot uses it: changing the weapon through the weapon selection, turning the camera
// onto a target with the look axes, and whether anything built stands between. Shared by the turns that
// shoot (fighting, the police chase); the fighting behaviour puts the gun away once none has used it for a
// moment, since the other turns punch with "Fire".
#pragma once

#include "app/pilot/behaviour.h"
#include "engine/math/vector.h"

class RobotCustomEffects;
namespace engine {
class Camera;
}

namespace app::pilot {

constexpr int kRifle = 1;          // the weapon selection's entry the pilot fights with
constexpr float kOnTarget = 4.0f;  // degrees of aim error that still hold the trigger

// The robot's weapons while the robot is the current form; null otherwise.
RobotCustomEffects* Weapons(const Frame& frame);

// Changes the robot's weapon as a player does, one press at a time: R opens the weapon selection (the
// WEAPON button on a touch screen), a click on an entry chooses it, EQUIP takes it and closes the panel.
class Armoury {
public:
    // True once the robot holds the weapon `wanted` (RobotCustomEffects::kNoWeapon: bare fists) with the
    // panel closed; until then takes the next step.
    bool Hold(const Frame& frame, Hands& hands, RobotCustomEffects& weapons, int wanted);

private:
    double lastStep_ = -1e9;
    int opens_ = 0;
};

// Turns the camera with the look axes towards `point`; true when it looks at it within kOnTarget degrees.
bool AimAt(Hands& hands, const engine::Camera& camera, const engine::Vector3& point);
// Nothing built between the camera and `point`.
bool InSight(const engine::Camera& camera, const engine::Vector3& point);

// Game seconds when a turn last fought with the gun (or meant to): the fists come back a moment after.
void NoteGunUse(double time);
double LastGunUse();

}  // namespace app::pilot
