// Enemy: the base of the human enemies (gangsters on foot, and policemen dropped off by police cars): health,
// the target, walking on the navigation mesh, the shot cycle that traces a line to the target and hurts it,
// and the death sequence (the message, the sound, the coins and the kill count, and the removal 5 s later).
// HumanoidAi is the class placed on enemies; it decides what the enemy does each frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics/raycast_hit.h"
#include "packages/character/hit_record.h"

namespace engine {
class Animation;
class Animator;
class AudioSource;
class LineRenderer;
class NavMeshAgent;
class Slider;
}  // namespace engine

class Enemy : public engine::Component {
public:
    enum class AnimationType : int32_t { Humanoid = 0, Generic = 1, Legacy = 2 };
    enum class ShooingType : int32_t {
        rayCast = 0,
        lineCast = 1,
        bullet = 2
    };  // a setting; shots trace lines

    int totalHealth = 100;                     // starting health
    int currentHealth = 0;                     // set to totalHealth at start-up
    bool isDead = false;                       // the death sequence has run
    bool isCop = false;                        // a policeman: his death is police violence, not a kill report
    engine::Ref<engine::Slider> healthSlider;  // the floating health bar
    engine::Ref<engine::GameObject> bar;       // the health bar's object, hidden on death
    float attackDistance = 10.0f;              // metres: shooting range
    float detectDistance = 20.0f;              // metres: chase range
    int damage = 1;                            // per shot (HumanoidAi takes the game data's value)
    std::string tagToDetect = "Player";        // a line of sight ending on this tag sees the target
    engine::Ref<engine::NavMeshAgent> agent;   // found at start-up
    float fireRate = 0.5f;                     // seconds of each half of the shot cycle
    engine::Ref<engine::GameObject> lookAt;    // not used by the logic
    engine::Ref<engine::GameObject> target;    // whom to attack (set at run time)
    bool hasWayPoint = false;                  // not used by the logic
    std::vector<engine::Ref<engine::GameObject>> wayPoints;  // not used by the logic
    int currentWayPoint = 0;                                 // not used by the logic
    std::vector<engine::Ref<engine::GameObject>> enemyList;  // not used by the logic
    AnimationType animType = AnimationType::Humanoid;
    ShooingType shootType = ShooingType::rayCast;
    engine::Prefab bullet;                       // visual bullet of each hit (none: the tracer only)
    engine::Ref<engine::Animator> animMechanim;  // found at start-up (Humanoid)
    engine::Ref<engine::Animation> animLegacy;   // found at start-up (Legacy)
    engine::Event<> OnDead;                      // scene-bound; DestroyEnemy listens
    engine::Event<> OnHitEvent;                  // scene-bound "OnHit" list (the name OnHit takes hits)
    std::vector<engine::Ref<engine::GameObject>> bulletSpwnPoint;  // one line trace per entry
    std::vector<engine::Ref<engine::GameObject>>
        muzzleFlash;                        // flashes, and the traces' and bullets' origins
    engine::Ref<engine::GameObject> head;   // where the line of sight starts
    engine::RaycastHit hit;                 // the last trace
    engine::Ref<engine::AudioSource> audS;  // gunshot source, found at start-up
    pkg::HitRecord damageReciever;          // attacker = this enemy, damage = `damage`
    pkg::HitRecord m_CharHit;               // reused for every hit on the robot
    bool shot = false;                      // a shot cycle is running
    // Raised with this enemy's transform when it dies, unless it is a policeman (the mission that spawned it
    // and the population spawner listen).
    engine::Event<engine::Transform*> EnemyDistroyed;

    // ---- tuning of our own (scene set-up)
    float aimHeight = 1.0f;                    // metres above the target's origin that traces aim at
    engine::Ref<engine::LineRenderer> tracer;  // drawn from the muzzle to what a shot hit, briefly
    float tracerSeconds = 0.06f;

    // Layers the traces and the line of sight see: everything but "Ignore Raycast", the enemies' own layer
    // and the trigger volumes' layer (triggers are never hit).
    static int TraceMask();

    void SetTarget(engine::GameObject* value) { target = value; }

    virtual void Hit() {}
    virtual void Move(engine::NavMeshAgent* agent, engine::GameObject* target);
    virtual void Stop(engine::NavMeshAgent* agent);
    virtual void Attack();  // starts a shot cycle when there is a target and none is running
    virtual void MuzzleFlash(bool value);
    virtual void SendDamage(engine::GameObject* obj);  // one shot that reached the player's collider
    virtual void Dead();                               // the base death sequence, once
    virtual void LookAt(engine::GameObject* targ);     // turns about the vertical axis only

    void Deactive();  // 5 s after the death: destroyed in the open world, deactivated otherwise
    engine::Routine StartShooting();

    void Update() override;  // the tracer's fade
    void OnDestroy() override;

protected:
    void LineTrace();
    engine::Vector3 AimPoint() const;
    // Whether a trace's first collider (or the body it belongs to) carries `tag`.
    static bool HitCarries(const engine::RaycastHit& h, const std::string& tag);

private:
    float tracerLeft_ = 0.0f;
};

REFLECT_ENUM(Enemy::AnimationType, Humanoid, Generic, Legacy)
REFLECT_ENUM(Enemy::ShooingType, rayCast, lineCast, bullet)
REFLECT_OUT_OF_LINE(Enemy, FIELD(totalHealth), FIELD(currentHealth), FIELD(isDead), FIELD(isCop),
                    FIELD(healthSlider), FIELD(bar), FIELD(attackDistance), FIELD(detectDistance),
                    FIELD(damage), FIELD(tagToDetect), FIELD(agent), FIELD(fireRate), FIELD(lookAt),
                    FIELD(target), FIELD(hasWayPoint), FIELD(wayPoints), FIELD(currentWayPoint),
                    FIELD(enemyList), FIELD(animType), FIELD(shootType), FIELD(animMechanim),
                    FIELD(animLegacy), FIELD(bulletSpwnPoint), FIELD(muzzleFlash), FIELD(head), FIELD(audS),
                    FIELD(shot), FIELD(aimHeight), FIELD(tracer), FIELD(tracerSeconds), OP(SetTarget),
                    OP(Attack), OP(Dead), OP(Deactive))
