// CopMiniMapItemColor: makes a police icon on the minimap flash, pure blue and pure red in turn, each for
// `switchTime` seconds.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "packages/minimap/minimap_icon.h"

class CopMiniMapItemColor : public engine::Component {
public:
    engine::Ref<pkg::MinimapIcon> m_mapItem;  // the object's icon (found at start when empty)
    float switchTime = 0.5f;                  // seconds per colour

    void Start() override;

private:
    engine::Routine Flash();
};

REFLECT_OUT_OF_LINE(CopMiniMapItemColor, FIELD(m_mapItem), FIELD(switchTime))
