// MainMenuManager: exit prompt, play and the menu's sound.
#include "game/menus/main_menu_manager.h"

#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "game/audio/sound_manager.h"
#include "game/menus/menu_flow.h"

namespace {
// Opens and closes the exit prompt from the Cancel button and the menu's own buttons, with the
// prompt's active flag as its only state, so a repeated open or close does nothing and makes no
// sound. Shown reports an empty reference as hidden, which is why code that opens the prompt tests
// exitPanel as well. Play starts the scene through menu_flow and covers the menu only when that
// succeeds.
bool Shown(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* g = panel.get();
    return g && g->activeSelf();
}
}  // namespace

void MainMenuManager::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->CityBgSound(sound->mmSound);
}

void MainMenuManager::Update() {
    if (exitPanel && !Shown(exitPanel) && engine::Input::GetButtonDown("Cancel")) exitPanel->SetActive(true);
}

void MainMenuManager::OnExit() {
    if (!exitPanel || Shown(exitPanel)) return;
    exitPanel->SetActive(true);
    menu_flow::ButtonSound();
}

void MainMenuManager::OnPlay() {
    menu_flow::ButtonSound();
    // False keeps the shared loading screen out, as this menu has its own. That one shows only
    // after an accepted load, so a missing scene does not leave it over the menu.
    if (menu_flow::LoadScene("GamePlay", false))
        if (engine::GameObject* loading = loadingPanel.get()) loading->SetActive(true);
}

// Both links are empty: nothing opens.
void MainMenuManager::OnMoreApps() {
    engine::Debug::Log("MainMenuManager: the more-apps link is empty");
    menu_flow::ButtonSound();
}

void MainMenuManager::RateUs() {
    engine::Debug::Log("MainMenuManager: the rating link is empty");
    menu_flow::ButtonSound();
}

void MainMenuManager::Leave() {
    engine::Application::Quit();
    menu_flow::ButtonSound();
}

void MainMenuManager::Stay() {
    // Also returns for an empty exitPanel, so the next line has an object to hide.
    if (!Shown(exitPanel)) return;
    exitPanel->SetActive(false);
    menu_flow::ButtonSound();
}

REFLECT_DEFINE(MainMenuManager)
