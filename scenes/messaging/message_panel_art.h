// The drawn look of the message panels: rounded cards with a vertical gradient and a rim, baked into
// textures at the element's aspect ratio (so the corners never stretch), and the small builders the master
// canvas and the sandbox lay their widgets out with.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/types.h"
#include "engine/ui/ui.h"
#include "game/ui/game_ui_style_manager.h"

namespace scenes::message_art {

// Which corners are rounded (bits may be combined).
enum Corners : int {
    kBottomLeft = 1,
    kBottomRight = 2,
    kTopRight = 4,
    kTopLeft = 8,
    kAllCorners = 15,
    kLeftCorners = kBottomLeft | kTopLeft,
    kRightCorners = kBottomRight | kTopRight,
    kBottomCorners = kBottomLeft | kBottomRight,
    kTopCorners = kTopLeft | kTopRight,
};

struct CardLook {
    engine::Color top{0.13f, 0.18f, 0.30f, 0.97f};     // fill at the top edge
    engine::Color bottom{0.06f, 0.08f, 0.15f, 0.97f};  // fill at the bottom edge
    engine::Color rim{0.42f, 0.62f, 0.95f, 1.0f};
    float radius = 18.0f;   // canvas units
    float rimWidth = 2.5f;  // canvas units, 0 for none
    int corners = kAllCorners;
    float fadeEnds = 0.0f;  // share of the width over which the left and right ends fade out (ribbons)
};

// A sprite of a `size` (canvas units) card in that look, drawn at two texture pixels per unit.
std::shared_ptr<engine::Sprite> CardSprite(engine::Vector2 size, const CardLook& look);

// A centred element of `size` at `position` (canvas units from the parent's anchor point).
engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                               engine::Vector2 size, engine::Vector2 anchor = engine::Vector2(0.5f));
// An element drawn as a card.
engine::Image* Card(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                    engine::Vector2 size, const CardLook& look,
                    engine::Vector2 anchor = engine::Vector2(0.5f));
// A label styled as `style` of the game's styles (and kept so by a StyleApplier), shrinking to fit its box.
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    TextStyles style, engine::Vector2 position, engine::Vector2 size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A rounded button (a UbexButtonExt with the "click" sound) named `name` with a label of the same name.
engine::Button* Button(const std::string& name, engine::GameObject* parent, const std::string& caption,
                       TextStyles captionStyle, engine::Vector2 position, engine::Vector2 size,
                       const CardLook& look);

// Looks shared by the panels.
CardLook PanelLook();    // the dark glass card
CardLook HeaderLook();   // the bright strip at the top of a card
CardLook ConfirmLook();  // green button
CardLook CancelLook();   // red button
CardLook AlertLook();    // red banner

}  // namespace scenes::message_art
