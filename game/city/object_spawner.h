// ObjectSpawner: an empty placeholder kept on authoring objects.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class ObjectSpawner : public engine::Component {};

// Nothing to register but the name.
template <class ReflectBuilder>
requires std::is_same_v<ReflectBuilder, ::engine::TypeBuilder<ObjectSpawner>>
inline void ReflectType(ReflectBuilder& builder, ObjectSpawner*) { builder.SetName("ObjectSpawner"); }
REFLECT_DECLARE(ObjectSpawner)
