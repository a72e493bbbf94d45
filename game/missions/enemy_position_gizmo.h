// EnemyPositionGizmo: an authoring marker on an enemy spawn point. The debug view draws a sphere there in
// one of eight colours (the spawn point's index among its siblings picks it); the game never draws it.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

class EnemyPositionGizmo : public engine::Component {
public:
    // red, blue, black, grey, green, white, cyan, magenta
    std::array<engine::Color, 8> colorArray{engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1),
                                            engine::Color(0, 0, 0, 1), engine::Color(0.5f, 0.5f, 0.5f, 1),
                                            engine::Color(0, 1, 0, 1), engine::Color(1, 1, 1, 1),
                                            engine::Color(0, 1, 1, 1), engine::Color(1, 0, 1, 1)};

    // The marker's colour: by its place among its siblings, round the eight.
    engine::Color GizmoColor() const;
};

REFLECT_OUT_OF_LINE(EnemyPositionGizmo, PROP_RO(GizmoColor, [](Self& s) { return s.GizmoColor(); }))
