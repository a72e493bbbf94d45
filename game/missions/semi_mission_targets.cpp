// SemiMission: where its targets come from (the scene's enemy container) and how an enemy on foot is
// watched, registered and cleared.
#include "engine/core/debug.h"
#include "game/city/ismart.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_container.h"
#include "game/missions/player_enter_event_trigger.h"
#include "game/missions/semi_mission.h"

// Targets are taken from the scene's enemy container by kind name and later entered on its list of
// spawned enemies. With no container, or none of that kind, the result is null, so a caller has to
// check it before watching or registering. How a target is watched or cleared depends on the
// components found on it.
engine::GameObject* SemiMission::TakeTarget(const std::string& type) {
    EnemyContainer* container = EnemyContainer::enemyContainer.get();
    if (!container) {
        engine::Debug::LogError("SemiMission {}: no enemy container in the scene; no {} target is spawned",
                                name(), type);
        return nullptr;
    }
    engine::GameObject* target = container->SpawnEnemy(type);
    if (!target)
        engine::Debug::LogWarning("SemiMission {}: the enemy container has no {} target", name(), type);
    return target;
}

// False means the target carries no Enemy; w is then left untouched.
bool SemiMission::WatchEnemy(engine::GameObject& target, Watched& w, const std::function<void()>& done) {
    auto* enemy = target.GetComponent<Enemy>();
    if (!enemy) return false;
    engine::Ref<Enemy> e(enemy);
    const engine::EventHandle h = enemy->EnemyDistroyed += [done](engine::Transform*) { done(); };
    // Holds a Ref instead of the raw pointer, so unsubscribing after the enemy is gone does
    // nothing.
    w.unsubscribe = [e, h] {
        if (Enemy* live = e.get()) live->EnemyDistroyed -= h;
    };
    return true;
}

void SemiMission::RegisterTarget(engine::GameObject& target) {
    if (EnemyContainer* container = EnemyContainer::enemyContainer.get())
        container->AddToSpawnedEnemiesList(&target);
}

void SemiMission::ClearTarget(engine::GameObject& target) {
    if (auto* car = target.GetComponent<ISMART>()) {
        car->Parking = true;  // a caught getaway car stops where it is
        return;
    }
    // A target with neither component is left as it is.
    if (target.GetComponentInChildren<PlayerEnterEventTrigger>(true)) target.SetActive(false);  // reached
}
