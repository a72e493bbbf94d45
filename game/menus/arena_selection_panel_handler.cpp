// ArenaSelectionPanelHandler: choosing, buying and playing arenas.
#include "game/menus/arena_selection_panel_handler.h"

#include <charconv>

#include "game/audio/global_sound_manager.h"
#include "game/core/global_game_manager.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/menu_flow.h"

namespace {

// Turns a chosen arena index into what the panel shows and into the level that will be played. The
// section and level indices form a text key, and that key drives the catalogue lookup, the unlock
// and the game manager's selected level. A click stores the index first and refreshes afterwards,
// because the refresh rebuilds the key from the stored indices. A purchase changes the catalogue
// and the coins, then runs the same refresh, so locks, labels and buttons follow from that state.
LevelFactory* Levels() {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    return manager ? manager->levelFactory.get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* g = object.get()) g->SetActive(show);
}

}  // namespace

// Section 0 with level 3 gives "0-3", the form the level catalogue is searched by.
std::string ArenaSelectionPanelHandler::SelectedKey() const {
    return std::to_string(currentlySelectedSectionIndex) + "-" + std::to_string(currentlySelectedLevelIndex);
}

// An index outside the thumbnails, or an unset image, leaves the previous picture in place.
void ArenaSelectionPanelHandler::ShowInPreview(int index) {
    engine::Image* preview = bigThumbImage.get();
    engine::Image* thumb = index >= 0 && index < static_cast<int>(allLevelImages.size())
                               ? allLevelImages[static_cast<size_t>(index)].get()
                               : nullptr;
    if (!preview || !thumb) return;
    preview->sprite = thumb->sprite;  // the picture only: the preview keeps its own rectangle and pivot
    preview->color = thumb->color;
}

void ArenaSelectionPanelHandler::panelEnabled() {
    ShowInPreview(0);
    setAppropriateLocks();
    showAppropriateButton();
}

void ArenaSelectionPanelHandler::setAppropriateLocks() {
    LevelFactory* levels = Levels();
    if (!levels) return;
    size_t i = 0;
    // Locks pair with levels by iteration position, not by key, so the lock list must follow the
    // map's order. Levels beyond the last lock are passed over.
    for (auto& [key, level] : levels->allLevelModelControllers) {
        if (i < allLockedImages.size()) SetActive(allLockedImages[i], !level.getIfUnlocked());
        ++i;
    }
}

// A level that can't be found is treated as locked: empty name, buy button and price "0".
bool ArenaSelectionPanelHandler::showAppropriateButton() {
    LevelFactory* levels = Levels();
    LevelModelController* level = levels ? levels->getLevelModelControllerForKey(SelectedKey()) : nullptr;
    if (engine::Text* label = arenaName.get()) label->text = level ? level->getLevelName() : "";
    if (engine::Text* coins = coinsText.get()) coins->text = std::to_string(menu_flow::Coins());
    if (level && level->getIfUnlocked()) {
        SetActive(playButton, true);
        SetActive(buyButton, false);
        return true;
    }
    SetActive(playButton, false);
    SetActive(buyButton, true);
    if (engine::Text* price = priceText.get())
        price->text = level ? std::to_string(level->getLevelCost()) : "0";
    return false;
}

void ArenaSelectionPanelHandler::arenaBtnClicked(int index) {
    currentlySelectedLevelIndex = index;
    ShowInPreview(index);
    // A locked arena is only previewed; the manager keeps its earlier selected level until this
    // one is bought.
    if (showAppropriateButton())
        if (GlobalGameManager* manager = GlobalGameManager::Instance())
            manager->selectedLevel = SelectedKey();
}

void ArenaSelectionPanelHandler::playButtonPressed() { menu_flow::LoadScene("GamePlay_Dask_New 2", true); }

void ArenaSelectionPanelHandler::buyButtonPressed() {
    int cost = 0;
    if (engine::Text* price = priceText.get()) {
        const std::string& text = price->text;
        // The price is read back from the label, so showAppropriateButton must write bare digits
        // there: from_chars skips no leading text.
        std::from_chars(text.data(), text.data() + text.size(), cost);
    }
    GameStateController* state = menu_flow::SaveState();
    LevelFactory* levels = Levels();
    if (!state || !levels) return;
    if (state->getCurrentCoins() < cost) {
        if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get())
            menu->openPanel(PanelType::Shop);
        else
            menu_flow::ShowShop(true);
    } else {
        const std::string key = SelectedKey();
        levels->unlockThisLevel(key);
        state->addToCoins(-cost);
        menu_flow::CountPurchase();
        if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->playCashSound();
        if (GlobalGameManager* manager = GlobalGameManager::Instance()) manager->selectedLevel = key;
    }
    // Both outcomes end here, so the lock, the coins label and the buttons match the state after
    // the attempt.
    setAppropriateLocks();
    showAppropriateButton();
}

REFLECT_DEFINE(ArenaSelectionPanelHandler)
