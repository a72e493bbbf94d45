// UIManager: one state panel at a time.
#include "game/ui/ui_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/ui/canvas.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "packages/joystick/virtual_look_area.h"
#include "packages/tween/shortcuts.h"

namespace {
// A reference that holds no object is skipped, so a scene may leave panels unassigned.
void Show(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* g = panel.get()) g->SetActive(on);
}
}  // namespace

void UIManager::Awake() {
    instance = this;
    lifeListener_ =
        engine::Application::lifeEvent().Add(this, [this](engine::AppLifeEvent e) { OnAppLifeEvent(e); });
}

void UIManager::Start() {
    // Looking around by dragging the free part of the screen, while the game-play HUD shows.
    if (engine::GameObject* hud = gamePlay.get(); hud && !hud->GetComponent<pkg::VirtualLookArea>())
        hud->AddComponent<pkg::VirtualLookArea>()->dotsPerInch = engine::Canvas::displayDpi();
    if (engine::Application::internetReachability() == engine::Application::NetworkReachability::NotReachable)
        Show(InternetPanel, true);
}

void UIManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    engine::Application::lifeEvent().Remove(lifeListener_);
}

void UIManager::OnAppLifeEvent(engine::AppLifeEvent e) {
    auto saveProgress = [] {
        GlobalGameManager* global = GlobalGameManager::Instance();
        if (global && global->gameStateController) global->gameStateController->saveGameState();
    };
    switch (e) {
        case engine::AppLifeEvent::Background:
            // The phone may end the app in the background without another word: the level stops where it
            // is, and everything won so far is on the disk (the settings store follows these listeners).
            PauseForBackground();
            saveProgress();
            // Nothing plays while the game is not shown, the city's own sounds neither.
            listenerPausedBefore_ = engine::AudioListener::pause;
            engine::AudioListener::pause = true;
            break;
        case engine::AppLifeEvent::Terminating:
            saveProgress();
            break;
        case engine::AppLifeEvent::Foreground:
            // The sound as it was; the level stays paused (its players too) until the player resumes.
            engine::AudioListener::pause = listenerPausedBefore_;
            break;
        case engine::AppLifeEvent::LowMemory:
            break;
    }
}

void UIManager::PauseForBackground() {
    // Only a level being played pauses; a result, failure or pause panel already stops it.
    engine::GameObject* hud = gamePlay.get();
    if (!hud || !hud->activeInHierarchy()) return;
    engine::AudioListener::volume = 1.0f;
    engine::Time::SetTimeScale(0.0f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseAll();
    UIHandler(UIState::pause);
}

void UIManager::UIHandler(UIState uState) {
    engine::Ref<engine::GameObject> chosen;
    switch (uState) {
        case UIState::pause:
            chosen = pause;
            break;
        case UIState::gamePlay:
        // Resuming has no panel of its own: going from pause to resume hides the pause panel and
        // shows the HUD again.
        case UIState::resume:
            chosen = gamePlay;
            break;
        case UIState::levelComplete:
            chosen = levelComplete;
            break;
        case UIState::levelFail:
            chosen = levelFail;
            break;
        case UIState::rewardedVideo:
            chosen = rewardedVideo;
            break;
        case UIState::rateUS:
            chosen = rateUsPanel;
            break;
        default:
            return;  // not a state: every panel stays as it is
    }
    // Hiding comes first because the chosen panel is itself in the reset list; in the opposite
    // order it would be switched off again.
    ResetAll();
    Show(chosen, true);
}

// The no-video notice, the power-up offer and the no-connection notice are not in this list, so
// they keep their state when the game state changes.
void UIManager::ResetAll() {
    for (auto* panel : {&pause, &gamePlay, &levelComplete, &levelFail, &rewardedVideo,
                        &levelCompleteVideoPane, &rateUsPanel})
        Show(*panel, false);
}

void UIManager::VideoNotAvailablePanelShow() { Show(VideoNotAvailable, true); }

void UIManager::OnRewardedVideoClose() {
    engine::GameObject* notice = VideoNotAvailable.get();
    if (!notice) return;
    // The notice's closing animation: a quick shrink on real time, so it also plays while paused.
    pkg::DOScale(notice->transform(), 0.8f, 0.15f).SetUpdate(true).SetId("2");
    StartRoutine(HideNoticeNextFrame());
}

engine::Routine UIManager::HideNoticeNextFrame() {
    co_await engine::NextFrame();
    // Fetched again after the wait, since the notice may have been destroyed in the meantime.
    if (engine::GameObject* notice = VideoNotAvailable.get()) {
        // The tween must end before the scale is restored, or it could go on shrinking the notice;
        // full scale readies it for its next showing.
        pkg::Tween::Kill("2");
        notice->transform()->SetLocalScale(engine::Vector3(1.0f));
        notice->SetActive(false);
    }
}

void UIManager::powerUpClosePressed() {
    Show(inititalPowerUpPanel, false);
    engine::Time::SetTimeScale(1.0f);
}

void UIManager::powerupYesPressed() {
    Show(inititalPowerUpPanel, false);
    engine::Time::SetTimeScale(1.0f);
}

void UIManager::CloseGame() { engine::Application::Quit(); }

REFLECT_DEFINE(UIManager)
