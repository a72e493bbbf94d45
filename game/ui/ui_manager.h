// UIManager: the state panels of a game-play scene (pause, game-play HUD, result, failure, revive offer,
// rate-us). Exactly one shows at a time; the in-level game manager asks for the state to show. It also
// holds the no-video notice, the power-up offer at level start and the no-connection notice, and answers the
// app's life events inside a level: sent to the background mid-play, the level pauses as its pause button
// pauses it and the progress is written; it stays paused when the app comes back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/io/application.h"
#include "game/core/level_states.h"

class UIManager : public engine::Component {
public:
    static inline engine::Ref<UIManager> instance;           // set at creation
    engine::Ref<engine::GameObject> pause;                   // pause panel
    engine::Ref<engine::GameObject> gamePlay;                // game-play HUD panel
    engine::Ref<engine::GameObject> levelComplete;           // result panel (win or failure)
    engine::Ref<engine::GameObject> levelFail;               // failure panel
    engine::Ref<engine::GameObject> rewardedVideo;           // revive offer
    engine::Ref<engine::GameObject> levelCompleteVideoPane;  // hidden with the others
    engine::Ref<engine::GameObject> rateUsPanel;             // rate-us prompt
    engine::Ref<engine::GameObject> VideoNotAvailable;       // notice that no video is available
    engine::Ref<engine::GameObject> inititalPowerUpPanel;    // power-up offer at level start
    engine::Ref<engine::GameObject> InternetPanel;           // no-connection notice

    void Awake() override;  // becomes `instance`, listens to the app's life events
    // Shows InternetPanel when the network is not reachable; gives the game-play HUD its look area (a finger
    // dragged over the free part of the screen turns the view).
    void Start() override;
    void OnDestroy() override;

    // Hides every state panel and shows the one of `uState`; a value outside the states changes nothing.
    void UIHandler(UIState uState);
    // Hides pause, gamePlay, levelComplete, levelFail, rewardedVideo, levelCompleteVideoPane, rateUsPanel.
    void ResetAll();
    void VideoNotAvailablePanelShow();
    // Plays the notice's closing animation (tween id "2"), then hides it a frame later.
    void OnRewardedVideoClose();
    void powerUpClosePressed();  // hides the power-up offer, time scale 1
    void powerupYesPressed();    // the same
    void CloseGame();            // quits the application

    // The app's life inside the level (Application::lifeEvent): to the background, the level pauses while
    // the game-play HUD shows (pause panel, time scale 0, sounds paused), every sound source is held and the
    // progress is saved; back in the foreground the sources are let go and the level stays paused (the
    // player resumes); terminating saves the progress.
    void OnAppLifeEvent(engine::AppLifeEvent e);

private:
    engine::Routine HideNoticeNextFrame();
    void PauseForBackground();
    engine::EventHandle lifeListener_;
    bool listenerPausedBefore_ = false;  // AudioListener::pause before the app went to the background
};

REFLECT_OUT_OF_LINE(UIManager, STATIC_FIELD(instance), FIELD(pause), FIELD(gamePlay), FIELD(levelComplete),
                    FIELD(levelFail), FIELD(rewardedVideo), FIELD(levelCompleteVideoPane), FIELD(rateUsPanel),
                    FIELD(VideoNotAvailable), FIELD(inititalPowerUpPanel), FIELD(InternetPanel),
                    OP(UIHandler), OP(ResetAll), OP(VideoNotAvailablePanelShow), OP(OnRewardedVideoClose),
                    OP(powerUpClosePressed), OP(powerupYesPressed), OP(CloseGame))
