// PermenentUIPanelHandler: the holder of the panels that survive scene loads (the HUD with the coin counter
// and the power bar, the shop, the unlock offers, the mode selection, the loading screen and the quit
// prompt). It lives with the cross-scene managers, hides the loading screen whenever the game-play scene
// becomes active and refreshes the HUD's coin counter at every scene change.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/ui/hud_panel_handler.h"

class PermenentUIPanelHandler : public engine::Component {
public:
    engine::Ref<HudPanelHandler> hud;
    engine::Ref<engine::Component> shopPanel;          // the shop panel handler (menus)
    engine::Ref<engine::Component> unlockItemManager;  // the unlock offers (gifts)
    engine::Ref<engine::GameObject> modeSelection;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::GameObject> quitPanel;
    engine::Ref<engine::GameObject> PlayerPower;
    bool isMainMenuFirst = true;
    static inline engine::Ref<PermenentUIPanelHandler> Instance;  // the first handler enabled

    void Awake() override;     // follows the active scene
    void OnEnable() override;  // becomes Instance when none is set
    void OnDestroy() override;

private:
    void OnActiveSceneChanged(engine::Scene& scene);
    engine::EventHandle sceneHandle_;
};

REFLECT_OUT_OF_LINE(PermenentUIPanelHandler, FIELD(hud), FIELD(shopPanel), FIELD(unlockItemManager),
                    FIELD(modeSelection), FIELD(loadingScreen), FIELD(quitPanel), FIELD(PlayerPower),
                    FIELD(isMainMenuFirst), STATIC_FIELD(Instance))
