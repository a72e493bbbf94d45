// A small level for the in-level tests: the game data loaded as the splash leaves it, then a level manager,
// a UI manager with one plain object per state panel, the objective panel, a result screen with its two
// components and a level timer, built in one batch as a scene builder would. The stored mode is set before
// the level is built, because the level manager reads it when it starts.
#pragma once

#include <string>

#include "../core/game_data_fixture.h"
#include "engine/ui/ui.h"
#include "game/core/pref_keys.h"
#include "game/core/time_manager.h"
#include "game/core/time_script.h"
#include "game/level/local_game_manager.h"
#include "game/missions/level_complete.h"
#include "game/missions/level_complete_ui.h"
#include "game/missions/objective_manager.h"
#include "game/missions/semi_mission.h"
#include "game/ui/ui_manager.h"

namespace game_test {

// The mission a career level runs, holding a completion callback that counts its calls and ends the level as
// the mission system's chain does.
class FakeMission : public SemiMission {
public:
    int completions = 0;
    void Awake() override {
        hasFun = isActive = true;
        callNextMissionOnCompletion = [this] {
            ++completions;
            if (LocalGameManager* manager = LocalGameManager::instance.get()) manager->OnComplete();
        };
    }
};
REFLECT(FakeMission, BASE(SemiMission), FIELD(completions))

class LevelTest : public GameDataTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_TRUE(StartRunAndLoad());
    }

    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* g = engine::CreateUIObject(name, parent ? parent : canvas);
        g->SetActive(false);
        return g;
    }
    engine::Text* Label(const std::string& name, engine::GameObject* parent) {
        return engine::CreateUIObject(name, parent)->AddComponent<engine::Text>();
    }

    // The level in `mode` (0 career, 1 open world, 2 tank), run up to its first frame.
    void BuildLevel(int mode, int currentLevel = 0) {
        engine::Prefs::SetInt(PrefKeys::SelectedMode, mode);
        engine::Prefs::SetInt(PrefKeys::CurrentLevel, currentLevel);
        engine().BeginBatch();
        canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();

        ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->pause = Panel("Pause");
        ui->gamePlay = engine::CreateUIObject("HUD", canvas);
        ui->levelFail = Panel("LevelFail");
        ui->rewardedVideo = Panel("Revive");
        ui->rateUsPanel = Panel("RateUs");
        ui->InternetPanel = Panel("Internet");
        ui->VideoNotAvailable = Panel("NoVideo");

        engine::GameObject* result = Panel("Result");
        ui->levelComplete = result;
        resultUI = result->AddComponent<LevelCompleteUI>();
        resultUI->titleBG = Label("TitleBG", result);
        resultUI->titleText = Label("Title", result);
        resultUI->titleText->text = "LEVEL COMPLETE";
        resultUI->total = Label("Total", result);
        resultUI->time = Label("Time", result);
        resultUI->level = Label("Level", result);
        resultUI->rewarde = Label("Reward", result);
        resultUI->totalCoins_C = Label("TotalCoins", result);
        for (int i = 0; i < 3; ++i) resultUI->stars.push_back(Panel("Star" + std::to_string(i), result));
        resultUI->buttons = Panel("AwardButtons", result);
        resultUI->doubleCoinsPanel = Panel("DoubleCoinsPanel", resultUI->buttons);
        resultUI->doubleCoinsPanel->SetActive(true);
        resultUI->doubleCoins = engine::CreateUIObject("DoubleCoins", resultUI->doubleCoinsPanel);
        resultUI->nextButton = engine::CreateUIObject("Next", result);
        countdown = result->AddComponent<LevelComplete>();
        countdown->Buttons = Panel("ButtonRow", result);
        countdown->Ad = Panel("Ad", result);
        countdown->AdText = Label("AdText", countdown->Ad);

        objective = engine::GameObject::Create("ObjectiveManager")->AddComponent<ObjectiveManager>();
        objective->panel = Panel("ObjectivePanel");
        objective->txt = Label("Statement", objective->panel);
        objective->missionStatement = Label("Heading", objective->panel);

        timeManager = engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
        timeManager->timer = Panel("Timer", ui->gamePlay);
        timeScript = timeManager->timer->AddComponent<TimeScript>();
        timeScript->timerText = Label("TimerText", timeManager->timer);

        manager = engine::GameObject::Create("LocalGameManager")->AddComponent<LocalGameManager>();
        manager->textPoints = Label("Points", ui->gamePlay);
        manager->addObject = Panel("AdOverlay");
        manager->LevelFailPanelHeading = resultUI->titleText;
        engine().EndBatch();
        engine().Step(kFrame);  // Start of everything
    }

    // Runs frames of real time (also while the game is paused).
    void RunReal(float seconds) { engine().RunFor(seconds, kFrame); }
    int Coins() { return state().getCurrentCoins(); }
    bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }
    // The one state panel that shows ("" when none).
    std::string ShownPanel() {
        std::string shown;
        for (auto* p : {&ui->pause, &ui->gamePlay, &ui->levelComplete, &ui->levelFail, &ui->rewardedVideo,
                        &ui->rateUsPanel})
            if (Shown(*p)) shown += (shown.empty() ? "" : "+") + (*p)->name();
        return shown;
    }

    engine::GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
    LevelCompleteUI* resultUI = nullptr;
    LevelComplete* countdown = nullptr;
    ObjectiveManager* objective = nullptr;
    TimeManager* timeManager = nullptr;
    TimeScript* timeScript = nullptr;
    LocalGameManager* manager = nullptr;
};

}  // namespace game_test
