// LevelFactory: the arena catalogue, level key -> controller in ascending order of the key text (the order is
// also each arena's index in the arena panel's thumbnail and lock lists).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/reflection.h"
#include "game/core/level_model_controller.h"
#include "game/util/optional_ops.h"

class LevelFactory {
public:
    std::map<std::string, LevelModelController> allLevelModelControllers;

    // An empty catalogue.
    void Init();
    // Inserts under `key`; a key already present is an error (logged, the new entry is not added, false).
    bool addLevelModelController(const std::string& key, const LevelModelController& controller);
    // Unlocks the level stored under lvlKey; an absent key is logged and changes nothing.
    void unlockThisLevel(const std::string& lvlKey);
    // The name of the first level in key order that is locked and costs at most the current coins; none when
    // there is no such level.
    std::optional<std::string> isThereALevelThatCanBeBought();
    // The controller stored under `key`, nullptr when absent.
    LevelModelController* getLevelModelControllerForKey(const std::string& key);
};

[[maybe_unused]] inline void ReflectType(engine::TypeBuilder<LevelFactory>& builder, LevelFactory*) {
    using Self = LevelFactory;
    builder.SetName("LevelFactory");
    builder.Add(FIELD(allLevelModelControllers), OP(unlockThisLevel), OP(getLevelModelControllerForKey));
    AddOptionalOp(builder, "isThereALevelThatCanBeBought", &Self::isThereALevelThatCanBeBought);
}
REFLECT_DECLARE(LevelFactory)
