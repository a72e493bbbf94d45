// TutorialPause: the pause card, Escape and the app's background.
#include "game/tutorials/tutorial_pause.h"

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "game/audio/sound_manager.h"

void TutorialPause::Awake() {
    lifeListener_ =
        engine::Application::lifeEvent().Add(this, [this](engine::AppLifeEvent e) { OnAppLifeEvent(e); });
}

void TutorialPause::OnDestroy() {
    engine::Application::lifeEvent().Remove(lifeListener_);
    // Leaving the scene paused (a test, a scene load from elsewhere) must not leave the next one frozen.
    if (paused) {
        engine::Time::SetTimeScale(1.0f);
        engine::AudioListener::pause = listenerPausedBefore_;
    }
}

void TutorialPause::Update() {
    // Unbound (a test without the desktop keys): nothing to read, and no error line each frame.
    if (!engine::Input::HasButton("Cancel") || !engine::Input::GetButtonDown("Cancel")) return;
    if (paused)
        Resume();
    else
        Pause();
}

bool TutorialPause::Held() const {
    for (const engine::Ref<engine::GameObject>& g : holders)
        if (g && g->activeInHierarchy()) return true;
    return false;
}

void TutorialPause::Show(bool shown) {
    if (engine::GameObject* p = panel.get()) p->SetActive(shown);
    if (engine::GameObject* h = hud.get()) h->SetActive(!shown);
}

void TutorialPause::Pause() {
    if (paused || Held()) return;
    paused = true;
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseAll();
    listenerPausedBefore_ = engine::AudioListener::pause;
    engine::AudioListener::pause = true;
    Show(true);
}

void TutorialPause::Resume() {
    if (!paused) return;
    paused = false;
    engine::Time::SetTimeScale(timeScaleBefore_ > 0.0f ? timeScaleBefore_ : 1.0f);
    engine::AudioListener::pause = listenerPausedBefore_;
    if (SoundManager* sound = SoundManager::Instance()) sound->ResumeAll();
    Show(false);
}

void TutorialPause::MainMenu() {
    // The menu starts its own music on the shared players; only the time and the listener come back here.
    paused = false;
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::pause = listenerPausedBefore_;
    engine::SceneManager::LoadScene(kMenuScene);
}

void TutorialPause::OnAppLifeEvent(engine::AppLifeEvent e) {
    // To the background: the tutorial stops where it is. Back in the foreground it stays paused until the
    // player resumes.
    if (e == engine::AppLifeEvent::Background) Pause();
}

REFLECT_DEFINE(TutorialPause)
