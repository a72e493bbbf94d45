// ArenaSelectionPanelHandler: the arena shop. Each arena of the level catalogue has a thumbnail and a lock;
// the chosen one shows large, with play when it is unlocked or buy and its price when not. Buying without
// the coins opens the shop instead.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ArenaSelectionPanelHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> allLevelImages;  // thumbnails, in catalogue order
    engine::Ref<engine::GameObject> buyButton, playButton;
    engine::Ref<engine::Text> priceText;
    std::vector<engine::Ref<engine::GameObject>> allLockedImages;  // locks, in catalogue order
    engine::Ref<engine::Image> bigThumbImage;                      // the large preview
    int currentlySelectedLevelIndex = 0;
    int currentlySelectedSectionIndex = 0;  // scene set-up
    engine::Ref<engine::Text> arenaName;    // the chosen arena's name
    engine::Ref<engine::Text> coinsText;    // the coins the player holds (the panel covers the HUD's)

    // The first arena in the preview, the locks and the buttons.
    void panelEnabled();
    // Chooses arena `index`; an unlocked one becomes the global game manager's selected level.
    void arenaBtnClicked(int index);
    // Play for an unlocked chosen arena (true), else buy with its price (false).
    bool showAppropriateButton();
    void playButtonPressed();  // "GamePlay_Dask_New 2"
    // Unlocks the chosen arena for its price; too few coins open the shop instead.
    void buyButtonPressed();
    // Each lock shows exactly when its arena is locked.
    void setAppropriateLocks();

private:
    std::string SelectedKey() const;
    void ShowInPreview(int index);
};

REFLECT_OUT_OF_LINE(ArenaSelectionPanelHandler, FIELD(allLevelImages), FIELD(buyButton), FIELD(playButton),
                    FIELD(priceText), FIELD(allLockedImages), FIELD(bigThumbImage),
                    FIELD(currentlySelectedLevelIndex), FIELD(currentlySelectedSectionIndex),
                    FIELD(arenaName), OP(panelEnabled), OP(arenaBtnClicked), OP(showAppropriateButton),
                    OP(playButtonPressed), OP(buyButtonPressed), OP(setAppropriateLocks))
