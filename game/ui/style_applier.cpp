// StyleApplier: copying a shared style onto a label.
#include "game/ui/style_applier.h"

#include "engine/core/game_object.h"
#include "engine/ui/shadow.h"

// Looks the style up by myStyle in the shared manager and copies its values onto the label, so a
// later change to the style or to myStyle shows only after the next enable or Apply call.
void StyleApplier::Awake() { myText = GetComponent<engine::Text>(); }

void StyleApplier::OnEnable() { Apply(); }

void StyleApplier::Apply() {
    if (!myText) myText = GetComponent<engine::Text>();  // added before its label
    GameUIStyleManager* manager = GameUIStyleManager::Instance();
    const Style* style = manager ? manager->GetStyle(myStyle) : nullptr;
    if (!style || !myText) return;
    myText->font = style->font;
    myText->color = style->fontColor;
    myText->fontSize = style->fontSize;
    // A false flag touches nothing, so an effect already on the object stays as it was.
    if (style->ifShadow) engine::Shadow::EnsureOn(*gameObject())->effectColor = style->shadowColor;
    if (style->ifOutline) engine::Outline::EnsureOn(*gameObject())->effectColor = style->outlineColor;
}

REFLECT_DEFINE(StyleApplier)
