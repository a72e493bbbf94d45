// MainMenuPanelHandler: the main panel of the menu. When the panel machine opens it, it brings back the
// bottom button bar and the equipped robot on its plate (the cars of a garage left behind go); its exit
// button quits.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class MainMenuPanelHandler : public engine::Component {
public:
    // The bottom button bar shows and the equipped robot stands on the plate.
    void panelEnabled();
    void ExitGame();  // quits the application
};

REFLECT_OUT_OF_LINE(MainMenuPanelHandler, OP(panelEnabled), OP(ExitGame))
