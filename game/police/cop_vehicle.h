// CopVehicle: marks a police car (the wanted level's car templates and the cars it sent). It has no
// behaviour of its own; the car's AICarScript and driver do the work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class CopVehicle : public engine::Component {};

// Nothing to register but the name.
template <class ReflectBuilder>
requires std::is_same_v<ReflectBuilder, ::engine::TypeBuilder<CopVehicle>>
inline void ReflectType(ReflectBuilder& builder, CopVehicle*) { builder.SetName("CopVehicle"); }
REFLECT_DECLARE(CopVehicle)
