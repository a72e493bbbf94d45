// Image: a rectangle of colour, or of a sprite (a region of a texture) tinted by the colour, drawn whole or
// partly filled (horizontally, vertically or around its centre) for bars, timers and cool-downs.
#pragma once

#include <memory>
#include <string>

#include "engine/math/bounds.h"
#include "engine/ui/graphic.h"

namespace engine {

class Texture2D;

// A region of a texture used as an image.
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect rect;  // texture pixels, origin bottom-left
    std::string name;

    // A sprite of the whole texture (or of `rect`, when given with a positive size).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                          std::string name = "");
    Rect uvRect() const;  // the region in texture coordinates 0..1
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left.
REFLECT_ENUM(ImageType, Simple, Filled)
REFLECT_ENUM(FillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // none: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  // 0..1 of a Filled image shown (clamped when drawn)
    int fillOrigin = 0;
    bool fillClockwise = true;    // Radial360 only
    bool preserveAspect = false;  // draws the sprite at its aspect ratio, centred in the rectangle

    // Resizes the element to the sprite's size in pixels (canvas units).
    void SetNativeSize();

    void PopulateMesh(std::vector<UIVertexQuad>& out) const override;
};

REFLECT_OUT_OF_LINE(Image, BASE(Graphic), FIELD(type), FIELD(fillMethod), FIELD(fillAmount),
                    FIELD(fillOrigin), FIELD(fillClockwise), FIELD(preserveAspect), OP(SetNativeSize))

}  // namespace engine
