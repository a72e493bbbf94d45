// SplashScript: the splash screen. It plays the start-up sound, shows the loading lines while the game data
// loads, fills the progress bar over 5 s and loads the next scene in the background. When a data file the
// game needs is unusable it shows one line naming the file with a quit button and goes no further; when the
// progress file had to be restored it shows a short notice.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class SplashScript : public engine::Component {
public:
    engine::Ref<engine::Text> timepassStrings;   // the loading lines
    std::string levelName = "MainMenu";          // the scene loaded after the splash
    engine::Ref<engine::Slider> sld;             // the progress bar, filled in 5 s
    engine::Ref<engine::Image> spiderImag;       // artwork; not used by code
    engine::Ref<engine::GameObject> errorPanel;  // shown when the data cannot load (with a quit button)
    engine::Ref<engine::Text> errorText;         // the line naming the file and what is wrong
    engine::Ref<engine::Text> noticeText;        // "progress was restored" notice

    // Plays the start-up sound and starts LoadGame(levelName).
    void Start() override;
    // Adds the frame's duration / 5 to the progress bar; shows the restore notice once there is one.
    void Update() override;

    // Time scale 1; "ENEMIES ARE PLANNING TO ATTACK "; the data load (with its closing 5 s); 0.3 s;
    // "GET READY TO NEUTRALIZE THEM." for 1 s; "WEAPONS ARE READY"; the background load of `sceneName`;
    // "LOADING GAME DATA" and 1 s. The new scene replaces the splash when its load completes.
    engine::Routine LoadGame(std::string sceneName);
    void QuitGame();

private:
    void Show(const std::string& line);
    void ShowError(const std::string& line);
};

REFLECT_OUT_OF_LINE(SplashScript, FIELD(timepassStrings), FIELD(levelName), FIELD(sld), FIELD(spiderImag),
                    FIELD(errorPanel), FIELD(errorText), FIELD(noticeText), OP(QuitGame))
