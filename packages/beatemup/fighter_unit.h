// FighterUnit: one fighter of the beat-'em-up kit, the player's or an enemy. It walks in the arena's plane
// (x along the street, z in depth, kept inside the arena's bounds), faces the way it last walked, punches and
// kicks (the blow lands half-way through the move on the fighters of the other team in front of it, found
// by a physics overlap on their layer), staggers when hit, and dies once its health is gone. Brains (the
// player's input, an enemy's AI) drive it through Move, Punch and Kick.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace pkg {

enum class FighterTeam { Player = 0, Enemy = 1 };
REFLECT_ENUM(FighterTeam, Player, Enemy)

enum class FighterAttack { None = 0, Punch = 1, Kick = 2 };
REFLECT_ENUM(FighterAttack, None, Punch, Kick)

class FighterUnit : public engine::Component {
public:
    // The layers the fighters' bodies are on, and what a blow of each team looks for.
    static constexpr int kPlayerLayer = 8;  // "Player"
    static constexpr int kEnemyLayer = 11;  // "Enemy"

    // ---- scene set-up
    FighterTeam team = FighterTeam::Enemy;
    int maxHealth = 100;
    float walkSpeed = 3.2f;    // m/s along the street
    float depthSpeed = 2.2f;   // m/s in depth
    float reach = 1.1f;        // m in front of the body where a blow lands
    float blowRadius = 0.75f;  // m around that point
    int punchDamage = 10;
    int kickDamage = 20;
    float punchSeconds = 0.45f;
    float kickSeconds = 0.7f;
    float staggerSeconds = 0.4f;
    float knockback = 1.2f;                  // m a blow pushes the one it hits
    engine::Vector2 boundsX{-40.0f, 40.0f};  // the street's ends
    engine::Vector2 boundsZ{-3.0f, 3.0f};    // the pavement to the kerb
    engine::Ref<engine::Animator> animator;  // empty: the one on this object

    // ---- state
    int health = 100;
    float facing = 1.0f;  // +1 faces +x, -1 faces -x

    engine::Event<FighterUnit&> died;               // once, as the health reaches 0
    engine::Event<FighterUnit&, int> damaged;       // each blow taken, with its damage
    engine::Event<FighterUnit&, FighterUnit&> hit;  // this fighter's blow landed on the other

    bool isDead() const { return health <= 0; }
    bool busy() const { return attack_ != FighterAttack::None || stagger_ > 0.0f; }
    FighterAttack attacking() const { return attack_; }

    // Walks this frame by `input` (x along, y in depth, each -1..1); ignored while busy or dead.
    void Move(engine::Vector2 input);
    // Starts a blow when free; false when busy or dead.
    bool Punch() { return StartAttack(FighterAttack::Punch); }
    bool Kick() { return StartAttack(FighterAttack::Kick); }
    // A blow of `damage` from a fighter on the side `fromX`: staggers, pushes away, and kills at 0. Bullets
    // and blasts reach it by the "TakeDamage" message.
    void TakeDamage(int damage);
    void TakeHit(int damage, float fromX);
    void Heal(int amount);

    void Awake() override;
    void Update() override;

    // Animator states and parameters the kit's controller has.
    static constexpr const char* kSpeed = "Speed";
    static constexpr const char* kPunchTrigger = "Punch";
    static constexpr const char* kKickTrigger = "Kick";
    static constexpr const char* kHurtTrigger = "Hurt";
    static constexpr const char* kDeadTrigger = "Dead";

private:
    bool StartAttack(FighterAttack kind);
    void LandBlow();
    void SetFacing(float sign);
    engine::Animator* Anim();

    engine::Vector2 move_{0.0f};
    FighterAttack attack_ = FighterAttack::None;
    float attackTime_ = 0.0f;
    bool landed_ = false;
    float stagger_ = 0.0f;
    float push_ = 0.0f;  // m/s of knockback along x, easing off
};

REFLECT_OUT_OF_LINE(FighterUnit, FIELD(team), FIELD(maxHealth), FIELD(walkSpeed), FIELD(depthSpeed),
                    FIELD(reach), FIELD(blowRadius), FIELD(punchDamage), FIELD(kickDamage), FIELD(health),
                    FIELD(facing), PROP_RO(isDead, [](Self& u) { return u.isDead(); }), OP(Punch), OP(Kick),
                    OP(TakeDamage), OP(Heal))

// The kit's shared animator controller: idle and walk by "Speed", the punch and the kick, a stagger, and
// the death.
engine::AnimatorControllerPtr FighterAnimatorController();

}  // namespace pkg
