// StyleApplier: gives the label on its object one of the shared text styles each time it is switched on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/game_ui_style_manager.h"

class StyleApplier : public engine::Component {
public:
    TextStyles myStyle = TextStyles::ContentStyleA;
    engine::Ref<engine::Text> myText;  // the label on the same object, taken at creation

    void Awake() override;
    // Applies the style: font, colour and size, and a shadow and an outline when the style has them (each
    // added once). A style missing from the list leaves the label's own look.
    void OnEnable() override;
    // The same, now.
    void Apply();
};

REFLECT_OUT_OF_LINE(StyleApplier, FIELD(myStyle), FIELD(myText), OP(Apply))
