// RewardedPanelHandler: the revive offer's home button. In the open-world mode the offer also shows a button
// that leaves for the main menu.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class RewardedPanelHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> homeButton;

    // When the revive offer opens in the open-world mode (stored mode 1), shows homeButton.
    void OnEnable() override;
    // Loads "MainMenu".
    void OnHomeButtonPressed();
};

REFLECT_OUT_OF_LINE(RewardedPanelHandler, FIELD(homeButton), OP(OnHomeButtonPressed))
