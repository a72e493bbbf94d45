// UICompatibility: the touch-gesture layer's UI-compatibility switch: whether gestures that start over a UI
// element are passed on to the UI (true) or taken as gestures (false).
#pragma once

#include "engine/core/component.h"

class UICompatibility : public engine::Component {
public:
    // Sets the gesture layer's switch.
    static void SetCompatibility(bool value) { gesturesPassToUI_ = value; }
    // The gesture layer's switch (true at start: the UI gets its touches).
    static bool gesturesPassToUI() { return gesturesPassToUI_; }

private:
    static inline bool gesturesPassToUI_ = true;
};

REFLECT(UICompatibility, OP(SetCompatibility),
        PROP_RO(gesturesPassToUI, [](Self&) { return UICompatibility::gesturesPassToUI(); }))
