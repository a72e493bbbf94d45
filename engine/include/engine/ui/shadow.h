// Shadow and Outline: mesh effects that draw offset copies of a graphic (usually a Text) behind it in an
// effect colour. Each kind belongs once on an object: EnsureOn() gets the one there or adds it, and a second
// one added by hand removes itself with a warning.
#pragma once

#include "engine/math/types.h"
#include "engine/ui/graphic.h"

namespace engine {

class GameObject;

class Shadow : public UIMeshEffect {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};  // canvas units, right and down by default
    bool useGraphicAlpha = true;          // the copy's alpha also follows the graphic's

    static Shadow* EnsureOn(GameObject& object);
    void Awake() override;
    void ModifyMesh(std::vector<UIVertexQuad>& quads) const override;
};

class Outline : public UIMeshEffect {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};  // copies at (+-x, +-y)
    bool useGraphicAlpha = true;

    static Outline* EnsureOn(GameObject& object);
    void Awake() override;
    void ModifyMesh(std::vector<UIVertexQuad>& quads) const override;
};

REFLECT_OUT_OF_LINE(Shadow, FIELD(effectColor), FIELD(effectDistance), FIELD(useGraphicAlpha))
REFLECT_OUT_OF_LINE(Outline, FIELD(effectColor), FIELD(effectDistance), FIELD(useGraphicAlpha))

}  // namespace engine
