// EnemyPositionGizmo: the marker's colour.
#include "game/missions/enemy_position_gizmo.h"

#include "engine/core/transform.h"

// Wraps the sibling index round the palette: index 10 gives 10 % 8 = 2, black. A negative index
// counts as 0.
engine::Color EnemyPositionGizmo::GizmoColor() const {
    const int index = transform()->GetSiblingIndex();
    return colorArray[static_cast<size_t>(index < 0 ? 0 : index) % colorArray.size()];
}

REFLECT_DEFINE(EnemyPositionGizmo)
