// OnScreenControls: the device used last decides whether the sticks and buttons show; TouchOnly applies
// the answer to one control through its CanvasGroup.
#include "packages/joystick/on_screen_controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas_group.h"

namespace pkg {
namespace {

struct Rule {
    bool shown = engine::platform::kTouchFirst;
    std::vector<TouchOnly*> controls;  // alive between their Awake and OnDestroy
};
Rule& TheRule() {
    static Rule rule;
    return rule;
}

// A finger of its own (not the mouse standing in for one).
bool FingerDown() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        if (t.phase == engine::TouchPhase::Began && t.fingerId != engine::Input::kMouseFingerId) return true;
        if (t.phase == engine::TouchPhase::Began && engine::Input::simulateTouchWithMouse()) return true;
    }
    return false;
}

// A key of the keyboard or a mouse button that went down this frame (the on-screen buttons hold named
// buttons, never keys, so they do not count).
bool KeyOrMouseDown() {
    const bool mouseIsAFinger = engine::Input::simulateTouchWithMouse();
    for (int k = 1; k < engine::kKeyCodeCount; ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        if (mouseIsAFinger && engine::IsMouseButton(key)) continue;
        if (engine::Input::GetKeyDown(key)) return true;
    }
    return false;
}

// A controller's button held or a stick pushed past its dead zone.
bool PadInUse() {
    if (engine::Gamepad::count() == 0) return false;
    const engine::GamepadState pad = engine::Gamepad::first();
    if (std::any_of(pad.buttons.begin(), pad.buttons.end(), [](bool b) { return b; })) return true;
    return std::any_of(pad.axes.begin(), pad.axes.end(),
                       [](float a) { return std::fabs(a) > engine::Gamepad::kStickDeadZone * 2.0f; });
}

}  // namespace

bool OnScreenControls::shown() { return TheRule().shown; }

void OnScreenControls::SetShown(bool shown) {
    Rule& rule = TheRule();
    rule.shown = shown;
    for (TouchOnly* control : rule.controls) control->Apply(shown);
}

void OnScreenControls::ForgetDevices() { SetShown(engine::platform::kTouchFirst); }

void OnScreenControls::Update() {
    // A controller counts when it starts being used, so one lying on the desk with a stick resting a hair
    // off centre does not hide the controls for good.
    const bool pad = PadInUse();
    const bool padStarted = pad && !padWasUsed_;
    padWasUsed_ = pad;
    if (FingerDown()) {
        if (!shown()) SetShown(true);
    } else if (shown() && (KeyOrMouseDown() || padStarted)) {
        SetShown(false);
    }
}

bool TouchOnly::seen() const { return whenKeys != OnScreenControls::shown(); }

void TouchOnly::Apply(bool controlsShown) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    const bool on = whenKeys != controlsShown;
    group->alpha = on ? 1.0f : 0.0f;
    // Hidden, it lets fingers through to what lies beneath; it stays interactable, so its key still
    // clicks it.
    group->blocksRaycasts = on;
}

void TouchOnly::Awake() {
    TheRule().controls.push_back(this);
    Apply(OnScreenControls::shown());
}

void TouchOnly::OnEnable() { Apply(OnScreenControls::shown()); }

void TouchOnly::Start() { Apply(OnScreenControls::shown()); }

void TouchOnly::OnDestroy() {
    auto& list = TheRule().controls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

REFLECT_DEFINE(OnScreenControls)
REFLECT_DEFINE(TouchOnly)

}  // namespace pkg
