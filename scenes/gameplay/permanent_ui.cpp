// Building the permanent UI.
#include "scenes/gameplay/permanent_ui.h"

#include "engine/io/application.h"
#include "game/ui/hud_panel_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = gameplay_ui;

namespace {

// Sorting: the HUD under the scenes' own canvases (a menu or splash background covers it, a game-play
// panel dims it); the loading screen and prompts over everything.
constexpr int kHudSorting = -10;
// In the main menu the background canvas is at -20 and the panels at 0, so the order from back to
// front is background -20, HUD -10, panels 0, overlay 100.
constexpr int kOverlaySorting = 100;

// Hands back two things: the handler as the result and the power plate through `power`, because
// the caller stores them in separate fields. The menu scene hides the plate alone, and the coins
// stay in view.
HudPanelHandler* BuildHud(GameObject* canvas, GameObject*& power) {
    GameObject* hud = ui::Fill("HUD", canvas);
    auto* handler = hud->AddComponent<HudPanelHandler>();

    // Coins, top right.
    engine::Image* badge = ui::Card("Coins", hud, ui::kTopRight, Vector2(-24.0f, -22.0f),
                                    Vector2(210.0f, 58.0f), Color(0, 0, 0, 0.55f), 29);
    // Offsets run down from a top anchor as negative y. The 46 unit coin set 6 down in the 58 unit
    // badge leaves 6 below it as well: 6 + 46 + 6 = 58.
    ui::Icon("CoinIcon", badge->gameObject(), sprites::Circle(46, 6), ui::kTopLeft, Vector2(6.0f, -6.0f),
             Vector2(46.0f), ui::kGold);
    handler->coinText =
        ui::Label("CoinText", badge->gameObject(), "0", 30, ui::kTopRight, Vector2(-20.0f, -4.0f),
                  Vector2(140.0f, 50.0f), ui::kWhite, engine::TextAnchor::MiddleRight, true);

    // The power bar, top left beside the scene's pause button, on a glass plate that keeps its label
    // readable over a bright sky.
    engine::Image* plate = ui::Card("PlayerPower", hud, ui::kTopLeft, Vector2(108.0f, -24.0f),
                                    Vector2(320.0f, 54.0f), Color(0.04f, 0.06f, 0.11f, 0.7f), 16);
    // The plate is decoration; as a raycast target it would take presses meant for what lies
    // beneath it.
    plate->raycastTarget = false;
    // Icon, label and bar are children of the plate, so one SetActive on it shows or hides the
    // whole power display.
    power = plate->gameObject();
    ui::Icon("PowerIcon", power, sprites::BoltIcon(40), ui::kTopLeft, Vector2(8.0f, -7.0f), Vector2(40.0f),
             ui::kCyan);
    ui::Label("PowerLabel", power, "POWER", 15, ui::kTopLeft, Vector2(54.0f, -4.0f), Vector2(200.0f, 20.0f),
              ui::kMuted, engine::TextAnchor::MiddleLeft, true);
    // Starts full at 1.0. The bar ends 54 + 256 = 310 across, 10 short of the plate's 320.
    handler->powerPanelFiller = ui::Bar("PowerBar", power, ui::kTopLeft, Vector2(54.0f, -27.0f),
                                        Vector2(256.0f, 20.0f), ui::kCyan, 1.0f);
    return handler;
}

GameObject* BuildLoadingScreen(GameObject* canvas) {
    const Color back(0.04f, 0.05f, 0.09f, 1.0f);
    GameObject* screen = ui::Fill("LoadingScreen", canvas, &back);
    ui::Label("Title", screen, "ROBOCITY", 72, ui::kCentre, Vector2(0.0f, 90.0f), Vector2(900.0f, 100.0f),
              ui::kGold, engine::TextAnchor::MiddleCenter, true);
    ui::Label("Loading", screen, "LOADING...", 28, ui::kCentre, Vector2(0.0f, -40.0f), Vector2(600.0f, 40.0f),
              ui::kMuted, engine::TextAnchor::MiddleCenter, true);
    ui::Bar("Progress", screen, ui::kCentre, Vector2(0.0f, -90.0f), Vector2(520.0f, 18.0f), ui::kOrange,
            0.7f);
    screen->SetActive(false);
    return screen;
}

// The main menu later looks up "Card/NoButton" under this panel to add a second listener, so the
// button's name and its place under the card must stay as they are.
GameObject* BuildQuitPanel(GameObject* canvas) {
    GameObject* panel = ui::Fill("QuitPanel", canvas);
    GameObject* card = ui::ModalCard(panel, Vector2(560.0f, 300.0f), ui::kRed);
    ui::Label("Heading", card, "QUIT GAME?", 40, ui::kTop, Vector2(0.0f, -40.0f), Vector2(500.0f, 60.0f),
              ui::kWhite, engine::TextAnchor::MiddleCenter, true);
    ui::Label("Question", card, "Your progress is saved.", 22, ui::kTop, Vector2(0.0f, -104.0f),
              Vector2(500.0f, 36.0f), ui::kMuted);
    engine::Button* yes = ui::Button("YesButton", card, "QUIT", ui::kBottom, Vector2(-120.0f, 36.0f),
                                     Vector2(200.0f, 64.0f), ui::kRed, nullptr, ui::kWhite);
    engine::Button* no = ui::Button("NoButton", card, "STAY", ui::kBottom, Vector2(120.0f, 36.0f),
                                    Vector2(200.0f, 64.0f), ui::kCyan);
    yes->onClick += [] { engine::Application::Quit(); };
    engine::Ref<GameObject> self(panel);
    // The panel is held through a Ref that is tested before use, not through the bare pointer.
    // STAY only hides the prompt here; the menu's own listener resets the menu's state.
    no->onClick += [self] {
        if (self) self->SetActive(false);
    };
    panel->SetActive(false);
    return panel;
}

}  // namespace

// The handler is added first, then each builder's result goes into one of its fields, and the root
// is kept across scenes last. Repeated calls return at once while the handler's Instance is set.
void CreatePermanentUI() {
    if (PermenentUIPanelHandler::Instance) return;  // kept from an earlier splash: one permanent UI per run
    GameObject* root = engine::CreateUIObject("PermanentUI", nullptr);
    auto* handler = root->AddComponent<PermenentUIPanelHandler>();

    GameObject* hudCanvas = ui::Canvas("HUDCanvas", kHudSorting, root);
    GameObject* power = nullptr;
    handler->hud = BuildHud(hudCanvas, power);
    handler->PlayerPower = power;

    GameObject* overlay = ui::Canvas("OverlayCanvas", kOverlaySorting, root);
    handler->loadingScreen = BuildLoadingScreen(overlay);
    handler->quitPanel = BuildQuitPanel(overlay);
    // The mode selection's content comes with the main menu; the holder waits hidden.
    GameObject* modes = ui::Fill("ModeSelection", overlay);
    // Left empty here: the main menu fills it once, and uses its parent, the overlay canvas, as
    // the place for the shop.
    modes->SetActive(false);
    handler->modeSelection = modes;
    engine::DontDestroyOnLoad(root);
}

}  // namespace scenes
