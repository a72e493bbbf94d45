// OnScreenControls: whether the on-screen sticks and buttons are shown. A touch-first screen shows them from
// the start; elsewhere they stay away until a finger touches the screen, and go again once the player turns
// back to the keyboard, the mouse's buttons or a controller (the device used last wins). Each control that
// belongs to the touch screen carries a TouchOnly, which shows or hides it through a CanvasGroup (seen or
// not, and reachable by pointers or not) without touching its active flag, so whoever shows and hides it
// for the game (a form's controls, the rope button while flying) keeps doing so. A TouchOnly marked
// `whenKeys` is the other way round: the desktop's key hints, shown only while the sticks are not.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace pkg {

class OnScreenControls : public engine::Component {
public:
    // The run-wide answer: shown on a touch-first platform until another device is used, and after a touch.
    static bool shown();
    // Shows or hides every TouchOnly now (a scene that knows better, tests).
    static void SetShown(bool shown);
    // Back to the platform's guess, as at start (tests).
    static void ForgetDevices();

    // Follows the devices: a finger shows the controls; a key, a mouse button or a controller hides them.
    void Update() override;

private:
    bool padWasUsed_ = false;
};

REFLECT_OUT_OF_LINE(OnScreenControls, PROP_RO(isShown, [](Self&) { return OnScreenControls::shown(); }))

class TouchOnly : public engine::Component {
public:
    bool whenKeys = false;  // shown only while the on-screen controls are not (the key hints)

    bool seen() const;  // shown by the rule now
    void Apply(bool controlsShown);

    void Awake() override;
    void OnEnable() override;  // applies the rule again
    void Start() override;     // and once the fields are final
    void OnDestroy() override;
};

REFLECT_OUT_OF_LINE(TouchOnly, FIELD(whenKeys), PROP_RO(seen, [](Self& t) { return t.seen(); }))

}  // namespace pkg
