// The demo pilot: plays the game through the same input a person uses (pointer clicks on buttons, keys and
// axes), so a headless run walks through the game's flow by itself. It accepts the consent, starts a game from
// the menu, and so on; each scene's part is a small step list below.
#pragma once

#include <string>

namespace app {

class DemoPilot {
public:
    // After each frame: looks at the active scene and acts when it is time to.
    void AfterFrame();

private:
    // Clicks the button at `path` (a scene path, ** allowed) if it is there and clickable.
    bool Click(const std::string& path);
    std::string scene_;
    double sceneStart_ = 0;  // real seconds when the pilot first saw the scene
    int done_ = 0;           // steps done in this scene
};

}  // namespace app
