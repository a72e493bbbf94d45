// BeatUmUIManager: the screen switcher of the beat-'em-up scene. Screens are named objects; showing one
// may hide the others, brings the touch controls along when the screen wants them (and touch input is in
// use), and fades the screen in behind a full-screen fader.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/canvas_group.h"

struct UI_Screen {
    std::string UI_Name;
    engine::Ref<engine::GameObject> UI_Gameobject;
    bool showTouchControls = false;
};
REFLECT_OUT_OF_LINE(UI_Screen, FIELD(UI_Name), FIELD(UI_Gameobject), FIELD(showTouchControls))

class BeatUmUIManager : public engine::Component {
public:
    static constexpr const char* kTouchScreenControls = "TouchScreenControls";
    static constexpr float kFadeDelay = 0.3f;     // seconds (real time) before the fade starts
    static constexpr float kFadeDuration = 0.5f;  // seconds (real time)

    engine::Ref<engine::CanvasGroup> UI_fader;  // the full-screen fader (opaque = hidden screen)
    std::vector<UI_Screen> UIMenus;
    // Whether the beat-'em-up input is set to touch-screen input; empty when the scene has no such input
    // manager (then the touch controls are left alone).
    std::function<bool()> usesTouchScreenInput;

    void Awake() override;  // DisableAllScreens

    void ShowMenu(std::string name, bool disableAllScreens);
    void ShowMenu(std::string name) { ShowMenu(std::move(name), true); }
    void CloseMenu(std::string name);
    void DisableAllScreens();
    void SetTouchScreenControls(const UI_Screen& UI);

private:
    void FadeIn();
};

REFLECT_OUT_OF_LINE(BeatUmUIManager, FIELD(UI_fader), FIELD(UIMenus),
                    OP_OVERLOAD(ShowMenu, void, std::string, bool), OP_OVERLOAD(ShowMenu, void, std::string),
                    OP(CloseMenu), OP(DisableAllScreens))
