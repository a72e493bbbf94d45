// GlobalGameManager: the cross-scene manager that lives from the splash to the end of the run. It holds the
// save-state facade, the car, robot and level catalogues, the tuning record, the chosen arena and the
// garage's shown indexes, and answers the stored mode and tutorial flags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "game/core/car_factory.h"
#include "game/core/current_mode.h"
#include "game/core/game_state_controller.h"
#include "game/core/json_game_data.h"
#include "game/core/level_factory.h"
#include "game/core/robot_factory.h"
#include "game/util/singleton.h"

enum class DifficultyLevel { easy = 0, normal = 1, hardcode = 2 };
REFLECT_ENUM(DifficultyLevel, easy, normal, hardcode)

class GlobalGameManager : public Singleton<GlobalGameManager> {
public:
    static inline int RobotIndex = 0;  // robot last shown in the robot garage (read by the player manager)
    static inline int carIndex = 0;    // the same for cars and bikes
    bool skipTutorial = true;          // not read
    JsonGameData m_JsonData;           // from the "tuning" object of settings.json at creation
    DifficultyLevel difficultyLevel = DifficultyLevel::easy;   // nothing reads it
    std::unique_ptr<GameStateController> gameStateController;  // made at creation
    std::unique_ptr<CarFactory> carFactory;                    // made at creation
    std::unique_ptr<LevelFactory> levelFactory;                // made at creation
    std::unique_ptr<RobotFactory> robotFactory;                // made at creation
    std::string selectedLevel = "0-0";  // key of the arena chosen in the arena selection panel
    int maxScore = 0;                   // not used
    int numberOfAi = 0;                 // not used
    bool isTutorialLevel = false;  // true when "Tutorial" is absent at start; cleared by tutorialCompleted
    bool uiOpenGaragePanelAutoMatically = false;            // not used
    std::vector<std::string> analyticsScreenFlowReporting;  // reserved screen-flow stack (back is the top)
    bool isFirstOpen = false;                               // set at creation; not read

    // Creation (every copy, before it is enabled and registered): the facade and the empty catalogues, the
    // tuning record, the tutorial flag; the tuning record's JSON goes to the log.
    void Awake() override;

    // True when the settings store holds "Tutorial" (any value).
    bool getIfTutorialDone();
    // The mode stored under "SelectedMode" (CAREER when absent; 2 is the tank mode).
    CurrentMode GetCurrentMode();
    // Stores 1 under "Tutorial", clears isTutorialLevel and flushes the settings store.
    void tutorialCompleted();
    // Runs the game data store's load and ends when it ends.
    engine::Routine loadAllGameData();
    // Replaces m_JsonData with the record parsed from the JSON text (text that is no JSON object is logged
    // and changes nothing).
    void SetJsonData(const std::string& newData);

protected:
    void OnActivatedCallback() override {}
    void OnQuitCallback() override {}
};

REFLECT_OUT_OF_LINE(GlobalGameManager, STATIC_FIELD(RobotIndex), STATIC_FIELD(carIndex), FIELD(skipTutorial),
                    FIELD(m_JsonData), FIELD(difficultyLevel),
                    PROP_RO(gameStateController, [](Self& s) { return s.gameStateController.get(); }),
                    PROP_RO(carFactory, [](Self& s) { return s.carFactory.get(); }),
                    PROP_RO(levelFactory, [](Self& s) { return s.levelFactory.get(); }),
                    PROP_RO(robotFactory, [](Self& s) { return s.robotFactory.get(); }), FIELD(selectedLevel),
                    FIELD(maxScore), FIELD(numberOfAi), FIELD(isTutorialLevel),
                    FIELD(uiOpenGaragePanelAutoMatically), FIELD(analyticsScreenFlowReporting),
                    FIELD(isFirstOpen), OP(getIfTutorialDone), OP(GetCurrentMode), OP(tutorialCompleted),
                    OP(SetJsonData))
