// Waypoint: a marker that is seen while a road is authored and hidden in play.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class Waypoint : public engine::Component {
public:
    void Start() override;  // switches the marker's renderer off
};

// Nothing to register but the name.
template <class ReflectBuilder>
requires std::is_same_v<ReflectBuilder, ::engine::TypeBuilder<Waypoint>>
inline void ReflectType(ReflectBuilder& builder, Waypoint*) { builder.SetName("Waypoint"); }
REFLECT_DECLARE(Waypoint)
