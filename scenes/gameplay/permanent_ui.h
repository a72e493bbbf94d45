// The permanent UI that lives with the cross-scene managers: the HUD with the coin counter and the power
// bar (drawn beneath every scene's own canvas), and the loading screen, quit prompt and mode-selection
// holder (drawn above them), all held by the PermenentUIPanelHandler.
#pragma once

namespace scenes {

// Builds the holder and its panels (a cross-scene manager builder: call it where the managers are made).
void CreatePermanentUI();

}  // namespace scenes
