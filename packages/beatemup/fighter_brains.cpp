// The player's and the enemies' brains.
#include "packages/beatemup/fighter_brains.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace pkg {

using engine::Vector2;
using engine::Vector3;

// Turns buttons and axes, or the positions of the fighters, into calls on a FighterUnit; nothing
// here moves a transform itself. Player fighters join one static list through their marker, and
// enemies join another when enabled. An enemy takes the closest living player from the first list,
// ranks itself against the second to see whether it may attack, then walks, turns or strikes. Both
// lists hold raw pointers, so entries must leave them on disable.
void PlayerFighterInput::Update() {
    if (!unit) unit = GetComponent<FighterUnit>();
    FighterUnit* u = unit.get();
    if (!u || u->isDead()) return;
    // Blows come before the walk: a started blow makes the fighter busy, so the Move below is
    // refused, and with both buttons down the punch wins.
    if (engine::Input::GetButtonDown("Fire")) u->Punch();
    if (engine::Input::GetButtonDown("StrongPunch")) u->Kick();
    u->Move(Vector2(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")));
}

void EnemyFighterAI::AddPlayer(FighterUnit* unit) {
    if (std::find(players_.begin(), players_.end(), unit) == players_.end()) players_.push_back(unit);
}

void EnemyFighterAI::RemovePlayer(FighterUnit* unit) { std::erase(players_, unit); }

void PlayerFighterMarker::OnEnable() {
    if (!unit) unit = GetComponent<FighterUnit>();
    if (FighterUnit* u = unit.get()) EnemyFighterAI::AddPlayer(u);
}

void PlayerFighterMarker::OnDisable() {
    if (FighterUnit* u = unit.get()) EnemyFighterAI::RemovePlayer(u);
}

void EnemyFighterAI::OnEnable() { enemies_.push_back(this); }

void EnemyFighterAI::OnDisable() {
    std::erase(enemies_, this);
    hasTurn_ = false;
}

FighterUnit* EnemyFighterAI::Target() const {
    FighterUnit* best = nullptr;
    float bestDistance = 0.0f;
    const Vector3 me = transform()->position();
    for (FighterUnit* p : players_) {
        if (p->isDead()) continue;
        const float d = engine::Distance(me, p->transform()->position());
        if (!best || d < bestDistance) best = p, bestDistance = d;
    }
    return best;
}

bool EnemyFighterAI::TakeTurn(const FighterUnit& target) {
    // The turns go to the enemies nearest the target: this one has a turn when fewer than `maxAttackers`
    // living enemies are nearer.
    const Vector3 at = target.transform()->position();
    const float mine = engine::Distance(transform()->position(), at);
    int nearer = 0;
    for (const EnemyFighterAI* other : enemies_) {
        if (other == this || !other->unit || other->unit->isDead()) continue;
        // Only strictly nearer enemies count. With maxAttackers 2 and enemies at 1, 2 and 3 m, the
        // third finds two nearer and waits.
        if (engine::Distance(other->transform()->position(), at) < mine) ++nearer;
    }
    return nearer < std::max(1, maxAttackers);
}

void EnemyFighterAI::Update() {
    if (!unit) unit = GetComponent<FighterUnit>();
    FighterUnit* u = unit.get();
    if (!u || u->isDead()) {
        hasTurn_ = false;
        return;
    }
    cooldown_ = std::max(0.0f, cooldown_ - engine::Time::deltaTime());
    FighterUnit* target = Target();
    if (!target) return;
    hasTurn_ = TakeTurn(*target);
    const Vector3 me = transform()->position(), them = target->transform()->position();
    const float side = me.x <= them.x ? -1.0f : 1.0f;  // which side of the target it stands on
    // With the target at x 5 and this enemy at x 0, side is -1, so it heads for 3.8 with a turn
    // and 1.5 without.
    const float wantX = them.x + side * (hasTurn_ ? attackDistance : waitDistance);
    const float dx = wantX - me.x, dz = them.z - me.z;
    const bool inPlace = std::fabs(dx) < 0.25f && std::fabs(dz) < laneTolerance;
    if (!inPlace) {
        u->Move(Vector2(std::clamp(dx * 1.5f, -1.0f, 1.0f), std::clamp(dz * 2.0f, -1.0f, 1.0f)));
        return;
    }
    // 0.06 is just above the 0.05 of input that FighterUnit::Update needs before it changes
    // facing.
    if (u->facing != -side) u->Move(Vector2(-side * 0.06f, 0.0f));  // turn to face the target
    if (hasTurn_ && cooldown_ <= 0.0f && !u->busy()) {
        // The cooldown restarts only if the blow really began; 1.3 s becomes 1.04 to 1.625 s.
        if (engine::Random::value() < kickChance ? u->Kick() : u->Punch())
            cooldown_ = attackInterval * engine::Random::Range(0.8f, 1.25f);
    }
}

REFLECT_DEFINE(PlayerFighterInput)
REFLECT_DEFINE(EnemyFighterAI)
REFLECT_DEFINE(PlayerFighterMarker)

}  // namespace pkg
