// TutorialPause: the guided tutorial's pause. The HUD's pause button and Escape (a phone's back key arrives
// as Escape) open the pause card: game time stands still, every sound holds and the controls are put away
// until RESUME (or Escape again) carries on where the player left off; MAIN MENU leaves for the menu. The
// app going to the background pauses the tutorial too, and it stays paused when the app comes back. There is
// no pause over the panels that already hold the screen (the completion panel, the loading screen).
#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/io/application.h"

class TutorialPause : public engine::Component {
public:
    static constexpr const char* kMenuScene = "MainMenu";

    engine::Ref<engine::GameObject> panel;                 // the pause card's layer
    engine::Ref<engine::GameObject> hud;                   // the controls, put away while paused
    std::vector<engine::Ref<engine::GameObject>> holders;  // while one shows there is nothing to pause
    bool paused = false;

    void Awake() override;  // listens to the app's life events
    void OnDestroy() override;
    void Update() override;  // Escape pauses and resumes

    void Pause();
    void Resume();
    void MainMenu();
    void OnAppLifeEvent(engine::AppLifeEvent e);

private:
    bool Held() const;
    void Show(bool shown);

    engine::EventHandle lifeListener_;
    float timeScaleBefore_ = 1.0f;
    bool listenerPausedBefore_ = false;
};

REFLECT_OUT_OF_LINE(TutorialPause, FIELD(panel), FIELD(hud), FIELD(paused), OP(Pause), OP(Resume),
                    OP(MainMenu))
