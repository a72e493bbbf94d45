// playercollision: water fails the level; contact harms enemies, traffic cars and pedestrians when allowed.
#include "game/player/playercollision.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/city/traffic_car_health.h"
#include "game/combat/humanoid_ai.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_level_flow.h"
#include "game/core/level_states.h"

namespace {

// Two physics callbacks split the work: a solid contact can only fail the level, while a trigger
// contact can only deal harm, so the harm switch has no effect on water. The trigger path asks
// ContactHarms first, then matches the tag, then looks up the component that takes the damage.
constexpr int kBodyContactDamage = 100;

bool ContactHarms() {
    GlobalGameManager* global = GlobalGameManager::Instance();
    // Without a manager, the default in a fresh JsonGameData decides.
    const int allowed =
        global ? global->m_JsonData.IsDestroyOn_Collision : JsonGameData{}.IsDestroyOn_Collision;
    return allowed == 1;
}

}  // namespace

void playercollision::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("water")) return;
    if (ILevelFlow* level = ILevelFlow::Current()) level->Fail(LevelFailReason::healthDown);
}

void playercollision::OnTriggerEnter(engine::Collider& other) {
    if (!ContactHarms()) return;
    engine::GameObject* touched = other.gameObject();
    if (!touched) return;
    const bool robot = currentPlayer == PlayerType::robot;

    if (touched->CompareTag("Enemy")) {
        // The search climbs through the parents, so a collider on a child of the enemy counts too.
        if (HumanoidAi* ai = touched->GetComponentInParent<HumanoidAi>()) {
            ai->TakeDamage(kBodyContactDamage);
            // Read after the damage, so an enemy this contact kills brings no roll.
            if (robot && !ai->isDead) PlayOnRobot("Roll");
        }
    }
    if (touched->CompareTag("TrafficCar")) {
        if (TrafficCarHealth* car = touched->GetComponent<TrafficCarHealth>()) car->Damaged(100);
    }
    if (touched->CompareTag("NPC")) {
        DestroyablePedestrian* pedestrian = touched->GetComponent<DestroyablePedestrian>();
        // A pedestrian already marked killed is skipped, animation included.
        if (pedestrian && !pedestrian->isKilled) {
            if (robot) PlayOnRobot("Stabbing");
            pedestrian->KillNPC();
        }
    }
}

void playercollision::PlayOnRobot(const char* state) {
    engine::Animator* animator = GetComponentInChildren<engine::Animator>();
    // A body without this state on layer 0 keeps its current animation.
    if (animator && animator->HasState(0, state)) animator->Play(state);
}

REFLECT_DEFINE(playercollision)
