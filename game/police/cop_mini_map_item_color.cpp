// CopMiniMapItemColor: the blue and red turns of the icon.
#include "game/police/cop_mini_map_item_color.h"

#include "engine/core/game_object.h"

// Recolours one minimap icon from an endless routine started here; the routine fetches the icon
// anew after each wait, so a lost icon only skips a change.
void CopMiniMapItemColor::Start() {
    if (!m_mapItem) m_mapItem = GetComponentInChildren<pkg::MinimapIcon>(true);
    StartRoutine(Flash());
}

engine::Routine CopMiniMapItemColor::Flash() {
    for (;;) {
        // Waiting first leaves the icon its own colour for the first 0.5 s.
        co_await engine::Wait(switchTime);
        if (pkg::MinimapIcon* icon = m_mapItem.get()) icon->SetColor(engine::Color(0, 0, 1, 1));
        co_await engine::Wait(switchTime);
        if (pkg::MinimapIcon* icon = m_mapItem.get()) icon->SetColor(engine::Color(1, 0, 0, 1));
    }
}

REFLECT_DEFINE(CopMiniMapItemColor)
