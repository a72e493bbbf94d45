// The save-state facade: reads and changes of the progress tree, each change saved at once.
#include "game/core/game_state_controller.h"

#include <cstdint>
#include <limits>

#include "engine/core/debug.h"
#include "game/core/global_data_handler.h"
#include "game/core/hash_table_db.h"

// The table pointer is null after this. Until assignStateModel runs, the readers answer their
// defaults (0 coins, "", "vehicle_0", not bought) and the changing methods stop at Tree().
void GameStateController::Init() { stateModel = GameStateModel{}; }

void GameStateController::assignStateModel(std::shared_ptr<engine::PlistValue> inputHash) {
    stateModel.gameStateTable = std::move(inputHash);
}

// Gate for the changing methods: they call it first and return on null, so nothing is saved and no
// event is raised. The readers test the pointer themselves, because reading without a tree is not
// logged as an error.
engine::PlistValue* GameStateController::Tree() {
    if (!stateModel.gameStateTable) {
        engine::Debug::LogError("GameStateController: no progress is loaded yet; the change is not kept");
        return nullptr;
    }
    return stateModel.gameStateTable.get();
}

int GameStateController::getCurrentCoins() {
    if (!stateModel.gameStateTable) return 0;
    const engine::PlistValue* money = HashTableDB::getValueForKey(*stateModel.gameStateTable, "money");
    return money ? money->asInt(0) : 0;
}

void GameStateController::addToCoins(int addition) {
    engine::PlistValue* tree = Tree();
    if (!tree) return;
    // Kept inside the 32-bit range of a property-list integer instead of wrapping around.
    const int64_t sum = static_cast<int64_t>(getCurrentCoins()) + addition;
    // The sum is made in 64 bits because an int addition could overflow before it is clamped.
    // 2147483000 + 1000 stores 2147483647; 50 with an addition of -80 stores -30, as zero is no
    // lower limit here.
    const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    const auto coins = static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
    tree->set("money", coins);
    saveGameState();
    // Raised whether or not the write succeeded, since saveGameState gives no result back.
    coinsChanged(coins);
}

std::string GameStateController::getCurrentlySelectedLevel() {
    if (!stateModel.gameStateTable) return "";
    const engine::PlistValue* level =
        HashTableDB::getValueForKey(*stateModel.gameStateTable, "selectedLevel");
    return level ? level->asString() : "";
}

void GameStateController::SetEquipped(const char* entry, const std::string& prefix,
                                      const std::string& index) {
    engine::PlistValue* tree = Tree();
    if (!tree) return;
    tree->set(entry, prefix + index);  // replaces the entry in place, or adds it
    saveGameState();
}

std::string GameStateController::GetEquipped(const char* entry, const char* fallback, bool indexOnly) {
    const engine::PlistValue* value =
        stateModel.gameStateTable ? HashTableDB::getValueForKey(*stateModel.gameStateTable, entry) : nullptr;
    // An entry that is not a string counts as absent. The fallback goes through the same cut
    // below, so "vehicle_0" with indexOnly gives "0".
    std::string text = value && value->isString() ? value->asString() : fallback;
    if (!indexOnly) return text;
    // Only the first underscore counts: "vehicle_12" gives "12", and "robot_3_b" would give "3_b".
    size_t underscore = text.find('_');
    return underscore == std::string::npos ? text : text.substr(underscore + 1);
}

void GameStateController::setEquippedCar(const std::string& carKey) {
    SetEquipped("equippedCar", "vehicle_", carKey);
}

std::string GameStateController::getEquippedCarKey(bool indexOnly) {
    return GetEquipped("equippedCar", "vehicle_0", indexOnly);
}

void GameStateController::setEquippedRobot(const std::string& carKey) {
    SetEquipped("equippedRobot", "robot_", carKey);
}

std::string GameStateController::getEquippedRobotKey(bool indexOnly) {
    return GetEquipped("equippedRobot", "robot_0", indexOnly);
}

bool GameStateController::isItemBought(const std::string& key) {
    const engine::PlistValue* bought = stateModel.boughtItemKeys();
    return bought && HashTableDB::getValueForKey(*bought, key) != nullptr;
}

void GameStateController::buyThisItem(const std::string& key) {
    engine::PlistValue* tree = Tree();
    if (!tree) return;
    engine::PlistValue& bought = (*tree)["isBought"];
    if (!bought.has(key)) bought.set(key, key);
    saveGameState();
}

void GameStateController::unlockThisLevel(const std::string& levelKey) {
    engine::PlistValue* tree = Tree();
    if (!tree) return;
    (*tree)["unlockedLevels"].set(levelKey, "true");
    saveGameState();
}

void GameStateController::saveGameState() {
    // Returns without a log line, because a change made without a tree has already been reported
    // by Tree().
    if (!stateModel.gameStateTable) return;
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    if (!store) {
        engine::Debug::LogError("GameStateController: no game data store is running; progress was not saved");
        return;
    }
    // The result of the write is not passed on. A change that did not reach the disk stays in the
    // tree in memory, and the next save writes the whole tree again.
    store->saveGameState(*stateModel.gameStateTable);
}

REFLECT_DEFINE(GameStateController)
