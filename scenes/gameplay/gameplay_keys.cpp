// GamePlayKeys: Escape pauses and resumes.
#include "scenes/gameplay/gameplay_keys.h"

#include "engine/input/input.h"

namespace scenes::gameplay {

void GamePlayKeys::Update() {
    // Unbound (a test without the desktop keys): nothing to read, and no error line each frame.
    if (!manager || !engine::Input::HasButton("Cancel") || !engine::Input::GetButtonDown("Cancel")) return;
    if (pausePanel && pausePanel->activeInHierarchy())
        manager->OnResume();
    else if (hud && hud->activeInHierarchy())
        manager->OnPause();
}

}  // namespace scenes::gameplay

namespace scenes::gameplay {
REFLECT_DEFINE(GamePlayKeys)
}  // namespace scenes::gameplay
