// The "GamePlay" HUD, objective panel and pause panel.
#include "engine/ui/ui.h"
#include "game/core/time_manager.h"
#include "game/core/time_script.h"
#include "game/level/local_game_manager.h"
#include "game/missions/objective_manager.h"
#include "game/ui/hud_panel_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "game/ui/ui_manager.h"
#include "packages/joystick/on_screen_controls.h"
#include "scenes/gameplay/control_hints.h"
#include "scenes/gameplay/gameplay_keys.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/hud_layout.h"
#include "scenes/gameplay/ui_sprites.h"

namespace scenes::gameplay {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
namespace ui = gameplay_ui;

namespace {
const Color kGlass{0.04f, 0.06f, 0.11f, 0.74f};  // HUD plates over the world
}  // namespace

// Fills the canvas with the HUD root and hands the live pieces to the managers: the root to
// parts.ui, the points label to parts.manager, the timer plate to parts.timer. BuildPausePanel
// reads parts.ui->gamePlay back for the Escape key, so this has to run before it.
void BuildHud(Parts& parts) {
    GameObject* hud = ui::Fill("HUD", parts.canvas);
    parts.ui->gamePlay = hud;

    engine::Button* pause = ui::RoundButton("PauseButton", hud, sprites::PauseIcon(64), ui::kTopLeft,
                                            Vector2(24.0f, -20.0f), 66.0f, kGlass);
    // Operations are bound by name as text, so the compiler will not notice if the manager's
    // method is renamed. GamePlayKeys calls the same OnPause for Escape.
    pause->BindOperation(parts.manager, "OnPause");

    // Points, top centre.
    engine::Image* plate =
        ui::Card("PointsPanel", hud, ui::kTop, Vector2(0.0f, -14.0f), Vector2(300.0f, 80.0f), kGlass, 22);
    ui::Frame(plate->gameObject(), Color(ui::kGold.r, ui::kGold.g, ui::kGold.b, 0.5f), 22, 2);
    ui::Label("Caption", plate->gameObject(), "POINTS", 15, ui::kTop, Vector2(0.0f, -6.0f),
              Vector2(280.0f, 20.0f), ui::kMuted, TextAnchor::MiddleCenter, true);
    parts.manager->textPoints =
        ui::Label("Points", plate->gameObject(), "0", 34, ui::kBottom, Vector2(0.0f, 6.0f),
                  Vector2(290.0f, 48.0f), ui::kGold, TextAnchor::MiddleCenter, true);

    // The level timer under the points; a mission with a time limit switches it on.
    engine::Image* clock =
        ui::Card("Timer", hud, ui::kTop, Vector2(0.0f, -102.0f), Vector2(150.0f, 46.0f), kGlass, 23);
    ui::Icon("ClockIcon", clock->gameObject(), sprites::ClockIcon(32), ui::kTopLeft, Vector2(12.0f, -7.0f),
             Vector2(32.0f), ui::kCyan);
    // The script sits on the plate itself, so it is switched off and on together with the plate.
    auto* script = clock->gameObject()->AddComponent<TimeScript>();
    script->timerText =
        ui::Label("TimerText", clock->gameObject(), "0:0", 26, ui::kTopRight, Vector2(-18.0f, 0.0f),
                  Vector2(90.0f, 46.0f), ui::kWhite, TextAnchor::MiddleRight, true);
    // The plate starts hidden because a level may have no limit: level 2 has a timeLimit of 0.0f,
    // which BuildCareer turns into hasTimeLimit = false. The reference in parts.timer is how the
    // hidden plate is reached later.
    clock->gameObject()->SetActive(false);
    parts.timer->timer = clock->gameObject();

    // A rewarded video for coins, under the permanent coin counter.
    engine::Button* video =
        ui::Button("VideoCoinsButton", hud, "+100", ui::kTopRight, Vector2(-24.0f, -90.0f),
                   Vector2(150.0f, 50.0f), ui::kGreen, sprites::PlayIcon(40), ui::kInk, 24);
    // The string has to match the manager's operation letter for letter, odd spelling included.
    // The "+100" on the button is only a caption; no amount is passed from here.
    video->BindOperation(parts.manager, "DoubleCoinsViedoClick");

    // The key hint line: the current form's keys on a dark strip with outlined letters, readable over a
    // bright sky or a dark street; hidden while the on-screen controls show (HudLayout sizes it).
    engine::Image* strip = ui::Card("ControlsHint", hud, ui::kBottom, Vector2(0.0f, 10.0f),
                                    Vector2(1100.0f, 34.0f), Color(0.02f, 0.03f, 0.07f, 0.68f), 12);
    // The strip is for reading only, so it must not catch clicks or touches meant for what lies
    // behind it.
    strip->raycastTarget = false;
    engine::Text* hint =
        ui::Label("Text", strip->gameObject(), ControlsHint(), 16, ui::kCentre, Vector2(0.0f),
                  Vector2(1100.0f, 34.0f), Color(0.95f, 0.96f, 1.0f, 1.0f), TextAnchor::MiddleCenter, true);
    engine::RectTransform* line = hint->rectTransform();
    // Stretching ties the text to the strip's edges, so it follows when the strip is resized, and
    // the fixed size given to the label no longer matters. The offsets come afterwards as margins
    // from those edges: a strip of 1100 by 34 leaves 1076 by 26 for the text. The maximum offset
    // is negative because it points inward from the top right corner.
    line->Stretch();
    line->SetOffsetMin(Vector2(12.0f, 4.0f));
    line->SetOffsetMax(Vector2(-12.0f, -4.0f));
    auto* outline = engine::Outline::EnsureOn(*hint->gameObject());
    outline->effectColor = Color(0.0f, 0.0f, 0.0f, 0.85f);
    outline->effectDistance = Vector2(1.0f, -1.0f);
    strip->gameObject()->AddComponent<ControlHintLine>()->text = hint;
    // whenKeys turns the component's usual sense round: the strip shows for keys and hides for
    // touch.
    strip->gameObject()->AddComponent<pkg::TouchOnly>()->whenKeys = true;

    // The screen follows the device in use (sticks and buttons after a touch), and the panels follow the
    // screen.
    hud->AddComponent<pkg::OnScreenControls>();
    // The layout works on the pieces handed to it here. The permanent bar is looked up just once,
    // so it must already exist at this point; otherwise permanentHud stays unset.
    auto* layout = hud->AddComponent<HudLayout>();
    layout->hud = hud;
    layout->canvas = parts.canvas;
    if (PermenentUIPanelHandler* permanent = PermenentUIPanelHandler::Instance.get())
        if (HudPanelHandler* bar = permanent->hud.get()) layout->permanentHud = bar->gameObject();
}

// Builds the panel with empty texts and gives both labels and the panel to parts.objective to fill
// and show. Its top offset of 160 clears the timer, which takes up 102 to 148 below the top edge.
void BuildObjectivePanel(Parts& parts) {
    GameObject* panel = ui::Element("ObjectivePanel", parts.canvas, ui::kTop, Vector2(0.0f, -160.0f),
                                    Vector2(820.0f, 112.0f));
    auto* back = panel->AddComponent<engine::Image>();
    // The sprite is drawn at the panel's own size, so a change to 820 by 112 has to be made in
    // both places.
    back->sprite = sprites::RoundedRect(820, 112, 20);
    back->color = Color(0.03f, 0.05f, 0.1f, 0.84f);
    back->raycastTarget = false;
    ui::Card("Strip", panel, ui::kTopLeft, Vector2(18.0f, -18.0f), Vector2(8.0f, 76.0f), ui::kGold, 4);
    ui::Frame(panel, Color(ui::kGold.r, ui::kGold.g, ui::kGold.b, 0.45f), 20, 2);
    parts.objective->missionStatement =
        ui::Label("Heading", panel, "", 22, ui::kTopLeft, Vector2(42.0f, -12.0f), Vector2(740.0f, 30.0f),
                  ui::kGold, TextAnchor::MiddleLeft, true);
    parts.objective->txt = ui::Label("Statement", panel, "", 27, ui::kTopLeft, Vector2(42.0f, -44.0f),
                                     Vector2(750.0f, 60.0f), ui::kWhite, TextAnchor::UpperLeft, true);
    parts.objective->panel = panel;
    panel->SetActive(false);
}

// Builds the pause card, its list of bindings and its buttons, then the Escape key's reader. It
// needs the HUD root that BuildHud stored in parts.ui.
void BuildPausePanel(Parts& parts) {
    GameObject* panel = ui::Fill("PausePanel", parts.canvas);
    parts.ui->pause = panel;
    GameObject* card = ui::ModalCard(panel, Vector2(860.0f, 560.0f), ui::kCyan);
    ui::Label("Heading", card, "PAUSED", 48, ui::kTop, Vector2(0.0f, -26.0f), Vector2(600.0f, 64.0f),
              ui::kWhite, TextAnchor::MiddleCenter, true);
    ui::Label("Controls", card, "CONTROLS", 18, ui::kTop, Vector2(0.0f, -92.0f), Vector2(600.0f, 26.0f),
              ui::kCyan, TextAnchor::MiddleCenter, true);

    // The bindings in two columns of rows.
    GameObject* list =
        ui::Element("ControlList", card, ui::kTop, Vector2(0.0f, -126.0f), Vector2(780.0f, 300.0f));
    const auto rows = ControlRows();
    // Rounds up so that an odd row goes to the left column: 9 rows give 5 on the left and 4 on the
    // right.
    const size_t perColumn = (rows.size() + 1) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float x = (i < perColumn) ? 0.0f : 400.0f;
        // The remainder restarts the count in the second column. With 5 to a column, row 7 lands
        // at x 400, y -96. Six rows take 282 of the list's 300 units, so more than twelve bindings
        // would run out of the list. With no rows the loop is skipped, and the remainder by zero
        // is never reached.
        const float y = -static_cast<float>(i % perColumn) * 48.0f;
        engine::Image* row = ui::Card("Row" + std::to_string(i), list, ui::kTopLeft, Vector2(x, y),
                                      Vector2(380.0f, 42.0f), ui::kInkSoft, 12);
        ui::Label("Action", row->gameObject(), rows[i].first, 17, ui::kTopLeft, Vector2(16.0f, 0.0f),
                  Vector2(120.0f, 42.0f), ui::kMuted, TextAnchor::MiddleLeft, true)
            ->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        engine::Text* keys =
            ui::Label("Keys", row->gameObject(), rows[i].second, 17, ui::kTopRight, Vector2(-16.0f, 0.0f),
                      Vector2(230.0f, 42.0f), ui::kWhite, TextAnchor::MiddleRight, true);
        // Long key names run on in one line instead of wrapping, since a row is just 42 units
        // tall.
        keys->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    }

    // Sits just above the buttons, whose top edge is at 34 + 70 = 104 from the card's bottom.
    ui::Label("ControllerHint", card, ControllerHint(), 13, ui::kBottom, Vector2(0.0f, 106.0f),
              Vector2(780.0f, 38.0f), ui::kMuted, TextAnchor::MiddleCenter, true);

    engine::Button* home =
        ui::Button("HomeButton", card, "HOME", ui::kBottom, Vector2(-270.0f, 34.0f), Vector2(220.0f, 70.0f),
                   ui::kInkSoft, sprites::HomeIcon(40), ui::kWhite);
    engine::Button* restart = ui::Button("RestartButton", card, "RESTART", ui::kBottom, Vector2(0.0f, 34.0f),
                                         Vector2(240.0f, 70.0f), ui::kCyan, sprites::RetryIcon(40));
    engine::Button* resume = ui::Button("ResumeButton", card, "RESUME", ui::kBottom, Vector2(270.0f, 34.0f),
                                        Vector2(240.0f, 70.0f), ui::kOrange, sprites::PlayIcon(40));
    home->BindOperation(parts.manager, "OnBack");
    restart->BindOperation(parts.manager, "Reset");
    resume->BindOperation(parts.manager, "OnResume");
    // A career level can be left for the open world from here (the level's close).
    if (!parts.scene->openWorld)
        ui::Button("CloseButton", card, "FREE ROAM", ui::kTopLeft, Vector2(26.0f, -30.0f),
                   Vector2(170.0f, 50.0f), ui::kInkSoft, nullptr, ui::kWhite, 20)
            ->BindOperation(parts.manager, "OnClose");
    panel->SetActive(false);

    // The key reader lives on the managers object because the panel is inactive during play, and a
    // component on it could not react to Escape then. It looks at the pause panel first and the
    // HUD second, so both references are needed: without hud, Escape could resume but not pause.
    auto* keys = parts.managers->AddComponent<GamePlayKeys>();
    keys->manager = parts.manager;
    keys->hud = parts.ui->gamePlay;
    keys->pausePanel = panel;
}

}  // namespace scenes::gameplay
