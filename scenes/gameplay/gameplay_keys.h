// GamePlayKeys: the desktop's pause key in a level. "Cancel" (Escape) pauses while the HUD shows and
// resumes while the pause panel shows; on any other panel it does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/level/local_game_manager.h"

namespace scenes::gameplay {

class GamePlayKeys : public engine::Component {
public:
    engine::Ref<LocalGameManager> manager;
    engine::Ref<engine::GameObject> hud;
    engine::Ref<engine::GameObject> pausePanel;

    void Update() override;
};

REFLECT_OUT_OF_LINE(GamePlayKeys, FIELD(manager), FIELD(hud), FIELD(pausePanel))

}  // namespace scenes::gameplay
