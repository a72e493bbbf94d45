// GameStateModel: the progress tree of "GameStateData.plist" as the save-state facade holds it: the same tree
// object that the game data store loaded (shared, not copied) and its "isBought" branch.
#pragma once

#include <memory>

#include "engine/core/reflection.h"
#include "engine/data/plist.h"

class GameStateModel {
public:
    // The whole progress tree; null until the data store assigns it.
    std::shared_ptr<engine::PlistValue> gameStateTable;

    // The tree's "isBought" branch (looked up on each call, so it stays right when the tree gains entries);
    // nullptr without a tree or branch.
    engine::PlistValue* boughtItemKeys() {
        return gameStateTable ? gameStateTable->find("isBought") : nullptr;
    }
    const engine::PlistValue* boughtItemKeys() const {
        return gameStateTable ? static_cast<const engine::PlistValue&>(*gameStateTable).find("isBought")
                              : nullptr;
    }
};

// The trees read as their entry counts.
REFLECT(GameStateModel,
        PROP_RO(gameStateTable, [](Self& s) { return s.gameStateTable ? s.gameStateTable->size() : 0; }),
        PROP_RO(boughtItemKeys, [](Self& s) { return s.boughtItemKeys() ? s.boughtItemKeys()->size() : 0; }))
