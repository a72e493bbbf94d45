// Building the cross-scene managers and the direct-start bootstrap.
#include "scenes/splash/cross_scene_managers.h"

#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/audio/global_sound_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_data_handler.h"
#include "game/core/global_game_manager.h"
#include "game/pickups/global_gift_manager.h"
#include "game/pickups/unlock_item_manager.h"
#include "game/ui/game_ui_style_manager.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"

namespace scenes {

namespace {

// Assembles the long-lived manager objects in code and wires each component's fields to the audio
// players, panels, labels and buttons made for it here. CreateCrossSceneManagers runs the local
// builders in a fixed order and slots the builders registered by other modules in just before the
// unlock offer. Those registrations share one static list, so a builder has to be added before the
// managers are created to take part. BootstrapCrossSceneManagers follows the same path for a
// direct start, then loads the data store. The gift overlay is built whole but left switched off.
std::vector<std::pair<std::string, std::function<void()>>>& ExtraBuilders() {
    // Made on the first call, so a registration works however early it comes. A vector keeps the
    // order of adding, which is also the build order.
    static std::vector<std::pair<std::string, std::function<void()>>> builders;
    return builders;
}

// A silent-until-asked player on a child object. Menu players keep playing through a listener pause.
engine::AudioSource* Player(engine::GameObject* parent, const std::string& name, bool loop = false,
                            bool menuSound = false) {
    // Each player gets its own child object, so one sound can loop, play or stop without touching
    // its siblings.
    auto* source = engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    source->ignoreListenerPause = menuSound;
    return source;
}

// These players leave `menuSound` false, so a listener pause silences them. The two backgrounds
// and the phone ring loop; the voice, effects and officer-down players run once per play.
void CreateSoundManager() {
    engine::GameObject* root = engine::GameObject::Create("SoundManager");
    auto* sound = root->AddComponent<SoundManager>();
    sound->bgAmbientCity = Player(root, "BgAmbientCity", true);
    sound->bgMission = Player(root, "BgMission", true);
    sound->wantedLevelSource = Player(root, "WantedLevelVoice");
    sound->effects = Player(root, "Effects");
    sound->phoneRing = Player(root, "PhoneRing", true);
    sound->officerDownSource = Player(root, "OfficerDown");
    // Comes after the six players are assigned, so the component already has them when it takes up
    // its clips.
    sound->UseLibraryClips();
}

// The flags after each name are `loop` and `menuSound`: false, true gives players that do not
// repeat by themselves but carry on through a listener pause.
void CreateGlobalSoundManager() {
    engine::GameObject* root = engine::GameObject::Create("GlobalSoundManager");
    auto* sound = root->AddComponent<GlobalSoundManager>();
    sound->audioSource = Player(root, "Music", false, true);
    sound->effectAudioSource = Player(root, "Effects", false, true);
    sound->UseLibraryClips();
}

// [SECTION] The gift overlay
// ---------------------------------------------------------------------------------

namespace ui = gameplay_ui;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

// Over the scenes' own canvases and the permanent HUD, under the loading screen and the quit prompt.
constexpr int kGiftSorting = 90;
// Five above the gift overlay, so the unlock offer is drawn on top if both are open.
constexpr int kUnlockSorting = 95;

// A wrapped present drawn from cards: the box, its lid, the ribbon both ways and a bow.
engine::Image* GiftBox(GameObject* parent, const std::string& name, Vector2 position, float scale) {
    const Color paper(0.86f, 0.2f, 0.32f, 1.0f);
    const Color lid(0.95f, 0.3f, 0.4f, 1.0f);
    engine::Image* box = ui::Card(name, parent, ui::kCentre, position, Vector2(200.0f, 160.0f), paper, 14);
    // The lid, ribbons and bow are children of the box, so this one scale shrinks the whole
    // present: at 0.55 the 200 x 160 box shows as 110 x 88.
    box->transform()->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
    GameObject* g = box->gameObject();
    ui::Card("Lid", g, ui::kTop, Vector2(0.0f, 18.0f), Vector2(232.0f, 52.0f), lid, 12);
    // Taller than the box on purpose: 186 units centred at 12 reach up to 105, past the box's top
    // edge at 80, so the ribbon runs on over the lid.
    ui::Card("RibbonDown", g, ui::kCentre, Vector2(0.0f, 12.0f), Vector2(34.0f, 186.0f), ui::kGold, 6);
    ui::Card("RibbonAcross", g, ui::kTop, Vector2(0.0f, -2.0f), Vector2(232.0f, 20.0f), ui::kGold, 6);
    ui::Icon("BowLeft", g, sprites::Circle(56, 12), ui::kTop, Vector2(-30.0f, 60.0f), Vector2(56.0f),
             ui::kGold);
    ui::Icon("BowRight", g, sprites::Circle(56, 12), ui::kTop, Vector2(30.0f, 60.0f), Vector2(56.0f),
             ui::kGold);
    ui::Icon("Knot", g, sprites::Circle(26), ui::kTop, Vector2(0.0f, 44.0f), Vector2(26.0f), ui::kOrange);
    return box;
}

// One gift kind's panel: a stack of coins and what the gift holds.
GameObject* GiftPanel(GameObject* card, const std::string& name, const std::string& amount) {
    GameObject* panel = ui::Element(name, card, ui::kCentre, Vector2(0.0f, 30.0f), Vector2(560.0f, 220.0f));
    // The coins sit at x -60, 0 and 60 with the middle one 10 units lower. At 96 wide and 60
    // apart, neighbours overlap by 36, which makes them read as a pile.
    for (int i = 0; i < 3; ++i)
        ui::Icon("Coin" + std::to_string(i), panel, sprites::Circle(96, 10), ui::kCentre,
                 Vector2(-60.0f + 60.0f * static_cast<float>(i), 40.0f - 10.0f * static_cast<float>(i % 2)),
                 Vector2(96.0f), ui::kGold);
    ui::Label("Amount", panel, amount, 46, ui::kBottom, Vector2(0.0f, 10.0f), Vector2(540.0f, 60.0f),
              ui::kGold, TextAnchor::MiddleCenter, true);
    // Hidden here because both gift kinds occupy the same spot on the card and would otherwise
    // cover each other.
    panel->SetActive(false);
    return panel;
}

// Builds the whole overlay under the manager's own object, so canvas and manager live and die
// together, and hands the manager a reference to each part that is switched or rewritten.
void CreateGiftManager() {
    GameObject* root = engine::GameObject::Create("GlobalGiftManager");
    auto* gifts = root->AddComponent<GlobalGiftManager>();
    GameObject* canvas = ui::Canvas("GiftCanvas", kGiftSorting, root);
    gifts->canvas = canvas;
    GameObject* panel = ui::Fill("GiftOverlay", canvas);
    GameObject* card = ui::ModalCard(panel, Vector2(720.0f, 520.0f), ui::kGold);
    ui::Label("Heading", card, "A GIFT FOR YOU", 42, ui::kTop, Vector2(0.0f, -26.0f), Vector2(660.0f, 60.0f),
              ui::kGold, TextAnchor::MiddleCenter, true);
    gifts->giftImage = GiftBox(card, "GiftImage", Vector2(0.0f, -50.0f), 1.0f);

    // One parent for the small present, the invitation and the hint, so a single SetActive
    // switches all three.
    GameObject* claimText =
        ui::Element("GiftClaimText", card, ui::kCentre, Vector2(0.0f, 0.0f), Vector2(640.0f, 300.0f));
    GiftBox(claimText, "Present", Vector2(0.0f, 62.0f), 0.55f);  // the gift waiting to be opened
    ui::Label("Invitation", claimText, "CLAIM YOUR FREE GIFT!", 34, ui::kTop, Vector2(0.0f, -160.0f),
              Vector2(640.0f, 50.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    ui::Label("Hint", claimText, "Watch a short video to open it.", 22, ui::kTop, Vector2(0.0f, -214.0f),
              Vector2(640.0f, 34.0f), ui::kMuted);
    gifts->giftClaimText = claimText;

    engine::Button* claim = ui::Button("GiftClaimButton", card, "CLAIM", ui::kBottom, Vector2(-130.0f, 36.0f),
                                       Vector2(230.0f, 70.0f), ui::kGreen, sprites::PlayIcon(40));
    // The operation is given as a string, so the compiler does not notice if it is renamed in
    // GlobalGiftManager; change both together. The same goes for the other BindOperation calls.
    claim->BindOperation(gifts, "claimButtonPressed");
    gifts->giftClaimButton = claim->gameObject();
    engine::Button* close =
        ui::Button("CloseButton", card, "NO THANKS", ui::kBottom, Vector2(130.0f, 36.0f),
                   Vector2(230.0f, 70.0f), ui::kInkSoft, sprites::CrossIcon(36), ui::kWhite, 22);
    close->BindOperation(gifts, "closeButtonPressed");
    gifts->closeButton = close->gameObject();

    // The position in this list is the gift's index: 0 is the 100 coin panel, 1 the 500 coin
    // panel. Keep the order when adding a kind.
    gifts->giftPanels = {GiftPanel(card, "GiftPanel0", "100 COINS"),
                         GiftPanel(card, "GiftPanel1", "500 COINS")};
    // Centred at the bottom, where its 180 units reach across the inner ends of both buttons, so
    // it is meant to take their place and not to stand beside them.
    engine::Image* timer = ui::Card("TimerPanel", card, ui::kBottom, Vector2(0.0f, 40.0f),
                                    Vector2(180.0f, 64.0f), ui::kInkSoft, 20);
    gifts->timerText = ui::Label("TimerText", timer->gameObject(), "-", 34, ui::kCentre, Vector2(0.0f),
                                 Vector2(170.0f, 60.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    gifts->timerPanel = timer->gameObject();
    // The two gift panels were already hidden by GiftPanel. With these off as well, switching on
    // the canvas alone brings up just the card and its heading.
    for (GameObject* hidden : {gifts->giftImage->gameObject(), claimText, claim->gameObject(),
                               close->gameObject(), timer->gameObject()})
        hidden->SetActive(false);
    canvas->SetActive(false);
}

// [SECTION] The unlock offer
// ---------------------------------------------------------------------------------

constexpr int kCarPictures = 5;  // one picture per car of the catalogue (the packaged data has five)

// A side view of a car in `paint`: body, cabin with its window, two wheels.
GameObject* CarPicture(GameObject* parent, int index, Color paint) {
    // Every car is placed at the same spot and left inactive, so the pictures form a stack from
    // which one is shown at a time.
    GameObject* car = ui::Element("Car" + std::to_string(index), parent, ui::kTopLeft,
                                  Vector2(60.0f, -160.0f), Vector2(320.0f, 170.0f));
    ui::Card("Cabin", car, ui::kCentre, Vector2(-10.0f, 34.0f), Vector2(170.0f, 70.0f), paint, 26);
    ui::Card("Window", car, ui::kCentre, Vector2(-10.0f, 36.0f), Vector2(136.0f, 46.0f),
             Color(0.55f, 0.8f, 0.95f, 1.0f), 18);
    // Made after the cabin and window so that it is drawn over them: the body's top edge is at 26
    // and the cabin's lower edge at -1, which hides the join.
    ui::Card("Body", car, ui::kCentre, Vector2(0.0f, -6.0f), Vector2(300.0f, 64.0f), paint, 24);
    ui::Card("Light", car, ui::kCentre, Vector2(136.0f, -2.0f), Vector2(20.0f, 14.0f), ui::kGold, 6);
    for (float x : {-86.0f, 86.0f}) {
        ui::Icon("Wheel", car, sprites::Circle(62), ui::kCentre, Vector2(x, -40.0f), Vector2(62.0f),
                 ui::kInk);
        ui::Icon("Hub", car, sprites::Circle(26), ui::kCentre, Vector2(x, -40.0f), Vector2(26.0f),
                 ui::kMuted);
    }
    car->SetActive(false);
    return car;
}

// Four labelled bars under `panel`; the fills go to `fills`.
void RatingBars(GameObject* panel, engine::Ref<engine::Image>* fills[4], Color color) {
    // The order here fixes which field gets which bar: `fills[0]` is ENGINE, then SPEED, GRIP and
    // ACCELERATION. The array size in the parameter is not enforced, so callers must pass four
    // valid pointers.
    const char* names[4] = {"ENGINE", "SPEED", "GRIP", "ACCELERATION"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 64 apart, so the labels fall at -136, -200, -264 and -328, each with its bar 28
        // lower. The bars start empty.
        const float y = -136.0f - 64.0f * static_cast<float>(i);
        ui::Label(std::string(names[i]) + "Label", panel, names[i], 18, ui::kTopLeft, Vector2(450.0f, y),
                  Vector2(360.0f, 24.0f), ui::kMuted, TextAnchor::MiddleLeft, true);
        *fills[i] = ui::Bar(std::string(names[i]) + "Bar", panel, ui::kTopLeft, Vector2(450.0f, y - 28.0f),
                            Vector2(380.0f, 20.0f), color, 0.0f);
    }
}

// Unlike the other builders, this one checks for a running instance first, so repeated calls leave
// a single offer.
void CreateUnlockItemManager() {
    if (UnlockItemManager::instance) return;  // kept from an earlier splash
    GameObject* root = engine::CreateUIObject("UnlockItemManager", nullptr);
    auto* offer = root->AddComponent<UnlockItemManager>();
    offer->maxNumbers = {10, 10, 10, 10, 10};  // the packaged ratings run from 0 to 10
    GameObject* canvas = ui::Canvas("UnlockCanvas", kUnlockSorting, root);
    GameObject* all = ui::Fill("AllItemsPanel", canvas);
    offer->allItemsPanel = all;
    GameObject* card = ui::ModalCard(all, Vector2(900.0f, 520.0f), ui::kOrange);
    offer->rootPanel = card;
    ui::Label("Heading", card, "NEW CAR", 20, ui::kTop, Vector2(0.0f, -18.0f), Vector2(800.0f, 26.0f),
              ui::kOrange, TextAnchor::MiddleCenter, true);
    offer->windowTitle = ui::Label("WindowTitle", card, "", 40, ui::kTop, Vector2(0.0f, -46.0f),
                                   Vector2(800.0f, 56.0f), ui::kWhite, TextAnchor::MiddleCenter, true);

    GameObject* cars = ui::Fill("CarPanel", card);
    offer->carPanel = cars;
    // Sized by `kCarPictures`, so a sixth paint does not compile until that count is raised too.
    const Color paints[kCarPictures] = {{0.98f, 0.8f, 0.12f, 1.0f},
                                        {0.88f, 0.18f, 0.16f, 1.0f},
                                        {0.16f, 0.42f, 0.92f, 1.0f},
                                        {0.55f, 0.4f, 0.22f, 1.0f},
                                        {0.2f, 0.72f, 0.4f, 1.0f}};
    // Keeps `allCars[i]`, the object named "Car" plus i, and `paints[i]` in step.
    for (int i = 0; i < kCarPictures; ++i) offer->allCars.emplace_back(CarPicture(cars, i, paints[i]));
    // Passes the addresses of the component's own fields, so RatingBars stores the new fills
    // straight into the offer.
    engine::Ref<engine::Image>* carBars[4] = {&offer->carFillBarA, &offer->carFillBarB, &offer->carFillBarC,
                                              &offer->carFillBarD};
    RatingBars(cars, carBars, ui::kCyan);

    // Nothing offers a robot yet: its panel holds the bars only.
    GameObject* robots = ui::Fill("RobotPanel", card);
    offer->robotPanel = robots;
    engine::Ref<engine::Image>* robotBars[4] = {&offer->robotFillBarA, &offer->robotFillBarB,
                                                &offer->robotFillBarC, &offer->robotFillBarD};
    RatingBars(robots, robotBars, ui::kGreen);

    engine::Button* unlock = ui::Button("UnlockButton", card, "UNLOCK", ui::kBottom, Vector2(130.0f, 34.0f),
                                        Vector2(240.0f, 70.0f), ui::kOrange, sprites::PlayIcon(40));
    unlock->BindOperation(offer, "unlockButtonPressed");
    engine::Button* back =
        ui::Button("BackButton", card, "BACK", ui::kBottom, Vector2(-130.0f, 34.0f), Vector2(240.0f, 70.0f),
                   ui::kInkSoft, sprites::CrossIcon(36), ui::kWhite);
    back->BindOperation(offer, "backButtonPressed");
    // Runs once the panels, pictures, bars and title are assigned; called earlier it would meet
    // references that are still unset.
    offer->cleanup();
    // Keeps the panel across scene loads, which is why the instance check at the top can find one
    // from before.
    engine::DontDestroyOnLoad(root);

    // The permanent UI's panel holder keeps the offer (it is made among the cross-scene managers too).
    if (auto* holder = engine::GameObject::FindObjectOfType<PermenentUIPanelHandler>(true))
        if (!holder->unlockItemManager) holder->unlockItemManager = offer;
}

}  // namespace

// The data and game managers are created first, ahead of the sound, style and overlay builders.
// The added builders are not used up: each call runs the full list again.
void CreateCrossSceneManagers() {
    engine::GameObject::Create("GlobalDataHandler")->AddComponent<GlobalDataHandler>();
    engine::GameObject::Create("GlobalGameManager")->AddComponent<GlobalGameManager>();
    CreateSoundManager();
    CreateGlobalSoundManager();
    CreateGameUIStyleManagerObject();  // every StyleApplier label takes its look from it
    CreateGiftManager();
    for (auto& [name, build] : ExtraBuilders()) build();
    CreateUnlockItemManager();  // after the permanent UI, whose panel holder keeps it
}

// A replacement keeps the place of the builder it replaces: after adding A, B and then A again,
// the new A still runs before B. Adding one after the managers exist builds nothing until the next
// creation.
void AddCrossSceneManagerBuilder(const std::string& name, std::function<void()> build) {
    for (auto& entry : ExtraBuilders()) {
        if (entry.first == name) {
            entry.second = std::move(build);
            return;
        }
    }
    ExtraBuilders().emplace_back(name, std::move(build));
}

bool BootstrapCrossSceneManagers() {
    // Objects made during a scene build wake only with the scene, so the managers could not be
    // relied on to be up for the immediate load below. The call is refused before anything is
    // created.
    if (engine::Engine::Current().inBatch()) {
        engine::Debug::LogError(
            "BootstrapCrossSceneManagers was called inside a scene build; call it before loading the scene");
        return false;
    }
    // One missing manager of these three is enough to run the whole creation; with all three
    // present, only the data load is left to do.
    if (!GlobalGameManager::Instance() || !GlobalDataHandler::Instance() || !GameUIStyleManager::Instance())
        CreateCrossSceneManagers();
    // Looked up after the creation step, since there may have been no store before it. A store
    // that is still absent gives false, the same as a failed load.
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    return store && store->LoadAllNow();
}

}  // namespace scenes
