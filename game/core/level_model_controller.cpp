// Level figures read on demand from the level's dict, and the unlock.
#include "game/core/level_model_controller.h"

#include <charconv>

#include "engine/core/debug.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"

namespace {
// Answers a level's figures by looking them up in its raw dict at each call, so nothing is cached
// and a changed dict shows at once. A missing number reads as 0. The unlocked flag is the
// exception: it lives in the model and is also recorded through the global game manager's
// save-state facade.
int IntegerOf(const engine::PlistValue& dict, const char* key) {
    const engine::PlistValue* value = dict.find(key);
    return value ? value->asInt(0) : 0;
}
}  // namespace

void LevelModelController::Init() { model = LevelModel{}; }

int LevelModelController::getLevelReward() { return IntegerOf(model.hashtable, "levelReward"); }

std::optional<int> LevelModelController::ParseCost(const engine::PlistValue& levelDict) {
    const engine::PlistValue* cost = levelDict.find("levelCost");
    // The cost has to be stored as text; a plist integer gives nullopt here, unlike the other
    // figures, which go through asInt.
    if (!cost || !cost->isString()) return std::nullopt;
    const std::string text = cost->asString();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1500" gives 1500, while "1500x", " 1500" and "+1500" give
    // nullopt, as does a number too large for int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// An unusable cost reads as 0, just like a real "0"; callers that must tell them apart use
// ParseCost.
int LevelModelController::getLevelCost() { return ParseCost(model.hashtable).value_or(0); }

int LevelModelController::getAiNumber() { return IntegerOf(model.hashtable, "levelAiNumber"); }

int LevelModelController::getMaxScore() { return IntegerOf(model.hashtable, "levelScoreRequired"); }

std::optional<std::string> LevelModelController::getItemKey() {
    const engine::PlistValue* item = model.hashtable.find("levelItemReq");
    if (!item) return std::nullopt;
    return item->asString();
}

std::string LevelModelController::getKey() { return model.levelKey; }

std::string LevelModelController::getSectionNumber() { return model.sectionNumber; }

std::string LevelModelController::getLevelName() {
    const engine::PlistValue* name = model.hashtable.find("levelName");
    return name ? name->asString() : "";
}

bool LevelModelController::getIfUnlocked() { return model.isUnlocked; }

void LevelModelController::unlockThisLevel() {
    // Set before the manager is looked up, so without a manager the level still counts as unlocked
    // in memory, but nothing is saved.
    model.isUnlocked = true;
    GlobalGameManager* manager = GlobalGameManager::Instance();
    if (!manager) {
        engine::Debug::LogError("Level '{}': no global game manager to record the unlock", model.levelKey);
        return;
    }
    manager->gameStateController->unlockThisLevel(model.levelKey);
}

REFLECT_DEFINE(LevelModelController)
