// EnemyArrow: marks the pointer that floats over an enemy (the enemy keeps that object as its `arrow`, shows
// it while alive and hides it at death). It has no behaviour of its own.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class EnemyArrow : public engine::Component {};

REFLECT(EnemyArrow, PROP_RO(shown, [](Self& s) { return s.gameObject()->activeSelf(); }))
