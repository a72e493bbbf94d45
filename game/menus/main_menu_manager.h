// MainMenuManager: the menu's exit prompt, its play button and its background sound. Back (Escape, the
// phone's back key) brings up the exit prompt; leave quits, stay closes it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class MainMenuManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> exitPanel;     // the quit prompt
    engine::Ref<engine::GameObject> loadingPanel;  // the loading screen

    void Start() override;   // the menu's background sound
    void Update() override;  // back opens the exit prompt

    void OnExit();      // shows the exit prompt
    void OnPlay();      // loads "GamePlay" behind the loading screen
    void OnMoreApps();  // an empty link
    void RateUs();      // an empty link
    void Leave();       // quits
    void Stay();        // closes the exit prompt
};

REFLECT_OUT_OF_LINE(MainMenuManager, FIELD(exitPanel), FIELD(loadingPanel), OP(OnExit), OP(OnPlay),
                    OP(OnMoreApps), OP(RateUs), OP(Leave), OP(Stay))
