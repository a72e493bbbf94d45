// The main menu's fitting to the screen: elements placed one way on a wide screen and another on a tall
// (portrait) one and shrunk to fit when the screen is small, and the 3D camera framing the plate beside the
// panels (left of a wide screen's panel card, above a tall screen's). Both look again only when the screen
// changes size.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace scenes {

// Places its RectTransform by an anchor (also the pivot) and an offset: the wide pair on screens at least as
// wide as tall, the tall pair on others; then scales it down (never up) so that it covers at most
// `maxCover` (wide) or `tallCover` (tall) of its parent in each direction.
class AdaptiveRect : public engine::Component {
public:
    engine::Vector2 wideAnchor{0.5f, 0.5f}, widePosition{0.0f};
    engine::Vector2 tallAnchor{0.5f, 0.5f}, tallPosition{0.0f};
    engine::Vector2 maxCover{0.98f, 0.98f};   // fractions of the parent's width and height, wide screens
    engine::Vector2 tallCover{0.98f, 0.98f};  // the same on tall screens

    void OnEnable() override { width_ = height_ = -1; }
    void LateUpdate() override;

    // Wide and tall places the same.
    void Both(engine::Vector2 anchor, engine::Vector2 position) {
        wideAnchor = tallAnchor = anchor;
        widePosition = tallPosition = position;
    }

private:
    int width_ = -1, height_ = -1;  // the screen it was placed for
    int settle_ = 0;                // frames to look again after a change (the parent's layout follows)
};

// Frames the menu's plate: from the wide position on a wide screen (the plate left of centre), from the
// tall one on a portrait screen (the plate in the upper half), looking at the matching target.
class MenuCameraFraming : public engine::Component {
public:
    engine::Vector3 wideEye{1.5f, 1.9f, -7.2f}, wideTarget{1.5f, 1.0f, 0.0f};
    engine::Vector3 tallEye{0.0f, 2.4f, -11.0f}, tallTarget{0.0f, 0.2f, 0.0f};

    void LateUpdate() override;

private:
    int width_ = -1, height_ = -1;
};

REFLECT_OUT_OF_LINE(AdaptiveRect, FIELD(wideAnchor), FIELD(widePosition), FIELD(tallAnchor),
                    FIELD(tallPosition), FIELD(maxCover), FIELD(tallCover))
REFLECT_OUT_OF_LINE(MenuCameraFraming, FIELD(wideEye), FIELD(wideTarget), FIELD(tallEye), FIELD(tallTarget))

}  // namespace scenes
