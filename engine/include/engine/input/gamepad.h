// Gamepad: game controllers as the named axes and buttons read them. The platform layer feeds raw stick,
// trigger and button values per device; at the start of each frame the mapping turns them into virtual axis
// and button values (one virtual source per device), so a controller drives "Horizontal", "Fire" or "Rope"
// exactly like the keyboard or an on-screen control. No device library appears here: the platform converts
// its own events into these calls.
//
// Default mapping (MapDefaults):
//   left stick          -> "Horizontal", "Vertical" (moving)
//   right stick         -> "Mouse X", "Mouse Y" (looking; "Mouse Y" follows Input::invertY)
//   right trigger       -> "Fire"            left trigger    -> "Aim"
//   A                   -> "Jump", "Submit"  B               -> "Rope"
//   X                   -> "Web"             Y               -> "Weapon"
//   left shoulder       -> "Aim"             right shoulder  -> "Fire"
//   Start               -> "Cancel"          d-pad           -> "Horizontal", "Vertical" (full steps)
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

// Axes and buttons in the order of the usual controller layout (the same order SDL's game-controller API
// numbers them, so the platform may cast its values directly).
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};
inline constexpr int kGamepadAxisCount = 6;
inline constexpr int kGamepadButtonCount = 15;

// The raw state of one controller. Sticks are -1..1 with +y pointing DOWN (the device convention: pushing
// the stick away from you gives a negative y); triggers are 0 (released) .. 1 (fully pulled).
struct GamepadState {
    std::array<float, kGamepadAxisCount> axes{};
    std::array<bool, kGamepadButtonCount> buttons{};
};

// An axis of the controller feeding a named axis: value * scale (after the dead zone), or, with
// `asButton`, a named button held while value * scale >= threshold.
struct GamepadAxisBinding {
    GamepadAxis axis = GamepadAxis::LeftX;
    std::string name;
    float scale = 1.0f;
    bool asButton = false;
    float threshold = 0.5f;
};

// A controller button feeding a named button, or (with `axisValue` != 0) adding that value to a named axis
// while held.
struct GamepadButtonBinding {
    GamepadButton button = GamepadButton::A;
    std::string name;
    float axisValue = 0.0f;
};

// What one controller state means this frame: named axis values (summed per name, not clamped) and the
// named buttons it holds.
struct GamepadOutput {
    std::map<std::string, float> axes;
    std::vector<std::string> buttons;  // each name once, in binding order
};

class Gamepad {
public:
    static constexpr float kStickDeadZone = 0.2f;  // radial dead zone of each stick, fraction of full tilt

    // ---- Pure mapping (no state) ----
    // A stick after the radial dead zone: 0 inside it, then rescaled so the edge of the dead zone is 0 and
    // full tilt stays 1 (lengths above 1 are clamped to 1).
    static Vector2 ApplyDeadZone(Vector2 stick, float deadZone = kStickDeadZone);
    // The named values of one controller state under the given bindings. Sticks go through ApplyDeadZone
    // (as pairs: LeftX with LeftY, RightX with RightY) before scaling; triggers below 0.05 count as 0.
    static GamepadOutput Map(const GamepadState& state, const std::vector<GamepadAxisBinding>& axes,
                             const std::vector<GamepadButtonBinding>& buttons);

    // ---- Devices (fed by the platform; applied at the next Input::BeginFrame) ----
    // A controller was plugged in (or found at start). `deviceId` is any id stable while it stays
    // connected (SDL's joystick instance id). Connecting an id that is connected only renames it.
    static void Connect(int deviceId, const std::string& name);
    // Lets go of everything the controller held. Unknown ids are ignored.
    static void Disconnect(int deviceId);
    // Raw values in the GamepadState conventions above; unknown ids connect the device first.
    static void SetAxis(int deviceId, GamepadAxis axis, float value);
    static void SetButton(int deviceId, GamepadButton button, bool down);

    // ---- Reads (frame-stable: the state the last Input::BeginFrame applied) ----
    static int count();                       // connected controllers
    static std::vector<std::string> names();  // their names, in connection order
    // The state of the first connected controller (all zero when none): for menus that want raw values.
    static GamepadState first();

    // ---- Mapping (shared by every controller) ----
    static const std::vector<GamepadAxisBinding>& axisBindings();
    static const std::vector<GamepadButtonBinding>& buttonBindings();
    static void MapAxis(const GamepadAxisBinding& binding);  // adds a binding
    static void MapButton(
        const GamepadButtonBinding& binding);  // adds; the same button and name twice is one
    // Removes every binding of that button to that name (an on-screen button that is rebound).
    static void UnmapButton(GamepadButton button, const std::string& name);
    static void ClearMapping();  // no bindings at all
    static void MapDefaults();   // the default table in this file's header (replaces every binding)

    // Frame step, called by Input::BeginFrame before it applies virtual values: each connected controller
    // writes the mapping of its latest state into its own virtual source.
    static void ApplyToInput();
    // Forgets every device and restores the default mapping (Input::Reset calls it).
    static void Reset();
};

}  // namespace engine
