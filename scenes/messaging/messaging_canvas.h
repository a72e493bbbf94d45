// The master canvas of the on-screen messages: its own screen canvas above the game's panels, with the
// messaging system and every message panel, hidden until a message arrives.
#pragma once

#include "engine/core/game_object.h"

namespace scenes {

// Builds the master canvas in the scene being built (or the active one): the panels "OnScreenMessageTop",
// "OnScreenMessageMid", "OnScreenMessageCenter", "OnScreenMessageCenterQ" and the demonstration panels
// "Panel_Ok_Cross", "Panel_SideMessageLeftMiddle", "Panel_SideMessageRightMiddle" and
// "Panel_SideMessageRightMiddleWithOk". The messaging system is one per scene: every scene that shows
// messages builds its own, as a root object (never under a state panel, which may be switched off).
engine::GameObject* CreateMessagingCanvas();

// The canvas's drawing order: above the game's own canvases.
inline constexpr int kMessagingCanvasSortingOrder = 50;

}  // namespace scenes
