// The input state the game reads: keys, mouse, named axes and buttons, and the virtual sources (on-screen
// controls, game controllers, scenarios) that feed the same names. One global state behind a static facade.
//
// How a frame sees input:
//   - Devices and tests feed events between frames (Queue*, SetVirtual*); nothing they do is visible yet.
//   - Input::BeginFrame(), first thing in the frame, applies what was fed, computes the down and up edges and
//     advances the axis smoothing.
//   - Every query during the frame reads that frozen state, so two components asking in the same frame always
//     agree, and GetKeyDown/GetButtonDown are true for exactly one frame.
//   - A key (or virtual button) that goes down and up between two frames is never lost: it is held in the
//   next
//     frame (GetKeyDown) and released in the one after (GetKeyUp).
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/types.h"

namespace engine {

// One pair of keys driving an axis: the negative key gives -1, the positive +1, both together 0.
struct AxisKeys {
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
};

class Input {
public:
    // ---- Smoothing and scaling of the named axes ----
    static constexpr float kAxisSensitivity = 3.0f;  // units/s a key axis moves towards its keys' value
    static constexpr float kAxisGravity = 3.0f;      // units/s a released key axis falls back to 0
    static constexpr float kMouseAxisScale = 0.1f;   // "Mouse X"/"Mouse Y" per pixel of motion

    // ---- Keys and mouse (frame-stable) ----
    static bool GetKey(KeyCode key);      // held this frame
    static bool GetKeyDown(KeyCode key);  // went down at the start of this frame
    static bool GetKeyUp(KeyCode key);    // went up at the start of this frame
    // Mouse buttons by index 0..6 (0 left, 1 right, 2 middle); the same state as KeyCode::Mouse0..Mouse6.
    // An index out of range logs one error and reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();     // pixels, origin bottom-left, z = 0
    static Vector2 mouseDelta();        // pixels moved this frame, +y up
    static Vector2 mouseScrollDelta();  // wheel this frame, +y away from the user
    static bool anyKey();               // any key, mouse button or virtual button held
    static bool anyKeyDown();           // any of them went down this frame

    // ---- Named axes and buttons (frame-stable) ----
    // An unknown name logs one error line (once per name until Reset) and reads 0 / false.
    //
    // GetAxis: key axes move towards their keys' value at kAxisSensitivity, fall back at kAxisGravity and
    // snap to 0 when the keys reverse; virtual axis values (analog sources) are added unsmoothed and the sum
    // is clamped to [-1, 1]. The mouse axes ("Mouse X", "Mouse Y", "Mouse ScrollWheel") are never smoothed
    // nor clamped: motion this frame times kMouseAxisScale, and wheel this frame.
    static float GetAxis(std::string_view name);
    // GetAxisRaw: -1, 0 or 1 from the keys plus the virtual values, clamped to [-1, 1] (mouse axes
    // unclamped).
    static float GetAxisRaw(std::string_view name);
    // A button is held while any of its keys or any virtual source holds it; down and up are the edges of
    // that.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Whether a name is bound or set by a virtual source (no error logged).
    static bool HasAxis(std::string_view name);
    static bool HasButton(std::string_view name);

    // ---- Touch (frame-stable) ----
    // The fingers on the screen this frame, in the order they touched down. A finger that lifted shows once
    // more with phase Ended (or Canceled) and is gone the frame after.
    static int touchCount();
    // The touch at `index` (0..touchCount()-1); out of range logs one error and gives a Canceled touch with
    // fingerId -1.
    static Touch GetTouch(int index);
    // Mouse emulation of touch (desktop testing of touch controls): while on, the left mouse button is also a
    // finger with id kMouseFingerId at the mouse position (Began on press, Moved/Stationary while held, Ended
    // on release). Off by default.
    static constexpr int kMouseFingerId = 99;
    static void SetSimulateTouchWithMouse(bool on);
    static bool simulateTouchWithMouse();

    // ---- Look and button options (from the player's settings) ----
    // Inverted look: "Mouse Y" reads negated from every source (mouse, controller, on-screen pad).
    static void SetInvertY(bool invert);
    static bool invertY();
    // A toggled button latches: each press (down edge of its keys or sources) flips it between held and
    // released, so "Aim" can be tapped on and off instead of held. Off (hold) by default for every button.
    static void SetButtonToggle(const std::string& name, bool toggle);
    static bool buttonToggle(std::string_view name);

    // ---- Bindings ----
    // Built in: axes "Horizontal" (A/D, LeftArrow/RightArrow), "Vertical" (S/W, DownArrow/UpArrow),
    // "Mouse X", "Mouse Y", "Mouse ScrollWheel"; buttons "Fire" (Mouse0, LeftControl), "Jump" (Space),
    // "Submit" (Return), "Cancel" (Escape). The calls below add a name or replace its keys (None entries are
    // skipped); the held state is re-evaluated at the next BeginFrame. Binding keys to a mouse axis adds them
    // to the motion.
    static void BindButton(const std::string& name, std::vector<KeyCode> keys);
    static void BindAxis(const std::string& name, KeyCode negative, KeyCode positive);
    static void BindAxis(const std::string& name, std::vector<AxisKeys> keys);
    // The keys bound now, for a rebinding screen; an unknown name logs one error and gives none.
    static std::vector<KeyCode> GetButtonKeys(std::string_view name);
    static std::vector<AxisKeys> GetAxisKeys(std::string_view name);

    // ---- Feeding from the platform layer and tests (applied at the next BeginFrame) ----
    static void QueueKey(KeyCode key, bool down);  // None is ignored; repeats of a held key are ignored
    static void QueueMouseButton(int button, bool down);
    static void QueueMousePosition(Vector2 pixelsBottomLeft);  // the last one before a frame wins
    static void QueueMouseMotion(Vector2 delta);               // pixels, +y up; summed until the next frame
    static void QueueScroll(Vector2 delta);                    // summed until the next frame
    // A finger event in pixels (origin bottom-left). Began starts a finger (a Began for a finger that is
    // already down is ignored), Moved moves it (ignored for an unknown finger), Ended and Canceled lift it.
    // Stationary is not an event and is ignored. A finger changes phase at most once per frame: a tap that
    // begins and ends between two frames shows Began in the next frame and Ended in the one after.
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);

    // ---- Virtual sources (applied at the next BeginFrame) ----
    // Each device that feeds named buttons or axes (an on-screen joystick, a game controller, a scenario)
    // takes its own source id, so two devices on "Horizontal" or "Jump" add up instead of overwriting each
    // other. Source 0 is the shared default.
    static constexpr int kDefaultSource = 0;
    static int NewVirtualSource();  // a fresh id > 0, unique for the whole run (Reset does not reuse ids)
    // A named button held by a source; GetButtonDown fires on the frame it becomes held. Registers the name
    // at once, so queries of it never log, even before the next frame.
    static void SetVirtualButton(const std::string& name, bool held, int source = kDefaultSource);
    // A value added to the axis (summed over sources, then clamped as GetAxis says); 0 releases the source.
    // A non-finite value logs an error and counts as 0. Registers the name at once.
    static void SetVirtualAxis(const std::string& name, float value, int source = kDefaultSource);
    // The button is held for exactly one frame: down in the next frame, up in the one after. Registers the
    // name. Uses a source of its own, so it never releases a button another source holds.
    static void PressButtonOnce(const std::string& name);
    static void ClearVirtual();            // every source lets go of every button and axis
    static void ClearVirtual(int source);  // one source lets go of everything it holds

    // ---- Frame hooks ----
    // First call of every frame: applies what was fed since the last frame, computes the edges and advances
    // the axis smoothing by unscaledDeltaTime (seconds, usually 1/60; a negative or non-finite value counts
    // as 0).
    static void BeginFrame(float unscaledDeltaTime);
    // Forgets all state, queued events, virtual values, touches, controllers and reported names, restores
    // the built-in bindings (names bound later are dropped: their owners bind them again when they start),
    // the default controller mapping and the default options.
    static void Reset();
};

}  // namespace engine
