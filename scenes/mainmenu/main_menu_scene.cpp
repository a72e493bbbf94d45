// The "MainMenu" scene: its stage, panels and bindings.
//
// [SECTION] Shared pieces   [SECTION] Main panel and bottom bar   [SECTION] Garages   [SECTION] Level list
// [SECTION] Arenas   [SECTION] Permanent content (mode selection, shop, quit prompt)   [SECTION] The scene
#include "scenes/mainmenu/main_menu_scene.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/custom_admanager.h"
#include "game/core/global_game_manager.h"
#include "game/core/pref_keys.h"
#include "game/menus/arena_selection_panel_handler.h"
#include "game/menus/garage_panel_handler_bikes.h"
#include "game/menus/garage_panel_handler_robots.h"
#include "game/menus/garage_panel_handler_spider.h"
#include "game/menus/hud_scaler.h"
#include "game/menus/level_ui_panel.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/main_menu_panel_handler.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/menu_flow.h"
#include "game/menus/mode_selection_ui.h"
#include "game/menus/shop_panel_handler.h"
#include "game/menus/ui_level_select_thumb.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"
#include "scenes/mainmenu/menu_layout.h"
#include "scenes/mainmenu/menu_models.h"
#include "scenes/mainmenu/settings_panel.h"
#include "scenes/messaging/messaging_canvas.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
namespace ui = gameplay_ui;

namespace {

// [SECTION] Shared pieces ---------------------------------------------------------------------------------

const Color kGlass{0.04f, 0.06f, 0.12f, 0.86f};  // cards over the 3D stage
// Anchors are fractions of the parent: x runs from 0 at the left to 1 at the right, and y 0.5 is
// half the height.
const Vector2 kLeft{0.0f, 0.5f};
const Vector2 kRight{1.0f, 0.5f};
// Also bounds the index into the ten `places` names in BuildLevelList, so a higher count needs
// more names there or the loop reads past the end of the table.
constexpr int kLevelCount = 10;  // career levels in the list

// Calls `fn` with the menu's handler at click time (panels of the permanent UI outlive a menu visit).
std::function<void()> OnMenu(std::function<void(MainMenuUIHandler&)> fn) {
    // Only `fn` is captured, by value. When no menu is alive at the press, the call is dropped
    // silently, so a button built with this helper needs no test of its own.
    return [fn] {
        if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get()) fn(*menu);
    };
}

// An empty Ref is ignored, so callers may pass slots that hold no object, such as the null entries
// of the menu's allPanels.
void ShowObject(const Ref<GameObject>& object, bool show) {
    if (GameObject* g = object.get()) g->SetActive(show);
}

// Places `object` with an AdaptiveRect: `wide` on a wide screen, `tall` on a portrait one.
AdaptiveRect* Adapt(GameObject* object, Vector2 wideAnchor, Vector2 widePosition, Vector2 tallAnchor,
                    Vector2 tallPosition) {
    // The component is returned so that a caller can go on to set `tallCover` or `maxCover`, which
    // this helper leaves at their defaults.
    auto* a = object->AddComponent<AdaptiveRect>();
    a->wideAnchor = wideAnchor;
    a->widePosition = widePosition;
    a->tallAnchor = tallAnchor;
    a->tallPosition = tallPosition;
    return a;
}

// A round back button (a left arrow) at the top left.
engine::Button* BackButton(GameObject* parent) {
    engine::Button* back = ui::RoundButton("BackButton", parent, sprites::PlayIcon(48), ui::kTopLeft,
                                           Vector2(24.0f, -20.0f), 66.0f, kGlass, ui::kWhite);
    // The sprite points right, so half a turn makes the left arrow. The result of Find is used
    // untested: RoundButton has to give its picture the name "Icon", or this line dereferences
    // null.
    back->transform()->Find("Icon")->SetLocalRotation(engine::Euler(0.0f, 0.0f, 180.0f));
    return back;
}

// Left and right arrows beside the model on the stage.
void Arrows(GameObject* panel, std::function<void(int)> step) {
    engine::Button* prev = ui::RoundButton("PrevItemButton", panel, sprites::PlayIcon(52), kLeft,
                                           Vector2(40.0f, 0.0f), 84.0f, kGlass, ui::kCyan);
    prev->transform()->Find("Icon")->SetLocalRotation(engine::Euler(0.0f, 0.0f, 180.0f));
    // On a wide screen the previous arrow sits at the left edge and the next one at 60 % of the
    // width, which leaves the right side to the item card. On a portrait screen both move to the
    // side edges at 72 % of the height, above the card that then sits at the bottom.
    Adapt(prev->gameObject(), kLeft, Vector2(40.0f, 10.0f), Vector2(0.0f, 0.72f), Vector2(26.0f, 0.0f));
    engine::Button* next = ui::RoundButton("NextItemButton", panel, sprites::PlayIcon(52),
                                           Vector2(0.58f, 0.5f), Vector2(0.0f), 84.0f, kGlass, ui::kCyan);
    Adapt(next->gameObject(), Vector2(0.6f, 0.5f), Vector2(0.0f, 10.0f), Vector2(1.0f, 0.72f),
          Vector2(-26.0f, 0.0f));
    // Both listeners hold their own copy of `step` and differ only in the sign they pass: -1 for
    // the previous item, 1 for the next. Wrapping round at the ends, if wanted, is the receiver's
    // business.
    prev->onClick += [step] { step(-1); };
    next->onClick += [step] { step(1); };
}

// A rating line: caption, bar and percentage label.
void RatingLine(GameObject* card, const std::string& caption, float y, Color colour,
                engine::Ref<engine::Image>& bar, engine::Ref<engine::Text>& label) {
    // `y` is the line's top, counted down from the card's top as a negative number; the garages
    // pass 0, -36, -72 and -108. Caption and value are 26 high and the bar 18, so the bar is
    // lowered by 4 to share their middle: 4 + 9 = 13, half of 26.
    ui::Label(caption + "Caption", card, caption, 16, ui::kTopLeft, Vector2(28.0f, y), Vector2(130.0f, 26.0f),
              ui::kMuted, TextAnchor::MiddleLeft, true);
    // `bar` and `label` are references to fields of the specification component, so assigning them
    // here is what connects that component to the line. Both begin at zero.
    bar = ui::Bar(caption + "Bar", card, ui::kTopLeft, Vector2(150.0f, y - 4.0f), Vector2(190.0f, 18.0f),
                  colour, 0.0f);
    label = ui::Label(caption + "Value", card, "0%", 16, ui::kTopRight, Vector2(-24.0f, y),
                      Vector2(80.0f, 26.0f), ui::kWhite, TextAnchor::MiddleRight, true);
}

// The garage's item card: name, price or state, lock badge and four ratings; returns the card.
struct ItemCard {
    // Plain pointers to objects that belong to the panel's hierarchy. The struct only carries them
    // from BuildItemCard to the garage builder, which copies them into its handler's fields.
    GameObject* card = nullptr;
    engine::Text* name = nullptr;
    engine::Text* price = nullptr;
    GameObject* lock = nullptr;
    GameObject* buy = nullptr;
    GameObject* select = nullptr;
};

// Builds the shell shared by the robot garage, the car garage and the showroom. Name and price are
// left blank and no listener is attached: each garage connects the buttons itself, since robots
// buy through the menu and vehicles through their own handler.
ItemCard BuildItemCard(GameObject* panel, const std::string& heading, Color accent) {
    ItemCard c;
    engine::Image* card =
        ui::Card("InfoCard", panel, kRight, Vector2(-30.0f, -6.0f), Vector2(440.0f, 480.0f), kGlass, 26);
    ui::Frame(card->gameObject(), Color(accent.r, accent.g, accent.b, 0.7f), 26, 2);
    // On a wide screen the card hangs from the right edge. On a portrait one it moves to the
    // bottom centre, out of the way of the arrows, which go up to 72 % of the height there.
    Adapt(card->gameObject(), kRight, Vector2(-30.0f, -10.0f), ui::kBottom, Vector2(0.0f, 16.0f))->tallCover =
        Vector2(0.96f, 0.5f);
    c.card = card->gameObject();
    ui::Label("Heading", c.card, heading, 18, ui::kTop, Vector2(0.0f, -16.0f), Vector2(400.0f, 26.0f), accent,
              TextAnchor::MiddleCenter, true);
    c.name = ui::Label("Name", c.card, "", 38, ui::kTop, Vector2(0.0f, -46.0f), Vector2(400.0f, 52.0f),
                       ui::kWhite, TextAnchor::MiddleCenter, true);
    engine::Image* priceRow = ui::Card("PriceRow", c.card, ui::kTop, Vector2(0.0f, -104.0f),
                                       Vector2(300.0f, 44.0f), ui::kInkSoft, 22);
    c.price = ui::Label("Price", priceRow->gameObject(), "", 22, ui::kCentre, Vector2(0.0f),
                        Vector2(290.0f, 44.0f), ui::kGold, TextAnchor::MiddleCenter, true);
    engine::Image* lock = ui::Card("LockedImage", c.card, ui::kTopRight, Vector2(-18.0f, -102.0f),
                                   Vector2(92.0f, 30.0f), ui::kRed, 15);
    ui::Label("Text", lock->gameObject(), "LOCKED", 14, ui::kCentre, Vector2(0.0f), Vector2(92.0f, 30.0f),
              ui::kWhite, TextAnchor::MiddleCenter, true);
    c.lock = lock->gameObject();
    c.lock->SetActive(false);
    // Buy and select have the same place and size, so at most one of them should be shown at a
    // time; both start hidden. Their top edge lies 480 - 94 - 64 = 322 below the card's top, while
    // the last rating line ends at 160 + 108 + 26 = 294, so 28 units stay free.
    c.buy = ui::Button("BuyButton", c.card, "BUY", ui::kBottom, Vector2(0.0f, 94.0f), Vector2(380.0f, 64.0f),
                       ui::kGreen, sprites::Circle(40, 6), ui::kInk, 28)
                ->gameObject();
    c.select = ui::Button("SelectButton", c.card, "SELECT", ui::kBottom, Vector2(0.0f, 94.0f),
                          Vector2(380.0f, 64.0f), ui::kOrange, sprites::Star(40), ui::kInk, 28)
                   ->gameObject();
    c.buy->SetActive(false);
    c.select->SetActive(false);
    return c;
}

// A modal card with a heading, a line and one button; returns the panel (hidden).
GameObject* Notice(GameObject* parent, const std::string& name, const std::string& heading,
                   const std::string& text, const std::string& button, Color accent,
                   std::function<void()> onPress) {
    GameObject* panel = ui::Fill(name, parent);
    GameObject* card = ui::ModalCard(panel, Vector2(600.0f, 300.0f), accent);
    // `Both` gives the wide and the portrait layout the same placement, so the notice is centred
    // in either.
    card->AddComponent<AdaptiveRect>()->Both(ui::kCentre, Vector2(0.0f));
    ui::Label("Heading", card, heading, 38, ui::kTop, Vector2(0.0f, -34.0f), Vector2(560.0f, 56.0f),
              ui::kWhite, TextAnchor::MiddleCenter, true);
    ui::Label("Message", card, text, 21, ui::kTop, Vector2(0.0f, -100.0f), Vector2(540.0f, 70.0f),
              ui::kMuted);
    engine::Button* b = ui::Button("OkButton", card, button, ui::kBottom, Vector2(0.0f, 30.0f),
                                   Vector2(260.0f, 66.0f), accent);
    Ref<GameObject> self(panel);
    // The notice is hidden before `onPress` runs, so a callback may open a panel, even this one
    // again, without seeing it closed straight afterwards. An empty `onPress` is allowed, and the
    // button then just closes the notice.
    b->onClick += [self, onPress] {
        if (self) self->SetActive(false);
        if (onPress) onPress();
    };
    panel->SetActive(false);
    return panel;
}

// [SECTION] Main panel and bottom bar ---------------------------------------------------------------------

struct Panels {
    // Carries pointers between the builders during one BuildMainMenuScene call and dies with it. A
    // listener must therefore not capture this struct by reference; what a button needs later has
    // to be copied out.
    GameObject* canvas = nullptr;
    GameObject* main = nullptr;
    GameObject* robots = nullptr;
    GameObject* cars = nullptr;
    GameObject* showroom = nullptr;
    GameObject* levels = nullptr;
    GameObject* arenas = nullptr;
    GameObject* settings = nullptr;
    // The bottom bar is built before the arena panel, so its button cannot capture the panel
    // itself. It captures this shared slot, and the scene builder writes the panel into it
    // afterwards. A plain Ref copied into the listener would stay empty for good.
    std::shared_ptr<Ref<GameObject>> arenaSlot = std::make_shared<Ref<GameObject>>();  // set once built
};

// Opens the level list (the panel machine does not switch the list for it).
void OpenLevelList(MainMenuUIHandler& menu) {
    // Mode selection lives on the overlay canvas at sorting 100, so it has to go first or it would
    // cover the list, which is on the menu's canvas at 0.
    menu_flow::ShowModeSelection(false);
    menu.buttonPressed(6);
    // Index 4 is the level list in the order that BuildMainMenuScene gives allPanels; the two must
    // change together. The size test keeps the index valid when the array is empty or shorter.
    if (menu.allPanels.size() > 4) ShowObject(menu.allPanels[4], true);
}

// Unlike the garages and lists, this panel is returned active; BuildMainMenuScene hides it after
// all panels are built. `manager` must already exist, because the play button is bound to it here.
GameObject* BuildMainPanel(GameObject* canvas, MainMenuManager* manager) {
    GameObject* panel = ui::Fill("MainPanel", canvas);
    panel->AddComponent<MainMenuPanelHandler>();

    GameObject* title =
        ui::Element("Title", panel, ui::kTopLeft, Vector2(40.0f, -26.0f), Vector2(560.0f, 130.0f));
    // In portrait the title moves to the centre and starts 96 down, below the top row: the coin
    // badge ends at 22 + 58 = 80 and the settings and exit buttons at 20 + 58 = 78.
    Adapt(title, ui::kTopLeft, Vector2(40.0f, -26.0f), ui::kTop, Vector2(0.0f, -96.0f));
    ui::Label("Logo", title, "ROBOCITY", 84, ui::kTopLeft, Vector2(0.0f), Vector2(560.0f, 96.0f), ui::kGold,
              TextAnchor::MiddleLeft, true);
    ui::Label("Tagline", title, "ONE ROBOT. FIVE FORMS. ONE CITY TO SAVE.", 18, ui::kBottomLeft,
              Vector2(4.0f, 0.0f), Vector2(560.0f, 30.0f), ui::kCyan, TextAnchor::MiddleLeft, true);

    engine::Button* play =
        ui::Button("PlayButton", panel, "PLAY", ui::kBottomRight, Vector2(-40.0f, 150.0f),
                   Vector2(330.0f, 104.0f), ui::kOrange, sprites::PlayIcon(60), ui::kInk, 48);
    // The bottom bar reaches 18 + 112 = 130 up, so the button at 150 clears it by 20 on a wide
    // screen and, at 190, by 60 on a portrait one.
    Adapt(play->gameObject(), ui::kBottomRight, Vector2(-40.0f, 150.0f), ui::kBottom, Vector2(0.0f, 190.0f));
    // The operation is named by a string, so the compiler does not notice when the method's name
    // changes. Renaming a bound method means changing its BindOperation calls as well.
    play->BindOperation(manager, "OnPlay");
    return panel;
}

// A local table describes the buttons and one loop builds them, so a new button is a new row. The
// presses go through OnMenu, apart from ARENAS, which opens its panel directly.
GameObject* BuildBottomBar(GameObject* canvas, Panels& panels) {
    engine::Image* bar = ui::Card("BottomBar", canvas, ui::kBottom, Vector2(0.0f, 18.0f),
                                  Vector2(1120.0f, 112.0f), kGlass, 28);
    ui::Frame(bar->gameObject(), Color(ui::kCyan.r, ui::kCyan.g, ui::kCyan.b, 0.35f), 28, 2);
    AdaptiveRect* barFit =
        Adapt(bar->gameObject(), ui::kBottom, Vector2(0.0f, 18.0f), ui::kBottom, Vector2(0.0f, 18.0f));
    // One value goes to both limits, so the bar is held to the same share of the screen in the
    // wide and the portrait layout.
    barFit->maxCover = barFit->tallCover = Vector2(0.97f, 0.3f);
    struct Entry {
        // The name becomes the object's name, and BuildMainMenuScene finds "GarageButton" and
        // "CarsButton" by it, so those two may not be renamed alone.
        const char* name;
        const char* label;
        Color face;
        // Null for a button that shows its label only.
        std::shared_ptr<engine::Sprite> icon;
        std::function<void()> press;
    };
    // Copied out of `panels`, so the listener shares ownership of the slot and can still read it
    // after BuildMainMenuScene has returned and `panels` is gone.
    std::shared_ptr<Ref<GameObject>> arenas = panels.arenaSlot;
    const Entry entries[] = {
        {"GarageButton", "ROBOTS", ui::kCyan, nullptr,
         OnMenu([](MainMenuUIHandler& m) { m.buttonPressed(0); })},
        {"CarsButton", "CARS", ui::kCyan, nullptr,
         OnMenu([](MainMenuUIHandler& m) { m.openPanel(PanelType::BikeSelection); })},
        {"ModesButton", "MODES", ui::kCyan, nullptr,
         OnMenu([](MainMenuUIHandler& m) { m.openPanel(PanelType::ModeSelection); })},
        {"LevelsButton", "LEVELS", ui::kCyan, nullptr,
         OnMenu([](MainMenuUIHandler& m) { OpenLevelList(m); })},
        {"ArenasButton", "ARENAS", ui::kCyan, nullptr,
         [arenas] {
             if (GameObject* a = arenas->get()) {
                 // The arena panel is not opened through the menu's openPanel, so its handler is
                 // told by hand, once the panel is active.
                 a->SetActive(true);
                 if (auto* h = a->GetComponent<ArenaSelectionPanelHandler>()) h->panelEnabled();
             }
         }},
        {"ShopButton", "SHOP", ui::kGold, nullptr, OnMenu([](MainMenuUIHandler& m) { m.buttonPressed(1); })},
        {"FreeCoinsButton", "+500", ui::kGreen, sprites::PlayIcon(40),
         OnMenu([](MainMenuUIHandler& m) { m.DoubleCoinsViedoClick(); })},
    };
    const int n = static_cast<int>(sizeof(entries) / sizeof(entries[0]));
    for (int i = 0; i < n; ++i) {
        // Seven buttons, 160 apart, centred on the bar: from -480 for the first to -480 + 6 * 160
        // = 480 for the last. At 148 wide they leave gaps of 12, and the outer edges at 554 just
        // fit the bar's half width of 560. An eighth button needs a new start and spacing.
        const float x = -480.0f + i * 160.0f;
        engine::Button* b =
            ui::Button(entries[i].name, bar->gameObject(), entries[i].label, ui::kCentre, Vector2(x, 0.0f),
                       Vector2(148.0f, 80.0f), entries[i].face, entries[i].icon, ui::kInk, 21);
        b->onClick += entries[i].press;
    }
    return bar->gameObject();
}

// [SECTION] Garages -------------------------------------------------------------------------------------

GameObject* BuildRobotGarage(GameObject* canvas, GaragePanelHandlerRobots*& handler) {
    GameObject* panel = ui::Fill("RobotGaragePanel", canvas);
    // `handler` is an output: the caller passes a null pointer and later gives the result to the
    // menu as its robot selection panel.
    handler = panel->AddComponent<GaragePanelHandlerRobots>();
    // The listeners capture this Ref by value. `handler` is a reference to a local variable of the
    // caller, so capturing it by reference would leave them with a dangling one once the scene is
    // built.
    engine::Ref<GaragePanelHandlerRobots> self(handler);
    BackButton(panel)->onClick += OnMenu([](MainMenuUIHandler& m) { m.navigateBack(); });
    ui::Label("Heading", panel, "ROBOT GARAGE", 40, ui::kTopLeft, Vector2(110.0f, -24.0f),
              Vector2(520.0f, 60.0f), ui::kWhite, TextAnchor::MiddleLeft, true);
    Arrows(panel, [self](int step) {
        if (GaragePanelHandlerRobots* h = self.get()) h->navigationButotnClicked(step);
    });

    ItemCard c = BuildItemCard(panel, "ROBOT", ui::kCyan);
    handler->robotName = c.name;
    handler->robotPrice = c.price;
    handler->lockedImage = c.lock;
    handler->buyButton = c.buy;
    handler->selectButton = c.select;
    // Robots are bought and selected through the menu's buttonPressed, whereas the car garage and
    // the showroom bind these two buttons to their own handler. A change to buying has to look at
    // both routes.
    c.buy->GetComponent<engine::Button>()->onClick +=
        OnMenu([](MainMenuUIHandler& m) { m.buttonPressed(7); });
    c.select->GetComponent<engine::Button>()->onClick +=
        OnMenu([](MainMenuUIHandler& m) { m.buttonPressed(8); });

    // The ratings, under the price.
    GameObject* ratings =
        ui::Element("Ratings", c.card, ui::kTop, Vector2(0.0f, -160.0f), Vector2(440.0f, 170.0f));
    auto* specs = ratings->AddComponent<PlayerSpecification>();
    // The specification and the garage handler point at each other: this link is one way, and
    // `playerSpecification` below is the other. Both are set before the panel is returned.
    specs->garagePanelHandlerRobots = handler;
    // Three rows of four ratings as fractions from 0 to 1, the range a bar's fill uses. In each of
    // the four columns the value rises from row to row, for example 0.55, 0.75, 0.95 in the first.
    specs->players = {{0.55f, 0.45f, 0.5f, 0.6f}, {0.75f, 0.7f, 0.65f, 0.7f}, {0.95f, 0.9f, 0.85f, 0.8f}};
    // Four lines, 36 apart: the last starts at 108 and ends at 108 + 26 = 134, inside the 170
    // units of the holder.
    RatingLine(ratings, "POWER", 0.0f, ui::kOrange, specs->powerBar, specs->powerText);
    RatingLine(ratings, "DAMAGE", -36.0f, ui::kRed, specs->damageBar, specs->damageText);
    RatingLine(ratings, "RANGE", -72.0f, ui::kCyan, specs->rangeBar, specs->rangeText);
    RatingLine(ratings, "RELOAD", -108.0f, ui::kGreen, specs->reloadBar, specs->reloadText);
    handler->playerSpecification = specs;

    // Unlock by videos: five rewarded videos, then the congratulation.
    engine::Button* video =
        ui::Button("VideoUnlockButton", c.card, "UNLOCK", ui::kBottom, Vector2(-96.0f, 26.0f),
                   Vector2(188.0f, 54.0f), ui::kGreen, sprites::PlayIcon(34), ui::kInk, 20);
    // The videos still to watch, on a badge at the button's corner.
    engine::Image* count = ui::Icon("Count", video->gameObject(), sprites::Circle(34), ui::kTopRight,
                                    Vector2(10.0f, 12.0f), Vector2(34.0f), ui::kRed);
    specs->countText = ui::Label("CountText", count->gameObject(), "5", 17, ui::kCentre, Vector2(0.0f),
                                 Vector2(34.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    // Bound to the specification component, not to the garage handler: that component also holds
    // the count label and the congratulation panel.
    video->BindOperation(specs, "ShowRewardedVideoAdRobot");
    // The two lower buttons are centred 96 left and right of the middle and are 188 wide, so they
    // span -190 to -2 and 2 to 190. Together they line up with the 380 wide buy or select button
    // above, with a gap of 4 between them.
    engine::Button* next =
        ui::Button("NextButton", c.card, "PLAY", ui::kBottom, Vector2(96.0f, 26.0f), Vector2(188.0f, 54.0f),
                   ui::kOrange, sprites::PlayIcon(34), ui::kInk, 22);
    next->onClick += OnMenu([](MainMenuUIHandler& m) { m.buttonPressed(9); });
    // The notice is a child of the canvas, not of the garage panel, so hiding the garage does not
    // hide it. CharacterBught is called when GREAT is pressed, not when the notice appears.
    specs->congratsPanel =
        Notice(canvas, "RobotUnlockedPanel", "ROBOT UNLOCKED!",
               "Thanks for watching. Your new robot is ready.", "GREAT", ui::kGold, [self] {
                   if (GaragePanelHandlerRobots* h = self.get()) h->CharacterBught();
               });

    // The bonus robot: a free gift, once.
    GameObject* bonusCanvas =
        Notice(canvas, "BonusPanel", "FREE ROBOT!", "Striker joins your squad for free. Claim it now!",
               "CLAIM", ui::kGreen, [self] {
                   if (GaragePanelHandlerRobots* h = self.get()) h->UnlockBonusCharacter();
               });
    // The notice starts hidden. The handler keeps it here, and the button below calls the
    // handler's ShowBonusCharacterPanel; the unlock itself is called from the notice's CLAIM
    // button.
    handler->BonusCanvas = bonusCanvas;
    engine::Button* bonus =
        ui::Button("BonusButton", panel, "FREE ROBOT", ui::kTopLeft, Vector2(110.0f, -96.0f),
                   Vector2(210.0f, 54.0f), ui::kGreen, sprites::Star(34), ui::kInk, 20);
    bonus->BindOperation(handler, "ShowBonusCharacterPanel");
    handler->BonusCharacter = bonus->gameObject();
    // With no stored value the default 0 leaves the button in view; a stored 1 hides it. The
    // preference is read only while the scene is being built, so a claim during a visit is not
    // noticed here; the handler has the button as BonusCharacter for that.
    if (engine::Prefs::GetInt(PrefKeys::BonusUnlock, 0) == 1) bonus->gameObject()->SetActive(false);
    panel->SetActive(false);
    return panel;
}

// Builds two panels of the same look: the car garage with a GaragePanelHandlerBikes, or the
// showroom with a GaragePanelHandlerSpider when `showroom` is true. The handlers are separate
// classes with fields of the same names, so each branch repeats the connections; a change to one
// branch usually belongs in the other too. `handlerOut` receives the handler as its interface.
GameObject* BuildCarGarage(GameObject* canvas, const char* name, const char* heading, bool showroom,
                           IGarageSelection*& handlerOut) {
    GameObject* panel = ui::Fill(name, canvas);
    // The showroom is entered from the car garage and leaves through spiderBackBtn, the same call
    // its GARAGE button makes, while the car garage steps back with navigateBack. `showroom` is
    // captured by value because the listener outlives this call.
    BackButton(panel)->onClick += OnMenu([showroom](MainMenuUIHandler& m) {
        if (showroom)
            m.spiderBackBtn();
        else
            m.navigateBack();
    });
    ui::Label("Heading", panel, heading, 40, ui::kTopLeft, Vector2(110.0f, -24.0f), Vector2(520.0f, 60.0f),
              ui::kWhite, TextAnchor::MiddleLeft, true);
    ItemCard c = BuildItemCard(panel, showroom ? "SHOWROOM" : "VEHICLE", ui::kOrange);
    GameObject* ratings =
        ui::Element("Ratings", c.card, ui::kTop, Vector2(0.0f, -160.0f), Vector2(440.0f, 170.0f));
    // Both branches use these ratings, so cars and showroom entries show the same figures. They
    // are written in the car garage's type, and the showroom branch converts them.
    const std::vector<VehicleSpecification::Player> values = {
        {0.55f, 0.6f, 0.5f, 0.7f}, {0.7f, 0.65f, 0.75f, 0.6f}, {0.9f, 0.8f, 0.7f, 0.55f}};
    engine::Button* levels =
        ui::Button("LevelsButton", c.card, "LEVELS", ui::kBottom, Vector2(96.0f, 26.0f),
                   Vector2(188.0f, 54.0f), ui::kCyan, sprites::PlayIcon(34), ui::kInk, 22);
    // The lower left button leads to the other panel of the pair: from the car garage to the
    // showroom, from the showroom back to the garage.
    engine::Button* extra = ui::Button(showroom ? "GarageButton" : "ShowroomButton", c.card,
                                       showroom ? "GARAGE" : "SHOWROOM", ui::kBottom, Vector2(-96.0f, 26.0f),
                                       Vector2(188.0f, 54.0f), ui::kInkSoft, nullptr, ui::kWhite, 20);
    // Filled by whichever branch runs, so the arrows can be built once, after the branches,
    // without knowing the handler's class.
    std::function<void(int)> step;
    if (!showroom) {
        auto* handler = panel->AddComponent<GaragePanelHandlerBikes>();
        handlerOut = handler;
        engine::Ref<GaragePanelHandlerBikes> self(handler);
        handler->name = c.name;
        handler->price = c.price;
        handler->lockedImage = c.lock;
        handler->buyButton = c.buy;
        handler->selectButton = c.select;
        auto* specs = ratings->AddComponent<VehicleSpecification>();
        // As in the robot garage, handler and specification point at each other; the handler's
        // side is set once the rating lines exist.
        specs->garagePanelHandlerBikes = handler;
        for (const auto& v : values) specs->players.push_back(v);
        RatingLine(ratings, "SPEED", 0.0f, ui::kOrange, specs->speedBar, specs->speedText);
        RatingLine(ratings, "HANDLING", -36.0f, ui::kCyan, specs->handlingBar, specs->handlingText);
        RatingLine(ratings, "BRAKING", -72.0f, ui::kRed, specs->brakingBar, specs->brakingText);
        RatingLine(ratings, "FUEL", -108.0f, ui::kGreen, specs->fuelBar, specs->fuelText);
        handler->vehicleSpecification = specs;
        c.buy->GetComponent<engine::Button>()->BindOperation(handler, "buyButtonPressed");
        c.select->GetComponent<engine::Button>()->BindOperation(handler, "selectButtonPressed");
        // The handler's own step runs before the level list opens. Each of the two calls is tested
        // separately, so the list still opens if the handler is gone.
        levels->onClick += [self] {
            if (GaragePanelHandlerBikes* h = self.get()) h->nextButtonPressed();
            if (MainMenuUIHandler* m = MainMenuUIHandler::instance.get()) OpenLevelList(*m);
        };
        extra->onClick += OnMenu([](MainMenuUIHandler& m) { m.openPanel(PanelType::spiderSelection); });
        step = [self](int s) {
            if (GaragePanelHandlerBikes* h = self.get()) h->navigationButotnClicked(s);
        };
    } else {
        auto* handler = panel->AddComponent<GaragePanelHandlerSpider>();
        handlerOut = handler;
        engine::Ref<GaragePanelHandlerSpider> self(handler);
        handler->name = c.name;
        handler->price = c.price;
        handler->lockedImage = c.lock;
        handler->buyButton = c.buy;
        handler->selectButton = c.select;
        auto* specs = ratings->AddComponent<SpiderSpecification>();
        specs->garagePanelHandlerspider = handler;
        // The showroom's specification has a row type of its own, so the values are passed one by
        // one. The order speed, handling, braking, fuel has to match that type's fields; swapping
        // two would still compile, since they are plain numbers.
        for (const auto& v : values) specs->players.push_back({v.speed, v.handling, v.braking, v.fuel});
        RatingLine(ratings, "SPEED", 0.0f, ui::kOrange, specs->speedBar, specs->speedText);
        RatingLine(ratings, "HANDLING", -36.0f, ui::kCyan, specs->handlingBar, specs->handlingText);
        RatingLine(ratings, "BRAKING", -72.0f, ui::kRed, specs->brakingBar, specs->brakingText);
        RatingLine(ratings, "FUEL", -108.0f, ui::kGreen, specs->fuelBar, specs->fuelText);
        handler->spiderSpecification = specs;
        c.buy->GetComponent<engine::Button>()->BindOperation(handler, "buyButtonPressed");
        c.select->GetComponent<engine::Button>()->BindOperation(handler, "selectButtonPressed");
        // Same sequence as in the car garage: the handler first, then the level list.
        levels->onClick += [self] {
            if (GaragePanelHandlerSpider* h = self.get()) h->nextButtonPressed();
            if (MainMenuUIHandler* m = MainMenuUIHandler::instance.get()) OpenLevelList(*m);
        };
        extra->onClick += OnMenu([](MainMenuUIHandler& m) { m.spiderBackBtn(); });
        step = [self](int s) {
            if (GaragePanelHandlerSpider* h = self.get()) h->navigationButotnClicked(s);
        };
    }
    // Has to come after the branches: the arrows copy `step` into their listeners, so a function
    // assigned later would not reach them, and an empty one would throw when an arrow is pressed.
    Arrows(panel, step);
    panel->SetActive(false);
    return panel;
}

// [SECTION] Level list ------------------------------------------------------------------------------------

GameObject* BuildLevelList(GameObject* canvas) {
    const Color back(0.03f, 0.04f, 0.09f, 0.97f);
    GameObject* panel = ui::Fill("LevelPanel", canvas, &back);
    auto* list = panel->AddComponent<LevelUIPanel>();
    Ref<GameObject> self(panel);
    // The list is shown by hand in OpenLevelList, so it has to be hidden by hand too; navigateBack
    // then returns the menu to its earlier panel.
    BackButton(panel)->onClick += [self] {
        if (self) self->SetActive(false);
        if (MainMenuUIHandler* m = MainMenuUIHandler::instance.get()) m->navigateBack();
    };
    ui::Label("Heading", panel, "CAREER", 46, ui::kTopLeft, Vector2(110.0f, -22.0f), Vector2(520.0f, 64.0f),
              ui::kGold, TextAnchor::MiddleLeft, true);
    ui::Label("Hint", panel, "Choose a level, then play it.", 20, ui::kTopLeft, Vector2(112.0f, -80.0f),
              Vector2(600.0f, 30.0f), ui::kMuted, TextAnchor::MiddleLeft);

    // A horizontal strip of level cards, 464.24 units apart.
    GameObject* view =
        ui::Element("ScrollView", panel, kLeft, Vector2(0.0f, 10.0f), Vector2(1280.0f, 360.0f));
    engine::RectTransform* viewRt = ui::RectOf(view);
    // Replaces the fixed 1280 width by one that follows the parent. With x anchors at 0 and 1 the
    // size delta is added to the parent's width, so 0 means exactly as wide; the y anchors
    // coincide, so 360 there is the height itself. The position is set last, because it is
    // measured from the new anchors.
    viewRt->SetAnchors(Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f));
    viewRt->SetSizeDelta(Vector2(0.0f, 360.0f));
    viewRt->SetAnchoredPosition(Vector2(0.0f, 10.0f));
    // Fully transparent, but still a graphic that pointer events can hit, so a drag that begins in
    // the gap between two cards also moves the strip.
    view->AddComponent<engine::Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    // Clips the cards to the strip; without it the long content would be drawn beyond the view.
    view->AddComponent<engine::RectMask2D>();
    // Ten steps and 80 more: 10 * 464.24 + 80 = 4722.4. The first card starts at 40 and the last
    // ends at 40 + 9 * 464.24 + 420 = 4638.16, which leaves about 84 behind it.
    const float width = LevelUIPanel::kLevelStep * kLevelCount + 80.0f;
    GameObject* content = ui::Element("Content", view, kLeft, Vector2(0.0f), Vector2(width, 340.0f));
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = ui::RectOf(content);
    scroll->vertical = false;
    scroll->movementType = engine::ScrollMovementType::Elastic;
    list->scrollRect = scroll;
    list->contentPanel = ui::RectOf(content);
    // The normal and the selected sprite have the same shape, 420 x 300 with corners of 30 like
    // the cards, so swapping them changes nothing to see; the gold frame on each card is what
    // marks the selection.
    list->LevelNormalSprite = sprites::RoundedRect(420, 300, 30);
    list->LevelSelectSprite = sprites::RoundedRect(420, 300, 30);
    const char* places[] = {"HARBOUR", "DOWNTOWN", "RAIL YARD", "CHINA BLOCK", "OLD MILL",
                            "SKYLINE", "DOCKS",    "MARKET",    "POWER PLANT", "TOWER TOP"};
    for (int i = 0; i < kLevelCount; ++i) {
        // Object names and labels count from 1, while the listener and the list use `i` from 0:
        // the card "Level1" reports index 0.
        engine::Image* card = ui::Card("Level" + std::to_string(i + 1), content, kLeft,
                                       Vector2(40.0f + i * LevelUIPanel::kLevelStep, 0.0f),
                                       Vector2(420.0f, 300.0f), Color(0.13f, 0.17f, 0.28f, 1.0f), 30);
        auto* button = card->gameObject()->AddComponent<engine::Button>();
        // The button is added by hand to a plain card, so the graphic it acts on has to be named
        // here.
        button->targetGraphic = card;
        ui::Label("Number", card->gameObject(), std::to_string(i + 1), 120, ui::kCentre, Vector2(0.0f, 20.0f),
                  Vector2(400.0f, 150.0f), Color(1.0f, 1.0f, 1.0f, 0.9f), TextAnchor::MiddleCenter, true);
        // The two escaped bytes are a middle dot in UTF-8, so the first card reads "LEVEL 1 ·
        // HARBOUR" whatever encoding the source is saved in.
        ui::Label("Name", card->gameObject(),
                  std::string("LEVEL ") + std::to_string(i + 1) + "  \xC2\xB7  " + places[i], 20, ui::kBottom,
                  Vector2(0.0f, 22.0f), Vector2(400.0f, 32.0f), ui::kCyan, TextAnchor::MiddleCenter, true);
        auto* thumb = card->gameObject()->AddComponent<UILevelSelectThumb>();
        // A 6 wide gold ring on top of the card, hidden until its thumb is selected.
        thumb->selectedImage = ui::Frame(card->gameObject(), ui::kGold, 30, 6)->gameObject();
        thumb->selectedImage->SetActive(false);
        // The lock covers a level not open yet ("centre/lock", which the list hides).
        GameObject* centre = ui::Fill("centre", card->gameObject());
        const Color shade(0.02f, 0.03f, 0.07f, 0.72f);
        GameObject* lock = ui::Fill("lock", centre, &shade);
        lock->GetComponent<engine::Image>()->sprite = sprites::RoundedRect(420, 300, 30);
        // The shade fills the whole card, so it must let presses through to the button beneath.
        // The listener below does not test for a lock either: a press on a locked level still
        // calls LevelButtonPressed, and turning it down is the list's task.
        lock->GetComponent<engine::Image>()->raycastTarget = false;
        engine::Image* badge =
            ui::Card("Badge", lock, ui::kCentre, Vector2(0.0f, 10.0f), Vector2(170.0f, 54.0f), ui::kRed, 27);
        ui::Label("Text", badge->gameObject(), "LOCKED", 22, ui::kCentre, Vector2(0.0f),
                  Vector2(170.0f, 54.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
        thumb->lockImage = lock;
        engine::Ref<LevelUIPanel> owner(list);
        // `i` is captured by value, so each button keeps its own index; by reference all of them
        // would read a loop variable that no longer exists.
        button->onClick += [owner, i] {
            if (LevelUIPanel* l = owner.get()) l->LevelButtonPressed(i);
        };
        // Pushed in loop order, so Levels[i] is the button that reports `i`. Adding or reordering
        // cards must keep the two in step.
        list->Levels.emplace_back(button);
    }
    engine::Button* play =
        ui::Button("StartLevelButton", panel, "PLAY LEVEL", ui::kBottom, Vector2(0.0f, 40.0f),
                   Vector2(360.0f, 90.0f), ui::kOrange, sprites::PlayIcon(52), ui::kInk, 36);
    play->BindOperation(list, "Play");
    list->PlayButton = play->gameObject();
    // Starts hidden; the list holds it as PlayButton, and the press goes to the list's Play.
    play->gameObject()->SetActive(false);
    panel->SetActive(false);
    return panel;
}

// [SECTION] Arenas ----------------------------------------------------------------------------------------

GameObject* BuildArenaPanel(GameObject* canvas) {
    const Color back(0.03f, 0.04f, 0.09f, 0.97f);
    GameObject* panel = ui::Fill("ArenaPanel", canvas, &back);
    auto* arenas = panel->AddComponent<ArenaSelectionPanelHandler>();
    Ref<GameObject> self(panel);
    // Only hides the panel. The bottom bar opened it without telling the menu, so there is no menu
    // step to take back, unlike in the level list.
    BackButton(panel)->onClick += [self] {
        if (self) self->SetActive(false);
    };
    ui::Label("Heading", panel, "ARENAS", 46, ui::kTopLeft, Vector2(110.0f, -22.0f), Vector2(520.0f, 64.0f),
              ui::kGold, TextAnchor::MiddleLeft, true);
    GameObject* body =
        ui::Element("Body", panel, ui::kCentre, Vector2(0.0f, -20.0f), Vector2(1160.0f, 500.0f));
    Adapt(body, ui::kCentre, Vector2(0.0f, -20.0f), ui::kCentre, Vector2(0.0f, -20.0f))->maxCover =
        Vector2(0.97f, 0.8f);
    const Color tints[] = {Color(0.2f, 0.45f, 0.7f, 1.0f), Color(0.65f, 0.25f, 0.6f, 1.0f),
                           Color(0.55f, 0.4f, 0.2f, 1.0f), Color(0.25f, 0.55f, 0.4f, 1.0f),
                           Color(0.7f, 0.55f, 0.2f, 1.0f), Color(0.45f, 0.2f, 0.25f, 1.0f)};
    // Stays null when no GlobalGameManager exists or it has no level factory. The names are then
    // left empty and the cards get blank labels, but the panel is still built.
    LevelFactory* levels =
        GlobalGameManager::Instance() ? GlobalGameManager::Instance()->levelFactory.get() : nullptr;
    std::vector<std::string> names;
    if (levels)
        for (auto& [key, level] : levels->allLevelModelControllers) names.push_back(level.getLevelName());
    // Six is the length of `tints`, so the two must grow together. `names` may be shorter, which
    // the label's test covers, or longer, in which case the extra names are not shown.
    for (size_t i = 0; i < 6; ++i) {
        // Fills a grid of three columns, row by row: i = 4 gives 4 % 3 = 1 and 4 / 3 = 1, so x =
        // 200 and y = -190. The grid ends at 400 + 184 = 584, and the preview, 500 wide at the
        // right of the 1160 body, starts at 660.
        const float x = static_cast<float>(i % 3) * 200.0f, y = -static_cast<float>(i / 3) * 190.0f;
        engine::Image* thumb = ui::Card("Arena" + std::to_string(i + 1), body, ui::kTopLeft, Vector2(x, y),
                                        Vector2(184.0f, 170.0f), tints[i], 22);
        thumb->sprite = sprites::RoundedRect(184, 170, 22);
        auto* button = thumb->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic = thumb;
        ui::Label("Name", thumb->gameObject(), i < names.size() ? names[i] : "", 17, ui::kBottom,
                  Vector2(0.0f, 10.0f), Vector2(176.0f, 30.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
        ui::Icon("Mark", thumb->gameObject(), sprites::Star(60), ui::kCentre, Vector2(0.0f, 14.0f),
                 Vector2(60.0f), Color(1.0f, 1.0f, 1.0f, 0.5f));
        const Color shade(0.02f, 0.03f, 0.07f, 0.6f);
        GameObject* lock = ui::Fill("Lock", thumb->gameObject(), &shade);
        // As in the level list, the shade passes presses on, so a locked arena can still be
        // chosen, for example to be bought.
        lock->GetComponent<engine::Image>()->raycastTarget = false;
        lock->GetComponent<engine::Image>()->sprite = sprites::RoundedRect(184, 170, 22);
        ui::Card("Badge", lock, ui::kTopRight, Vector2(-8.0f, -8.0f), Vector2(74.0f, 26.0f), ui::kRed, 13);
        ui::Label("Text", lock->transform()->Find("Badge")->gameObject(), "LOCKED", 12, ui::kCentre,
                  Vector2(0.0f), Vector2(74.0f, 26.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
        // Both arrays are filled once per pass, so entry i in each belongs to the button that
        // sends `index` i.
        arenas->allLevelImages.emplace_back(thumb);
        arenas->allLockedImages.emplace_back(lock);
        engine::Ref<ArenaSelectionPanelHandler> owner(arenas);
        const int index = static_cast<int>(i);
        button->onClick += [owner, index] {
            if (ArenaSelectionPanelHandler* a = owner.get()) a->arenaBtnClicked(index);
        };
    }
    engine::Image* preview =
        ui::Card("Preview", body, ui::kTopRight, Vector2(0.0f), Vector2(500.0f, 290.0f), tints[0], 26);
    // Begins with the first arena's tint; the handler holds the image as its large preview.
    arenas->bigThumbImage = preview;
    ui::Icon("Mark", preview->gameObject(), sprites::Star(120), ui::kCentre, Vector2(0.0f), Vector2(120.0f),
             Color(1.0f, 1.0f, 1.0f, 0.45f));
    engine::Image* wallet = ui::Card("Wallet", panel, ui::kTopRight, Vector2(-24.0f, -22.0f),
                                     Vector2(210.0f, 58.0f), Color(0.0f, 0.0f, 0.0f, 0.55f), 29);
    ui::Icon("CoinIcon", wallet->gameObject(), sprites::Circle(46, 6), ui::kTopLeft, Vector2(6.0f, -6.0f),
             Vector2(46.0f), ui::kGold);
    arenas->coinsText =
        ui::Label("Coins", wallet->gameObject(), "0", 30, ui::kTopRight, Vector2(-20.0f, -4.0f),
                  Vector2(140.0f, 50.0f), ui::kWhite, TextAnchor::MiddleRight, true);
    arenas->arenaName = ui::Label("ArenaName", body, "", 32, ui::kTopRight, Vector2(0.0f, -300.0f),
                                  Vector2(500.0f, 48.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    // The right column from the top: the preview ends at 290, the name runs from 300 to 348 and
    // the button from 370 to 450, inside the body's 500. The label is empty because the price is
    // written into it later.
    engine::Button* buy =
        ui::Button("BuyArenaButton", body, "", ui::kTopRight, Vector2(-60.0f, -370.0f),
                   Vector2(380.0f, 80.0f), ui::kGreen, sprites::Circle(44, 6), ui::kInk, 32);
    // ui::Button returns only the button, so its label is looked up by the child name "Text".
    // Nothing on the way is tested: the child and its Text component have to exist.
    arenas->priceText = buy->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    buy->BindOperation(arenas, "buyButtonPressed");
    arenas->buyButton = buy->gameObject();
    // Shares the place and size of the buy button, so the two must not be shown together. This one
    // starts hidden and the buy button visible.
    engine::Button* play =
        ui::Button("PlayArenaButton", body, "PLAY ARENA", ui::kTopRight, Vector2(-60.0f, -370.0f),
                   Vector2(380.0f, 80.0f), ui::kOrange, sprites::PlayIcon(44), ui::kInk, 32);
    play->BindOperation(arenas, "playButtonPressed");
    arenas->playButton = play->gameObject();
    play->gameObject()->SetActive(false);
    panel->SetActive(false);
    return panel;
}

// [SECTION] Permanent content (mode selection, shop, quit prompt) ------------------------------------------

void BuildModeSelection(GameObject* holder) {
    const Color back(0.02f, 0.03f, 0.08f, 0.97f);
    // Made before the holder's other children, so they are drawn over it.
    GameObject* fill = ui::Fill("Background", holder, &back);
    (void)fill;
    // This component also marks the holder as filled: BuildPermanentContent skips a holder that
    // already has it.
    auto* modes = holder->AddComponent<ModeSelectionUI>();
    engine::Button* backButton = BackButton(holder);
    // The holder outlives the menu scene, so the menu is looked up at each press. ModeBackBtn runs
    // before the menu steps back.
    backButton->onClick += OnMenu([](MainMenuUIHandler& m) {
        m.ModeBackBtn();
        m.navigateBack();
    });
    ui::Label("Heading", holder, "CHOOSE YOUR MODE", 46, ui::kTop, Vector2(0.0f, -28.0f),
              Vector2(800.0f, 64.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    GameObject* row =
        ui::Element("Modes", holder, ui::kCentre, Vector2(0.0f, 10.0f), Vector2(1080.0f, 400.0f));
    Adapt(row, ui::kCentre, Vector2(0.0f, 10.0f), ui::kCentre, Vector2(0.0f, 10.0f))->maxCover =
        Vector2(0.97f, 0.6f);
    struct Mode {
        const char* name;
        const char* title;
        const char* text;
        Color accent;
        std::shared_ptr<engine::Sprite> icon;
    };
    // The order of the rows is the mode index passed to OnModeButtonClick: 0 for career, 1 for the
    // open world, 2 for the tank. Moving a row changes what its number means to the receiver.
    const Mode list[] = {
        {"CareerMode", "CAREER", "Missions against the clock.\nEarn coins and stars.", ui::kGold,
         sprites::Star(90)},
        {"OpenWorldMode", "OPEN WORLD", "The whole city, your way.\nQuests, chases, mayhem.", ui::kCyan,
         sprites::BoltIcon(90)},
        {"TankMode", "TANK MODE", "Start the city as the tank.\nNo quests, all armour.", ui::kRed,
         sprites::Circle(90, 14)},
    };
    for (int i = 0; i < 3; ++i) {
        // The three cards stand at -360, 0 and 360. At 330 wide they leave gaps of 30, and the
        // outer edges at 360 + 165 = 525 stay inside the row's half width of 540.
        engine::Image* card = ui::Card(list[i].name, row, ui::kCentre, Vector2(-360.0f + i * 360.0f, 0.0f),
                                       Vector2(330.0f, 380.0f), ui::kInk, 28);
        auto* button = card->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic = card;
        ui::Icon("Icon", card->gameObject(), list[i].icon, ui::kTop, Vector2(0.0f, -40.0f), Vector2(90.0f),
                 list[i].accent);
        ui::Label("Title", card->gameObject(), list[i].title, 32, ui::kTop, Vector2(0.0f, -150.0f),
                  Vector2(310.0f, 48.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
        ui::Label("Text", card->gameObject(), list[i].text, 19, ui::kTop, Vector2(0.0f, -206.0f),
                  Vector2(300.0f, 80.0f), ui::kMuted);
        engine::Image* frame = ui::Frame(card->gameObject(), list[i].accent, 28, 5);
        // Frame and card are pushed in the same pass, so `highlights` and `modes` share the index
        // that the card's button sends.
        modes->highlights.emplace_back(frame->gameObject());
        modes->modes.emplace_back(card->gameObject());
        engine::Ref<ModeSelectionUI> owner(modes);
        button->onClick += [owner, i] {
            if (ModeSelectionUI* m = owner.get()) m->OnModeButtonClick(i);
        };
    }
    engine::Button* start =
        ui::Button("StartButton", holder, "START", ui::kBottom, Vector2(150.0f, 40.0f),
                   Vector2(280.0f, 86.0f), ui::kOrange, sprites::PlayIcon(48), ui::kInk, 36);
    start->BindOperation(modes, "StartGame");
    engine::Button* levels =
        ui::Button("LevelsButton", holder, "LEVELS", ui::kBottom, Vector2(-150.0f, 40.0f),
                   Vector2(280.0f, 86.0f), ui::kCyan, sprites::Star(44), ui::kInk, 32);
    // OpenLevelList hides the mode selection itself, so this listener does not have to close the
    // panel it sits on.
    levels->onClick += OnMenu([](MainMenuUIHandler& m) { OpenLevelList(m); });
}

// The shop is built under the overlay canvas and so stays alive between menu visits. Its listeners
// hold a Ref to the shop and look the menu up at each press, never keeping a pointer to one
// visit's menu. Storing the result in `shopPanel` is also what stops a second build.
void BuildShop(GameObject* overlay, PermenentUIPanelHandler* holder) {
    GameObject* panel = ui::Fill("ShopPanel", overlay);
    auto* shop = panel->AddComponent<ShopPanelHandler>();
    GameObject* card = ui::ModalCard(panel, Vector2(900.0f, 520.0f), ui::kGold);
    card->AddComponent<AdaptiveRect>()->Both(ui::kCentre, Vector2(0.0f));
    ui::Label("Heading", card, "SHOP", 48, ui::kTop, Vector2(0.0f, -24.0f), Vector2(500.0f, 64.0f), ui::kGold,
              TextAnchor::MiddleCenter, true);
    engine::Image* wallet =
        ui::Card("Wallet", card, ui::kTop, Vector2(0.0f, -92.0f), Vector2(240.0f, 44.0f), ui::kInkSoft, 22);
    ui::Icon("Coin", wallet->gameObject(), sprites::Circle(32, 5), ui::kTopLeft, Vector2(10.0f, -6.0f),
             Vector2(32.0f), ui::kGold);
    shop->coinsText = ui::Label("Coins", wallet->gameObject(), "0", 24, ui::kTopRight, Vector2(-16.0f, 0.0f),
                                Vector2(180.0f, 44.0f), ui::kWhite, TextAnchor::MiddleRight, true);
    engine::Ref<ShopPanelHandler> self(shop);
    struct Offer {
        const char* name;
        const char* title;
        const char* text;
        const char* button;
        Color accent;
        std::function<void()> press;
    };
    const Offer offers[] = {
        {"FreeCoins", "FREE COINS", "Watch a short video\nfor 500 coins.", "+500", ui::kGreen,
         [self] {
             if (ShopPanelHandler* s = self.get()) s->freeCoinsButtonPressed();
         }},
        {"MysteryGift", "MYSTERY GIFT", "Double or nothing:\nopen the gift box!", "OPEN", ui::kOrange,
         [self] {
             if (ShopPanelHandler* s = self.get()) s->doubleOrNothingButtonPressed();
         }},
        {"Garage", "NEW RIDES", "Robots, cars and bikes\nwait in the garage.", "GARAGE", ui::kCyan,
         [self] {
             // The shop lies above the menu's canvas, so it is closed before the garage opens
             // beneath it. The menu call is the same one the ROBOTS button makes.
             if (ShopPanelHandler* s = self.get()) s->gameObject()->SetActive(false);
             if (MainMenuUIHandler* m = MainMenuUIHandler::instance.get()) m->buttonPressed(0);
         }},
    };
    for (int i = 0; i < 3; ++i) {
        // The three boxes stand at -280, 0 and 280. At 260 wide they leave gaps of 20, and the
        // outer edges at 280 + 130 = 410 stay inside the card's half width of 450.
        engine::Image* box =
            ui::Card(offers[i].name, card, ui::kCentre, Vector2(-280.0f + i * 280.0f, -50.0f),
                     Vector2(260.0f, 290.0f), ui::kInkSoft, 22);
        ui::Frame(box->gameObject(), Color(offers[i].accent.r, offers[i].accent.g, offers[i].accent.b, 0.6f),
                  22, 2);
        ui::Label("Title", box->gameObject(), offers[i].title, 24, ui::kTop, Vector2(0.0f, -24.0f),
                  Vector2(240.0f, 36.0f), offers[i].accent, TextAnchor::MiddleCenter, true);
        ui::Label("Text", box->gameObject(), offers[i].text, 18, ui::kTop, Vector2(0.0f, -76.0f),
                  Vector2(240.0f, 80.0f), ui::kMuted);
        // The std::string is needed because two character pointers cannot be added; the first
        // button becomes "FreeCoinsButton".
        ui::Button(std::string(offers[i].name) + "Button", box->gameObject(), offers[i].button, ui::kBottom,
                   Vector2(0.0f, 22.0f), Vector2(210.0f, 60.0f), offers[i].accent, nullptr, ui::kInk, 26)
            ->onClick += offers[i].press;
    }
    ui::RoundButton("CloseButton", card, sprites::CrossIcon(48), ui::kTopRight, Vector2(-18.0f, -18.0f),
                    56.0f, ui::kRed)
        ->BindOperation(shop, "closeButtonPressed");
    panel->SetActive(false);
    holder->shopPanel = shop;
}

// Marks the quit prompt as hooked up to the menu (once per run).
class QuitPromptHook : public engine::Component {
public:
    // The component's presence is what counts: HookQuitPrompt tests for the type and does not read
    // this value.
    bool hooked = true;
};

// The prompt is kept between scenes while this code runs on every menu visit. Without the mark
// each visit would add one more listener to the same button.
void HookQuitPrompt(GameObject* quit) {
    if (quit->GetComponent<QuitPromptHook>()) return;
    quit->AddComponent<QuitPromptHook>();
    // The path has to match the names made by BuildQuitPanel. The mark is already set at this
    // point, so if the button is not found, no later visit tries again.
    if (engine::Transform* no = quit->transform()->Find("Card/NoButton"))
        if (auto* b = no->gameObject()->GetComponent<engine::Button>())
            b->onClick += OnMenu([](MainMenuUIHandler& m) {
                // The button's first listener hides the prompt; this one moves the menu's state on
                // from Quit. The test leaves the menu alone when the prompt was opened while
                // another panel was current.
                if (m.currentPanel == PanelType::Quit) m.openPanel(PanelType::MainMenu);
            });
}

// Builds the permanent UI's menu content once: the mode selection into its holder, the shop beside it, the
// HUD scale on the HUD canvas, and the quit prompt's way back to the menu.
void BuildPermanentContent() {
    // Each part has its own guard: a ModeSelectionUI on the holder, a set shopPanel, a HudScaler
    // on the canvas and the hook on the prompt. Calling this on every visit therefore adds only
    // what is not there yet.
    PermenentUIPanelHandler* holder = menu_flow::Holder();
    if (!holder) return;
    GameObject* modes = holder->modeSelection.get();
    if (modes && !modes->GetComponent<ModeSelectionUI>()) BuildModeSelection(modes);
    // The mode holder's parent is the overlay canvas, which is how the shop gets there without a
    // field for the canvas. With no holder or no parent, no shop is built.
    if (!holder->shopPanel && modes && modes->transform()->parent())
        BuildShop(modes->transform()->parent()->gameObject(), holder);
    // The HUD handler sits on the fill object inside the canvas, so the scaler goes one level up,
    // on the canvas itself.
    if (HudPanelHandler* hud = holder->hud.get())
        if (engine::Transform* canvas = hud->transform()->parent())
            if (!canvas->gameObject()->GetComponent<HudScaler>())
                canvas->gameObject()->AddComponent<HudScaler>();
    if (GameObject* quit = holder->quitPanel.get()) HookQuitPrompt(quit);
}

}  // namespace

REFLECT(QuitPromptHook, FIELD(hooked))

// [SECTION] The scene -------------------------------------------------------------------------------------

void RegisterMainMenuScene() {
    // Only registers the builder under the scene's name and index; it runs when the scene is
    // loaded.
    engine::SceneManager::RegisterScene("MainMenu", kMainMenuBuildIndex, BuildMainMenuScene);
}

// The order matters. Permanent content comes first because the manager borrows its panels, the
// managers come before the panels whose buttons bind to them, and the menu's fields are filled
// last, from finished panels and the stage.
void BuildMainMenuScene(engine::Scene&) {
    BuildPermanentContent();
    MenuStage stage = BuildMenuStage();

    GameObject* managers = GameObject::Create("MenuManagers");
    auto* menu = GameObject::Create("MainMenuUIHandler", managers)->AddComponent<MainMenuUIHandler>();
    auto* manager = GameObject::Create("MainMenuManager", managers)->AddComponent<MainMenuManager>();
    // The menu's videos and interstitials, where the run has the ad networks' plugin.
    if (AdsPlugin::Instance()) GameObject::Create("AdManager", managers)->AddComponent<CustomAdmanager>();
    if (PermenentUIPanelHandler* holder = menu_flow::Holder()) {
        if (GameObject* power = holder->PlayerPower.get()) power->SetActive(false);  // no vehicle in the menu
        // The quit prompt and the loading screen belong to the permanent UI; the manager only
        // refers to them. Without a holder both fields keep their defaults.
        manager->exitPanel = holder->quitPanel;
        manager->loadingPanel = holder->loadingScreen;
    }

    // The background shade under the HUD, then the menu's own canvas.
    GameObject* bgCanvas = ui::Canvas("BackgroundCanvas", -20);
    const Color shade(0.02f, 0.03f, 0.1f, 1.0f);
    GameObject* bg = ui::Fill("BG", bgCanvas, &shade);
    menu->BG = bg->GetComponent<engine::Image>();
    // The background fills the screen, so it is taken out of pointer tests to keep it from
    // catching presses.
    menu->BG->raycastTarget = false;
    // White fades tinted by the image's dark colour: the first goes from 0.6 alpha at the top to
    // nothing at the bottom, the last is an even 0.8. The menu keeps all three, and the first is
    // in use at the start.
    menu->bgSprites = {sprites::VerticalFade(0.6f, 0.0f), sprites::VerticalFade(0.35f, 0.1f),
                       sprites::VerticalFade(0.8f, 0.8f)};
    menu->BG->sprite = menu->bgSprites[0];

    Panels panels;
    panels.canvas = ui::Canvas("Canvas", 0);
    panels.main = BuildMainPanel(panels.canvas, manager);
    GaragePanelHandlerRobots* robots = nullptr;
    panels.robots = BuildRobotGarage(panels.canvas, robots);
    IGarageSelection* cars = nullptr;
    IGarageSelection* showroom = nullptr;
    panels.cars = BuildCarGarage(panels.canvas, "CarGaragePanel", "CAR GARAGE", false, cars);
    panels.showroom = BuildCarGarage(panels.canvas, "ShowroomPanel", "SHOWROOM", true, showroom);
    GameObject* bar = BuildBottomBar(panels.canvas, panels);
    panels.levels = BuildLevelList(panels.canvas);
    panels.arenas = BuildArenaPanel(panels.canvas);
    *panels.arenaSlot = panels.arenas;
    // The main panel and the bar are returned active by their builders, unlike the garages and
    // lists, so they are hidden here before the menu handler takes over.
    bar->SetActive(false);
    panels.main->SetActive(false);

    // Settings and quit, top right beside the coins.
    panels.settings = BuildSettingsPanel(panels.canvas);
    Ref<GameObject> settings(panels.settings);
    // The escapes are a gear sign in UTF-8. Counted from the right edge, the coin badge covers 24
    // to 234, this button 248 to 312 and the exit button 322 to 386. The badge is on the HUD's
    // canvas, so moving it means moving these two by hand.
    engine::Button* gear =
        ui::Button("SettingsButton", panels.main, "\xE2\x9A\x99", ui::kTopRight, Vector2(-248.0f, -20.0f),
                   Vector2(64.0f, 58.0f), kGlass, nullptr, ui::kWhite, 40);
    gear->onClick += [settings] { ShowObject(settings, true); };
    ui::Button("ExitButton", panels.main, "", ui::kTopRight, Vector2(-322.0f, -20.0f), Vector2(64.0f, 58.0f),
               kGlass, sprites::CrossIcon(36), ui::kRed)
        ->BindOperation(manager, "OnExit");

    // No network: only this notice.
    GameObject* offline = Notice(panels.canvas, "InternetPanel", "NO INTERNET CONNECTION",
                                 "Connect to the internet to play, then start again.", "QUIT", ui::kRed,
                                 [] { engine::Application::Quit(); });
    menu->InternetPanel = offline;

    // The position is the meaning: OpenLevelList relies on the level list being at index 4. The
    // null entries keep the later panels at their indexes and must not be closed up; code that
    // walks the array has to allow for them.
    menu->allPanels = {panels.main,   panels.robots, panels.cars,     nullptr,
                       panels.levels, nullptr,       panels.showroom, nullptr};
    // Both lists receive the same robot objects in the same order, so an index names one robot in
    // either, and hiding it through one list hides it in the other.
    for (GameObject* robot : stage.robots) {
        menu->allCharachters.emplace_back(robot);
        menu->allCharachtersUI.emplace_back(robot);
    }
    // The same holds for the cars: the garage's and the showroom's lists share one set of models,
    // not copies.
    for (GameObject* car : stage.cars) {
        menu->allBikes.emplace_back(car);
        menu->allSpider.emplace_back(car);
    }
    menu->robotPlate = stage.robotPlate;
    menu->bikePlate = stage.bikePlate;
    menu->envoModel = stage.environment;
    menu->mainMenuPanel = panels.main->GetComponent<MainMenuPanelHandler>();
    menu->robotSelectionPanel = robots;
    // Fetched from the panel because the menu is given the concrete handler here, while `cars` is
    // only its interface.
    menu->bikeSelectionPanel = panels.cars->GetComponent<GaragePanelHandlerBikes>();
    menu->bottomButtonBar = bar;
    // Both names come from the table in BuildBottomBar. The results of Find are used untested, so
    // a renamed button would end in a null dereference here.
    menu->robotButtonAnim = bar->transform()->Find("GarageButton")->gameObject();
    menu->carButtonAnim = bar->transform()->Find("CarsButton")->gameObject();

    CreateMessagingCanvas();
}

}  // namespace scenes
