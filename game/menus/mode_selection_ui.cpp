// ModeSelectionUI: the stored mode and the open-world start.
#include "game/menus/mode_selection_ui.h"

#include "engine/io/prefs.h"
#include "game/core/pref_keys.h"
#include "game/menus/menu_flow.h"

void ModeSelectionUI::OnEnable() {
    selectedMode = engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefaultOnModeScreen);
    OnModeButtonClick(selectedMode);
}

void ModeSelectionUI::OnModeButtonClick(int val) {
    selectedMode = val;
    engine::Prefs::SetInt(PrefKeys::SelectedMode, val);
    engine::Prefs::Save();
    for (size_t i = 0; i < highlights.size(); ++i)
        if (engine::GameObject* g = highlights[i].get()) g->SetActive(static_cast<int>(i) == val);
}

// The selection sits on the cross-scene overlay, so it is put away as the open world loads; otherwise it would
// stay over the level and take its clicks.
void ModeSelectionUI::StartGame() {
    if (menu_flow::LoadScene("DuskwebGamePlay", true)) menu_flow::ShowModeSelection(false);
}

REFLECT_DEFINE(ModeSelectionUI)
