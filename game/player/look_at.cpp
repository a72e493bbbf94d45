// LookAt: everything is in the header; this file keeps one source per class.
#include "game/player/look_at.h"

REFLECT_DEFINE(LookAt)
