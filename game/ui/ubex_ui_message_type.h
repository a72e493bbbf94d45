// UBEXUIMessageType: the kind of a message panel, a per-panel setting that only groups panels for the
// messaging system's search for a free panel.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

enum class UBEXUIMessageType : int32_t {
    panelMessage = 0,
    edgeMessageWithButton = 1,
    edgeMessage = 2,
    onScreenMessage = 3,
    none = 4,
};
REFLECT_ENUM(UBEXUIMessageType, panelMessage, edgeMessageWithButton, edgeMessage, onScreenMessage, none)
