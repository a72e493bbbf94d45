// ArrowLookAtEnemy: the quest point or the nearest enemy, each physics step.
#include "game/missions/arrow_look_at_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vector.h"
#include "game/missions/quest_manager.h"

// Turns the pointer each physics step, with a running quest taking precedence over enemies.
// SetTargets fills the enemy list, the death event takes entries out while the component is
// enabled, and GetNearestEnemy searches what is left. Entries whose object is gone may stay in the
// list, so each one is tested before use.
void ArrowLookAtEnemy::OnEnable() { SubscribeDeaths(); }

void ArrowLookAtEnemy::OnDisable() { UnsubscribeDeaths(); }

void ArrowLookAtEnemy::SetTargets(const std::vector<engine::Ref<engine::GameObject>>& cachedEnemiesList) {
    for (const auto& enemy : cachedEnemiesList) {
        if (!enemy) continue;
        // Keeps the list free of duplicates across calls: with A and B listed, passing B and C
        // adds only C.
        if (std::find(enemyTargets.begin(), enemyTargets.end(), enemy) == enemyTargets.end())
            enemyTargets.push_back(enemy);
    }
}

void ArrowLookAtEnemy::RemoveFromTargets(engine::GameObject* ai) {
    std::erase_if(enemyTargets, [ai](const auto& t) { return t.get() == ai; });
}

engine::GameObject* ArrowLookAtEnemy::GetNearestEnemy() const {
    engine::GameObject* nearest = nullptr;
    float best = INFINITY;
    const engine::Vector3 here = transform()->position();
    for (const auto& enemy : enemyTargets) {
        engine::GameObject* g = enemy.get();
        if (!g) continue;
        // Squared distances sort the same way as distances and need no square root: 3 m and 4 m
        // compare as 9 and 16.
        const float d = engine::SqrMagnitude(g->transform()->position() - here);
        if (d < best) {
            best = d;
            nearest = g;
        }
    }
    return nearest;
}

void ArrowLookAtEnemy::FixedUpdate() {
    if (QuestManager* quests = QuestManager::instance.get(); quests && quests->isQuestStarted) {
        if (engine::Transform* point = quests->arrowPosition.get()) transform()->LookAt(point->position());
        // Returns even when the quest has no point, so during a quest the pointer never turns to
        // an enemy.
        return;
    }
    if (enemyTargets.empty()) return;
    if (engine::GameObject* enemy = GetNearestEnemy()) transform()->LookAt(enemy->transform()->position());
}

REFLECT_DEFINE(ArrowLookAtEnemy)
