// The game-play scene's part for enemies on foot: gangsters, the enemy container, the spawner's enemy
// templates.
#include "scenes/gameplay/gameplay_combat.h"

#include <memory>

#include "game/city/ai_contoller.h"
#include "game/city/create_ai.h"
#include "game/combat/enemy_container.h"
#include "game/player/player_manager.h"
#include "scenes/city/gangster_prefab.h"

namespace scenes::gameplay {

namespace {

// The population budget BuildCityLife put on the object that follows the player (or on its own object).
AIContoller* FindPopulation(const Parts& parts) {
    if (parts.player)
        if (engine::GameObject* host = parts.player->minimapPlayer.get())
            if (auto* budget = host->GetComponent<AIContoller>()) return budget;
    engine::GameObject* own = engine::GameObject::Find("CityLife");
    return own ? own->GetComponent<AIContoller>() : nullptr;
}

}  // namespace

void BuildCombat(Parts& parts) {
    auto combat = std::make_shared<CombatParts>();
    combat->gangster = MakeGangsterPrefab(DefaultGangsterDef());
    combat->policeman = MakePolicemanPrefab();

    engine::GameObject* holder = engine::GameObject::Create("EnemyContainer", parts.managers);
    auto* container = holder->AddComponent<EnemyContainer>();
    container->enemies = {combat->gangster};
    combat->container = container;

    // The spawner's open-world enemies are gangsters; they join the container's list as they come.
    if (AIContoller* budget = FindPopulation(parts)) {
        budget->enemyPrefabs = {combat->gangster};
        combat->population = budget;
        combat->spawner = budget->createAI.get();
        container->spawner = budget->createAI;
    }
    parts.combat = std::move(combat);
}

}  // namespace scenes::gameplay
