// WayRoad: an ordered road authored as marker objects: its direct children, in child order, are its
// waypoints, each tagged "Way" when the road starts. A chase car may be given one.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class WayRoad : public engine::Component {
public:
    engine::Color colorRoad{0.0f, 1.0f, 0.0f, 0.5f};         // the road's colour in an authoring view
    bool ShowLabels = false;                                 // authoring view: waypoint labels
    bool ShowLines = false;                                  // authoring view: lines between waypoints
    std::vector<engine::Ref<engine::GameObject>> waypoints;  // the children, in child order (built at start)

    void Start() override;
    // Tags every direct child "Way".
    void Next();
};

REFLECT_OUT_OF_LINE(WayRoad, FIELD(colorRoad), FIELD(ShowLabels), FIELD(ShowLines), FIELD(waypoints),
                    OP(Next))
