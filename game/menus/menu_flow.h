// menu_flow: the small steps every menu screen shares: the save state, the button click, the permanent
// panels shown and hidden from the menu, scene loads behind the loading screen (and the one line for a scene
// the game does not have yet), and the purchase counter of the run report.
#pragma once

#include <string>

class GameStateController;
class PermenentUIPanelHandler;

namespace menu_flow {

// The save-state facade of the global game manager; nullptr before the managers exist.
GameStateController* SaveState();
// The coins in the save (0 without a save state).
int Coins();
// The permanent panel holder; nullptr before the splash made it.
PermenentUIPanelHandler* Holder();

// The menu's click sound.
void ButtonSound();

// The permanent HUD (coin counter), shop panel and mode selection.
void ShowHud(bool show);
void ShowShop(bool show);
void ShowModeSelection(bool show);

// Loads `scene`; a scene the game does not have yet logs one line and nothing happens (false). With
// `loadingScreen` the permanent loading screen shows until the new scene is up.
bool LoadScene(const std::string& scene, bool loadingScreen);

// A garage or shop purchase: counted for the run report ("garage.purchases").
void CountPurchase();

}  // namespace menu_flow
