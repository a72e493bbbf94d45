// "Sandbox.UI": the UI module's demonstration scene: a panel that slides in and shakes, shadowed and outlined
// text, a click counter button, a slider, a scrolling list, fill bars, a pulsing badge, and the on-screen
// joystick and buttons with a live readout of the input they feed.
#pragma once

namespace scenes {
void RegisterSandboxUIScene();
}
