// MechTypeClass: its reflection entry.
#include "game/combat/mech_type_class.h"

REFLECT_DEFINE(MechTypeClass)
