// The heavy enemies of the open world: the walking mech (the mech rig on a navigation agent, two cannons with
// a weapon point each, a muzzle flash, shells that burst on what they hit) and the anti-aircraft turret (a
// base with a head that turns fully towards its target and twin barrels that flash and fire tracers in
// each shot cycle). Both carry MechEnemyAi, a solid body on the "Enemy" layer tagged "Enemy", a health bar
// over them, a target feed that aims them at the player's current form, and a kill counter that fells them
// once the player's shots have taken their health.
#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "game/combat/mech_enemy_ai.h"

namespace scenes {

struct MechDef {
    int totalHealth = 400;
    float detectDistance = 60.0f;  // metres: chases within
    float attackDistance = 30.0f;  // metres: fires within
    float walkSpeed = 2.6f;        // m/s
    ShootType shootType = ShootType::canon;
    int shellDamage = 60;      // "TakeDamage" of a shell's direct hit (less around it)
    float shellSpeed = 38.0f;  // m/s
};

struct TurretDef {
    int totalHealth = 250;
    float detectDistance = 120.0f;  // metres
};

// Places the target feed aims at: the player's current form, re-taken on every transformation.
class MechTargetFeed : public engine::Component {
public:
    engine::Ref<MechEnemyAi> ai;  // found on this object when empty

    void Start() override;
    void OnDestroy() override;
    void Aim(engine::Transform* form);

private:
    engine::EventHandle handle_;
    bool subscribed_ = false;
};
REFLECT_OUT_OF_LINE(MechTargetFeed, FIELD(ai))

// Fells the heavy enemy the player's shots ("TakeDamage", which only lowers its health) have brought to zero,
// and counts the kill. Sits after MechEnemyAi on the same object, so it reads the health already lowered.
// Keeps its health bar (over the enemy, in the shared health-bar canvas) in step, and removes it with the
// death.
class MechKillCounter : public engine::Component {
public:
    engine::Ref<MechEnemyAi> ai;              // found on this object when empty
    engine::Ref<engine::Slider> bar;          // the health bar's slider (none: no bar)
    engine::Ref<engine::GameObject> barRoot;  // the bar's element in the canvas
    void TakeDamage(int damage);
};
REFLECT_OUT_OF_LINE(MechKillCounter, FIELD(ai), FIELD(bar), FIELD(barRoot), OP(TakeDamage))

// The turret's visible fire: tracers from its barrels at the start of every shot cycle.
class TurretFlak : public engine::Component {
public:
    engine::Ref<MechEnemyAi> ai;
    std::vector<engine::Ref<engine::ParticleSystem>> barrels;
    void Update() override;

private:
    bool wasShooting_ = false;
};
REFLECT_OUT_OF_LINE(TurretFlak, FIELD(ai))

engine::Prefab MakeMechPrefab(const MechDef& def = MechDef());
engine::Prefab MakeTurretPrefab(const TurretDef& def = TurretDef());
// The mech's shell: a glowing slug that flies along its +Z and bursts on the first thing it meets that is
// not an enemy.
engine::Prefab MakeMechShellPrefab(int damage, float speed);

}  // namespace scenes
