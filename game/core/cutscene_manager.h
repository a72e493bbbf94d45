// CutsceneManager: the intro cut-scene's first-play rule. The first showing cannot be skipped; from the
// second start on a skip button is offered. Without a network it shows the no-connection panel instead.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class CutsceneManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> skipbtn;       // the skip button
    engine::Ref<engine::GameObject> SplashScreen;  // shown when the cut-scene is skipped
    engine::Ref<engine::GameObject> Cutsceneobj;   // the cut-scene
    engine::Ref<engine::GameObject> InternePanel;  // no-connection panel

    void Start() override;

    void SkipBtnPressed();     // hides the skip button and the cut-scene, shows the splash screen
    void CloseGame();          // quits the application
    void Cutscen_started() {}  // timeline hooks; nothing to do
    void Cutscen_End() {}
};

REFLECT_OUT_OF_LINE(CutsceneManager, FIELD(skipbtn), FIELD(SplashScreen), FIELD(Cutsceneobj),
                    FIELD(InternePanel), OP(SkipBtnPressed), OP(CloseGame), OP(Cutscen_started),
                    OP(Cutscen_End))
