// RootMotionOff: everything is in the header; this file keeps one source per class.
#include "game/player/root_motion_off.h"

REFLECT_DEFINE(RootMotionOff)
