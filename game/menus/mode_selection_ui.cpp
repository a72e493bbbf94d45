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

void ModeSelectionUI::StartGame() { menu_flow::LoadScene("DuskwebGamePlay", true); }

REFLECT_DEFINE(ModeSelectionUI)
