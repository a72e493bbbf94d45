// playercollision: water fails the level; contact harms enemies, traffic cars and pedestrians when allowed.
#include "game/player/playercollision.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_level_flow.h"
#include "game/core/level_states.h"
#include "game/core/pending_calls.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/city/traffic_car_health.h"

using engine::Value;

namespace {

bool ReadBool(engine::Component* target, const char* member) {
    const std::optional<Value> value = pending_calls::Get(target, member);
    return value && value->AsBool();
}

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
        engine::Component* ai = pending_calls::ComponentOn(*touched, "HumanoidAi");
        pending_calls::Call(ai, "TakeDamage", {Value::Int(100)});
        if (ai && robot && !ReadBool(ai, "isDead")) PlayOnRobot("Roll");
    }
    if (touched->CompareTag("TrafficCar")) {
        if (TrafficCarHealth* car = touched->GetComponent<TrafficCarHealth>()) car->Damaged(100);
    }
    if (touched->CompareTag("NPC")) {
        DestroyablePedestrian* pedestrian = touched->GetComponent<DestroyablePedestrian>();
        if (pedestrian && !pedestrian->isKilled) {
            if (robot) PlayOnRobot("Stabbing");
            pedestrian->KillNPC();
        }
    }
}

void playercollision::PlayOnRobot(const char* state) {
    engine::Animator* animator = GetComponentInChildren<engine::Animator>();
    if (animator && animator->HasState(0, state)) animator->Play(state);
}

REFLECT_DEFINE(playercollision)
