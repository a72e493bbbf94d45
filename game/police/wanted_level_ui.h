// WantedLevelUI: the wanted level's part of the HUD: the star images (lit from the left, one per level) and
// the objects that are shown only where the wanted level is in use. A plain record held by the manager.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "engine/ui/image.h"

struct WantedLevelUI {
    std::vector<engine::Ref<engine::GameObject>> relatedObjects;  // shown when the wanted level is in use
    std::vector<engine::Ref<engine::Image>> stars;                // at least one per level, left to right
    engine::Color starOnColor{1.0f, 0.78f, 0.16f, 1.0f};
    engine::Color starOffColor{0.22f, 0.25f, 0.33f, 1.0f};

    // Lights stars 0 .. numberOfStarsToTurnOn - 1 (the others are left as they are).
    void SetStarsOn(int numberOfStarsToTurnOn);
    void SetAllStarsOff();
    // Activates every related object that still exists.
    void EnableRelatedObjects();
};

REFLECT_OUT_OF_LINE(WantedLevelUI, FIELD(relatedObjects), FIELD(stars), FIELD(starOnColor),
                    FIELD(starOffColor), OP(SetStarsOn), OP(SetAllStarsOff), OP(EnableRelatedObjects))
