// The message panels' drawn look and widget builders.
#include "scenes/messaging/message_panel_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/render/texture.h"
#include "game/ui/style_applier.h"
#include "game/ui/ubex_button_ext.h"

namespace scenes::message_art {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float kPixelsPerUnit = 2.0f;
// Caps the longer side of a card's texture. At two pixels per unit the cap is reached at 800
// units; longer cards get fewer pixels per unit instead of a bigger texture.
constexpr int kMaxTexturePixels = 1600;

// Signed distance from a point to a rounded rectangle [0, w] x [0, h] whose corners have radius r where
// rounded (negative inside).
float RoundedDistance(Vector2 p, float w, float h, float r, int corners) {
    // y grows upwards here, matching the pixel rows in CardSprite, where row 0 is the bottom edge.
    // The halves pick which corner bit applies to the point.
    const bool right = p.x > w * 0.5f, top = p.y > h * 0.5f;
    const int corner = top ? (right ? kTopRight : kTopLeft) : (right ? kBottomRight : kBottomLeft);
    const float radius = (corners & corner) ? r : 0.0f;
    // Distance in the quarter, folded onto the corner at the origin.
    const Vector2 q(right ? w - p.x : p.x, top ? h - p.y : p.y);
    const Vector2 d = Vector2(radius) - q;  // positive towards the outside of the corner circle
    // Only points in the square between the corner and its circle's centre are measured against
    // the arc. With radius 10 and a point 2 in from both edges, d is (8, 8), its length 11.3, so
    // the point lies 1.3 outside. An unrounded corner has radius 0, so inside points never take
    // this branch.
    if (d.x > 0.0f && d.y > 0.0f) return std::sqrt(d.x * d.x + d.y * d.y) - radius;
    // Elsewhere the nearest straight edge decides: 3 and 7 units from the two edges gives -3.
    return std::max(-q.x, -q.y);
}

const std::vector<Style>& GameStyles() {
    // Built at the first label and kept for the rest of the run, so later labels don't fetch the
    // list again.
    static const std::vector<Style> styles = GameUIStyleManager::GameStyles();
    return styles;
}

}  // namespace

std::shared_ptr<engine::Sprite> CardSprite(Vector2 size, const CardLook& look) {
    float ppu = kPixelsPerUnit;
    // A card 1000 units wide gets 1600 / 1000 = 1.6 pixels per unit. The inner max keeps a size of
    // zero from dividing by zero.
    ppu = std::min(ppu, float(kMaxTexturePixels) / std::max(1.0f, std::max(size.x, size.y)));
    const int w = std::max(2, int(std::lround(size.x * ppu)));
    const int h = std::max(2, int(std::lround(size.y * ppu)));
    // Limited to half the shorter side so that opposite corner circles can't overlap. A 40-unit
    // badge with radius 20 is 80 pixels wide with radius 40, a full disc.
    const float r = std::min(look.radius * ppu, std::min(w, h) * 0.5f);
    const float rim = look.rimWidth * ppu;
    const float fade = look.fadeEnds * float(w);
    std::vector<Color> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // Sampled at the pixel centre, so t runs from just above 0 at the bottom row to just below
        // 1 at the top.
        const float t = (float(y) + 0.5f) / float(h);
        const Color fill = look.bottom + (look.top - look.bottom) * t;
        for (int x = 0; x < w; ++x) {
            const Vector2 p(float(x) + 0.5f, float(y) + 0.5f);
            const float d = RoundedDistance(p, float(w), float(h), r, look.corners);
            // Turns distance into coverage over one pixel: half a pixel inside is 1, on the edge
            // 0.5, half a pixel outside 0. This is what smooths the outline.
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            Color c = fill;
            if (rim > 0.0f) {
                // The rim lies inside the outline, so it doesn't enlarge the card. For a rim of 5
                // pixels, d = -5.5 is still pure fill, -5 is an even mix and -4.5 is pure rim.
                const float onRim = std::clamp(d + rim + 0.5f, 0.0f, 1.0f);
                c = fill + (look.rim - fill) * onRim;
            }
            // Only alpha drops outside the shape; the colour stays, so texture filtering doesn't
            // pull a dark fringe into the edge.
            c.a *= inside;
            if (fade > 0.0f) {
                const float edge = std::min(p.x, float(w) - p.x) / fade;
                const float s = std::clamp(edge, 0.0f, 1.0f);
                // Smoothstep eases both ends of the fade: a quarter of the way in, alpha is 0.16
                // rather than 0.25.
                c.a *= s * s * (3.0f - 2.0f * s);
            }
            pixels[size_t(y) * size_t(w) + size_t(x)] = c;
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(w, h, Color(0.0f));
    texture->name = "MessageCard";
    texture->SetPixels(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture, {}, "MessageCard");
}

RectTransform* Element(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                       Vector2 anchor) {
    auto* rt = static_cast<RectTransform*>(engine::CreateUIObject(name, parent)->transform());
    rt->gameObject()->SetLayer(5);  // "UI"
    // With both anchors on one point the size delta is the element's full size, and the centred
    // pivot makes the position that of its middle.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(Vector2(0.5f));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Image* Card(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                    const CardLook& look, Vector2 anchor) {
    auto* image = Element(name, parent, position, size, anchor)->gameObject()->AddComponent<engine::Image>();
    // Each call bakes a texture of its own for exactly this size, so resizing the element later
    // would stretch its corners.
    image->sprite = CardSprite(size, look);
    image->color = Color(1.0f);
    return image;
}

// The style's enum value is used as an index into GameStyles, so the two must keep the same order.
engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, TextStyles style,
                    Vector2 position, Vector2 size, engine::TextAnchor alignment) {
    GameObject* g = Element(name, parent, position, size)->gameObject();
    auto* label = g->AddComponent<engine::Text>();
    label->text = text;
    label->alignment = alignment;
    // Lets touches pass to what lies behind, such as the face of the button that the label sits
    // on.
    label->raycastTarget = false;
    // The same look the style manager gives it in the game, so it also looks right without one.
    const Style& s = GameStyles()[size_t(style)];
    label->font = s.font;
    label->fontSize = s.fontSize;
    label->color = s.fontColor;
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = s.fontSize;
    // Long text may shrink to half the style's size but not below 10: a style of 36 stops at 18,
    // one of 16 at 10.
    label->resizeTextMinSize = std::max(10, s.fontSize / 2);
    if (s.ifShadow) {
        engine::Shadow* shadow = engine::Shadow::EnsureOn(*g);
        shadow->effectColor = s.shadowColor;
        shadow->effectDistance = s.fontSize >= 30 ? Vector2(2.0f, -2.5f) : Vector2(1.0f, -1.5f);
    }
    if (s.ifOutline) {
        engine::Outline* outline = engine::Outline::EnsureOn(*g);
        outline->effectColor = s.outlineColor;
        outline->effectDistance = s.fontSize >= 30 ? Vector2(1.6f, -1.6f) : Vector2(1.0f, -1.0f);
    }
    g->AddComponent<StyleApplier>()->myStyle = style;
    return label;
}

engine::Button* Button(const std::string& name, GameObject* parent, const std::string& caption,
                       TextStyles captionStyle, Vector2 position, Vector2 size, const CardLook& look) {
    engine::Image* face = Card(name, parent, position, size, look);
    auto* button = face->gameObject()->AddComponent<UbexButtonExt>();
    button->btnSound = engine::AudioLibrary::Get("click");
    button->colors.highlightedColor = Color(1.08f, 1.08f, 1.08f, 1.0f);
    button->colors.pressedColor = Color(0.75f, 0.75f, 0.75f, 1.0f);
    // A child of the face, so it moves with it; the box is 16 narrower and 8 lower than the face
    // to keep long captions off the rim.
    Label(name, face->gameObject(), caption, captionStyle, Vector2(0.0f, 1.0f), size - Vector2(16.0f, 8.0f));
    return button;
}

CardLook PanelLook() { return CardLook{}; }

CardLook HeaderLook() {
    CardLook look;
    look.top = Color(0.27f, 0.50f, 0.92f, 1.0f);
    look.bottom = Color(0.14f, 0.30f, 0.68f, 1.0f);
    look.rim = Color(0.55f, 0.75f, 1.0f, 1.0f);
    // No rim is drawn, so the rim colour above counts only if a caller sets a width. The radius
    // stays at the default that PanelLook also uses, which makes the strip follow the card's top
    // corners.
    look.rimWidth = 0.0f;
    look.corners = kTopCorners;
    return look;
}

CardLook ConfirmLook() {
    CardLook look;
    look.top = Color(0.36f, 0.82f, 0.40f, 1.0f);
    look.bottom = Color(0.13f, 0.55f, 0.24f, 1.0f);
    look.rim = Color(0.70f, 1.0f, 0.70f, 1.0f);
    look.radius = 14.0f;
    look.rimWidth = 2.0f;
    return look;
}

CardLook CancelLook() {
    CardLook look;
    look.top = Color(0.93f, 0.36f, 0.30f, 1.0f);
    look.bottom = Color(0.66f, 0.13f, 0.13f, 1.0f);
    look.rim = Color(1.0f, 0.68f, 0.62f, 1.0f);
    look.radius = 14.0f;
    look.rimWidth = 2.0f;
    return look;
}

CardLook AlertLook() {
    CardLook look;
    look.top = Color(0.86f, 0.16f, 0.14f, 0.96f);
    look.bottom = Color(0.52f, 0.04f, 0.06f, 0.96f);
    look.rim = Color(1.0f, 0.55f, 0.45f, 1.0f);
    look.rimWidth = 2.0f;
    look.radius = 16.0f;
    // The top corners stay square because the banner hangs from the screen's top edge.
    look.corners = kBottomCorners;
    return look;
}

}  // namespace scenes::message_art
