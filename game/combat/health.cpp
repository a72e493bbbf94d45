// Health: its reflection entry.
#include "game/combat/health.h"

REFLECT_DEFINE(Health)
