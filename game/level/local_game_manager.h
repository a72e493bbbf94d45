// LocalGameManager: the in-level game manager of a game-play scene. It starts the level by the stored mode
// (career, open world, tank mode 2), shows the opening objective, counts points and kills, runs the
// open-world ad timer, pauses and resumes, takes the level to completion (with the rating prompt) or to
// failure (with the revive offer), leaves for the menu, a retry or the next level, and is the hub of the
// player's violence.
//
// The player manager, the UI manager, the objective panel, the mission hub, the messaging system, the sound
// managers, the ad manager and the tutorial sequencer are reached by type through their published instances,
// the registered mission by its type.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/core/i_level_flow.h"
#include "game/core/level_states.h"
#include "game/missions/semi_mission.h"

// The violence event (`playerCausedVoilenceEvent`) and the mission start request (`missionStartRequested`)
// are the statics of ILevelFlow, so the wanted level and the mission system subscribe from below; they read
// as LocalGameManager::playerCausedVoilenceEvent here too.
class LocalGameManager : public engine::Component, public ILevelFlow {
public:
    engine::Ref<engine::GameObject> QuestManagerobj;       // the phone-call quest system; on or off by mode
    UIState uiState = UIState::pause;                      // not used
    static inline engine::Ref<LocalGameManager> instance;  // the manager of the latest scene
    LevelFailReason levelFail = LevelFailReason::timeUp;   // reason of the last failure
    engine::Event<> OnStart;                               // raised when the mission starts
    engine::Event<> OnEnd;                                 // raised when the level is completed
    std::vector<engine::Ref<engine::GameObject>> startStuff;         // switched on before the first frame
    engine::Ref<engine::GameObject> arrows;                          // mission direction arrows
    engine::Ref<engine::GameObject> environment;                     // not used
    std::vector<engine::Ref<engine::Transform>> tempList;            // candidates of the closest-enemy query
    int totalEnemiesKilled = 0;                                      // each enemy's death adds one
    int totalCarsDestroyed = 0;                                      // nothing increments it
    bool voiceOverAudioPlayed = false;                               // cleared at mission start
    bool Alter = false;                                              // not used
    engine::Ref<engine::Text> LevelFailPanelHeading;                 // heading of the result panel
    bool isLevelFailed = false;                                      // the level is in the failed state
    bool isRevived = false;                                          // revived once in this scene
    int currentMode = 0;                                             // 0 career, 1 open world, 2 tank mode
    engine::Ref<engine::Text> textPoints;                            // points display
    engine::Ref<engine::GameObject> addObject;                       // the delayed-ad countdown overlay
    engine::Ref<engine::GameObject> openWorldModeEnv;                // open-world environment root
    std::vector<engine::Ref<engine::GameObject>> careerModeObjects;  // not used
    std::vector<engine::Ref<engine::GameObject>> openWorldObjects;   // switched on at creation
    engine::Ref<engine::Component> EnemyBullet_Damage;               // not used
    engine::Ref<engine::Component> HumenoidEnemyDamage;              // not used
    int adWaitInSeconds = 200;         // seconds of open-world play between ad overlays (from the tuning)
    float tempTime = 0;                // ad timer, seconds
    float analyticsTime = 0;           // minute timer, seconds
    float currentMinutes = 1;          // minutes played, counted from 1
    float startingTime = 0;            // game time when the mission registered
    float endingTime = 0;              // game time when the points were reached (or the level failed)
    int currentPoint = 0;              // points collected
    int totalPointToCollect = 1000;    // points that finish the mission
    bool missionRegisteed = false;     // a mission has registered
    bool completed = false;            // the mission's points were reached
    engine::Ref<SemiMission> mission;  // the registered mission

    // ---- lifecycle
    void Awake() override;   // becomes `instance`, switches on the open-world objects, reads the ad wait
    void Start() override;   // sounds, time scale 1, the mode start, the objective and the points display
    void Update() override;  // the open-world ad timer
    void OnDestroy() override;

    // ---- called by other parts of the game
    // Raises playerCausedVoilenceEvent with `victim` when it has listeners.
    void InvokeplayerVoilenceEvent(VictimType victim) override;
    // Adds points; in career mode reaching the target completes the mission once and clamps the points.
    void AddPoints(int i) override;
    // Keeps the mission (a SemiMission; anything else is refused with one error line), takes its points
    // target and the start time.
    void RegisterSemiMission(engine::Component* newMission) override;
    void TurnOnArrows(bool onOf) override;
    void EnemyKilled() override { ++totalEnemiesKilled; }
    bool IsLevelFailed() const override { return isLevelFailed; }
    void ShowQuestManager(bool show) override;  // QuestManagerobj on or off
    void Fail(LevelFailReason levelFailReason) override;
    // Kills x 100 and destroyed cars x 50; both counters are reset to 0.
    ScoreStruct GetScoreStruct() override;
    // Play time of the level, seconds: end time minus start time (never negative).
    float GetTime() override;
    void OnBack() override;  // home: time scale 1, message panels reset, "MainMenu"
    void Reset() override;   // retry: message panels reset, time scale 1, this scene again
    void ChangeCurrentSelectedLevel() override;  // continue: "CurrentLevel" + 1, this scene again
    void OnComplete() override;                  // the mission system ends the level
    // Drops destroyed entries of `enemies`, then returns the entry nearest to `fromThis` (the earlier one on
    // ties; nullptr for an empty list).
    engine::Transform* GetClosestEnemy(std::vector<engine::Ref<engine::Transform>>& enemies,
                                       engine::Transform* fromThis);

    // ---- bound to buttons and scene events
    void OnPause();
    void OnResume();
    void OnWacthVideo();             // revive offer: watch a video (revives after a lost health)
    void RewardedVideoPanelClose();  // revive offer: close (open world revives anyway, for 500 points)
    void DoubleCoinsViedoClick();    // rewarded video; 100 coins 5 s of real time later
    void Show_InsAd();
    void OnRateUS();
    void OnLater();
    void StartNextLevel();
    void StartTutorial();
    void AfterTutorialTransformation();
    void ResumeGameAfterAd();  // the ad overlay's resume button
    void stopTime();
    void OnClose();
    void PlayBeatumUp_Mode();
    void InGameAd();

    // ---- called by name after a delay, and their steps
    void StartMission();
    void ShowObjective();
    void CheckingForObjective();
    void ShowPanel();
    void ShowRewardedPanel();
    void PointsCollected();
    void StartMissionDelay();

private:
    void ShowPoints();
    void ShowSaveFolderNotice();
    void ResetMessagePanels();
    void ReloadActiveScene();
    void HealCurrentPlayer();
    void PlayButtonSound();
    void SwitchUI(UIState state);
    void ShowFailedResult();
    engine::Routine EndOfLevel();
    engine::Routine ReviveAfterVideo();
    engine::Routine AddVideoCoins();

    bool levelEnded_ = false;  // OnComplete ran: the result flow is under way
};

REFLECT_OUT_OF_LINE(LocalGameManager, FIELD(QuestManagerobj), STATIC_FIELD(playerCausedVoilenceEvent),
                    FIELD(uiState), STATIC_FIELD(instance), FIELD(levelFail), FIELD(startStuff),
                    FIELD(arrows), FIELD(environment), FIELD(tempList), FIELD(totalEnemiesKilled),
                    FIELD(totalCarsDestroyed), FIELD(voiceOverAudioPlayed), FIELD(Alter),
                    FIELD(LevelFailPanelHeading), FIELD(isLevelFailed), FIELD(isRevived), FIELD(currentMode),
                    FIELD(textPoints), FIELD(addObject), FIELD(openWorldModeEnv), FIELD(careerModeObjects),
                    FIELD(openWorldObjects), FIELD(EnemyBullet_Damage), FIELD(HumenoidEnemyDamage),
                    FIELD(adWaitInSeconds), FIELD(tempTime), FIELD(analyticsTime), FIELD(currentMinutes),
                    FIELD(startingTime), FIELD(endingTime), FIELD(currentPoint), FIELD(totalPointToCollect),
                    FIELD(missionRegisteed), FIELD(completed), FIELD(mission), OP(InvokeplayerVoilenceEvent),
                    OP(AddPoints), OP(RegisterSemiMission), OP(TurnOnArrows), OP(Fail), OP(GetScoreStruct),
                    OP(GetTime), OP(OnBack), OP(Reset), OP(ChangeCurrentSelectedLevel), OP(OnComplete),
                    OP(OnPause), OP(OnResume), OP(OnWacthVideo), OP(RewardedVideoPanelClose),
                    OP(DoubleCoinsViedoClick), OP(Show_InsAd), OP(OnRateUS), OP(OnLater), OP(StartNextLevel),
                    OP(StartTutorial), OP(AfterTutorialTransformation), OP(ResumeGameAfterAd), OP(stopTime),
                    OP(OnClose), OP(PlayBeatumUp_Mode), OP(InGameAd), OP(StartMission), OP(ShowObjective),
                    OP(CheckingForObjective), OP(ShowPanel), OP(ShowRewardedPanel), OP(PointsCollected),
                    OP(StartMissionDelay))
