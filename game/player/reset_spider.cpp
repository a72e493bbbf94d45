// ResetSPider: everything is in the header; this file keeps one source per class.
#include "game/player/reset_spider.h"

REFLECT_DEFINE(ResetSPider)
