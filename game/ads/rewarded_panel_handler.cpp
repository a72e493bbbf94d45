// RewardedPanelHandler: shows the home button of the open-world revive offer and leaves for the menu.
#include "game/ads/rewarded_panel_handler.h"

#include "engine/core/scene.h"
#include "engine/io/prefs.h"
#include "game/core/current_mode.h"
#include "game/core/pref_keys.h"

void RewardedPanelHandler::OnEnable() {
    const int mode = engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault);
    if (mode == static_cast<int>(CurrentMode::OPENWORLD) && homeButton) homeButton->SetActive(true);
}

void RewardedPanelHandler::OnHomeButtonPressed() { engine::SceneManager::LoadScene("MainMenu"); }

REFLECT_DEFINE(RewardedPanelHandler)
