// The widget kit of the game-play screens: the palette, cards, labels with shadows, icon buttons and bars,
// placed by an anchor point of the parent (canvas units against the 1280 x 720 reference canvas).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/types.h"
#include "engine/ui/ui.h"

namespace scenes::gameplay_ui {

// ---- palette
inline const engine::Color kInk{0.06f, 0.08f, 0.13f, 1.0f};      // card faces
inline const engine::Color kInkSoft{0.11f, 0.14f, 0.22f, 1.0f};  // rows inside cards
inline const engine::Color kDim{0.0f, 0.02f, 0.06f, 0.62f};      // behind a modal card
inline const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color kMuted{0.66f, 0.72f, 0.82f, 1.0f};    // secondary text
inline const engine::Color kGold{1.0f, 0.78f, 0.16f, 1.0f};      // coins, stars, headings
inline const engine::Color kOrange{0.98f, 0.52f, 0.12f, 1.0f};   // the main action
inline const engine::Color kCyan{0.2f, 0.78f, 1.0f, 1.0f};       // secondary action, frames
inline const engine::Color kGreen{0.3f, 0.82f, 0.36f, 1.0f};     // video rewards
inline const engine::Color kRed{0.92f, 0.24f, 0.22f, 1.0f};      // failure, close
inline const engine::Color kStarOff{0.22f, 0.25f, 0.33f, 1.0f};  // empty star slots

// Anchor points of the parent rectangle.
inline const engine::Vector2 kCentre{0.5f, 0.5f};
inline const engine::Vector2 kTop{0.5f, 1.0f};
inline const engine::Vector2 kBottom{0.5f, 0.0f};
inline const engine::Vector2 kTopLeft{0.0f, 1.0f};
inline const engine::Vector2 kTopRight{1.0f, 1.0f};
inline const engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline const engine::Vector2 kBottomRight{1.0f, 0.0f};

engine::RectTransform* RectOf(engine::GameObject* object);

// A bold face for headings and buttons (the default face when it is not installed).
std::shared_ptr<engine::Font> BoldFont();

// A root screen canvas.
engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::GameObject* parent = nullptr);
// An empty element: its pivot sits on `anchor` of the parent, offset by `position`.
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// An element filling its parent, optionally in a plain colour.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent,
                         const engine::Color* color = nullptr);
// A rounded card (corner radius in canvas units; 0 square).
engine::Image* Card(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, engine::Color color, int radius = 18);
// A thin rounded frame around the parent's rectangle.
engine::Image* Frame(engine::GameObject* parent, engine::Color color, int radius = 18, int width = 3);
// A label; headings use the bold face and a drop shadow.
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    int fontSize, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                    engine::Color color = kWhite,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool heading = false);
// An image of a generated sprite.
engine::Image* Icon(const std::string& name, engine::GameObject* parent,
                    std::shared_ptr<engine::Sprite> sprite, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size, engine::Color color);
// A rounded button with a bold label (child "Text") and, when given, an icon left of the label (child
// "Icon").
engine::Button* Button(const std::string& name, engine::GameObject* parent, const std::string& label,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                       engine::Color face, std::shared_ptr<engine::Sprite> icon = nullptr,
                       engine::Color textColor = kInk, int fontSize = 26);
// A round icon-only button.
engine::Button* RoundButton(const std::string& name, engine::GameObject* parent,
                            std::shared_ptr<engine::Sprite> icon, engine::Vector2 anchor,
                            engine::Vector2 position, float diameter, engine::Color face,
                            engine::Color iconColor = kWhite);
// A horizontal bar: the track and a left-filled image (returned) of `fill` 0..1.
engine::Image* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                   engine::Vector2 position, engine::Vector2 size, engine::Color color, float fill = 1.0f);
// A full-screen dimmed layer with a centred card: the usual modal panel. Returns the card, which shrinks to
// fit a screen smaller than itself (FitInParent).
engine::GameObject* ModalCard(engine::GameObject* panel, engine::Vector2 size, engine::Color accent);

// Keeps an element inside its parent's rectangle less `margin` on every side: scaled down (never up) when
// the parent is too small for it. Checks the parent's size once a frame and rescales only on a change.
class FitInParent : public engine::Component {
public:
    float margin = 16.0f;
    void LateUpdate() override;

private:
    engine::Vector2 fittedTo_{0.0f};
};

}  // namespace scenes::gameplay_ui
