// PortalFX_AxisRotateByTime: its reflection entry.
#include "game/combat/portal_fx_axis_rotate_by_time.h"

REFLECT_DEFINE(PortalFX_AxisRotateByTime)
