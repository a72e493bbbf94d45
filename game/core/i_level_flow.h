// ILevelFlow: what the parts of a level ask of the level that runs them: points, kills and the player's
// violence, the mission's registration, failure, the result screen's figures and buttons. The in-level game
// manager on the top floor implements it and publishes itself while it lives, so every folder (the city's
// traffic and pedestrians, the enemies, the police, the player's forms, the missions and the result screen)
// reaches the running level by type without including the level flow. The violence event and the mission
// start request are declared here for the same reason: the wanted level and the mission system listen from
// below.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "game/core/level_states.h"
#include "game/core/published_interface.h"

// Kills and destroyed cars as the result screen reports them.
struct ScoreStruct {
    int killsScore = 0;
    int carsDestroyed = 0;
    int getTotalScore() const { return killsScore + carsDestroyed; }
};
REFLECT_OUT_OF_LINE(ScoreStruct, FIELD(killsScore), FIELD(carsDestroyed), OP(getTotalScore))

class ILevelFlow : public PublishedInterface<ILevelFlow> {
public:
    using PlayerCausedVoilence = engine::Event<VictimType>;

    // The player destroyed a traffic car, killed a pedestrian or a police officer; the wanted level listens
    // (subscribe while enabled). Raised by InvokeplayerVoilenceEvent.
    static inline PlayerCausedVoilence playerCausedVoilenceEvent;
    // How the level asks the mission system to start its current mission; the argument is the completion
    // callback. The scene's mission manager subscribes (bound to itself) when it wakes; without a listener
    // the level's StartMission starts nothing.
    static inline engine::Event<std::function<void()>> missionStartRequested;

    // ---- every level answers these
    // Adds points (traffic car 100, pedestrian 50, web hit 20, rope drags 10 and 20, mission enemy 500); in
    // career mode reaching the target completes the mission once.
    virtual void AddPoints(int i) = 0;
    // Fails the level: the revive offer or the result screen, by the mode (ignored once the points are in).
    virtual void Fail(LevelFailReason levelFailReason) = 0;
    // Shows or hides the phone-call quest system (hidden while the hero is the tank).
    virtual void ShowQuestManager(bool show) = 0;
    virtual bool IsLevelFailed() const = 0;  // the result screen presents a failure
    // Play time of the level, seconds: from the mission's start to its end (or the failure).
    virtual float GetTime() = 0;
    virtual void OnBack() = 0;                      // home: the main menu
    virtual void Reset() = 0;                       // retry: this scene again
    virtual void ChangeCurrentSelectedLevel() = 0;  // continue: the next level

    // ---- a level without missions or a result screen of its own may leave these as they are
    // Raises playerCausedVoilenceEvent with `victim` when it has listeners.
    virtual void InvokeplayerVoilenceEvent(VictimType victim) {
        if (!playerCausedVoilenceEvent.empty()) playerCausedVoilenceEvent(victim);
    }
    // One more enemy killed in this level (the result screen pays 100 a kill).
    virtual void EnemyKilled() {}
    // A starting mission registers with its points target (a reflected `totalPointToCollect`) and its
    // `OnCompleteCurrentMission` operation.
    virtual void RegisterSemiMission(engine::Component* /*newMission*/) {}
    virtual void TurnOnArrows(bool /*onOf*/) {}  // the mission's direction arrows
    // The mission system ends the level (the completion callback of missionStartRequested).
    virtual void OnComplete() {}
    // Kills x 100 and destroyed cars x 50; both counters are reset to 0.
    virtual ScoreStruct GetScoreStruct() { return {}; }

protected:
    ~ILevelFlow() = default;
};
