// The game-play widget kit.
#include "scenes/gameplay/gameplay_ui_kit.h"

#include <algorithm>
#include <cmath>

#include "scenes/gameplay/ui_sprites.h"

namespace scenes::gameplay_ui {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
int Pixels(float units) { return std::max(1, static_cast<int>(std::lround(units))); }
}  // namespace

// The cast is unchecked, so pass only objects that carry a RectTransform, as those from
// CreateUIObject are used here. With a plain Transform the behaviour would be undefined.
engine::RectTransform* RectOf(GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

std::shared_ptr<engine::Font> BoldFont() {
    // The static is filled on the first call and shared afterwards, so the font file is tried only
    // once and a failed load keeps the default face for the rest of the run.
    static std::shared_ptr<engine::Font> bold = [] {
        auto font = engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return font ? font : engine::Font::Default();
    }();
    return bold;
}

GameObject* Canvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* g = engine::CreateUIObject(name, parent);
    g->SetLayer(5);  // "UI"
    g->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return g;
}

// One point serves as both anchors and as the pivot, so `position` is the gap between matching
// corners: with kTopRight and (-10, -10) the element's top right corner sits 10 units in from the
// parent's.
GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    GameObject* g = engine::CreateUIObject(name, parent);
    engine::RectTransform* rt = RectOf(g);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return g;
}

// With no colour there is no Image at all and the element only groups or stretches. Button relies
// on this to add its own Image for the sheen.
GameObject* Fill(const std::string& name, GameObject* parent, const Color* color) {
    GameObject* g = engine::CreateUIObject(name, parent);
    RectOf(g)->Stretch();
    if (color) g->AddComponent<engine::Image>()->color = *color;
    return g;
}

engine::Image* Card(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Color color, int radius) {
    GameObject* g = Element(name, parent, anchor, position, size);
    auto* image = g->AddComponent<engine::Image>();
    image->color = color;
    // The sprite is made for exactly this size, one pixel per canvas unit. A radius of 0 leaves
    // the image without a sprite.
    if (radius > 0) image->sprite = sprites::RoundedRect(Pixels(size.x), Pixels(size.y), radius);
    return image;
}

engine::Image* Frame(GameObject* parent, Color color, int radius, int width) {
    GameObject* g = engine::CreateUIObject("Frame", parent);
    RectOf(g)->Stretch();
    // The parent's rectangle is read now, so the parent must have its final size before the call.
    // A later resize stretches this element but does not make a new sprite.
    const engine::Rect r = RectOf(parent)->rect();
    auto* image = g->AddComponent<engine::Image>();
    image->sprite = sprites::RoundedRect(Pixels(r.width), Pixels(r.height), radius, width);
    image->color = color;
    // The frame covers the whole parent, so it must not take the presses meant for what lies under
    // it.
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int fontSize,
                    Vector2 anchor, Vector2 position, Vector2 size, Color color, engine::TextAnchor alignment,
                    bool heading) {
    GameObject* g = Element(name, parent, anchor, position, size);
    auto* label = g->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    label->raycastTarget = false;
    // Long text wraps at the box width and then runs past the bottom edge, so it stays visible
    // instead of being cut.
    label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    if (heading) {
        label->font = BoldFont();
        auto* shadow = engine::Shadow::EnsureOn(*g);
        shadow->effectColor = Color(0.0f, 0.0f, 0.0f, 0.55f);
        shadow->effectDistance = Vector2(2.0f, -3.0f);
    }
    return label;
}

engine::Image* Icon(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> sprite,
                    Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    auto* image = Element(name, parent, anchor, position, size)->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Button* Button(const std::string& name, GameObject* parent, const std::string& label, Vector2 anchor,
                       Vector2 position, Vector2 size, Color face, std::shared_ptr<engine::Sprite> icon,
                       Color textColor, int fontSize) {
    // The corners follow the height: a button 64 units high gets a radius of 19, cut down from
    // 19.2.
    const int radius = static_cast<int>(size.y * 0.3f);
    engine::Image* image = Card(name, parent, anchor, position, size, face, radius);
    GameObject* g = image->gameObject();
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // A lit upper half gives the face some depth.
    auto* sheen = Fill("Sheen", g)->AddComponent<engine::Image>();
    sheen->sprite = sprites::Gloss(Pixels(size.x), Pixels(size.y), radius);
    sheen->color = Color(1.0f, 1.0f, 1.0f, 0.26f);
    sheen->raycastTarget = false;

    float textShift = 0.0f;
    if (icon) {
        // The icon and the label are centred as one group with a gap of 10. At height 64 with a
        // label 100 wide the icon is 35.84 and the group 145.84, so the icon's centre lands at -55
        // and the text moves right by 22.92. The text width has to be measured in the bold face,
        // the one the label is drawn in.
        const float iconSize = size.y * 0.56f;
        const float width = BoldFont()->MeasureWidth(label, static_cast<float>(fontSize));
        const float group = iconSize + 10.0f + width;
        Icon("Icon", g, std::move(icon), kCentre, Vector2(-group * 0.5f + iconSize * 0.5f, 0.0f),
             Vector2(iconSize), textColor);
        textShift = (iconSize + 10.0f) * 0.5f;
    }
    engine::Text* text = Label("Text", g, label, fontSize, kCentre, Vector2(textShift, 0.0f), size, textColor,
                               engine::TextAnchor::MiddleCenter);
    // Set here and not through the heading flag, which would add a drop shadow as well.
    text->font = BoldFont();
    return button;
}

engine::Button* RoundButton(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> icon,
                            Vector2 anchor, Vector2 position, float diameter, Color face, Color iconColor) {
    GameObject* g = Element(name, parent, anchor, position, Vector2(diameter));
    auto* image = g->AddComponent<engine::Image>();
    image->sprite = sprites::Circle(Pixels(diameter));
    image->color = face;
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Icon("Icon", g, std::move(icon), kCentre, Vector2(0.0f), Vector2(diameter * 0.6f), iconColor);
    return button;
}

engine::Image* Bar(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color, float fill) {
    // Half the height makes the ends fully round. The fill is inset by 3 on every side, so its
    // sprite is 6 smaller and its radius 3 smaller: a track 20 high has radius 10 and a fill 14
    // high with radius 7.
    const int radius = static_cast<int>(size.y * 0.5f);
    GameObject* back =
        Card(name, parent, anchor, position, size, Color(0.0f, 0.0f, 0.0f, 0.55f), radius)->gameObject();
    GameObject* g = engine::CreateUIObject("Fill", back);
    RectOf(g)->Stretch();
    RectOf(g)->SetOffsetMin(Vector2(3.0f));
    RectOf(g)->SetOffsetMax(Vector2(-3.0f));
    auto* image = g->AddComponent<engine::Image>();
    image->sprite = sprites::RoundedRect(Pixels(size.x - 6.0f), Pixels(size.y - 6.0f), radius - 3);
    image->color = color;
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->fillAmount = fill;
    image->raycastTarget = false;
    return image;
}

GameObject* ModalCard(GameObject* panel, Vector2 size, Color accent) {
    // The dimmed layer goes in before the card so that it lies behind it.
    Fill("Dim", panel, &kDim);
    engine::Image* card = Card("Card", panel, kCentre, Vector2(0.0f), size, kInk, 28);
    Frame(card->gameObject(), Color(accent.r, accent.g, accent.b, 0.85f), 28, 3);
    // A coloured strip along the top edge.
    Card("Accent", card->gameObject(), kTop, Vector2(0.0f, -10.0f), Vector2(size.x - 120.0f, 6.0f), accent,
         3);
    // The fitter sits on the card itself, so the frame, the strip and whatever the caller adds to
    // the card shrink together.
    card->gameObject()->AddComponent<FitInParent>();
    return card->gameObject();
}

void FitInParent::LateUpdate() {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!rt) return;
    const Vector2 room = rt->parentRect().size();
    // The remembered size starts at zero, so a parent that has no size yet is left alone until it
    // gets one. A change to `margin` alone does not cause a new fit.
    if (room == fittedTo_) return;
    fittedTo_ = room;
    const Vector2 size = rt->rect().size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // The tighter direction decides. A 900 x 760 card in 1280 x 720 with margin 16 gets min(1,
    // 1248 / 900, 688 / 760), about 0.905.
    const float s = std::min({1.0f, (room.x - 2.0f * margin) / size.x, (room.y - 2.0f * margin) / size.y});
    // The floor of 0.1 keeps the scale positive when the parent is smaller than its two margins,
    // where the quotient turns zero or negative.
    rt->SetLocalScale(engine::Vector3(std::max(s, 0.1f), std::max(s, 0.1f), 1.0f));
}

}  // namespace scenes::gameplay_ui
