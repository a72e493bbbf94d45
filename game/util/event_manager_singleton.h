// EventManagerSingleton: the in-house library's static event hub, fifteen game-flow events. They start empty
// (no event object is made for them) and nothing in the game raises or subscribes to them at present; code
// that wants one creates it first.
#pragma once

#include <memory>

#include "engine/core/reflection.h"
#include "game/util/auto_singleton.h"
#include "game/util/game_event.h"

namespace UbexTechnologyLibrary::Managers {

class EventManagerSingleton : public Utilities::AutoSingletonPersistent<EventManagerSingleton> {
public:
    static inline std::unique_ptr<GameEvent> OnGameStarted;
    static inline std::unique_ptr<GameEvent> OnGameExited;
    static inline std::unique_ptr<GameEvent> OnMainMenuStart;
    static inline std::unique_ptr<GameEvent> OnAnyLevelStarted;
    static inline std::unique_ptr<GameEventInt> OnLevelStarted;  // payload: the level number
    static inline std::unique_ptr<GameEvent> OnAnyLevelCompleted;
    static inline std::unique_ptr<GameEventInt> OnLevelCompleted;  // payload: the level number
    static inline std::unique_ptr<GameEvent> OnLevelWon;
    static inline std::unique_ptr<GameEvent> OnLevelLose;
    static inline std::unique_ptr<GameEvent> OnTutorialStarted;
    static inline std::unique_ptr<GameEvent> OnTutorialCompleted;
    static inline std::unique_ptr<GameEvent> OnAdShown;
    static inline std::unique_ptr<GameEvent> OnRewardedAdShown;
    static inline std::unique_ptr<GameEvent> OnRewardedAdAvailable;
    static inline std::unique_ptr<GameEvent> OnRewardedAdCompletelyWatched;
};

// Registered by name only: its events are static and have no reflected form.
[[maybe_unused]] inline void ReflectType(engine::TypeBuilder<EventManagerSingleton>& builder,
                                         EventManagerSingleton*) {
    builder.SetName("EventManagerSingleton");
}

}  // namespace UbexTechnologyLibrary::Managers
