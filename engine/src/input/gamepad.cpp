// Controllers: their raw states per device, the shared mapping table, and the frame step that writes each
// controller's mapped values into its own virtual input source.
#include "engine/input/gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Turns raw controller state into named axes and buttons for the Input layer. SetAxis and
// SetButton write into a device's pending state; once per frame ApplyToInput copies that into the
// applied state, runs Map over the shared binding tables and sends the result to Input under the
// device's own source id. Each device remembers the names it fed, so that names missing from the
// next result are released. Devices and bindings live in one registry without a lock, so calls
// must not overlap between threads.
constexpr float kTriggerRest = 0.05f;  // triggers rarely rest at exactly 0

// Two copies of the state keep a frame steady: events change pending at any moment, while first()
// reads state, which changes only in ApplyToInput.
struct Device {
    int id = 0;
    std::string name;
    GamepadState pending;              // as fed since the last frame
    GamepadState state;                // applied at the last frame start
    int source = 0;                    // its virtual input source
    std::vector<std::string> axesFed;  // axis names it wrote last frame (released when they go quiet)
    // Names sent as held by the last ApplyToInput, compared with the next result to find the ones
    // to release.
    std::vector<std::string> buttonsHeld;
};

// The bindings apply to every device. One control may have several rows, as A has for "Jump" and
// "Submit", and one name may have several controls.
struct GamepadRegistry {
    std::vector<Device> devices;  // connection order
    std::vector<GamepadAxisBinding> axes;
    std::vector<GamepadButtonBinding> buttons;
    GamepadRegistry() { Defaults(); }
    // Replaces both tables, custom rows included, but leaves the connected devices alone.
    void Defaults() {
        axes = {
            {GamepadAxis::LeftX, "Horizontal", 1.0f},
            {GamepadAxis::LeftY, "Vertical", -1.0f},  // device +y is down; our "up" is positive
            {GamepadAxis::RightX, "Mouse X", 1.0f},
            {GamepadAxis::RightY, "Mouse Y", -1.0f},
            {GamepadAxis::RightTrigger, "Fire", 1.0f, true, 0.5f},
            {GamepadAxis::LeftTrigger, "Aim", 1.0f, true, 0.5f},
        };
        buttons = {
            {GamepadButton::A, "Jump"},
            {GamepadButton::A, "Submit"},
            {GamepadButton::B, "Rope"},
            {GamepadButton::X, "Web"},
            {GamepadButton::Y, "Weapon"},
            {GamepadButton::LeftShoulder, "Aim"},
            {GamepadButton::RightShoulder, "Fire"},
            {GamepadButton::Start, "Cancel"},
            {GamepadButton::DPadLeft, "Horizontal", -1.0f},
            {GamepadButton::DPadRight, "Horizontal", 1.0f},
            {GamepadButton::DPadDown, "Vertical", -1.0f},
            {GamepadButton::DPadUp, "Vertical", 1.0f},
        };
    }
};

GamepadRegistry& GamepadTable() {
    static GamepadRegistry registry;
    return registry;
}

// The pointer leads into the devices vector, so do not keep it across Connect or Disconnect.
Device* FindDevice(int id) {
    for (Device& d : GamepadTable().devices)
        if (d.id == id) return &d;
    return nullptr;
}

// An event from an unknown id connects that device under a made-up name. The second lookup is
// needed because Connect appends to the vector.
Device& DeviceOrConnect(int id) {
    if (Device* d = FindDevice(id)) return *d;
    Gamepad::Connect(id, "Controller " + std::to_string(id));
    return *FindDevice(id);
}

// A NaN would pass the dead-zone comparison and std::clamp unchanged and spread into the axis
// sums.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

// Works on the length of the stick vector and rescales the rest, so output starts from 0 at the
// edge of the zone. With deadZone 0.2, (0.6, 0) has length 0.6 and gives 0.4 / 0.8 = 0.5. A corner
// such as (1, 1) is cut back to length 1.
Vector2 Gamepad::ApplyDeadZone(Vector2 stick, float deadZone) {
    stick = Vector2(Finite(stick.x), Finite(stick.y));
    const float length = glm::length(stick);
    // The second test matters when deadZone is negative: it keeps a centred stick from dividing by
    // zero below.
    if (length <= deadZone || length <= 0.0f) return Vector2{0.0f};
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick * (scaled / length);
}

// Depends only on its arguments and leaves the registry untouched.
GamepadOutput Gamepad::Map(const GamepadState& state, const std::vector<GamepadAxisBinding>& axes,
                           const std::vector<GamepadButtonBinding>& buttons) {
    // Sticks are dead-zoned as pairs so a diagonal keeps its direction.
    std::array<float, kGamepadAxisCount> v{};
    const Vector2 left = ApplyDeadZone({state.axes[0], state.axes[1]});
    const Vector2 right = ApplyDeadZone({state.axes[2], state.axes[3]});
    v[0] = left.x, v[1] = left.y, v[2] = right.x, v[3] = right.y;
    // Triggers run from 0 to 1 and are cut off at the rest value without rescaling: 0.04 becomes
    // 0, while 0.06 stays 0.06.
    for (int t = 4; t < 6; ++t) {
        const float raw = std::clamp(Finite(state.axes[t]), 0.0f, 1.0f);
        v[t] = raw < kTriggerRest ? 0.0f : raw;
    }

    GamepadOutput out;
    // Keeps each name once, since "Fire" can come from the trigger and the shoulder button in the
    // same frame.
    auto hold = [&](const std::string& name) {
        if (std::find(out.buttons.begin(), out.buttons.end(), name) == out.buttons.end())
            out.buttons.push_back(name);
    };
    for (const GamepadAxisBinding& b : axes) {
        const int i = static_cast<int>(b.axis);
        if (i < 0 || i >= kGamepadAxisCount || b.name.empty()) continue;
        const float value = v[i] * b.scale;
        // The scale is applied before the threshold test, so a threshold is measured in scaled
        // units.
        if (b.asButton) {
            if (value >= b.threshold) hold(b.name);
        } else {
            // Rows with the same name add up, and a centred stick still creates its entry with 0.
            // A stick at 0.5 plus the D-pad at 1 gives 1.5 here; Input clamps key axes later.
            out.axes[b.name] += value;
        }
    }
    for (const GamepadButtonBinding& b : buttons) {
        const int i = static_cast<int>(b.button);
        if (i < 0 || i >= kGamepadButtonCount || b.name.empty() || !state.buttons[i]) continue;
        // A non-zero axisValue makes the button push an axis instead of holding a button name.
        if (b.axisValue != 0.0f)
            out.axes[b.name] += b.axisValue;
        else
            hold(b.name);
    }
    return out;
}

// A known id is only renamed; it keeps its source and whatever it holds.
void Gamepad::Connect(int deviceId, const std::string& name) {
    if (Device* d = FindDevice(deviceId)) {
        d->name = name;
        return;
    }
    Device d;
    d.id = deviceId;
    d.name = name;
    d.source = Input::NewVirtualSource();
    GamepadTable().devices.push_back(std::move(d));
    Debug::Log("Input: controller \"{}\" connected", name);
}

void Gamepad::Disconnect(int deviceId) {
    auto& devices = GamepadTable().devices;
    auto it = std::find_if(devices.begin(), devices.end(), [&](const Device& d) { return d.id == deviceId; });
    if (it == devices.end()) return;
    // Must come before the erase, because the source id is stored in the device. It releases what
    // this controller still holds.
    Input::ClearVirtual(it->source);
    Debug::Log("Input: controller \"{}\" disconnected", it->name);
    devices.erase(it);
}

void Gamepad::SetAxis(int deviceId, GamepadAxis axis, float value) {
    const int i = static_cast<int>(axis);
    // Guards the array index, and runs before the lookup so that a bad axis does not connect a
    // device.
    if (i < 0 || i >= kGamepadAxisCount) return;
    DeviceOrConnect(deviceId).pending.axes[i] = Finite(value);
}

void Gamepad::SetButton(int deviceId, GamepadButton button, bool down) {
    const int i = static_cast<int>(button);
    if (i < 0 || i >= kGamepadButtonCount) return;
    DeviceOrConnect(deviceId).pending.buttons[i] = down;
}

int Gamepad::count() { return static_cast<int>(GamepadTable().devices.size()); }

std::vector<std::string> Gamepad::names() {
    std::vector<std::string> out;
    for (const Device& d : GamepadTable().devices) out.push_back(d.name);
    return out;
}

// A copy of the applied state of the longest-connected controller, or a resting state when there
// is none.
GamepadState Gamepad::first() {
    auto& devices = GamepadTable().devices;
    return devices.empty() ? GamepadState{} : devices.front().state;
}

const std::vector<GamepadAxisBinding>& Gamepad::axisBindings() { return GamepadTable().axes; }
const std::vector<GamepadButtonBinding>& Gamepad::buttonBindings() { return GamepadTable().buttons; }

void Gamepad::MapAxis(const GamepadAxisBinding& binding) { GamepadTable().axes.push_back(binding); }

void Gamepad::MapButton(const GamepadButtonBinding& binding) {
    auto& buttons = GamepadTable().buttons;
    // A repeated row with an axisValue would be added twice by Map. The axisValue is part of the
    // match, so one button may push the same axis name with different values.
    const bool known = std::any_of(buttons.begin(), buttons.end(), [&](const GamepadButtonBinding& b) {
        return b.button == binding.button && b.name == binding.name && b.axisValue == binding.axisValue;
    });
    if (!known) buttons.push_back(binding);
}

// Removes all matching rows, whatever their axisValue.
void Gamepad::UnmapButton(GamepadButton button, const std::string& name) {
    std::erase_if(GamepadTable().buttons,
                  [&](const GamepadButtonBinding& b) { return b.button == button && b.name == name; });
}

// Names still held are released by the next ApplyToInput, whose mapped output is then empty.
void Gamepad::ClearMapping() {
    GamepadTable().axes.clear();
    GamepadTable().buttons.clear();
}

void Gamepad::MapDefaults() { GamepadTable().Defaults(); }

void Gamepad::ApplyToInput() {
    GamepadRegistry& r = GamepadTable();
    for (Device& d : r.devices) {
        d.state = d.pending;
        const GamepadOutput out = Map(d.state, r.axes, r.buttons);
        // Axes: write every value of this frame and release the names that went quiet.
        for (const std::string& name : d.axesFed)
            if (!out.axes.contains(name)) Input::SetVirtualAxis(name, 0.0f, d.source);
        // Cleared only after the loop above has used last frame's names to send the zeros.
        d.axesFed.clear();
        for (const auto& [name, value] : out.axes) {
            Input::SetVirtualAxis(name, value, d.source);
            d.axesFed.push_back(name);
        }
        for (const std::string& name : d.buttonsHeld)
            if (std::find(out.buttons.begin(), out.buttons.end(), name) == out.buttons.end())
                Input::SetVirtualButton(name, false, d.source);
        // Sent again every frame while held; Input skips a button event that changes nothing.
        for (const std::string& name : out.buttons) Input::SetVirtualButton(name, true, d.source);
        d.buttonsHeld = out.buttons;
    }
}

// Drops devices as well as bindings and sends no releases. Input::Reset calls it after replacing
// its own state, where nothing is held any more.
void Gamepad::Reset() { GamepadTable() = GamepadRegistry{}; }

}  // namespace engine
