// playercollision: water fails the level; contact harms enemies, traffic cars and pedestrians when allowed.
#include "game/player/playercollision.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_level_flow.h"
#include "game/core/level_states.h"
#include "game/player/named_parts.h"

using engine::Value;

namespace {

bool ContactHarms() {
    GlobalGameManager* global = GlobalGameManager::Instance();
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
        engine::Component* ai = player_parts::ComponentNamed(*touched, "HumanoidAi");
        player_parts::CallIfPresent(ai, "TakeDamage", {Value::Int(100)});
        if (ai && robot && !player_parts::ReadBool(ai, "isDead")) PlayOnRobot("Roll");
    }
    if (touched->CompareTag("TrafficCar"))
        player_parts::CallIfPresent(player_parts::ComponentNamed(*touched, "TrafficCarHealth"), "Damaged",
                                    {Value::Int(100)});
    if (touched->CompareTag("NPC")) {
        engine::Component* pedestrian = player_parts::ComponentNamed(*touched, "DestroyablePedestrian");
        if (pedestrian && !player_parts::ReadBool(pedestrian, "isKilled")) {
            if (robot) PlayOnRobot("Stabbing");
            player_parts::CallIfPresent(pedestrian, "KillNPC");
        }
    }
}

void playercollision::PlayOnRobot(const char* state) {
    engine::Animator* animator = GetComponentInChildren<engine::Animator>();
    if (animator && animator->HasState(0, state)) animator->Play(state);
}

REFLECT_DEFINE(playercollision)
