// GameStateController: the save-state facade. Coins, bought cars and robots, the equipped car and robot and
// the unlocked arenas are read and changed only here; every change writes the whole progress tree back to the
// progress file through the game data store at once.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "game/core/game_state_model.h"

class GameStateController {
public:
    GameStateModel stateModel;

    // Raised after every coin change has been saved, with the new total: the permanent HUD refreshes its coin
    // display from it.
    static inline engine::Event<int> coinsChanged;

    // An empty model (no tree yet).
    void Init();
    // The model takes `inputHash` as its tree; its "isBought" branch becomes the bought keys. Called once by
    // the game data store.
    void assignStateModel(std::shared_ptr<engine::PlistValue> inputHash);

    // The integer under "money" (0 without a tree).
    int getCurrentCoins();
    // "money" += addition (negative spends; no bound), save, then tell the HUD.
    void addToCoins(int addition);
    // The text under "selectedLevel" ("" when absent).
    std::string getCurrentlySelectedLevel();
    // Stores "vehicle_" + carKey under "equippedCar" (adding the entry when missing), then saves. Callers
    // pass the car's index as text.
    void setEquippedCar(const std::string& carKey);
    // The text under "equippedCar"; with indexOnly the part after its first "_" (the whole text without one).
    // A tree without the entry answers the first car, "vehicle_0".
    std::string getEquippedCarKey(bool indexOnly);
    // As setEquippedCar with "robot_" and "equippedRobot".
    void setEquippedRobot(const std::string& carKey);
    std::string getEquippedRobotKey(bool indexOnly);
    // True when "isBought" has an entry with this key.
    bool isItemBought(const std::string& key);
    // Adds key -> key to "isBought" unless present, then saves (in both cases).
    void buyThisItem(const std::string& key);
    // Sets "unlockedLevels"/levelKey to "true", then saves.
    void unlockThisLevel(const std::string& levelKey);
    // Asks the game data store to write the tree.
    void saveGameState();

private:
    engine::PlistValue* Tree();
    void SetEquipped(const char* entry, const std::string& prefix, const std::string& index);
    std::string GetEquipped(const char* entry, const char* fallback, bool indexOnly);
};

REFLECT_OUT_OF_LINE(GameStateController, FIELD(stateModel), OP(getCurrentCoins), OP(addToCoins),
                    OP(getCurrentlySelectedLevel), OP(setEquippedCar), OP(getEquippedCarKey),
                    OP(setEquippedRobot), OP(getEquippedRobotKey), OP(isItemBought), OP(buyThisItem),
                    OP(unlockThisLevel), OP(saveGameState))
