// MechEnemyAi: the heavy enemies. One component drives both kinds, chosen by `modelType`: a walking mech that
// chases its target on the navigation mesh, halts to fire a volley from each of its weapon points every
// 2 s, and falls when its health runs out; and an anti-aircraft turret that turns fully towards a target
// within its detection range and cycles its guns every 2 s (its visible fire is its scene set-up's).
// Animations come from the legacy clip player, the clips named by an AnimationClass record.
//
// Damage: the message "TakeDamage" (player shots) only lowers the health; ApplyDamage, for scene-bound
// damage events, lowers it and runs OnDead once it reaches zero.
#pragma once

#include <vector>

#include "engine/anim/animation.h"
#include "engine/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/animation_class.h"
#include "game/combat/health.h"
#include "game/combat/mech_type_class.h"

enum class ShootType { rocket = 0, canon = 1 };
REFLECT_ENUM(ShootType, rocket, canon)
enum class AiType { FollowPlayer = 0, Stationary = 1, WayPoint = 2 };
REFLECT_ENUM(AiType, FollowPlayer, Stationary, WayPoint)
enum class CurrentPlayer { robot = 0, jet = 1 };
REFLECT_ENUM(CurrentPlayer, robot, jet)
enum class ModelType { battleship = 0, antiAircraft = 1, mech = 2 };
REFLECT_ENUM(ModelType, battleship, antiAircraft, mech)

class MechEnemyAi : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;     // plays the clips of animClipClass by name
    engine::Ref<engine::GameObject> target;  // what it attacks (set through Target)
    float detectDiastance = 60.0f;           // metres: the mech chases within this range
    float attackDistance = 30.0f;            // metres: the mech fires within this range
    bool isAlive = true;
    engine::Ref<engine::NavMeshAgent> agent;  // found at start
    engine::Ref<engine::Rigidbody> rb;        // found at start
    AnimationClass animClipClass;
    Health health;
    MechTypeClass mechTypeProp;                   // the turret's range
    engine::Prefab bullet;                        // the mech's projectile
    engine::Ref<engine::GameObject> muzzleFlash;  // shown while a volley is being readied
    ShootType shootType = ShootType::canon;       // which shot clip plays
    AiType aiType = AiType::FollowPlayer;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;  // one projectile leaves each, along its +Z
    CurrentPlayer player = CurrentPlayer::robot;              // the kind of player it fights
    ModelType modelType = ModelType::mech;
    bool isShooting = false;  // a shot cycle is running

    static constexpr float kShotCycleSeconds = 2.0f;

    void Target(engine::GameObject* targ) { target = targ; }
    // Lowers the health; never finishes the enemy.
    void TakeDamage(int damage);
    // While alive: lowers the health and, at zero or below, runs OnDead.
    void ApplyDamage(int damage);
    // At zero health: the mech's death clip, no target, the agent halted.
    void OnDead();
    void LookAtTarget();
    void PlayerMove();
    void PlayerStopMove();
    void PlayerShoot();
    // A projectile at every weapon point, with that point's rotation.
    void BulletSpawn();
    void WeaponPointing() {}

    int volleysFired() const { return volleys_; }

    void Start() override;
    void Update() override;
    void OnDisable() override { isShooting = false; }  // its shot cycle stops with it

private:
    void UpdateMech();
    void UpdateTurret();
    void Play(const engine::AnimationClipPtr& clip);
    void Halt(bool halted);
    engine::Routine ShotCycle();

    int volleys_ = 0;
};

REFLECT_OUT_OF_LINE(MechEnemyAi, FIELD(anim), FIELD(target), FIELD(detectDiastance), FIELD(attackDistance),
                    FIELD(isAlive), FIELD(agent), FIELD(rb), FIELD(health), FIELD(mechTypeProp),
                    FIELD(muzzleFlash), FIELD(shootType), FIELD(aiType), FIELD(spawnPoints), FIELD(player),
                    FIELD(modelType), FIELD(isShooting), OP(Target), OP(TakeDamage), OP(ApplyDamage),
                    OP(OnDead), OP(LookAtTarget), OP(PlayerMove), OP(PlayerStopMove), OP(PlayerShoot),
                    OP(BulletSpawn), OP(WeaponPointing),
                    PROP_RO(volleysFired, [](Self& m) { return m.volleysFired(); }))
