// Climbing1: everything is in the header and its base; this file keeps one source per class.
#include "game/traversal/climbing1.h"

REFLECT_DEFINE(Climbing1)
