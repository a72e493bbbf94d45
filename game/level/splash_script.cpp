// The splash screen's loading sequence.
#include "game/level/splash_script.h"

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/io/save_folder.h"
#include "game/audio/global_sound_manager.h"
#include "game/core/global_data_handler.h"
#include "game/core/global_game_manager.h"

// Runs the splash as a coroutine beside the per-frame update. Start launches LoadGame, which waits
// for the data load and only then requests the next scene, while Update moves the bar by elapsed
// time, not by load progress. Both Start and Update write noticeText, so a restore notice replaces
// a save-folder one. A failed load ends the routine before the scene request, leaving the splash
// up.
void SplashScript::Start() {
    if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->PlayStartUP_Sound();
    // A save folder that takes no files was logged when the settings store opened; the player reads it here.
    if (noticeText) {
        if (std::string notice = engine::SaveFolder::TakePlayerNotice(); !notice.empty()) {
            noticeText->text = notice;
            noticeText->gameObject()->SetActive(true);
        }
    }
    StartRoutine(LoadGame(levelName));
}

void SplashScript::Update() {
    // A 0.02 s frame adds 0.004, so 250 such frames add 1.
    if (sld) sld->SetValue(sld->value() + engine::Time::deltaTime() / 5.0f);
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    // Comparing the texts keeps the notice from being set and activated again every frame.
    if (store && store->progressRestored && noticeText && noticeText->text != store->progressNotice) {
        noticeText->text = store->progressNotice;
        noticeText->gameObject()->SetActive(true);
    }
}

void SplashScript::Show(const std::string& line) {
    if (timepassStrings) timepassStrings->text = line;
}

void SplashScript::ShowError(const std::string& line) {
    engine::Debug::LogError("Splash: {}", line);
    if (errorText) errorText->text = line;
    if (errorPanel) errorPanel->SetActive(true);
}

// The name is taken by value so the coroutine keeps its own copy across its waits.
engine::Routine SplashScript::LoadGame(std::string sceneName) {
    engine::Time::SetTimeScale(1.0f);
    Show("ENEMIES ARE PLANNING TO ATTACK ");
    GlobalGameManager* manager = GlobalGameManager::Instance();
    if (!manager || !GlobalDataHandler::Instance()) {
        ShowError("The game could not start: its data managers are missing from the splash scene");
        co_return;
    }
    co_await manager->loadAllGameData();
    // Fetched again after the wait; a store that is gone by now counts as a failed load.
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    if (!store || store->loadFailed) {
        // Already logged by the data store; the player sees the same line.
        if (errorText) errorText->text = store ? store->loadError : "The game data could not be loaded";
        if (errorPanel) errorPanel->SetActive(true);
        co_return;
    }
    co_await engine::Wait(0.3);
    Show("GET READY TO NEUTRALIZE THEM.");
    co_await engine::Wait(1.0);
    Show("WEAPONS ARE READY");
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
    // Nothing here waits for the load, so the scene may change during the last wait.
    if (load) load->allowSceneActivation = true;
    Show("LOADING GAME DATA");
    co_await engine::Wait(1.0);
}

void SplashScript::QuitGame() { engine::Application::Quit(); }

REFLECT_DEFINE(SplashScript)
