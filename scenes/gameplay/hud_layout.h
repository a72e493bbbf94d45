// HudLayout: places the game-play HUD's panels for the canvas it has, so that nothing overlaps on a wide
// landscape screen, on a short one (a phone at its own density: about 1000 x 500 canvas units) or on a
// portrait one. It lays out again whenever the canvas size, the on-screen controls' visibility or the key
// hint line's text change (one comparison a frame otherwise).
//
// The three arrangements:
//   wide      points and timer top centre, power bar top left, coins, minimap and stars down the right,
//             the offers (gift, new car, beat 'em up) down the left, the objective banner under the points,
//             the transform buttons in one column at the bottom right, the action buttons left of them;
//   short     the same corners, smaller plates, a smaller minimap and stick, the transform buttons in a
//             two-by-two grid, the banner scaled into the gap between the side columns;
//   portrait  the power bar and timer in a second row under the points, the banner under the side columns,
//             the action buttons in two columns.
// On a desktop the key hint strip sits at the bottom, as wide as the screen, and the transform buttons
// stand above it; with on-screen controls it is hidden and they come down.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/ui/text.h"

namespace scenes::gameplay {

class HudLayout : public engine::Component {
public:
    enum class Arrangement { Wide, Short, Portrait };

    engine::Ref<engine::GameObject> hud;           // the scene's HUD (its panels and the forms' controls)
    engine::Ref<engine::GameObject> canvas;        // the scene canvas (the objective banner)
    engine::Ref<engine::GameObject> permanentHud;  // the permanent HUD (the power bar)

    // Which arrangement a canvas of `size` units takes.
    static Arrangement ArrangementFor(engine::Vector2 size);

    void LateUpdate() override;
    void OnDestroy() override;  // gives the permanent power bar its own place back
    void Apply();               // lays out now

private:
    engine::Vector2 laidSize_{0.0f};
    int laidTouch_ = -1;
    std::string laidHint_;
    engine::Ref<engine::Text> hint_;  // the key hint line's text, found at the first layout
    bool powerSaved_ = false;
    engine::Vector2 powerPosition_{0.0f}, powerScale_{1.0f};
};

}  // namespace scenes::gameplay
