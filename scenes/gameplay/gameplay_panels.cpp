// The "GamePlay" result, failure, revive, rate-us and notice panels; with the notices, the player's settings
// reached from the pause panel (their choices refresh the key hints), the HUD scale of the scene's canvas,
// and the paint of the equipped robot and car on the player's forms.
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "game/ads/custom_admanager.h"
#include "game/ads/enable_disable_banner.h"
#include "game/ads/rewarded_panel_handler.h"
#include "game/core/equipment_looks.h"
#include "game/core/global_game_manager.h"
#include "game/level/local_game_manager.h"
#include "game/menus/hud_scaler.h"
#include "game/menus/material_setting.h"
#include "game/menus/settings_panel_handler.h"
#include "game/missions/level_complete.h"
#include "game/missions/level_complete_ui.h"
#include "game/player/player_manager.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "game/ui/ui_manager.h"
#include "packages/vehicles/vehicle_prefabs.h"
#include "scenes/gameplay/control_hints.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"
#include "scenes/mainmenu/settings_panel.h"

namespace scenes::gameplay {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
namespace ui = gameplay_ui;

namespace {

// One "LABEL ........ value" line of the award; returns the value label.
engine::Text* AwardLine(GameObject* parent, const std::string& name, const std::string& caption, float y,
                        Color valueColor, bool coin) {
    // The row is named after the value with "Row" added: "TimeBonus" sits in "TimeBonusRow". The
    // positions below are inside this row, so y places the whole line on the card.
    engine::Image* row =
        ui::Card(name + "Row", parent, ui::kTop, Vector2(0.0f, y), Vector2(560.0f, 46.0f), ui::kInkSoft, 14);
    ui::Label("Caption", row->gameObject(), caption, 19, ui::kTopLeft, Vector2(20.0f, 0.0f),
              Vector2(300.0f, 46.0f), ui::kMuted, TextAnchor::MiddleLeft, true);
    if (coin)
        ui::Icon("Coin", row->gameObject(), sprites::Circle(28, 4), ui::kTopRight, Vector2(-16.0f, -9.0f),
                 Vector2(28.0f), ui::kGold);
    // With a coin the value ends 54 from the right edge: the coin takes 16 to 44, which leaves a
    // gap of 10. Without one it ends at 20. The "0" stands until a sum is written through the
    // returned label.
    return ui::Label(name, row->gameObject(), "0", 24, ui::kTopRight, Vector2(coin ? -54.0f : -20.0f, 0.0f),
                     Vector2(220.0f, 46.0f), valueColor, TextAnchor::MiddleRight, true);
}

void HideOnClick(engine::Button* button, GameObject* panel) {
    // The handler outlives this call, so it holds a Ref by value and tests it: a click after the
    // panel is gone does nothing.
    engine::Ref<GameObject> target(panel);
    button->onClick += [target] {
        if (target) target->SetActive(false);
    };
}

// No root, no object at the path and an object without a Text all give null, so a caller needs a
// single test.
engine::Text* TextAt(GameObject* root, const std::string& path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// The settings button on the pause card and the settings panel over it; a new key binding rewrites the
// pause panel's key rows and the HUD's hint line.
void AddSettingsToPause(Parts& parts) {
    // Needs parts.ui to be set and the pause panel to be built first: without its "Card" child the
    // function returns before making anything, and key changes get no listener here.
    GameObject* pause = parts.ui->pause.get();
    engine::Transform* cardT = pause ? pause->transform()->Find("Card") : nullptr;
    if (!cardT) return;
    // The settings are made on the canvas, not inside the card. The button shows them and leaves
    // the pause panel as it is, so the game is still on its pause screen when they close.
    GameObject* settings = BuildSettingsPanel(parts.canvas);
    engine::Ref<GameObject> panel(settings);
    ui::Button("SettingsButton", cardT->gameObject(), "SETTINGS", ui::kTopRight, Vector2(-26.0f, -30.0f),
               Vector2(170.0f, 50.0f), ui::kInkSoft, nullptr, ui::kWhite, 20)
        ->onClick += [panel] {
        if (panel) panel->SetActive(true);
    };
    // Held as Refs because the listener stays after this function ends, and the panels may go
    // before it does.
    engine::Ref<GameObject> pauseRef(pause), hud(parts.ui->gamePlay);
    SettingsPanelHandler::bindingsChanged.Add(parts.ui, [pauseRef, hud] {
        // The rows are fetched again at each change, since they carry the new key texts. Row i is
        // found by name, "Card/ControlList/Row2/Keys" for i = 2, so the pause panel must number
        // its rows in the order of ControlRows; a row that isn't found is skipped.
        const auto rows = ControlRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (engine::Text* keys =
                    TextAt(pauseRef.get(), "Card/ControlList/Row" + std::to_string(i) + "/Keys"))
                keys->text = rows[i].second;
        if (GameObject* h = hud.get())
            if (auto* line = h->GetComponentInChildren<ControlHintLine>()) line->Refresh();
    });
}

// The equipped robot's paint (blue, yellow, red) and the equipped car's (yellow, red, blue) on the forms.
void PaintEquippedForms(Parts& parts) {
    PlayerManager* player = parts.player;
    GlobalGameManager* manager = GlobalGameManager::Instance();
    // Without a player, a manager or its state controller, the forms keep the paint they were
    // built with.
    if (!player || !manager || !manager->gameStateController) return;
    if (GameObject* robot = player->robotPlayer.get()) {
        auto* paint = robot->AddComponent<MaterialSetting>();
        // The `true` takes in inactive objects as well, since the robot may be hidden at this
        // point. Parts are matched by object name, so a renamed one leaves its field unset.
        for (engine::MeshRenderer* r : robot->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const std::string& part = r->gameObject()->name();
            if (part == "Torso") paint->body = r;
            if (part == "Pelvis") paint->low = r;
            if (part == "Skull") paint->face = r;
        }
        auto make = [](Color c) { return engine::Material::Create(engine::Material::kStandard, c); };
        // Index 0 is blue, 1 yellow and 2 red, so the order of kRobotBodies has to match these
        // fields. The nine materials are made in advance; which set is worn isn't chosen here.
        paint->blueBody = make(equipment::kRobotBodies[0]);
        paint->yellowBody = make(equipment::kRobotBodies[1]);
        paint->redBody = make(equipment::kRobotBodies[2]);
        paint->blueLowHead = make(Color(0.14f, 0.3f, 0.66f, 1.0f));
        paint->yellowLowead = make(Color(0.75f, 0.55f, 0.1f, 1.0f));
        paint->redLowHead = make(Color(0.65f, 0.15f, 0.14f, 1.0f));
        paint->blueFace = make(Color(0.75f, 0.82f, 0.95f, 1.0f));
        paint->yellowFace = make(Color(0.95f, 0.9f, 0.75f, 1.0f));
        paint->redFace = make(Color(0.95f, 0.8f, 0.78f, 1.0f));
    }
    // The car's body carries its paint in its vertex colours: the equipped car's colour replaces the
    // first car's on a copy of the mesh (the vehicle kit's own yellow, which the garage's first car is).
    const int car = CatalogueIndexOfKey(manager->gameStateController->getEquippedCarKey(true));
    // Indexed by the car's place in the catalogue: 0 is the colour already in the mesh, the one to
    // look for, and 1 and 2 are the colours that can replace it.
    const Color paints[] = {pkg::DefaultCarDef().paint, equipment::kCarPaints[1], equipment::kCarPaints[2]};
    GameObject* body = nullptr;
    if (GameObject* vehicle = player->SpiderCar.get())
        if (engine::Transform* t = vehicle->transform()->Find("Body")) body = t->gameObject();
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    // Set before the early return below, so the player has the body's renderer with the first car
    // too.
    player->Carbody = renderer;
    // Car 0 already has its colour, and an index below 0 or above 2 has no entry in `paints`; in
    // these cases the mesh stays as it is.
    if (car <= 0 || car > 2 || !renderer->mesh()) return;
    // A copy, so that other users of the same mesh keep the first car's colour. The form shows the
    // new paint once SetMesh swaps the copy in.
    auto mesh = std::make_shared<engine::Mesh>(*renderer->mesh());
    std::vector<Color> colours = mesh->colors();
    // Compares within 0.02 a channel, which leaves room for rounding in stored colours: 0.80
    // matches 0.81 but not 0.83. Alpha is left out.
    auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // Vertices of another colour are left alone, so the unpainted parts of the body keep theirs. A
    // match is replaced whole, alpha included.
    for (Color& c : colours)
        if (near(c, paints[0])) c = paints[car];
    mesh->SetColors(std::move(colours));
    renderer->SetMesh(std::move(mesh));
}

// The ad manager is looked up at the click, not when the button is built, so it may appear later
// or be gone by then; without one the click asks for nothing.
void AskForRewardedVideo(engine::Button* button) {
    button->onClick += [] {
        if (CustomAdmanager* ads = CustomAdmanager::instance.get()) ads->ShowAvailableRewardAds();
    };
}

}  // namespace

// Two components share this panel: LevelCompleteUI gets the title, stars, sums and buttons,
// LevelComplete the countdown and the button row. Both get their parts before the panel is hidden
// at the end.
void BuildResultPanel(Parts& parts) {
    GameObject* panel = ui::Fill("ResultPanel", parts.canvas);
    parts.ui->levelComplete = panel;
    GameObject* card = ui::ModalCard(panel, Vector2(700.0f, 644.0f), ui::kGold);
    auto* result = panel->AddComponent<LevelCompleteUI>();
    auto* countdown = panel->AddComponent<LevelComplete>();

    // Title: a wide, faint copy behind the heading.
    result->titleBG =
        ui::Label("TitleBG", card, "LEVEL COMPLETE", 56, ui::kTop, Vector2(4.0f, -28.0f),
                  Vector2(680.0f, 70.0f), Color(ui::kOrange.r, ui::kOrange.g, ui::kOrange.b, 0.4f));
    // This label is made without the bold flag, so it gets the font by hand; in another font the
    // faint copy wouldn't follow the letters of the title, which sits 4 units to the left and 4
    // higher.
    result->titleBG->font = ui::BoldFont();
    result->titleText = ui::Label("Title", card, "LEVEL COMPLETE", 56, ui::kTop, Vector2(0.0f, -24.0f),
                                  Vector2(680.0f, 70.0f), ui::kGold, TextAnchor::MiddleCenter, true);
    // Despite its name, the field points at this panel's title, not at the heading of the fail
    // panel: text written through it shows here.
    parts.manager->LevelFailPanelHeading = result->titleText;

    // Three stars: dim slots with the gold stars over them, the middle one larger and higher.
    GameObject* stars = ui::Element("Stars", card, ui::kTop, Vector2(0.0f, -100.0f), Vector2(360.0f, 110.0f));
    // The three arrays go together by index: left, middle, right. The outer stars are 84 wide and
    // sit 18 units lower than the middle one, which is 104.
    const float xs[] = {-112.0f, 0.0f, 112.0f};
    const float sizes[] = {84.0f, 104.0f, 84.0f};
    const float ys[] = {-18.0f, 0.0f, -18.0f};
    for (int i = 0; i < 3; ++i) {
        const Vector2 at(xs[i], ys[i]);
        ui::Icon("Slot" + std::to_string(i + 1), stars, sprites::Star(static_cast<int>(sizes[i])), ui::kTop,
                 at, Vector2(sizes[i]), ui::kStarOff);
        engine::Image* star =
            ui::Icon("Star" + std::to_string(i + 1), stars, sprites::Star(static_cast<int>(sizes[i])),
                     ui::kTop, at, Vector2(sizes[i]), ui::kGold);
        star->gameObject()->SetActive(false);
        // Pushed from left to right, so stars[0] is the left one, and showing the first two leaves
        // the right slot dim.
        result->stars.push_back(star->gameObject());
    }

    // The rows are 46 high and 52 apart, a gap of 6; the total follows after 60, and its wider gap
    // of 14 sets it off as the sum.
    result->time = AwardLine(card, "TimeBonus", "TIME BONUS", -222.0f, ui::kWhite, false);
    result->level = AwardLine(card, "LevelBonus", "LEVEL BONUS", -274.0f, ui::kWhite, false);
    result->rewarde = AwardLine(card, "Reward", "REWARD", -326.0f, ui::kWhite, false);
    result->totalCoins_C = AwardLine(card, "Total", "TOTAL", -386.0f, ui::kGold, true);
    result->total =
        ui::Label("Counter", card, "0", 20, ui::kTop, Vector2(0.0f, -440.0f), Vector2(200.0f, 30.0f));
    result->total->gameObject()->SetActive(false);  // reset at each opening; the award lines carry the sums

    // The countdown sits where the button row comes up.
    engine::Image* ad = ui::Card("AdCountdown", card, ui::kBottom, Vector2(0.0f, 40.0f),
                                 Vector2(420.0f, 56.0f), ui::kInkSoft, 28);
    countdown->Ad = ad->gameObject();
    countdown->AdText =
        ui::Label("AdText", ad->gameObject(), "Showing Ad After: 3", 22, ui::kCentre, Vector2(0.0f),
                  Vector2(400.0f, 56.0f), ui::kMuted, TextAnchor::MiddleCenter, true);
    // The countdown (40 to 96 from the card's bottom) and the button row (30 to 100) take the same
    // place, so both start hidden.
    ad->gameObject()->SetActive(false);

    // Two levels of hiding: `buttons` belongs to LevelCompleteUI and the row inside it to
    // LevelComplete. HOME, RETRY and NEXT appear when both are active; the double-coins offer
    // needs `buttons` and its own panel, not the row.
    GameObject* buttons = ui::Fill("Buttons", card);
    result->buttons = buttons;
    GameObject* doublePanel =
        ui::Element("DoubleCoinsPanel", buttons, ui::kBottom, Vector2(0.0f, 122.0f), Vector2(360.0f, 62.0f));
    result->doubleCoinsPanel = doublePanel;
    engine::Button* doubleCoins =
        ui::Button("DoubleCoinsButton", doublePanel, "DOUBLE COINS", ui::kCentre, Vector2(0.0f),
                   Vector2(340.0f, 62.0f), ui::kGreen, sprites::PlayIcon(40));
    result->doubleCoins = doubleCoins->gameObject();
    // The click has two effects: it asks for an ad through the ad manager, and it calls the
    // result's own operation.
    AskForRewardedVideo(doubleCoins);
    doubleCoins->BindOperation(result, "DoubleCoinsViedoClick");

    GameObject* row =
        ui::Element("ButtonRow", buttons, ui::kBottom, Vector2(0.0f, 30.0f), Vector2(640.0f, 70.0f));
    countdown->Buttons = row;
    engine::Button* home =
        ui::Button("HomeButton", row, "HOME", ui::kCentre, Vector2(-215.0f, 0.0f), Vector2(200.0f, 68.0f),
                   ui::kInkSoft, sprites::HomeIcon(38), ui::kWhite);
    engine::Button* retry = ui::Button("RetryButton", row, "RETRY", ui::kCentre, Vector2(0.0f, 0.0f),
                                       Vector2(200.0f, 68.0f), ui::kCyan, sprites::RetryIcon(38));
    engine::Button* next = ui::Button("ContinueButton", row, "NEXT", ui::kCentre, Vector2(215.0f, 0.0f),
                                      Vector2(200.0f, 68.0f), ui::kOrange, sprites::PlayIcon(38));
    // Of the three buttons in the row, NEXT alone is handed over as an object, so the result
    // screen can switch it apart from the others.
    result->nextButton = next->gameObject();
    home->BindOperation(result, "homeButtonPressed");
    retry->BindOperation(result, "retryPressed");
    next->BindOperation(result, "continuePressed");
    row->SetActive(false);
    buttons->SetActive(false);
    panel->SetActive(false);
}

// HOME and RETRY call the scene's manager directly, unlike those of the result panel, which go
// through LevelCompleteUI. parts.ui and parts.manager must be set before this runs.
void BuildFailPanel(Parts& parts) {
    GameObject* panel = ui::Fill("LevelFailPanel", parts.canvas);
    parts.ui->levelFail = panel;
    // The rectangle banner shows in the bottom-right corner, beside the card, while the panel is open.
    panel->AddComponent<EnableDisableBanner>();
    GameObject* card = ui::ModalCard(panel, Vector2(600.0f, 340.0f), ui::kRed);
    ui::Label("Heading", card, "LEVEL FAILED", 48, ui::kTop, Vector2(0.0f, -36.0f), Vector2(560.0f, 66.0f),
              ui::kRed, TextAnchor::MiddleCenter, true);
    ui::Label("Message", card, "The city still needs you. Try again!", 22, ui::kTop, Vector2(0.0f, -116.0f),
              Vector2(540.0f, 36.0f), ui::kMuted);
    engine::Button* home =
        ui::Button("HomeButton", card, "HOME", ui::kBottom, Vector2(-130.0f, 36.0f), Vector2(220.0f, 68.0f),
                   ui::kInkSoft, sprites::HomeIcon(38), ui::kWhite);
    engine::Button* retry = ui::Button("RetryButton", card, "RETRY", ui::kBottom, Vector2(130.0f, 36.0f),
                                       Vector2(220.0f, 68.0f), ui::kOrange, sprites::RetryIcon(38));
    home->BindOperation(parts.manager, "OnBack");
    retry->BindOperation(parts.manager, "Reset");
    panel->SetActive(false);
}

void BuildRevivePanel(Parts& parts) {
    GameObject* panel = ui::Fill("RevivePanel", parts.canvas);
    parts.ui->rewardedVideo = panel;
    panel->AddComponent<EnableDisableBanner>();
    GameObject* card = ui::ModalCard(panel, Vector2(620.0f, 430.0f), ui::kRed);
    ui::Label("Heading", card, "YOU ARE DOWN!", 46, ui::kTop, Vector2(0.0f, -32.0f), Vector2(560.0f, 64.0f),
              ui::kWhite, TextAnchor::MiddleCenter, true);
    ui::Label("Message", card, "Watch a short video to revive and keep fighting.", 22, ui::kTop,
              Vector2(0.0f, -104.0f), Vector2(540.0f, 60.0f), ui::kMuted);
    engine::Image* badge = ui::Icon("VideoBadge", card, sprites::Circle(96), ui::kTop, Vector2(0.0f, -170.0f),
                                    Vector2(96.0f), ui::kGreen);
    ui::Icon("Play", badge->gameObject(), sprites::PlayIcon(56), ui::kCentre, Vector2(4.0f, 0.0f),
             Vector2(56.0f), ui::kWhite);

    engine::Button* watch = ui::Button("WatchButton", card, "WATCH VIDEO", ui::kBottom, Vector2(0.0f, 104.0f),
                                       Vector2(320.0f, 68.0f), ui::kGreen, sprites::PlayIcon(40));
    watch->BindOperation(parts.manager, "OnWacthVideo");
    engine::Button* noThanks = ui::Button("CloseButton", card, "NO THANKS", ui::kBottom, Vector2(0.0f, 30.0f),
                                          Vector2(220.0f, 52.0f), ui::kInkSoft, nullptr, ui::kMuted, 20);
    noThanks->BindOperation(parts.manager, "RewardedVideoPanelClose");
    engine::Button* close = ui::RoundButton("CloseX", card, sprites::CrossIcon(48), ui::kTopRight,
                                            Vector2(18.0f, 18.0f), 52.0f, ui::kRed);
    // The cross and NO THANKS call the same operation, so the two ways out act alike.
    close->BindOperation(parts.manager, "RewardedVideoPanelClose");

    engine::Button* home =
        ui::Button("HomeButton", card, "HOME", ui::kBottomLeft, Vector2(24.0f, 30.0f), Vector2(150.0f, 52.0f),
                   ui::kInkSoft, sprites::HomeIcon(32), ui::kWhite, 20);
    // The handler sits on the panel and holds the HOME button, which starts hidden and takes its
    // click there, not to the scene's manager. HOME ends at 174 from the left and NO THANKS starts
    // at 200, so both can show together.
    auto* handler = panel->AddComponent<RewardedPanelHandler>();
    handler->homeButton = home->gameObject();
    home->BindOperation(handler, "OnHomeButtonPressed");
    home->gameObject()->SetActive(false);
    panel->SetActive(false);
}

void BuildRateUsPanel(Parts& parts) {
    GameObject* panel = ui::Fill("RateUsPanel", parts.canvas);
    parts.ui->rateUsPanel = panel;
    GameObject* card = ui::ModalCard(panel, Vector2(620.0f, 400.0f), ui::kGold);
    ui::Label("Heading", card, "ENJOYING ROBOCITY?", 40, ui::kTop, Vector2(0.0f, -34.0f),
              Vector2(580.0f, 60.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    // The stars stand at -140, -70, 0, 70 and 140, 60 wide with gaps of 10. They are pictures
    // without a click; the answer comes from the two buttons below.
    for (int i = 0; i < 5; ++i)
        ui::Icon("Star" + std::to_string(i + 1), card, sprites::Star(60), ui::kTop,
                 Vector2(-140.0f + i * 70.0f, -104.0f), Vector2(60.0f), ui::kGold);
    ui::Label("Message", card, "A quick rating helps us build more of the city.", 21, ui::kTop,
              Vector2(0.0f, -184.0f), Vector2(560.0f, 34.0f), ui::kMuted);
    engine::Button* later = ui::Button("LaterButton", card, "LATER", ui::kBottom, Vector2(-130.0f, 36.0f),
                                       Vector2(220.0f, 66.0f), ui::kInkSoft, nullptr, ui::kWhite);
    engine::Button* rate = ui::Button("RateButton", card, "RATE US", ui::kBottom, Vector2(130.0f, 36.0f),
                                      Vector2(220.0f, 66.0f), ui::kOrange, sprites::Star(40));
    later->BindOperation(parts.manager, "OnLater");
    rate->BindOperation(parts.manager, "OnRateUS");
    panel->SetActive(false);
}

// Runs after the pause panel, the HUD and the player's forms are built, since it adds to them: a
// missing pause card or form is passed over without a message. parts.ui itself must exist.
void BuildNotices(Parts& parts) {
    AddSettingsToPause(parts);
    // The menu hides the permanent HUD's power bar; the level's vehicles fill it.
    if (PermenentUIPanelHandler* holder = PermenentUIPanelHandler::Instance.get())
        if (GameObject* power = holder->PlayerPower.get()) power->SetActive(true);
    PaintEquippedForms(parts);
    // The test keeps a canvas that already has a scaler from getting a second one.
    if (parts.canvas && !parts.canvas->GetComponent<HudScaler>()) parts.canvas->AddComponent<HudScaler>();

    // No video available.
    GameObject* noVideo = ui::Fill("VideoNotAvailable", parts.canvas);
    GameObject* card = ui::ModalCard(noVideo, Vector2(540.0f, 260.0f), ui::kCyan);
    ui::Label("Heading", card, "NO VIDEO AVAILABLE", 34, ui::kTop, Vector2(0.0f, -34.0f),
              Vector2(500.0f, 52.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    ui::Label("Message", card, "Please try again in a moment.", 21, ui::kTop, Vector2(0.0f, -96.0f),
              Vector2(500.0f, 34.0f), ui::kMuted);
    // OK leaves the closing to the UI manager, unlike the strip below, which hides itself.
    ui::Button("OkButton", card, "OK", ui::kBottom, Vector2(0.0f, 30.0f), Vector2(200.0f, 62.0f), ui::kCyan)
        ->BindOperation(parts.ui, "OnRewardedVideoClose");
    noVideo->SetActive(false);
    parts.ui->VideoNotAvailable = noVideo;

    // No connection: a strip above the controls hint, closable.
    engine::Image* strip = ui::Card("InternetPanel", parts.canvas, ui::kBottom, Vector2(0.0f, 52.0f),
                                    Vector2(700.0f, 62.0f), Color(0.35f, 0.06f, 0.07f, 0.92f), 20);
    ui::Frame(strip->gameObject(), ui::kRed, 20, 2);
    ui::Label("Heading", strip->gameObject(), "NO INTERNET CONNECTION", 20, ui::kTopLeft,
              Vector2(24.0f, -6.0f), Vector2(560.0f, 26.0f), ui::kWhite, TextAnchor::MiddleLeft, true);
    ui::Label("Message", strip->gameObject(), "Videos, revives and rewards need a connection.", 16,
              ui::kTopLeft, Vector2(24.0f, -32.0f), Vector2(560.0f, 24.0f), Color(1.0f, 0.8f, 0.78f, 1.0f),
              TextAnchor::MiddleLeft);
    // The cross hides the strip directly, with no call to the UI manager. The strip is hidden, not
    // destroyed, so InternetPanel stays valid and can be shown again.
    HideOnClick(ui::RoundButton("CloseButton", strip->gameObject(), sprites::CrossIcon(40), ui::kTopRight,
                                Vector2(-12.0f, -11.0f), 40.0f, ui::kRed),
                strip->gameObject());
    strip->gameObject()->SetActive(false);
    parts.ui->InternetPanel = strip->gameObject();

    // The power-up offer at level start.
    GameObject* powerUp = ui::Fill("PowerUpPanel", parts.canvas);
    GameObject* offer = ui::ModalCard(powerUp, Vector2(580.0f, 320.0f), ui::kCyan);
    ui::Icon("Bolt", offer, sprites::BoltIcon(70), ui::kTop, Vector2(0.0f, -24.0f), Vector2(70.0f),
             ui::kCyan);
    ui::Label("Heading", offer, "POWER UP!", 40, ui::kTop, Vector2(0.0f, -98.0f), Vector2(540.0f, 56.0f),
              ui::kWhite, TextAnchor::MiddleCenter, true);
    // NO and YES both go to the UI manager; nothing here hides the offer after a click.
    ui::Button("NoButton", offer, "NO", ui::kBottom, Vector2(-120.0f, 32.0f), Vector2(200.0f, 64.0f),
               ui::kInkSoft, nullptr, ui::kWhite)
        ->BindOperation(parts.ui, "powerUpClosePressed");
    ui::Button("YesButton", offer, "YES", ui::kBottom, Vector2(120.0f, 32.0f), Vector2(200.0f, 64.0f),
               ui::kOrange)
        ->BindOperation(parts.ui, "powerupYesPressed");
    powerUp->SetActive(false);
    parts.ui->inititalPowerUpPanel = powerUp;
}

}  // namespace scenes::gameplay
