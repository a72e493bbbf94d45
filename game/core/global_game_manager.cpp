// The global game manager's creation, stored flags and tuning record.
#include "game/core/global_game_manager.h"

#include "engine/core/debug.h"
#include "engine/io/prefs.h"
#include "game/core/global_data_handler.h"
#include "game/core/pref_keys.h"

// Sets up the state that outlives a scene, then answers mode and tutorial queries from the
// preferences on each call instead of a cached copy. Tutorial progress is held twice, as a stored
// key and as isTutorialLevel, and tutorialCompleted updates both.
void GlobalGameManager::Awake() {
    gameStateController = std::make_unique<GameStateController>();
    gameStateController->Init();
    carFactory = std::make_unique<CarFactory>();
    carFactory->Init();
    levelFactory = std::make_unique<LevelFactory>();
    levelFactory->Init();
    robotFactory = std::make_unique<RobotFactory>();
    robotFactory->Init();
    analyticsScreenFlowReporting.clear();
    analyticsScreenFlowReporting.reserve(4);
    m_JsonData = JsonGameData::FromSettings();
    if (!getIfTutorialDone()) isTutorialLevel = true;
    isFirstOpen = true;
    engine::Debug::LogDebug(m_JsonData.ToJson());  // the whole tuning record: for digging, not the console
}

bool GlobalGameManager::getIfTutorialDone() { return engine::Prefs::HasKey(PrefKeys::Tutorial); }

CurrentMode GlobalGameManager::GetCurrentMode() {
    return static_cast<CurrentMode>(
        engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault));
}

void GlobalGameManager::tutorialCompleted() {
    engine::Prefs::SetInt(PrefKeys::Tutorial, 1);
    isTutorialLevel = false;
    engine::Prefs::Save();
}

engine::Routine GlobalGameManager::loadAllGameData() {
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    // Ending the routine here lets a caller that awaits it carry on as after a load; only the log
    // shows the difference.
    if (!store) {
        engine::Debug::LogError(
            "GlobalGameManager: no game data store in the scene; the game data is not loaded");
        co_return;
    }
    co_await store->initGlobalDataHandler();
}

void GlobalGameManager::SetJsonData(const std::string& newData) {
    // Parsing starts from a new record, not the current one: text holding just EnemyHitAmount 25
    // also puts waitBeforeShowingAdInSeconds back to 200, without a warning.
    if (std::optional<JsonGameData> data = JsonGameData::FromJson(newData, "SetJsonData")) m_JsonData = *data;
}

REFLECT_DEFINE(GlobalGameManager)
