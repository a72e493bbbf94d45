// The game-play scene's mission and quest screens: the boss's call (picture, name, accept and decline), the
// quest's objective panel with its continue button, the congratulation, the quest's distance indicator, and
// the career missions' guides (the HUD arrow, the route lines and the 3D pointers by the player).
//
// [SECTION] Generated pictures
// [SECTION] Quest screens
// [SECTION] Mission guides
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/shadow.h"
#include "game/core/i_active_player.h"
#include "game/level/local_game_manager.h"
#include "game/missions/arrow_look_at_enemy.h"
#include "game/missions/arrow_script.h"
#include "game/missions/intelligent_2d_arrow.h"
#include "game/missions/intelligent_distance_calculator.h"
#include "game/missions/map_navigation.h"
#include "game/missions/mega_mission_manager.h"
#include "game/missions/quest_manager.h"
#include "game/missions/semi_mission.h"
#include "game/player/active_camera.h"
#include "game/player/player_manager.h"
#include "game/ui/ui_manager.h"
#include "scenes/gameplay/gameplay_missions.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"

namespace scenes::gameplay {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
namespace ui = gameplay_ui;

namespace {

const Color kGlass{0.04f, 0.06f, 0.11f, 0.82f};

// [SECTION] Generated pictures -----------------------------------------------------------------------

float Smooth(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }  // coverage of a signed distance

// Blends towards `over` by the coverage `a`, as Smooth gives it; the alpha stored in `over` isn't
// read. A red of 0.2 under a red of 1.0 at half coverage gives 0.6. The result keeps the larger of
// the two alphas, so painting on an opaque backdrop leaves it opaque.
Color Over(const Color& under, const Color& over, float a) {
    return Color(under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a,
                 under.b + (over.b - under.b) * a, std::max(under.a, a));
}

// BossPictures fills this by position, so the order of the fields matters: four colours, then the
// two flags. The hair colour also paints the hat when there is one.
struct BossLook {
    Color backdrop, suit, skin, hair;
    bool hat, shades;
};

// A boss's portrait: a head and shoulders on a coloured backdrop, with a hat or sunglasses.
std::shared_ptr<engine::Sprite> BossPortrait(const BossLook& look, const std::string& key) {
    // The shapes below are placed in pixels of this 128 by 128 grid, with x = 64 as the middle, so
    // another size would need new coordinates too. Row 0 is the bottom: the shoulders start there
    // and the hat ends at 120.
    constexpr int kSize = 128;
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, look.backdrop);
    texture->name = key;
    std::vector<Color> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vector2 p(x + 0.5f, y + 0.5f);
            const float shade = 0.75f + 0.25f * (p.y / kSize);
            Color c(look.backdrop.r * shade, look.backdrop.g * shade, look.backdrop.b * shade, 1.0f);
            // shoulders: an ellipse cut by the bottom edge
            const Vector2 s = (p - Vector2(64, 0)) / Vector2(56, 44);
            // The layers are painted back to front. Here the scaled distance is 1 on the ellipse's
            // edge; less 1 and times 44 it is roughly a distance in pixels, as Smooth expects. At
            // (64, 22) it is (0.5 - 1) * 44 = -22, full suit; half a pixel above the top it is
            // 0.5, no suit.
            c = Over(c, look.suit, Smooth((engine::Magnitude(s) - 1.0f) * 44.0f));
            // collar
            const float collar = std::fabs(p.x - 64.0f) - (40.0f - p.y) * 0.5f;
            if (p.y < 40.0f)
                c = Over(c, Color(0.95f, 0.95f, 0.95f, 1), Smooth(collar) * (p.y > 22 ? 1.0f : 0.0f));
            // neck and head
            c = Over(c, look.skin, Smooth(std::max(std::fabs(p.x - 64) - 10, std::fabs(p.y - 44) - 10)));
            const Vector2 h = (p - Vector2(64, 72)) / Vector2(25, 30);
            c = Over(c, look.skin, Smooth((engine::Magnitude(h) - 1.0f) * 25.0f));
            // hair or hat
            if (look.hat) {
                // The brim spans y 91 to 99 and the crown 96 to 120; the overlap of three pixels
                // keeps them joined.
                c = Over(c, look.hair, Smooth(std::max(std::fabs(p.x - 64) - 36, std::fabs(p.y - 95) - 4)));
                c = Over(c, look.hair, Smooth(std::max(std::fabs(p.x - 64) - 22, std::fabs(p.y - 108) - 12)));
            } else {
                const Vector2 top = (p - Vector2(64, 86)) / Vector2(27, 20);
                // The full ellipse reaches down to y 66, over the eyes. The cut at 84 keeps its
                // upper part, a cap that rises to 106, four pixels above the top of the head.
                if (p.y > 84) c = Over(c, look.hair, Smooth((engine::Magnitude(top) - 1.0f) * 22.0f));
            }
            // eyes or shades
            if (look.shades) {
                c = Over(c, Color(0.05f, 0.05f, 0.08f, 1),
                         Smooth(std::max(std::fabs(p.x - 64) - 20, std::fabs(p.y - 76) - 4.5f)));
            } else {
                for (float ex : {54.0f, 74.0f})
                    c = Over(c, Color(0.1f, 0.1f, 0.12f, 1),
                             Smooth(engine::Magnitude(p - Vector2(ex, 76)) - 3.0f));
            }
            // mouth
            c = Over(c, Color(0.45f, 0.15f, 0.12f, 1),
                     Smooth(std::max(std::fabs(p.x - 64) - 8, std::fabs(p.y - 58) - 1.5f)));
            pixels[static_cast<size_t>(y) * kSize + x] = c;
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture, {}, key);
}

std::vector<std::shared_ptr<engine::Sprite>> BossPictures() {
    // Painted at the first call and then kept. Later calls copy the list of pointers, so the call
    // panel's first picture and questUI.bossPics share the same sprites, and the order here is the
    // order of bossPics.
    static const std::vector<std::shared_ptr<engine::Sprite>> pictures = {
        BossPortrait({Color(0.55f, 0.12f, 0.14f, 1), Color(0.1f, 0.1f, 0.12f, 1),
                      Color(0.93f, 0.76f, 0.62f, 1), Color(0.12f, 0.1f, 0.1f, 1), true, false},
                     "BossTony"),
        BossPortrait({Color(0.42f, 0.16f, 0.5f, 1), Color(0.75f, 0.1f, 0.3f, 1), Color(0.85f, 0.64f, 0.5f, 1),
                      Color(0.9f, 0.75f, 0.3f, 1), false, true},
                     "BossRose"),
        BossPortrait({Color(0.1f, 0.36f, 0.5f, 1), Color(0.5f, 0.48f, 0.44f, 1), Color(0.72f, 0.54f, 0.4f, 1),
                      Color(0.85f, 0.85f, 0.85f, 1), false, false},
                     "BossProfessor"),
        BossPortrait({Color(0.12f, 0.4f, 0.22f, 1), Color(0.12f, 0.18f, 0.4f, 1),
                      Color(0.45f, 0.3f, 0.22f, 1), Color(0.08f, 0.1f, 0.25f, 1), true, true},
                     "BossMarlow"),
    };
    return pictures;
}

// An arrow pointing up (the guides turn it), white, to be tinted.
std::shared_ptr<engine::Sprite> ArrowSprite(int size) {
    // Made once and shared by the quest's arrow and the mission's, which tint their own images.
    // The first call's size holds for later calls; both callers ask for 96.
    static std::shared_ptr<engine::Sprite> sprite;
    if (sprite) return sprite;
    auto texture = std::make_shared<engine::Texture2D>(size, size, Color(1, 1, 1, 0));
    texture->name = "GuideArrow";
    std::vector<Color> pixels(static_cast<size_t>(size) * size);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = (x + 0.5f) / s, py = (y + 0.5f) / s;
            // head: a triangle from (0.1, 0.5) (0.9, 0.5) to the tip (0.5, 0.95); stem below it
            const float half = (0.95f - py) * (0.4f / 0.45f);
            const bool head = py >= 0.5f && py <= 0.95f && std::fabs(px - 0.5f) <= half;
            // The stem runs on to 0.52, slightly into the head, so no empty row can open between
            // the two where the head starts at 0.5.
            const bool stem = py >= 0.08f && py < 0.52f && std::fabs(px - 0.5f) <= 0.14f;
            pixels[static_cast<size_t>(y) * size + x] = Color(1, 1, 1, head || stem ? 1.0f : 0.0f);
        }
    texture->SetPixels(pixels);
    texture->Apply();
    sprite = engine::Sprite::Create(texture, {}, "GuideArrow");
    return sprite;
}

// A map pin pointing down at what it marks.
std::shared_ptr<engine::Sprite> PinSprite(int size) {
    static std::shared_ptr<engine::Sprite> sprite;
    if (sprite) return sprite;
    auto texture = std::make_shared<engine::Texture2D>(size, size, Color(1, 1, 1, 0));
    texture->name = "GuidePin";
    std::vector<Color> pixels(static_cast<size_t>(size) * size);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p((x + 0.5f) / s, (y + 0.5f) / s);
            const float ring = engine::Magnitude(p - Vector2(0.5f, 0.62f));
            // The point below the round head: its half width is 0 at y 0.02 and reaches 0.33 at
            // 0.62, close to the head's radius of 0.34, so the sides run into the circle almost
            // without a step. Below 0.02 the limit is negative and no pixel passes.
            const bool tip = p.y < 0.62f && std::fabs(p.x - 0.5f) <= (p.y - 0.02f) * 0.55f;
            const bool body = ring <= 0.34f || tip;
            const bool hole = ring <= 0.13f;
            // The hole is taken out of head and point together, since the point reaches up to the
            // head's centre and would otherwise fill the hole's lower half.
            pixels[static_cast<size_t>(y) * size + x] = Color(1, 1, 1, body && !hole ? 1.0f : 0.0f);
        }
    texture->SetPixels(pixels);
    texture->Apply();
    sprite = engine::Sprite::Create(texture, {}, "GuidePin");
    return sprite;
}

// [SECTION] Quest screens ----------------------------------------------------------------------------

GameObject* CallPanel(GameObject* hud, QuestManager* quests) {
    engine::Image* card = ui::Card("QuestCallPanel", hud, ui::kCentre, Vector2(0.0f, 20.0f),
                                   Vector2(600.0f, 300.0f), Color(0.05f, 0.07f, 0.12f, 0.95f), 26);
    GameObject* panel = card->gameObject();
    ui::Frame(panel, ui::kGreen, 26, 3);
    engine::Image* frame = ui::Card("PictureFrame", panel, ui::kTopLeft, Vector2(26.0f, -26.0f),
                                    Vector2(150.0f, 150.0f), ui::kGold, 18);
    // The picture is 140 in a frame of 150, which leaves a gold rim of 5 on each side. It starts
    // with the first boss, so the image has a sprite before a call comes in.
    quests->questUI.bossImage = ui::Icon("BossPicture", frame->gameObject(), BossPictures().front(),
                                         ui::kCentre, Vector2(0.0f), Vector2(140.0f), ui::kWhite);
    ui::Label("Caption", panel, "INCOMING CALL", 20, ui::kTopLeft, Vector2(200.0f, -30.0f),
              Vector2(370.0f, 28.0f), ui::kGreen, TextAnchor::MiddleLeft, true);
    engine::Text* name = ui::Label("BossName", panel, "", 32, ui::kTopLeft, Vector2(200.0f, -62.0f),
                                   Vector2(380.0f, 48.0f), ui::kWhite, TextAnchor::MiddleLeft, true);
    // A long name runs on past the label's 380 units instead of breaking into a second line over
    // the text below.
    name->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    quests->questUI.bossName = name;
    ui::Label("Line", panel, "has a job for you...", 20, ui::kTopLeft, Vector2(200.0f, -116.0f),
              Vector2(370.0f, 30.0f), ui::kMuted, TextAnchor::MiddleLeft);
    engine::Button* accept = ui::Button("AcceptButton", panel, "ACCEPT", ui::kBottom, Vector2(-130.0f, 26.0f),
                                        Vector2(220.0f, 70.0f), ui::kGreen, sprites::PlayIcon(36));
    engine::Button* decline =
        ui::Button("DeclineButton", panel, "DECLINE", ui::kBottom, Vector2(130.0f, 26.0f),
                   Vector2(220.0f, 70.0f), ui::kRed, sprites::CrossIcon(36), ui::kWhite);
    // The operations are named by text, so a name changed in QuestManager has to change here too.
    accept->BindOperation(quests, "QuestStarted");
    decline->BindOperation(quests, "QuestDeclined");
    panel->SetActive(false);
    return panel;
}

// Keeps the objective's label in questUI.objectiveContent and returns the panel, hidden. The text
// takes 26 to 586 from the left; the button and its margin take the last 190 of the 820, from 630
// on, so the two don't meet.
GameObject* QuestObjectivePanel(GameObject* hud, QuestManager* quests) {
    engine::Image* card = ui::Card("QuestObjectivePanel", hud, ui::kTop, Vector2(0.0f, -150.0f),
                                   Vector2(820.0f, 112.0f), kGlass, 22);
    GameObject* panel = card->gameObject();
    ui::Frame(panel, Color(ui::kGold.r, ui::kGold.g, ui::kGold.b, 0.6f), 22, 2);
    ui::Label("Heading", panel, "QUEST", 18, ui::kTopLeft, Vector2(26.0f, -12.0f), Vector2(300.0f, 26.0f),
              ui::kGold, TextAnchor::MiddleLeft, true);
    quests->questUI.objectiveContent =
        ui::Label("Objective", panel, "", 22, ui::kTopLeft, Vector2(26.0f, -40.0f), Vector2(560.0f, 74.0f),
                  ui::kWhite, TextAnchor::UpperLeft);
    engine::Button* next =
        ui::Button("ContinueButton", panel, "CONTINUE", Vector2(1.0f, 0.5f), Vector2(-20.0f, 0.0f),
                   Vector2(170.0f, 60.0f), ui::kOrange, nullptr, ui::kInk, 22);
    next->BindOperation(quests, "ContinuePress");
    panel->SetActive(false);
    return panel;
}

// Hung on the canvas and not on the HUD's object, so hiding the HUD doesn't take it away. It isn't
// part of questUI: the manager has a field of its own for it.
GameObject* CongratulationPanel(GameObject* canvas) {
    GameObject* panel = ui::Fill("CongratulationPanel", canvas, &ui::kDim);
    GameObject* card = ui::ModalCard(panel, Vector2(720.0f, 300.0f), ui::kGold);
    // The stars stand at x -110, 0 and 110; the middle one is larger, 96 against 76, and sits 20
    // units higher.
    for (int i = 0; i < 3; ++i)
        ui::Icon("Star" + std::to_string(i), card, sprites::Star(96), ui::kTop,
                 Vector2(-110.0f + 110.0f * i, i == 1 ? -30.0f : -50.0f), Vector2(i == 1 ? 96.0f : 76.0f),
                 ui::kGold);
    ui::Label("Title", card, "QUEST COMPLETE!", 50, ui::kCentre, Vector2(0.0f, -20.0f),
              Vector2(680.0f, 70.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    ui::Label("Line", card, "The boss is pleased. Your reward is on its way.", 22, ui::kBottom,
              Vector2(0.0f, 40.0f), Vector2(680.0f, 40.0f), ui::kMuted);
    panel->SetActive(false);
    return panel;
}

// The quest's guide: the arrow with its distance while the point is off screen, the pin over it once seen.
IntelligentDistanceCalculator* QuestIndicator(GameObject* hud) {
    GameObject* root = ui::Fill("QuestIndicator", hud);
    // The component sits on the object that is hidden below and that the manager gets as IDC, so
    // showing that one object brings up the arrow, the pin and their logic together.
    auto* idc = root->AddComponent<IntelligentDistanceCalculator>();
    GameObject* arrow = ui::Element("Arrow", root, ui::kCentre, Vector2(0.0f, 50.0f), Vector2(84.0f));
    idc->arrow2D_Object = arrow->transform();
    idc->arrowImage =
        ui::Icon("ArrowImage", arrow, ArrowSprite(96), ui::kCentre, Vector2(0.0f), Vector2(84.0f), ui::kGold);
    engine::Outline::EnsureOn(*idc->arrowImage->gameObject())->effectColor = Color(0, 0, 0, 0.7f);
    // The label is a child of the root, beside the arrow: inside the arrow it would turn with it.
    idc->distanceWithArrow_Text =
        ui::Label("ArrowDistance", root, "", 28, ui::kCentre, Vector2(110.0f, 50.0f), Vector2(140.0f, 40.0f),
                  ui::kWhite, TextAnchor::MiddleLeft, true);
    // The pin's own pivot anchors at the canvas's bottom-left: the indicator moves it in screen units.
    GameObject* pin = ui::Element("Marker", root, ui::kBottomLeft, Vector2(0.0f), Vector2(56.0f, 56.0f));
    auto* pinImage = pin->AddComponent<engine::Image>();
    pinImage->sprite = PinSprite(64);
    pinImage->color = ui::kGold;
    // The pin moves about the screen, so it must let presses through to the buttons it happens to
    // cover.
    pinImage->raycastTarget = false;
    idc->destinatonImage = pinImage;
    idc->distanceOnDestination_Text =
        ui::Label("MarkerDistance", pin, "", 24, ui::kTop, Vector2(0.0f, 26.0f), Vector2(160.0f, 34.0f),
                  ui::kWhite, TextAnchor::MiddleCenter, true);
    root->SetActive(false);
    return idc;
}

}  // namespace

void BuildQuestUi(Parts& parts, MissionParts& missions) {
    QuestManager* quests = missions.quests;
    // Without a quest manager nothing is built, and missions.questIndicator is left as it was.
    if (!quests) return;
    GameObject* hud = parts.ui && parts.ui->gamePlay ? parts.ui->gamePlay.get() : parts.canvas;
    quests->questUI.bossPics = BossPictures();
    quests->questUI.ringCallPanel = CallPanel(hud, quests);
    quests->questUI.objectivePanel = QuestObjectivePanel(hud, quests);
    quests->CongratulationPanel = CongratulationPanel(parts.canvas);
    IntelligentDistanceCalculator* idc = QuestIndicator(hud);
    missions.questIndicator = idc;
    quests->IDC = idc->gameObject();
    // The indicator measures from the camera that renders the game, whichever form's it is.
    engine::Ref<IntelligentDistanceCalculator> indicator(idc);
    // The listener holds a Ref and looks it up at each event, so an event that comes after the
    // indicator is gone does nothing. Both resets get the same camera.
    ActiveCamera::activeCameraEvent.Add(idc, [indicator](engine::Transform* camera) {
        if (IntelligentDistanceCalculator* i = indicator.get()) {
            i->PlayerCamera_Reset(camera);
            i->PlayerCamReset(camera);
        }
    });

    // What the last leg carries: a chip on the HUD.
    engine::Image* chip = ui::Card("QuestCargo", hud, ui::kTop, Vector2(272.0f, -30.0f),
                                   Vector2(230.0f, 44.0f), Color(0.45f, 0.3f, 0.05f, 0.9f), 20);
    ui::Label("Text", chip->gameObject(), "DELIVERING", 20, ui::kCentre, Vector2(0.0f),
              Vector2(210.0f, 40.0f), ui::kGold, TextAnchor::MiddleCenter, true);
    chip->gameObject()->SetActive(false);
    // The quests share one chip. The loop takes them by reference, as a copy would leave the list
    // unchanged, and allQuests must be filled before this runs: a quest added later has no chip.
    for (Quest& quest : quests->allQuests) quest.questObjective = chip->gameObject();
}

// [SECTION] Mission guides -----------------------------------------------------------------------------

namespace {

// Keeps the career mission's guides on its next target: the HUD arrow, the route lines (every second) and
// the 3D pointers, which float over the player's current form.
class MissionGuide : public engine::Component {
public:
    engine::Ref<Intelligent2DArrow> arrow;
    engine::Ref<engine::GameObject> arrowRoot;  // the HUD arrow's object, shown while a target is left
    engine::Ref<MapNavigation> route;
    std::vector<engine::Ref<engine::Transform>> pointers;  // follow the player's form
    engine::Ref<engine::GameObject> questPointer;          // shown while a quest runs
    float routeEvery = 1.0f;                               // seconds between two route updates

    // The pointers and the quest's pointer are dealt with before the target is looked up, because
    // a quest can run while no career target is left, and the code below returns early then.
    void LateUpdate() override {
        engine::Transform* form = nullptr;
        if (IActivePlayer* player = IActivePlayer::Current()) form = player->CurrentForm();
        // With no current form the pointers stay where they last were. They are moved even while
        // hidden, so a pointer is already in place when it is shown: over a form at (10, 0, 5) it
        // goes to (10, 2.8, 5).
        if (form)
            for (auto& p : pointers)
                if (p) p->SetPosition(form->position() + Vector3(0.0f, 2.8f, 0.0f));
        if (engine::GameObject* q = questPointer.get()) {
            QuestManager* quests = QuestManager::instance.get();
            const bool on = quests && quests->isQuestStarted;
            if (q->activeSelf() != on) q->SetActive(on);
        }

        engine::Transform* target = NextTarget();
        if (arrowRoot) arrowRoot->SetActive(target != nullptr);
        if (!target) {
            // The line is hidden once, at the change from a target to none. Clearing the flag also
            // makes the next target's route appear without a wait.
            if (route && routeShown_) route->HideLine();
            routeShown_ = false;
            return;
        }
        if (Intelligent2DArrow* a = arrow.get()) {
            a->targetDestination = target;
            // Read each frame because the camera can change with the player's form; when there is
            // none, the arrow keeps the last one.
            if (IActivePlayer* player = IActivePlayer::Current())
                if (engine::Camera* camera = player->ActiveCamera()) a->playerCamera = camera->transform();
        }
        sinceRoute_ += engine::Time::deltaTime();
        // The first route is drawn without waiting, later ones when the interval is up: with
        // frames of 0.25 s, on the fourth. If the target changes while the line is shown, the
        // arrow follows at once and the line at its next update. Without a form the time goes on
        // adding up, so the route is drawn when a form returns.
        if (route && form && (sinceRoute_ >= routeEvery || !routeShown_)) {
            sinceRoute_ = 0.0f;
            route->DoUpdate(form->position(), target->position());
            routeShown_ = true;
        }
    }

private:
    // Follows the chain from the career's manager to its current kind and that one's current
    // mission; a gap in it, or a mission that isn't active, means no target.
    static engine::Transform* NextTarget() {
        MegaMissionManager* mega = MegaMissionManager::megaMission.get();
        MissionManager* manager = mega ? mega->currentMission.get() : nullptr;
        SemiMission* mission = manager ? manager->currentMission.get() : nullptr;
        if (!mission || !mission->isActive) return nullptr;
        // Takes the first target in list order that is still active, not the nearest: with the
        // first of three gone, the second is next.
        for (const auto& t : mission->temp)
            if (t && t->activeInHierarchy()) return t->transform();
        return nullptr;
    }

    // Set back to 0 when a route is drawn, not when the target is lost; routeShown_ is what forces
    // a draw then.
    float sinceRoute_ = 0.0f;
    bool routeShown_ = false;
};

// A 3D pointer: a flattened glowing arrow that turns towards its target.
GameObject* Pointer(const char* name, GameObject* parent, const Color& colour) {
    auto glow = engine::Material::Create(engine::Material::kStandard, colour);
    glow->name = name;
    glow->SetEmissionColor(colour * 0.8f);
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetLocalScale(Vector3(0.6f));
    auto part = [&](const char* n, engine::PrimitiveType t, const Vector3& at, const Vector3& scale,
                    const engine::Quaternion& turn) {
        GameObject* g = GameObject::Create(n, root);
        g->transform()->SetLocalPosition(at);
        g->transform()->SetLocalRotation(turn);
        g->transform()->SetLocalScale(scale);
        auto* r = g->AddComponent<engine::MeshRenderer>();
        r->SetMesh(engine::Mesh::Primitive(t));
        r->SetSharedMaterial(glow);
    };
    // The arrow is built along +z: the shaft runs from -0.65 to 0.25 and the head lies in front of
    // it.
    part("Shaft", engine::PrimitiveType::Cube, Vector3(0, 0, -0.2f), Vector3(0.22f, 0.12f, 0.9f),
         engine::Quaternion(1, 0, 0, 0));
    // Turned 40 degrees about y, the left half's front end comes to about x 0, z 0.58, where it
    // meets the mirrored right half and forms the tip. With the signs swapped the two would make a
    // V open to the front.
    part("HeadLeft", engine::PrimitiveType::Cube, Vector3(-0.18f, 0, 0.35f), Vector3(0.2f, 0.12f, 0.6f),
         engine::Euler(0, 40, 0));
    part("HeadRight", engine::PrimitiveType::Cube, Vector3(0.18f, 0, 0.35f), Vector3(0.2f, 0.12f, 0.6f),
         engine::Euler(0, -40, 0));
    return root;
}

}  // namespace

void BuildMissionGuides(Parts& parts, MissionParts& missions) {
    GameObject* hud = parts.ui && parts.ui->gamePlay ? parts.ui->gamePlay.get() : parts.canvas;
    // The guide lives on an object of its own among the managers. It is what shows the HUD arrow,
    // and on the arrow's own object it would stop running once it had hidden it.
    GameObject* guides = GameObject::Create("MissionGuides", parts.managers);
    auto* guide = guides->AddComponent<MissionGuide>();

    // The HUD arrow over the mission's next target.
    GameObject* root = ui::Fill("MissionArrow", hud);
    auto* arrow = root->AddComponent<Intelligent2DArrow>();
    GameObject* turn = ui::Element("Arrow", root, ui::kCentre, Vector2(0.0f, 50.0f), Vector2(72.0f));
    arrow->arrow2D_Object = turn->transform();
    arrow->arrowImage = ui::Icon("ArrowImage", turn, ArrowSprite(96), ui::kCentre, Vector2(0.0f),
                                 Vector2(72.0f), ui::kOrange);
    arrow->distanceText = ui::Label("Distance", root, "", 26, ui::kCentre, Vector2(105.0f, 50.0f),
                                    Vector2(140.0f, 40.0f), ui::kWhite, TextAnchor::MiddleLeft, true);
    GameObject* pin = ui::Element("Marker", root, ui::kBottomLeft, Vector2(0.0f), Vector2(48.0f, 48.0f));
    auto* pinImage = pin->AddComponent<engine::Image>();
    pinImage->sprite = PinSprite(64);
    pinImage->color = ui::kGreen;
    pinImage->raycastTarget = false;
    arrow->destinatonImage = pinImage;
    // The pin is hidden by itself as well; otherwise showing the root for a target would show it
    // in the bottom-left corner, where it is created.
    pin->SetActive(false);
    root->SetActive(false);
    guide->arrow = arrow;
    guide->arrowRoot = root;

    // The route: on the minimap (the sidewalks) and in the street.
    GameObject* routeObject = GameObject::Create("MissionRoute", parts.world);
    auto* route = routeObject->AddComponent<MapNavigation>();
    auto line = [&](const char* name, float width, const Color& c) {
        auto* l = GameObject::Create(name, routeObject)->AddComponent<engine::LineRenderer>();
        l->startWidth = l->endWidth = width;
        l->startColor = l->endColor = c;
        return l;
    };
    route->lineRenderer = line("MinimapLine", 2.5f, Color(0.3f, 1.0f, 0.5f, 1.0f));
    route->PathLineRenderer = line("StreetLine", 0.9f, Color(0.3f, 1.0f, 0.5f, 0.85f));
    route->PathDrawOffset = 0.35f;
    guide->route = route;

    // The 3D pointers over the player: the career mission's (shown by the level) and the quest's.
    GameObject* missionPointer = Pointer("MissionPointer", parts.world, ui::kOrange);
    missionPointer->AddComponent<ArrowScript>();
    // Hidden until the level shows it through the manager's `arrows`; MissionGuide moves it but
    // doesn't switch it.
    missionPointer->SetActive(false);
    parts.manager->arrows = missionPointer;
    // Not hidden here: the guide's LateUpdate switches it to match isQuestStarted.
    GameObject* questPointer = Pointer("QuestPointer", parts.world, ui::kGold);
    questPointer->AddComponent<ArrowLookAtEnemy>();
    guide->pointers = {missionPointer->transform(), questPointer->transform()};
    guide->questPointer = questPointer;
    (void)missions;
}

}  // namespace scenes::gameplay
