// IGarageSelection: what the garage's rating displays ask of the garage panel beside them: the index of the
// item it is browsing. The panels live in the menus, above the player folder that holds the displays, so the
// displays reach them through this interface (a reference the scene builder sets). Also how the menu shows
// its 3D models (PanelState).
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

// How the menu shows its robot and bike models: the bike garage, the robot garage, the main menu's plate, the
// second car garage.
enum class PanelState { bike = 0, stickman = 1, mainMenu = 2, spider = 3 };
REFLECT_ENUM(PanelState, bike, stickman, mainMenu, spider)

class IGarageSelection : public engine::Component {
public:
    // The catalogue index of the robot, car or bike the panel shows now (0 before it was opened).
    virtual int BrowsedIndex() const = 0;
};

REFLECT(IGarageSelection, PROP_RO(browsedIndex, [](Self& s) { return s.BrowsedIndex(); }))
