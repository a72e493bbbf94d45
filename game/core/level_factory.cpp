// The arena catalogue.
#include "game/core/level_factory.h"

#include "engine/core/debug.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"

// Holds the level controllers in a map sorted by key text and passes unlocks on to them. An unlock
// goes from here to the controller, which sets its flag and has the save-state facade record it.
void LevelFactory::Init() { allLevelModelControllers.clear(); }

bool LevelFactory::addLevelModelController(const std::string& key, const LevelModelController& controller) {
    // emplace leaves an existing entry untouched, so the first level loaded under a key wins.
    if (!allLevelModelControllers.emplace(key, controller).second) {
        engine::Debug::LogError("Level catalogue: duplicate level key '{}'; the later entry is skipped", key);
        return false;
    }
    return true;
}

void LevelFactory::unlockThisLevel(const std::string& lvlKey) {
    LevelModelController* level = getLevelModelControllerForKey(lvlKey);
    if (!level) {
        engine::Debug::LogError("Level catalogue: no level '{}' to unlock", lvlKey);
        return;
    }
    level->unlockThisLevel();
}

std::optional<std::string> LevelFactory::isThereALevelThatCanBeBought() {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    const int coins = manager ? manager->gameStateController->getCurrentCoins() : 0;
    // Key order is text order, so "0-10" comes before "0-2": with 500 coins and both locked, at
    // 400 and 100, the name of "0-10" is returned.
    for (auto& [key, level] : allLevelModelControllers)
        if (!level.getIfUnlocked() && level.getLevelCost() <= coins) return level.getLevelName();
    return std::nullopt;
}

LevelModelController* LevelFactory::getLevelModelControllerForKey(const std::string& key) {
    auto it = allLevelModelControllers.find(key);
    // Points at the map's own element; it stays valid while other levels are added, until this
    // entry is removed or Init clears the map.
    return it == allLevelModelControllers.end() ? nullptr : &it->second;
}

REFLECT_DEFINE(LevelFactory)
