// ArrowLookAtEnemy: a 3D pointer by the player. While a phone-call quest runs it points at the quest's
// current point; otherwise at the nearest enemy it knows of (dead enemies leave its list). With neither it
// keeps its direction.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class HumanoidAi;

class ArrowLookAtEnemy : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> enemyTargets;  // the enemies pointed at

    void OnEnable() override;  // listens to the enemies' deaths
    void OnDisable() override;
    void FixedUpdate() override;

    // Adds every existing object of `cachedEnemiesList` not yet listed.
    void SetTargets(const std::vector<engine::Ref<engine::GameObject>>& cachedEnemiesList);
    void RemoveFromTargets(engine::GameObject* ai);
    // The existing entry nearest to the pointer (the earlier one of two equally near); nullptr when none.
    engine::GameObject* GetNearestEnemy() const;

private:
    void SubscribeDeaths();  // the enemies' death event (arrow_look_at_enemy_deaths.cpp)
    void UnsubscribeDeaths();
    engine::EventHandle deathHandle_;
};

REFLECT_OUT_OF_LINE(ArrowLookAtEnemy, FIELD(enemyTargets), OP(RemoveFromTargets))
