// ActiveCamera: everything is in the header; this file keeps one source per class.
#include "game/player/active_camera.h"

REFLECT_DEFINE(ActiveCamera)
