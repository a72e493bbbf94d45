// ModeSelectionUI: the mode selection of the permanent UI (career, open world, tank). Each opening applies
// the stored mode (open world on a first run, so that the game then starts there); each mode button stores
// its mode at once; start plays the open world.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class ModeSelectionUI : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> modes;  // the mode cards (not used by code)
    int selectedMode = 1;                                // 0 career, 1 open world, 2 tank mode
    // The cards' highlight frames, by mode: the selected mode's shows (look only).
    std::vector<engine::Ref<engine::GameObject>> highlights;

    void OnEnable() override;  // applies the stored "SelectedMode" (1 when absent)

    // Stores `val` under "SelectedMode" and flushes the settings store.
    void OnModeButtonClick(int val);
    // The loading screen, then "DuskwebGamePlay".
    void StartGame();
};

REFLECT_OUT_OF_LINE(ModeSelectionUI, FIELD(modes), FIELD(selectedMode), FIELD(highlights),
                    OP(OnModeButtonClick), OP(StartGame))
