// The global input state behind the Input facade: queued events, the frozen per-frame state, bindings,
// virtual sources and the axis smoothing.
//
// [SECTION] State
// [SECTION] Errors
// [SECTION] Bindings
// [SECTION] Frame: applying events, edges, axes
// [SECTION] Queries
// [SECTION] Feeding
// [SECTION] Virtual sources
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/debug.h"
#include "engine/input/gamepad.h"
#include "input_internal.h"

namespace engine {
namespace {

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

// The source PressButtonOnce holds its button with; callers cannot take it (their ids are >= 0).
constexpr int kOnceSource = -1;

// Together with std::equal_to<>, is_transparent lets the maps be searched with a string_view
// without building a std::string for every query.
struct NameHash {
    using is_transparent = void;
    // Stored names and looked-up views both hash through this one function, so equal text gives
    // equal hashes.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// An unordered_map keeps its elements in place when it grows, so entry pointers from FindButton
// and FindAxis survive later additions. They do not survive Reset.
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// Picks the main input of an axis. Bound keys and virtual values are added whichever one is
// chosen.
enum class AxisSource { Keys, MouseX, MouseY, ScrollWheel };

// pressed is the physical state and held is what queries see. The two are equal unless toggle is
// on.
struct ButtonEntry {
    std::vector<KeyCode> keys;
    // A list rather than a flag, so a button held by two sources stays held until both have let
    // go.
    std::vector<int> holders;  // virtual sources holding it this frame
    bool held = false, down = false, up = false;
    bool toggle = false;   // latching mode: presses flip `held`
    bool pressed = false;  // keys or holders hold it (before latching)
};

// Key input and virtual input stay apart because only the key part is eased; an analog stick is
// passed on as it is.
struct AxisEntry {
    std::vector<AxisKeys> keys;
    AxisSource source = AxisSource::Keys;
    std::vector<std::pair<int, float>> virtualValues;  // (source, value) this frame, never 0
    float smoothed = 0.0f;                             // the key part after smoothing
    float raw = 0.0f, value = 0.0f;                    // what GetAxisRaw / GetAxis read this frame
};

struct KeyEvent {
    KeyCode key;
    bool down;
};
// Says whether one source holds the button. Whether that counts as a press or a release is decided
// against the holders when the event is applied.
struct VirtualButtonEvent {
    std::string name;
    int source;
    bool held;
};
// A level, not a change: the latest value of a source replaces its earlier one.
struct VirtualAxisEvent {
    std::string name;
    int source;
    float value;
};

using KeyFlags = std::array<bool, kKeyCodeCount>;

// Has a frame side and a feed side. Queue and virtual Set calls write the feed side at any time,
// BeginFrame folds it into the frame side, and the queries read only that, so code running within
// one frame gets the same answers.
struct InputState {
    // This frame (frozen by BeginFrame).
    KeyFlags held{}, down{}, up{};
    Vector2 mousePosition{0.0f}, mouseDelta{0.0f}, scroll{0.0f};
    bool anyKey = false, anyKeyDown = false;
    NameMap<ButtonEntry> buttons;
    NameMap<AxisEntry> axes;

    // Fed since the last frame, in arrival order.
    std::vector<KeyEvent> keyQueue;
    std::vector<VirtualButtonEvent> buttonQueue;
    std::vector<VirtualAxisEvent> axisQueue;
    // A new position replaces the old one, while motion and scroll are summed until the next
    // frame.
    Vector2 pendingPosition{0.0f}, pendingMotion{0.0f}, pendingScroll{0.0f};

    // Keys carry a prefix such as "button:" or "axis:", so a button and an axis with the same
    // unknown name are each reported.
    std::unordered_set<std::string> reported;  // problems already logged once
    // Starts at 1, so an id handed out does not collide with 0, which callers may use without
    // asking for one.
    int nextSource = 1;
    bool invertY = false;

    InputState() { InstallDefaultBindings(); }

    // Each pair is negative key first: A pulls "Horizontal" to -1 and D pushes it to 1. The mouse
    // axes start without keys.
    void InstallDefaultBindings() {
        axes["Horizontal"].keys = {{KeyCode::A, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::RightArrow}};
        axes["Vertical"].keys = {{KeyCode::S, KeyCode::W}, {KeyCode::DownArrow, KeyCode::UpArrow}};
        axes["Mouse X"].source = AxisSource::MouseX;
        axes["Mouse Y"].source = AxisSource::MouseY;
        axes["Mouse ScrollWheel"].source = AxisSource::ScrollWheel;
        buttons["Fire"].keys = {KeyCode::Mouse0, KeyCode::LeftControl};
        buttons["Jump"].keys = {KeyCode::Space};
        buttons["Submit"].keys = {KeyCode::Return};
        buttons["Cancel"].keys = {KeyCode::Escape};
    }
};

// Built on first use, so the default bindings are in place before any call reaches the state.
InputState& State() {
    static InputState state;
    return state;
}

int Index(KeyCode key) { return static_cast<int>(key); }
// Index 0 does not count as a key. The flag arrays are indexed without a bounds check in the frame
// step, so codes have to pass this test before they are stored or queued.
bool IsRealKey(KeyCode key) { return Index(key) > 0 && Index(key) < kKeyCodeCount; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

//-----------------------------------------------------------------------------
// [SECTION] Errors
//-----------------------------------------------------------------------------

// Logs a problem the first time it is seen, so a component asking every frame gives one line, not thousands.
void ReportOnce(const std::string& key, const std::string& message) {
    // insert reports true only for a new key. The set is part of InputState, so after Reset a
    // problem can be logged once more.
    if (State().reported.insert(key).second) Debug::LogError(message);
}

// Uses find, not operator[], so asking for a misspelt name does not create it and the name stays
// unknown.
const ButtonEntry* FindButton(std::string_view name) {
    auto& buttons = State().buttons;
    auto it = buttons.find(name);
    if (it != buttons.end()) return &it->second;
    ReportOnce("button:" + std::string(name), fmt::format("Input: unknown button \"{}\"", name));
    return nullptr;
}

const AxisEntry* FindAxis(std::string_view name) {
    auto& axes = State().axes;
    auto it = axes.find(name);
    if (it != axes.end()) return &it->second;
    ReportOnce("axis:" + std::string(name), fmt::format("Input: unknown axis \"{}\"", name));
    return nullptr;
}

// Out of range gives KeyCode::None, which the queries read as not pressed and QueueMouseButton
// drops.
KeyCode MouseKeyOrReport(int button) {
    KeyCode key = MouseButtonKey(button);
    if (key == KeyCode::None)
        ReportOnce(
            "mouse:" + std::to_string(button),
            fmt::format("Input: mouse button {} is out of range 0..{}", button, kMouseButtonCount - 1));
    return key;
}

bool CheckName(const std::string& name, const char* what) {
    if (!name.empty()) return true;
    Debug::LogError("Input: {} without a name ignored", what);
    return false;
}

// Negative ids are refused so that outside callers cannot release or hold a button in the name of
// kOnceSource.
bool CheckSource(int source, const char* what) {
    if (source >= 0) return true;
    Debug::LogError("Input: {} from source {} ignored (sources are 0 or ids from NewVirtualSource)", what,
                    source);
    return false;
}

//-----------------------------------------------------------------------------
// [SECTION] Frame: applying events, edges, axes
//-----------------------------------------------------------------------------

// Applies queued key events in order. A key changes at most once per frame: once it has changed, its later
// events wait for the next frame, so a press and release between two frames still shows as down, then up.
void ApplyKeyEvents(InputState& s) {
    // Edges last one frame, so last frame's are wiped before new events are applied.
    s.down.fill(false);
    s.up.fill(false);
    KeyFlags changed{};
    std::vector<KeyEvent> events;
    // Taking the queue out first leaves keyQueue empty for the deferred events, which then wait
    // for the next call instead of being walked again in this one.
    events.swap(s.keyQueue);
    for (const KeyEvent& e : events) {
        const int i = Index(e.key);
        // Down, up, down between two frames plays out as down in this frame, up in the next and
        // down in the third.
        if (changed[i]) {
            s.keyQueue.push_back(e);  // keeps its order behind anything queued later
            continue;
        }
        if (s.held[i] == e.down) continue;  // key repeat, or a release of a key that was never down
        s.held[i] = e.down;
        (e.down ? s.down : s.up)[i] = true;
        // Set only after a real change, so a key repeat does not hold back the release that
        // follows it.
        changed[i] = true;
    }
}

// The position stays until a new one arrives. Motion and scroll are amounts per frame and have to
// be zeroed, or the same movement would count again next frame.
void ApplyMouse(InputState& s) {
    s.mousePosition = s.pendingPosition;
    s.mouseDelta = s.pendingMotion;
    s.scroll = s.pendingScroll;
    s.pendingMotion = Vector2{0.0f};
    s.pendingScroll = Vector2{0.0f};
}

// The same one-change-per-frame rule as keys, per button and source.
void ApplyVirtualButtonEvents(InputState& s) {
    std::vector<std::pair<std::string, int>> changed;
    std::vector<VirtualButtonEvent> events;
    events.swap(s.buttonQueue);
    for (VirtualButtonEvent& e : events) {
        // Name and source together form the identity, so one source's change does not delay
        // another source's event on the same button.
        const auto id = std::make_pair(e.name, e.source);
        if (std::find(changed.begin(), changed.end(), id) != changed.end()) {
            s.buttonQueue.push_back(std::move(e));
            continue;
        }
        auto& holders = s.buttons[e.name].holders;
        auto it = std::find(holders.begin(), holders.end(), e.source);
        // Already in the asked state, so nothing is recorded as changed. Controllers resend their
        // held buttons every frame and end here.
        if ((it != holders.end()) == e.held) continue;
        if (e.held)
            holders.push_back(e.source);
        else
            holders.erase(it);
        changed.push_back(id);
    }
}

// Unlike buttons, nothing is deferred: all events are applied and the last one per source wins, so
// 0.3 followed by 0.8 leaves 0.8.
void ApplyVirtualAxisEvents(InputState& s) {
    for (const VirtualAxisEvent& e : s.axisQueue) {
        auto& values = s.axes[e.name].virtualValues;
        auto it = std::find_if(values.begin(), values.end(), [&](auto& v) { return v.first == e.source; });
        // Zero means the source has let go. Removing its entry keeps the list down to the sources
        // that are pushing.
        if (e.value == 0.0f) {
            if (it != values.end()) values.erase(it);
        } else if (it != values.end()) {
            it->second = e.value;
        } else {
            values.emplace_back(e.source, e.value);
        }
    }
    s.axisQueue.clear();
}

void UpdateButtons(InputState& s) {
    for (auto& [name, b] : s.buttons) {
        // Last frame's values have to be saved before they are overwritten, as the edges and the
        // latch compare against them.
        const bool wasHeld = b.held;
        const bool wasPressed = b.pressed;
        b.pressed = !b.holders.empty() ||
                    std::any_of(b.keys.begin(), b.keys.end(), [&](KeyCode k) { return s.held[Index(k)]; });
        // In toggle mode only the start of a press flips held. Press, release, press, release
        // gives held true, true, false, false, with down on the first frame and up on the third.
        if (!b.toggle)
            b.held = b.pressed;
        else if (b.pressed && !wasPressed)
            b.held = !b.held;
        // Taken from held after latching, so letting go of the key of a toggled button gives no up
        // edge.
        b.down = b.held && !wasHeld;
        b.up = !b.held && wasHeld;
    }
    // The search starts at 1 because index 0 is not a key.
    s.anyKey = std::find(s.held.begin() + 1, s.held.end(), true) != s.held.end();
    s.anyKeyDown = std::find(s.down.begin() + 1, s.down.end(), true) != s.down.end();
    // Named buttons count too, so a controller press sets anyKey although no key is down. A
    // latched button keeps it set after its key is released.
    for (auto& [name, b] : s.buttons) {
        s.anyKey = s.anyKey || b.held;
        s.anyKeyDown = s.anyKeyDown || b.down;
    }
}

// Lands exactly on the target instead of overshooting: with a step of 0.3, 0.2 moves towards 1 as
// 0.5, and 0.9 becomes 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

// Key axes ease in and out instead of jumping, and reversing the keys starts from 0 at once rather than
// gliding back through the old direction.
float SmoothKeyAxis(float value, float target, float dt) {
    // With no key held, or two opposite ones, the value falls back to 0 at the gravity rate, which
    // is separate from the rate used for pushing.
    if (target == 0.0f) return MoveTowards(value, 0.0f, Input::kAxisGravity * dt);
    // At -0.6 with the positive key now held, the value restarts from 0 and moves up by this
    // frame's step.
    if (value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;
    return MoveTowards(value, target, Input::kAxisSensitivity * dt);
}

void UpdateAxes(InputState& s, float dt) {
    for (auto& [name, a] : s.axes) {
        bool negative = false, positive = false;
        for (const AxisKeys& k : a.keys) {
            // Both halves are used as indexes unchecked, which is why BindAxis replaces unusable
            // codes before storing them.
            negative = negative || s.held[Index(k.negative)];
            positive = positive || s.held[Index(k.positive)];
        }
        // Opposite keys cancel to 0. Two keys for the same side count once, so D and the right
        // arrow together give 1, not 2.
        const float keys = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        float virtualSum = 0.0f;
        // Sources add up: a controller at 0.5 and another source at 0.25 give 0.75.
        for (auto& [source, value] : a.virtualValues) virtualSum += value;

        switch (a.source) {
            case AxisSource::Keys:
                // Only the key part is eased. With keys at 1, smoothed at 0.3 and a virtual sum of
                // 0.5, raw is 1.5 clamped to 1, while value is 0.8.
                a.smoothed = SmoothKeyAxis(a.smoothed, keys, dt);
                a.raw = std::clamp(keys + virtualSum, -1.0f, 1.0f);
                a.value = std::clamp(a.smoothed + virtualSum, -1.0f, 1.0f);
                break;
            case AxisSource::MouseX:
                // Neither clamped nor smoothed, since mouse motion is the distance covered in this
                // frame and may well exceed 1.
                a.raw = a.value = s.mouseDelta.x * Input::kMouseAxisScale + keys + virtualSum;
                break;
            case AxisSource::MouseY:
                a.raw = a.value = s.mouseDelta.y * Input::kMouseAxisScale + keys + virtualSum;
                // Applied to the finished sum, so keys and controller sticks feeding this axis are
                // inverted along with the mouse.
                if (s.invertY) a.raw = a.value = -a.value;
                break;
            case AxisSource::ScrollWheel:
                a.raw = a.value = s.scroll.y + keys + virtualSum;
                break;
        }
    }
}

// The range test comes first and guards the index, so KeyCode values from callers read as false
// when they are not real keys.
bool KeyFlag(const KeyFlags& flags, KeyCode key) { return IsRealKey(key) && flags[Index(key)]; }

}  // namespace

//-----------------------------------------------------------------------------
// [SECTION] Bindings
//-----------------------------------------------------------------------------

void Input::BindButton(const std::string& name, std::vector<KeyCode> keys) {
    if (!CheckName(name, "BindButton")) return;
    // UpdateButtons indexes the held flags with these codes unchecked, so unusable ones must go
    // before they are stored.
    std::erase_if(keys, [](KeyCode k) { return !IsRealKey(k); });
    // Replaces only the keys; holders and toggle mode stay. An empty list is allowed and leaves a
    // button that only virtual sources can press.
    State().buttons[name].keys = std::move(keys);
}

void Input::BindAxis(const std::string& name, KeyCode negative, KeyCode positive) {
    BindAxis(name, std::vector<AxisKeys>{{negative, positive}});
}

void Input::BindAxis(const std::string& name, std::vector<AxisKeys> keys) {
    if (!CheckName(name, "BindAxis")) return;
    for (AxisKeys& k : keys) {
        // A pair with one usable key is kept as a one-sided axis. Only pairs left with neither key
        // are dropped below.
        if (!IsRealKey(k.negative)) k.negative = KeyCode::None;
        if (!IsRealKey(k.positive)) k.positive = KeyCode::None;
    }
    std::erase_if(
        keys, [](const AxisKeys& k) { return k.negative == KeyCode::None && k.positive == KeyCode::None; });
    // The kind of axis is not touched, so keys bound to "Mouse X" add to the mouse motion rather
    // than replace it.
    State().axes[name].keys = std::move(keys);
}

// Returns a copy, so editing it does not rebind anything. An unknown name is reported and gives an
// empty list.
std::vector<KeyCode> Input::GetButtonKeys(std::string_view name) {
    const ButtonEntry* b = FindButton(name);
    return b ? b->keys : std::vector<KeyCode>{};
}

std::vector<AxisKeys> Input::GetAxisKeys(std::string_view name) {
    const AxisEntry* a = FindAxis(name);
    return a ? a->keys : std::vector<AxisKeys>{};
}

//-----------------------------------------------------------------------------
// Frame hooks
//-----------------------------------------------------------------------------

void Input::BeginFrame(float unscaledDeltaTime) {
    // The order below matters. Gamepad::ApplyToInput only queues virtual events, so it must run
    // before the two virtual steps for a controller press to count in this frame. Buttons and axes
    // come last because they read the key flags, holders and mouse motion that the earlier steps
    // have settled.
    InputState& s = State();
    // A NaN, infinite or negative time becomes 0, so eased axes stand still for that frame instead
    // of taking on a bad value.
    const float dt =
        (std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.0f) ? unscaledDeltaTime : 0.0f;
    ApplyKeyEvents(s);                 // keys and mouse buttons, one change per key and frame
    ApplyMouse(s);                     // position, motion and wheel of this frame
    input_internal::ApplyTouches(dt);  // fingers (and the mouse finger) of this frame
    Gamepad::ApplyToInput();           // controllers write their mapped values into their virtual sources
    ApplyVirtualButtonEvents(s);       // virtual holders, one change per button, source and frame
    ApplyVirtualAxisEvents(s);         // the latest value of each source
    UpdateButtons(s);                  // held from keys or holders, then the edges against last frame
    UpdateAxes(s, dt);                 // key smoothing, virtual sums, mouse axes
}

void Input::Reset() {
    InputState& s = State();
    // Kept across the reset, so an id that someone still holds is not handed out again. If 1 and 2
    // were given out before, the next one is still 3.
    const int nextSource = s.nextSource;
    s = InputState{};
    s.nextSource = nextSource;
    input_internal::ResetTouches();
    Gamepad::Reset();
}

void Input::SetInvertY(bool invert) { State().invertY = invert; }
bool Input::invertY() { return State().invertY; }

void Input::SetButtonToggle(const std::string& name, bool toggle) {
    if (!CheckName(name, "SetButtonToggle")) return;
    ButtonEntry& b = State().buttons[name];
    // Setting the same mode again must not reach the line below, which would drop a latched
    // button.
    if (b.toggle == toggle) return;
    b.toggle = toggle;
    // This happens outside the frame step, and the next UpdateButtons takes the new held as last
    // frame's value, so the switch itself gives no down or up edge.
    b.held = b.pressed;  // switching modes starts from what the keys hold now
}

// Asks about a setting, so an unknown name gives false without being reported.
bool Input::buttonToggle(std::string_view name) {
    auto& buttons = State().buttons;
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.toggle;
}

//-----------------------------------------------------------------------------
// [SECTION] Queries
//-----------------------------------------------------------------------------

bool Input::GetKey(KeyCode key) { return KeyFlag(State().held, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyFlag(State().down, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyFlag(State().up, key); }

// An out-of-range button is reported once and reads as false, because KeyFlag refuses
// KeyCode::None.
bool Input::GetMouseButton(int button) { return KeyFlag(State().held, MouseKeyOrReport(button)); }
bool Input::GetMouseButtonDown(int button) { return KeyFlag(State().down, MouseKeyOrReport(button)); }
bool Input::GetMouseButtonUp(int button) { return KeyFlag(State().up, MouseKeyOrReport(button)); }

// The third component is always 0.
Vector3 Input::mousePosition() {
    const Vector2 p = State().mousePosition;
    return Vector3{p.x, p.y, 0.0f};
}
Vector2 Input::mouseDelta() { return State().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }
bool Input::anyKey() { return State().anyKey; }
bool Input::anyKeyDown() { return State().anyKeyDown; }

// The eased value for key axes. For mouse and wheel axes it is the same as GetAxisRaw.
float Input::GetAxis(std::string_view name) {
    const AxisEntry* a = FindAxis(name);
    return a ? a->value : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const AxisEntry* a = FindAxis(name);
    return a ? a->raw : 0.0f;
}

// In toggle mode this stays true after the key is released, until the next press.
bool Input::GetButton(std::string_view name) {
    const ButtonEntry* b = FindButton(name);
    return b && b->held;
}

bool Input::GetButtonDown(std::string_view name) {
    const ButtonEntry* b = FindButton(name);
    return b && b->down;
}

bool Input::GetButtonUp(std::string_view name) {
    const ButtonEntry* b = FindButton(name);
    return b && b->up;
}

// Tests for a name without logging, unlike GetAxis, so it suits names that may not be set up.
bool Input::HasAxis(std::string_view name) { return State().axes.contains(name); }
bool Input::HasButton(std::string_view name) { return State().buttons.contains(name); }

//-----------------------------------------------------------------------------
// [SECTION] Feeding
//-----------------------------------------------------------------------------

void Input::QueueKey(KeyCode key, bool down) {
    // Anything else is dropped silently, because ApplyKeyEvents indexes its arrays with the code
    // unchecked.
    if (IsRealKey(key)) State().keyQueue.push_back({key, down});
}

// Mouse buttons are ordinary key codes from here on, so they share the key queue and keep their
// order among the key events.
void Input::QueueMouseButton(int button, bool down) {
    const KeyCode key = MouseKeyOrReport(button);
    if (key != KeyCode::None) QueueKey(key, down);
}

// Several positions between two frames leave only the last one. A non-finite one leaves the
// previous position in place.
void Input::QueueMousePosition(Vector2 pixelsBottomLeft) {
    if (Finite(pixelsBottomLeft))
        State().pendingPosition = pixelsBottomLeft;
    else
        ReportOnce("position", "Input: non-finite mouse position ignored");
}

// Moves between two frames add up: (3, 0) and (2, 1) give (5, 1). One NaN would spoil the whole
// sum, so such a delta is skipped.
void Input::QueueMouseMotion(Vector2 delta) {
    if (Finite(delta))
        State().pendingMotion += delta;
    else
        ReportOnce("motion", "Input: non-finite mouse motion ignored");
}

void Input::QueueScroll(Vector2 delta) {
    if (Finite(delta))
        State().pendingScroll += delta;
    else
        ReportOnce("scroll", "Input: non-finite scroll ignored");
}

//-----------------------------------------------------------------------------
// [SECTION] Virtual sources
//-----------------------------------------------------------------------------

int Input::NewVirtualSource() { return State().nextSource++; }

void Input::SetVirtualButton(const std::string& name, bool held, int source) {
    if (!CheckName(name, "SetVirtualButton") || !CheckSource(source, "SetVirtualButton")) return;
    InputState& s = State();
    // Registers the name at once, so HasButton and GetButton know it before the event is applied
    // in the next frame.
    s.buttons.try_emplace(name);
    s.buttonQueue.push_back({name, source, held});
}

void Input::SetVirtualAxis(const std::string& name, float value, int source) {
    if (!CheckName(name, "SetVirtualAxis") || !CheckSource(source, "SetVirtualAxis")) return;
    if (!std::isfinite(value)) {
        Debug::LogError("Input: non-finite value for virtual axis \"{}\" counts as 0", name);
        // Counting as 0 makes the source let go of the axis. A NaN kept in the list would turn the
        // sum into NaN on every later frame.
        value = 0.0f;
    }
    InputState& s = State();
    // As with buttons, the axis exists from this call on and reads 0 until the next frame.
    s.axes.try_emplace(name);
    s.axisQueue.push_back({name, source, value});
}

void Input::PressButtonOnce(const std::string& name) {
    if (!CheckName(name, "PressButtonOnce")) return;
    InputState& s = State();
    s.buttons.try_emplace(name);
    // The press shows as down in the next frame and the release as up in the one after. Two calls
    // between the same frames queue four events, which play out as two full presses over four
    // frames.
    s.buttonQueue.push_back({name, kOnceSource, true});
    s.buttonQueue.push_back({name, kOnceSource, false});  // waits a frame behind the press
}

namespace {

// Drops what the matching sources queued and queues the release of what they hold now.
void LetGo(const std::function<bool(int)>& matches) {
    InputState& s = State();
    // Waiting events go first, or a queued press could follow the release and leave the button
    // held.
    std::erase_if(s.buttonQueue, [&](const VirtualButtonEvent& e) { return matches(e.source); });
    std::erase_if(s.axisQueue, [&](const VirtualAxisEvent& e) { return matches(e.source); });
    // Releases go through the queue instead of editing holders here, so the next BeginFrame sees
    // the change and can give an up edge.
    for (auto& [name, b] : s.buttons)
        for (int source : b.holders)
            if (matches(source)) s.buttonQueue.push_back({name, source, false});
    // A queued 0 makes ApplyVirtualAxisEvents remove the source's entry.
    for (auto& [name, a] : s.axes)
        for (auto& [source, value] : a.virtualValues)
            if (matches(source)) s.axisQueue.push_back({name, source, 0.0f});
}

}  // namespace

// Matches kOnceSource too. If the release half of a PressButtonOnce was still waiting, it is
// dropped and queued again, because that source is then among the holders.
void Input::ClearVirtual() {
    LetGo([](int) { return true; });
}

// Other sources keep their hold, so a button that two controllers press stays held when one of
// them disconnects.
void Input::ClearVirtual(int source) {
    LetGo([source](int s) { return s == source; });
}

}  // namespace engine
