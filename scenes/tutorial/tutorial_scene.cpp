// The guided tutorial's scene: the yard, the robot and its controls, the step list with each step's hint,
// buttons and targets, the fade curtain, the opening and completion panels, the pause card and the loading
// screen.
//
// [SECTION] Scene glue (the step camera, the equip state's end)
// [SECTION] The yard
// [SECTION] The robot
// [SECTION] The screen
// [SECTION] The steps
#include "scenes/tutorial/tutorial_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/audio/audio_listener.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui.h"
#include "game/traversal/climbing1.h"
#include "game/traversal/climbing_sensors.h"
#include "game/traversal/hero_web.h"
#include "game/traversal/rope.h"
#include "game/traversal/rope_drag.h"
#include "game/tutorials/rope_tutorial.h"
#include "game/tutorials/tutorial_climbing.h"
#include "game/tutorials/tutorial_controller.h"
#include "game/tutorials/tutorial_pause.h"
#include "game/tutorials/tutorial_rope.h"
#include "game/tutorials/tutorial_steps.h"
#include "game/tutorials/tutorial_web_throw.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "packages/character/robot_animator.h"
#include "packages/joystick/control_bindings.h"
#include "packages/joystick/on_screen_controls.h"
#include "packages/joystick/virtual_button.h"
#include "packages/joystick/virtual_joystick.h"
#include "packages/joystick/virtual_look_area.h"
#include "packages/vcam/virtual_camera.h"
#include "scenes/gameplay/control_hints.h"
#include "scenes/gameplay/gameplay_player.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace ui = gameplay_ui;

namespace {

constexpr int kGroundLayer = 13;
constexpr int kBuildingsLayer = 12;
constexpr int kTriggerLayer = 16;
constexpr int kStepCount = 7;

// [SECTION] Scene glue ---------------------------------------------------------------------------------

// Puts the view behind the robot whenever a step begins (under the dark curtain), at the step's pitch, and
// lets the robot's controls take up its new facing.
class TutorialStepCamera : public engine::Component {
public:
    engine::Ref<TutorialController> controller;
    engine::Ref<pkg::VirtualCamera> shot;
    engine::Ref<pkg::CharacterInput> input;
    std::vector<float> pitches;  // per step, degrees down

    void LateUpdate() override {
        TutorialController* c = controller.get();
        if (!c || c->currentIndex == shown_) return;
        shown_ = c->currentIndex;
        engine::Transform* robot = c->transform();
        if (auto* body = c->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity(engine::kVec3Zero);
            body->SetAngularVelocity(engine::kVec3Zero);
        }
        if (pkg::CharacterInput* i = input.get()) i->RefreshFacing();
        if (pkg::VirtualCamera* s = shot.get()) {
            s->yaw = robot->eulerAngles().y;
            if (shown_ >= 0 && shown_ < static_cast<int>(pitches.size())) s->pitch = pitches[shown_];
        }
    }

private:
    int shown_ = -1000;
};
REFLECT(TutorialStepCamera, FIELD(controller), FIELD(shot), FIELD(input))

// The permanent HUD's power bar belongs to the city's forms: it makes room for the step's hint here and
// comes back as the tutorial closes.
class TutorialHudRoom : public engine::Component {
public:
    engine::Ref<GameObject> hiddenPower;  // the bar this scene put away

    void Start() override {
        if (PermenentUIPanelHandler* permanent = PermenentUIPanelHandler::Instance.get())
            if (GameObject* power = permanent->PlayerPower.get(); power && power->activeSelf()) {
                hiddenPower = power;
                power->SetActive(false);
            }
    }
    void OnDestroy() override {
        if (hiddenPower) hiddenPower->SetActive(true);
    }
};
REFLECT(TutorialHudRoom, FIELD(hiddenPower))

// Places the tutorial's screen for the canvas it has: the hint cards as wide as the screen leaves between
// the look stick's column and the edge (the whole width less a margin on a portrait screen), and on a short
// landscape screen (a phone at its own density, under 600 canvas units high) smaller sticks lower down, so
// the hints, the coins, the sticks and the buttons keep clear of each other. Lays out again only when the
// canvas size changes (one comparison a frame otherwise).
class TutorialLayout : public engine::Component {
public:
    static constexpr float kShortBelow = 600.0f;

    engine::Ref<GameObject> canvas;
    std::vector<engine::Ref<GameObject>> hints;  // the hint cards
    engine::Ref<GameObject> moveStick, lookStick, lookPointer, jump, pause;
    std::vector<engine::Ref<GameObject>> stepButtons;  // in the slot left of the jump button

    void LateUpdate() override {
        GameObject* c = canvas.get();
        if (!c) return;
        const Vector2 size = ui::RectOf(c)->rect().size();
        if (size == laid_) return;
        laid_ = size;
        Apply(size);
    }

private:
    static void Place(const engine::Ref<GameObject>& g, Vector2 at, float scale = 1.0f) {
        if (!g) return;
        engine::RectTransform* rt = ui::RectOf(g.get());
        rt->SetAnchoredPosition(at);
        rt->SetLocalScale(Vector3(scale, scale, 1.0f));
    }
    void Apply(Vector2 size) {
        const bool portrait = size.x < size.y;
        const bool shortScreen = !portrait && size.y < kShortBelow;
        const float width = std::min(700.0f, portrait ? size.x - 40.0f : size.x - 440.0f);
        for (const engine::Ref<GameObject>& h : hints) {
            if (!h) continue;
            ui::RectOf(h.get())->SetSizeDelta(Vector2(width, 132.0f));
            for (const char* line : {"Step", "Title", "Text"})
                if (GameObject* t = h->FindChild(line)) {
                    engine::RectTransform* rt = ui::RectOf(t);
                    rt->SetSizeDelta(Vector2(width - 40.0f, rt->sizeDelta().y));
                }
        }
        const float stick = shortScreen ? 0.78f : 1.0f;  // of 180 units
        const float side = shortScreen ? 32.0f : 44.0f, bottom = shortScreen ? 40.0f : 56.0f;
        const float lookAt = shortScreen ? bottom + 98.0f : 270.0f;
        Place(moveStick, Vector2(side, bottom), stick);
        Place(lookStick, Vector2(-side, lookAt), stick);
        Place(lookPointer, Vector2(-side - 180.0f * stick - 34.0f, lookAt + 90.0f * stick));
        Place(jump, Vector2(-side, bottom));
        Place(pause, shortScreen ? Vector2(24.0f, -16.0f) : Vector2(24.0f, -20.0f),
              shortScreen ? 0.9f : 1.0f);
        for (const engine::Ref<GameObject>& b : stepButtons) Place(b, Vector2(-side - 166.0f, bottom));
    }

    Vector2 laid_{0.0f};
};
REFLECT(TutorialLayout, FIELD(canvas), FIELD(moveStick), FIELD(lookStick), FIELD(lookPointer), FIELD(jump),
        FIELD(pause))

// The rifle is drawn once: the equip move clears its flag as it ends, so it does not play again.
class EquipMoveEnd : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.SetBool("equipRifle", false);
    }
};

// A hint card's step line: "STEP n / 7".
std::string StepLabel(int index) {
    return "STEP " + std::to_string(index + 1) + " / " + std::to_string(kStepCount);
}

// The key a player reads for a named button: the one bound now, or its default before anything bound it
// (the on-screen buttons bind their names when they first show).
std::string KeyText(const std::string& button) {
    if (engine::Input::HasButton(button)) return gameplay::ButtonKeyText(button);
    const engine::KeyCode key = pkg::ControlBindings::DefaultKey(button);
    return key == engine::KeyCode::None ? "" : pkg::ControlBindings::KeyLabel(key);
}

std::string Key(const std::string& button) {
    const std::string key = KeyText(button);
    return key.empty() ? "" : " (" + key + ")";
}

// [SECTION] The yard --------------------------------------------------------------------------------------

std::shared_ptr<engine::Material> Paint(Color c, float glow = 0.0f) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    if (glow > 0.0f) m->SetColor("_EmissionColor", c * glow);
    return m;
}

GameObject* Block(const std::string& name, GameObject* parent, Vector3 centre, Vector3 size,
                  const std::shared_ptr<engine::Material>& m, bool collide) {
    GameObject* g = engine::CreatePrimitive(engine::PrimitiveType::Cube, name, parent);
    g->transform()->SetLocalPosition(centre);
    g->transform()->SetLocalScale(size);
    g->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    if (!collide) {
        if (auto* box = g->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    } else if (!g->GetComponent<engine::BoxCollider>()) {
        g->AddComponent<engine::BoxCollider>();
    }
    return g;
}

// A building the rope and the climbing hold on to: tagged "Buildings" on its layer, with window bands on
// the face that looks into the yard (`face` points out of that face).
GameObject* Building(const std::string& name, GameObject* parent, Vector3 centre, Vector3 size, Color wall,
                     Vector3 face) {
    GameObject* b = Block(name, parent, centre, size, Paint(wall), true);
    b->SetTag("Buildings");
    b->SetLayer(kBuildingsLayer);
    auto glass = Paint(Color(0.62f, 0.84f, 1.0f, 1.0f), 0.35f);
    auto trim = Paint(wall * 0.7f + Color(0.0f, 0.0f, 0.0f, 0.3f));
    const bool alongX = std::fabs(face.z) > 0.5f;
    const float width = alongX ? size.x : size.z;
    const float depth = alongX ? size.z : size.x;
    Vector3 out = face * (depth * 0.5f + 0.03f);
    for (float y = 2.6f; y < size.y - 1.2f; y += 3.0f) {
        const Vector3 at = Vector3(centre.x, y, centre.z) + out;
        const Vector3 band = alongX ? Vector3(width - 1.6f, 1.2f, 0.06f) : Vector3(0.06f, 1.2f, width - 1.6f);
        Block("Windows", parent, at, band, glass, false);
    }
    const Vector3 cap =
        alongX ? Vector3(width + 0.3f, 0.4f, depth + 0.3f) : Vector3(depth + 0.3f, 0.4f, width + 0.3f);
    Block("Roof", parent, Vector3(centre.x, size.y + 0.2f, centre.z), cap, trim, false);
    return b;
}

struct Yard {
    GameObject* root = nullptr;
    GameObject* dummy = nullptr;             // the fire step's punching post
    GameObject* board = nullptr;             // the web step's target
    GameObject* wallMark = nullptr;          // the rope lesson's point on the wall
    GameObject* crate = nullptr;             // the rope drag's crate
    GameObject* zone = nullptr;              // the finish zone
    engine::Transform* landing = nullptr;    // where the rope lesson drops the robot
    std::vector<engine::Transform*> starts;  // each step's start, in order
};

engine::Transform* Start(GameObject* parent, const std::string& name, Vector3 at, float yaw) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPositionAndRotation(at, engine::Euler(0.0f, yaw, 0.0f));
    return g->transform();
}

Yard BuildYard() {
    engine::RenderSettings::skyColor = Color(0.52f, 0.7f, 0.92f, 1.0f);
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Exponential;
    engine::RenderSettings::fogDensity = 0.008f;
    engine::RenderSettings::fogColor = Color(0.7f, 0.8f, 0.92f, 1.0f);
    engine::RenderSettings::shadowDistance = 70.0f;

    Yard yard;
    yard.root = GameObject::Create("TrainingYard");
    GameObject* root = yard.root;

    // The floor: asphalt, a lighter training square and painted lanes.
    GameObject* ground = Block("Ground", root, Vector3(0.0f, -0.5f, 0.0f), Vector3(90.0f, 1.0f, 90.0f),
                               Paint(Color(0.26f, 0.27f, 0.3f, 1.0f)), true);
    ground->SetLayer(kGroundLayer);
    Block("TrainingSquare", root, Vector3(0.0f, 0.005f, 0.0f), Vector3(30.0f, 0.01f, 44.0f),
          Paint(Color(0.36f, 0.38f, 0.42f, 1.0f)), false);
    auto paint = Paint(Color(0.86f, 0.74f, 0.26f, 1.0f));
    for (float z = -18.0f; z <= 18.0f; z += 6.0f)
        for (float x : {-13.5f, 13.5f})
            Block("BayMark", root, Vector3(x, 0.02f, z), Vector3(3.0f, 0.02f, 0.2f), paint, false);
    for (float x : {-15.0f, 15.0f})
        Block("EdgeLine", root, Vector3(x, 0.02f, 0.0f), Vector3(0.2f, 0.02f, 44.0f), paint, false);

    // The walls of the yard: buildings of different heights and colours on all four sides.
    struct Side {
        const char* name;
        Vector3 centre, size;
        Color wall;
        Vector3 face;
    };
    const Side sides[] = {
        {"NorthTower", {0.0f, 11.0f, 30.0f}, {16.0f, 22.0f, 8.0f}, {0.78f, 0.5f, 0.38f, 1.0f}, {0, 0, -1}},
        {"NorthWest", {-17.0f, 7.0f, 31.0f}, {18.0f, 14.0f, 8.0f}, {0.42f, 0.55f, 0.72f, 1.0f}, {0, 0, -1}},
        {"NorthEast", {17.0f, 8.0f, 31.0f}, {18.0f, 16.0f, 8.0f}, {0.5f, 0.66f, 0.5f, 1.0f}, {0, 0, -1}},
        {"WestBlock", {-24.0f, 6.0f, 4.0f}, {8.0f, 12.0f, 46.0f}, {0.84f, 0.72f, 0.46f, 1.0f}, {1, 0, 0}},
        {"EastBlock", {24.0f, 9.0f, 4.0f}, {8.0f, 18.0f, 46.0f}, {0.62f, 0.5f, 0.7f, 1.0f}, {-1, 0, 0}},
        {"SouthBlock", {0.0f, 5.0f, -26.0f}, {56.0f, 10.0f, 8.0f}, {0.55f, 0.58f, 0.62f, 1.0f}, {0, 0, 1}},
    };
    for (const Side& s : sides) Building(s.name, root, s.centre, s.size, s.wall, s.face);

    // Lamps and benches round the square: something to read the distances by.
    auto pole = Paint(Color(0.16f, 0.17f, 0.2f, 1.0f));
    auto lamp = Paint(Color(1.0f, 0.92f, 0.66f, 1.0f), 0.8f);
    for (float z : {-14.0f, 0.0f, 14.0f})
        for (float x : {-17.5f, 17.5f}) {
            Block("LampPost", root, Vector3(x, 2.5f, z), Vector3(0.2f, 5.0f, 0.2f), pole, true);
            Block("Lamp", root, Vector3(x, 5.1f, z), Vector3(0.7f, 0.3f, 0.7f), lamp, false);
        }
    auto bench = Paint(Color(0.55f, 0.36f, 0.22f, 1.0f));
    for (float z : {-7.0f, 7.0f})
        for (float x : {-18.0f, 18.0f})
            Block("Bench", root, Vector3(x, 0.45f, z), Vector3(0.8f, 0.2f, 2.6f), bench, true);

    // Planters with trees in the yard's corners, and traffic cones and barrels along the walls.
    auto soil = Paint(Color(0.36f, 0.26f, 0.18f, 1.0f));
    auto rim = Paint(Color(0.7f, 0.7f, 0.68f, 1.0f));
    auto trunk = Paint(Color(0.42f, 0.3f, 0.2f, 1.0f));
    auto leaves = Paint(Color(0.3f, 0.62f, 0.32f, 1.0f));
    auto leavesLight = Paint(Color(0.42f, 0.74f, 0.36f, 1.0f));
    for (float x : {-17.0f, 17.0f})
        for (float z : {-20.0f, 22.0f}) {
            Block("Planter", root, Vector3(x, 0.35f, z), Vector3(3.0f, 0.7f, 3.0f), rim, true);
            Block("Soil", root, Vector3(x, 0.71f, z), Vector3(2.6f, 0.04f, 2.6f), soil, false);
            Block("Trunk", root, Vector3(x, 1.9f, z), Vector3(0.35f, 2.4f, 0.35f), trunk, false);
            Block("Crown", root, Vector3(x, 3.8f, z), Vector3(2.4f, 2.0f, 2.4f), leaves, false);
            Block("CrownTop", root, Vector3(x, 5.1f, z), Vector3(1.5f, 1.1f, 1.5f), leavesLight, false);
        }
    auto cone = Paint(Color(1.0f, 0.5f, 0.12f, 1.0f));
    auto stripe = Paint(Color(0.96f, 0.96f, 0.94f, 1.0f));
    for (float z : {-4.0f, -2.5f, 9.0f, 10.5f})
        for (float x : {-19.2f, 19.2f}) {
            Block("Cone", root, Vector3(x, 0.3f, z), Vector3(0.4f, 0.6f, 0.4f), cone, false);
            Block("ConeStripe", root, Vector3(x, 0.38f, z), Vector3(0.42f, 0.1f, 0.42f), stripe, false);
        }
    auto barrel = Paint(Color(0.2f, 0.42f, 0.7f, 1.0f));
    for (float x : {-9.0f, -7.8f, 8.0f})
        Block("Barrel", root, Vector3(x, 0.5f, -21.0f), Vector3(0.8f, 1.0f, 0.8f), barrel, true);

    // Fire step: a padded post to punch, just ahead of the start.
    yard.dummy = GameObject::Create("PunchPost", root);
    // Ahead and a little to the left, so the view over the robot's shoulder sees it.
    Block("Post", yard.dummy, Vector3(-0.9f, 0.9f, -8.4f), Vector3(0.5f, 1.8f, 0.5f),
          Paint(Color(0.9f, 0.3f, 0.22f, 1.0f)), true);
    Block("Pad", yard.dummy, Vector3(-0.9f, 1.3f, -8.4f), Vector3(0.8f, 0.6f, 0.8f),
          Paint(Color(0.98f, 0.84f, 0.3f, 1.0f)), false);
    Block("Base", yard.dummy, Vector3(-0.9f, 0.05f, -8.4f), Vector3(1.2f, 0.1f, 1.2f),
          Paint(Color(0.2f, 0.2f, 0.24f, 1.0f)), false);

    // Web step: a round target board on legs, rings painted on its face.
    yard.board = GameObject::Create("WebTarget", root);
    Block("Board", yard.board, Vector3(0.0f, 2.0f, 10.0f), Vector3(3.4f, 3.4f, 0.3f),
          Paint(Color(0.95f, 0.95f, 0.92f, 1.0f)), true);
    Block("RingOuter", yard.board, Vector3(0.0f, 2.0f, 9.83f), Vector3(2.6f, 2.6f, 0.04f),
          Paint(Color(0.9f, 0.2f, 0.18f, 1.0f), 0.2f), false);
    Block("RingInner", yard.board, Vector3(0.0f, 2.0f, 9.8f), Vector3(1.5f, 1.5f, 0.04f),
          Paint(Color(0.96f, 0.96f, 0.94f, 1.0f)), false);
    Block("Bull", yard.board, Vector3(0.0f, 2.0f, 9.77f), Vector3(0.6f, 0.6f, 0.04f),
          Paint(Color(0.9f, 0.2f, 0.18f, 1.0f), 0.4f), false);
    for (float x : {-1.2f, 1.2f})
        Block("Leg", yard.board, Vector3(x, 0.3f, 10.2f), Vector3(0.15f, 0.6f, 0.6f), pole, false);

    // Rope lesson: a glowing mark on the tower's face, 7 m up.
    yard.wallMark = GameObject::Create("WallMark", root);
    yard.wallMark->transform()->SetPosition(Vector3(0.0f, 7.0f, 25.5f));
    Block("Ring", yard.wallMark, Vector3(0.0f), Vector3(1.6f, 1.6f, 0.05f),
          Paint(Color(0.2f, 0.9f, 1.0f, 1.0f), 1.0f), false);
    Block("Dot", yard.wallMark, Vector3(0.0f, 0.0f, -0.03f), Vector3(0.6f, 0.6f, 0.05f),
          Paint(Color(1.0f, 1.0f, 1.0f, 1.0f), 1.0f), false);

    // Rope drag: a wooden crate with a body, ahead of the robot.
    yard.crate = Block("Crate", root, Vector3(6.0f, 0.6f, 2.0f), Vector3(1.2f),
                       Paint(Color(0.7f, 0.48f, 0.24f, 1.0f)), true);
    auto* body = yard.crate->AddComponent<engine::Rigidbody>();
    body->SetMass(20.0f);
    Block("Band", yard.crate, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.02f, 0.18f, 1.02f),
          Paint(Color(0.3f, 0.2f, 0.12f, 1.0f)), false);

    // The finish zone: a green pad, a soft pillar of light and the trigger that ends the tutorial.
    yard.zone = GameObject::Create("FinishZone", root);
    yard.zone->transform()->SetPosition(Vector3(-6.0f, 0.0f, 16.0f));
    Block("Pad", yard.zone, Vector3(0.0f, 0.03f, 0.0f), Vector3(4.0f, 0.04f, 4.0f),
          Paint(Color(0.3f, 0.95f, 0.4f, 1.0f), 0.9f), false);
    auto beam = Paint(Color(0.45f, 1.0f, 0.55f, 0.35f), 0.6f);
    for (float x : {-1.9f, 1.9f})
        for (float z : {-1.9f, 1.9f})
            Block("Beacon", yard.zone, Vector3(x, 1.2f, z), Vector3(0.14f, 2.4f, 0.14f), beam, false);
    auto* trigger = yard.zone->AddComponent<engine::BoxCollider>();
    trigger->SetSize(Vector3(4.0f, 3.0f, 4.0f));
    trigger->SetCenter(Vector3(0.0f, 1.5f, 0.0f));
    trigger->SetIsTrigger(true);
    yard.zone->SetLayer(kTriggerLayer);

    GameObject* marks = GameObject::Create("StepStarts", root);
    yard.starts = {
        Start(marks, "LookStart", Vector3(0.0f, 0.0f, -12.0f), 0.0f),
        Start(marks, "FireStart", Vector3(0.0f, 0.0f, -10.0f), 0.0f),
        Start(marks, "WeaponStart", Vector3(0.0f, 0.0f, -10.0f), 0.0f),
        Start(marks, "WebStart", Vector3(0.0f, 0.0f, 0.0f), 0.0f),
        Start(marks, "RopeStart", Vector3(0.0f, 0.0f, 12.0f), 0.0f),
        Start(marks, "DragStart", Vector3(-2.0f, 0.0f, 2.0f), 90.0f),
        Start(marks, "ZoneStart", Vector3(-6.0f, 0.0f, 4.0f), 0.0f),
    };
    yard.landing = Start(marks, "RopeLanding", Vector3(0.0f, 0.0f, 22.0f), 180.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Euler(48.0f, 35.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->color = Color(1.0f, 0.95f, 0.86f, 1.0f);
    light->intensity = 1.1f;
    light->shadowStrength = 0.65f;
    return yard;
}

// [SECTION] The robot --------------------------------------------------------------------------------

engine::Transform* FindDescendant(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* found = FindDescendant(t->GetChild(i), name)) return found;
    return nullptr;
}

// The robot's animator: the game's robot controller plus the tutorial's rifle draw ("equipRifle").
engine::AnimatorControllerPtr TutorialRobotController() {
    engine::AnimatorControllerPtr c = pkg::MakeRobotAnimatorController("TutorialRobot");
    c->AddBool("equipRifle");
    auto& base = c->layers.front();
    base.AddState("EquipRifle", 1.0f, false)
        .AddStateMachineBehaviour<TutorialAnimationGun>()
        .AddStateMachineBehaviour<EquipMoveEnd>();
    base.FindState("EquipRifle")->AddTransition("Idle").ExitTime(1.0f).Duration(0.15f);
    base.AddAnyStateTransition("EquipRifle").If("equipRifle").Duration(0.1f);
    return c;
}

engine::Prefab WebPrefab() {
    return engine::Prefab("TutorialWeb", [](GameObject& root) {
        root.SetName("TutorialWeb");
        GameObject* ball = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Ball", &root);
        ball->transform()->SetLocalScale(Vector3(0.45f));
        if (auto* c = ball->GetComponent<engine::Collider>()) c->SetEnabled(false);
        auto* renderer = ball->GetComponent<engine::MeshRenderer>();
        renderer->material().SetColor(Color(0.94f, 0.96f, 1.0f, 1.0f));
        renderer->material().SetEmissionColor(Color(0.45f, 0.46f, 0.5f, 1.0f));
        renderer->castShadows = false;
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.4f));
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetMass(0.2f);
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        root.AddComponent<HeroWeb>()->speed = 24.0f;
    });
}

struct Robot {
    GameObject* root = nullptr;
    pkg::CharacterInput* input = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* hand = nullptr;
    Rope* rope = nullptr;
    GameObject* rifle = nullptr;
};

Robot BuildRobot(const Yard& yard, engine::Camera* camera) {
    Robot r;
    pkg::CharacterDef def;
    def.name = "Robot";
    def.maxHealth = 2000.0f;
    engine::Transform* start = yard.starts.front();
    pkg::CharacterParts parts = BuildRobotCharacter(def, start->position(), start->eulerAngles().y);
    r.root = parts.root;
    r.input = parts.input;
    r.animator = parts.root->GetComponent<engine::Animator>();
    r.animator->SetController(TutorialRobotController());
    if (r.input) r.input->camera = camera;
    r.hand = FindDescendant(parts.root->transform(), "RightHand");
    if (!r.hand) r.hand = parts.root->transform();

    // The rope, drawn from the right hand.
    GameObject* ropeObject = GameObject::Create("Rope", parts.root);
    auto* line = ropeObject->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.09f;
    line->endWidth = 0.06f;
    line->startColor = Color(0.95f, 0.95f, 0.92f, 1.0f);
    line->endColor = Color(0.85f, 0.86f, 0.9f, 1.0f);
    line->castShadows = false;
    r.rope = ropeObject->AddComponent<Rope>();
    r.rope->HookPlaceholder = r.hand;
    r.rope->lr = line;

    // The rifle in the hand, drawn by the weapon step.
    r.rifle = GameObject::Create("Rifle", r.hand->gameObject());
    auto metal = Paint(Color(0.16f, 0.18f, 0.22f, 1.0f));
    Block("Stock", r.rifle, Vector3(0.0f, -0.02f, 0.05f), Vector3(0.08f, 0.12f, 0.5f), metal, false);
    Block("Barrel", r.rifle, Vector3(0.0f, 0.02f, 0.45f), Vector3(0.05f, 0.05f, 0.45f), metal, false);
    Block("Glow", r.rifle, Vector3(0.0f, 0.07f, 0.15f), Vector3(0.06f, 0.03f, 0.2f),
          Paint(Color(0.2f, 0.9f, 1.0f, 1.0f), 1.0f), false);
    return r;
}

// [SECTION] The screen --------------------------------------------------------------------------------

const Color kGlass{0.04f, 0.06f, 0.12f, 0.84f};
const Color kPlate{0.04f, 0.06f, 0.11f, 0.74f};  // the game-play HUD's plates, its pause button's face

pkg::VirtualJoystick* Stick(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                            const char* horizontal, const char* vertical, const std::string& caption) {
    engine::Image* base = ui::Icon(name, parent, sprites::Circle(200, 6), anchor, at, Vector2(180.0f),
                                   Color(1.0f, 1.0f, 1.0f, 0.16f));
    base->raycastTarget = true;
    auto* stick = base->gameObject()->AddComponent<pkg::VirtualJoystick>();
    stick->horizontalAxis = horizontal;
    stick->verticalAxis = vertical;
    engine::Image* knob = ui::Icon("Knob", base->gameObject(), sprites::Circle(96), ui::kCentre,
                                   Vector2(0.0f), Vector2(74.0f), Color(1.0f, 1.0f, 1.0f, 0.55f));
    knob->raycastTarget = false;
    stick->handle = knob->rectTransform();
    engine::Text* label =
        ui::Label("Caption", base->gameObject(), caption, 16, ui::kTop, Vector2(0.0f, 24.0f),
                  Vector2(220.0f, 24.0f), ui::kWhite, engine::TextAnchor::MiddleCenter, true);
    label->raycastTarget = false;
    return stick;
}

// An action button for a named input (its key and controller button press it too), labelled with its key
// when both fit on one line (a longer key name, "LEFT MOUSE", is in the step's hint instead).
engine::Button* Action(const std::string& name, GameObject* parent, const std::string& label,
                       const std::string& input, Vector2 at, Color face,
                       Vector2 size = Vector2(150.0f, 68.0f)) {
    const std::string key = KeyText(input);
    const bool fits = static_cast<float>(key.size() + 2 + label.size()) * 14.0f <= size.x;  // on one line
    const std::string text = key.empty() || !fits ? label : key + "  " + label;
    engine::Button* b =
        ui::Button(name, parent, text, ui::kBottomRight, at, size, face, nullptr, ui::kInk, 22);
    b->gameObject()->AddComponent<pkg::VirtualButton>()->buttonName = input;
    return b;
}

// A step's hint: a card at the top with the step's number, its title and what to do.
GameObject* Hint(GameObject* canvas, int index, const std::string& title, const std::string& text) {
    // Below the coins of the permanent HUD; TutorialLayout sets its width for the screen.
    engine::Image* card = ui::Card("Hint" + std::to_string(index + 1), canvas, ui::kTop,
                                   Vector2(0.0f, -96.0f), Vector2(700.0f, 132.0f), kGlass, 20);
    card->raycastTarget = false;
    ui::Frame(card->gameObject(), ui::kCyan, 20, 2);
    ui::Label("Step", card->gameObject(), StepLabel(index), 15, ui::kTop, Vector2(0.0f, -8.0f),
              Vector2(660.0f, 22.0f), ui::kCyan, engine::TextAnchor::MiddleCenter, true);
    ui::Label("Title", card->gameObject(), title, 28, ui::kTop, Vector2(0.0f, -28.0f), Vector2(660.0f, 40.0f),
              ui::kGold, engine::TextAnchor::MiddleCenter, true);
    ui::Label("Text", card->gameObject(), text, 20, ui::kBottom, Vector2(0.0f, 8.0f), Vector2(660.0f, 56.0f),
              ui::kWhite, engine::TextAnchor::MiddleCenter);
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

// A pointing mark beside a button: a small gold arrow that says "this one".
GameObject* Pointer(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at) {
    engine::Image* arrow =
        ui::Icon(name, parent, sprites::PlayIcon(64), anchor, at, Vector2(44.0f), ui::kGold);
    arrow->raycastTarget = false;
    arrow->gameObject()->SetActive(false);
    return arrow->gameObject();
}

}  // namespace

// [SECTION] The steps ---------------------------------------------------------------------------------

namespace {

void BuildTutorialScene(engine::Scene&) {
    Yard yard = BuildYard();

    // ---- the camera: the brain on the real camera shows the live shot; the robot's shot orbits it with the
    // look axes, the climbing shot takes over on the wall.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->farClipPlane = 600.0f;
    camera->fieldOfView = 60.0f;
    cameraObject->AddComponent<engine::AudioListener>();
    auto* brain = cameraObject->AddComponent<pkg::CameraBrain>();
    brain->blendSeconds = 0.8f;

    Robot robot = BuildRobot(yard, camera);
    GameObject* playerShotObject = GameObject::Create("PlayerShot");
    auto* playerShot = playerShotObject->AddComponent<pkg::VirtualCamera>();
    playerShot->follow = robot.root->transform();
    playerShot->distance = 6.5f;
    playerShot->height = 2.3f;  // above the head: the aim at the screen centre passes over it
    playerShot->pitch = 12.0f;
    playerShot->yaw = yard.starts.front()->eulerAngles().y;
    playerShot->pitchLimits = Vector2(-15.0f, 55.0f);
    GameObject* climbShotObject = GameObject::Create("ClimbShot");
    auto* climbShot = climbShotObject->AddComponent<pkg::VirtualCamera>();
    climbShot->priority = 20;
    climbShotObject->transform()->SetPositionAndRotation(
        Vector3(3.0f, 6.0f, 15.0f), engine::LookRotation(Vector3(-0.2f, 0.2f, 1.0f), engine::kVec3Up));
    climbShotObject->SetActive(false);

    // ---- the screen
    GameObject* canvas = ui::Canvas("TutorialCanvas", 10);
    canvas->AddComponent<TutorialHudRoom>();
    GameObject* hud = ui::Fill("HUD", canvas);
    if (auto* none = hud->GetComponent<engine::Image>()) none->raycastTarget = false;
    // A finger dragged over the free screen looks around too, as in the game. The sticks and the jump button
    // are the touch screen's (shown on a touch-first phone and once a finger touches the screen); the steps'
    // buttons show in every case, with their keys, since they are what each step teaches.
    hud->AddComponent<pkg::VirtualLookArea>()->dotsPerInch = engine::Canvas::displayDpi();
    hud->AddComponent<pkg::OnScreenControls>();
    pkg::VirtualJoystick* move =
        Stick("MoveStick", hud, ui::kBottomLeft, Vector2(48.0f, 56.0f), "Horizontal", "Vertical", "MOVE");
    pkg::VirtualJoystick* look = Stick("LookStick", hud, ui::kBottomRight, Vector2(-40.0f, 270.0f),
                                       "TutorialLookX", "TutorialLookY", "LOOK");
    engine::Button* jump =
        Action("JumpButton", hud, "JUMP", "Jump", Vector2(-40.0f, 56.0f), ui::kCyan, Vector2(150.0f, 68.0f));
    for (engine::Component* c : std::initializer_list<engine::Component*>{move, look, jump})
        c->gameObject()->AddComponent<pkg::TouchOnly>();
    // The pause button where the game puts its own, top left (TutorialLayout places it for the screen).
    engine::Button* pauseButton = ui::RoundButton("PauseButton", hud, sprites::PauseIcon(64), ui::kTopLeft,
                                                  Vector2(24.0f, -20.0f), 66.0f, kPlate);

    // The buttons of the steps, each shown while its step runs.
    const Vector2 slot(-206.0f, 56.0f);  // left of JUMP
    engine::Button* fire = Action("FireButton", hud, "FIRE", "Fire", slot, ui::kOrange);
    engine::Button* weaponButton =
        Action("WeaponButton", hud, "WEAPON", "Weapon", slot, ui::kGold, Vector2(170.0f, 68.0f));
    engine::Image* weaponIcon = ui::Icon("WeaponIcon", weaponButton->gameObject(), sprites::CrossIcon(96),
                                         ui::kTop, Vector2(0.0f, 46.0f), Vector2(48.0f), ui::kWhite);
    weaponIcon->raycastTarget = false;
    engine::Button* web = Action("WebButton", hud, "WEB", "Web", slot, Color(0.94f, 0.96f, 1.0f, 1.0f));
    engine::Button* ropeLesson =
        Action("RopeButton", hud, "ROPE", "Rope", slot, Color(1.0f, 0.86f, 0.3f, 1.0f));
    engine::Button* drop = Action("DropButton", hud, "DROP", "Jump", slot, ui::kCyan, Vector2(200.0f, 68.0f));
    engine::Button* drag = Action("DragButton", hud, "ROPE", "Rope", slot, Color(1.0f, 0.86f, 0.3f, 1.0f));
    for (engine::Button* b : {fire, weaponButton, web, ropeLesson, drop, drag})
        b->gameObject()->SetActive(false);
    GameObject* lookPointer = Pointer("LookPointer", hud, ui::kBottomRight, Vector2(-236.0f, 338.0f));
    lookPointer->AddComponent<pkg::TouchOnly>();  // it points at the look stick
    GameObject* weaponPointer = Pointer("WeaponPointer", hud, ui::kBottomRight, Vector2(-392.0f, 68.0f));
    engine::Image* cross = ui::Icon("Crosshair", hud, sprites::Circle(48, 4), ui::kCentre, Vector2(0.0f),
                                    Vector2(34.0f), Color(1.0f, 1.0f, 1.0f, 0.85f));
    cross->raycastTarget = false;
    cross->gameObject()->SetActive(false);

    const std::string lookText = "DRAG THE LOOK STICK OR THE SCREEN, OR MOVE THE MOUSE, TO THE RIGHT";
    GameObject* hints[kStepCount] = {
        Hint(canvas, 0, "LOOK AROUND", lookText),
        Hint(canvas, 1, "FIRE", "HOLD FIRE" + Key("Fire") + " FOR TWO SECONDS"),
        Hint(canvas, 2, "CHANGE WEAPON", "PRESS WEAPON" + Key("Weapon") + " TO DRAW THE RIFLE"),
        Hint(canvas, 3, "THROW A WEB", "AIM AT THE TARGET AND PRESS WEB" + Key("Web")),
        Hint(canvas, 4, "ROPE AND CLIMB", "PRESS ROPE" + Key("Rope") + " TO FLY TO THE BLUE MARK"),
        Hint(canvas, 5, "PULL WITH THE ROPE", "PRESS ROPE" + Key("Rope") + " TO PULL THE CRATE TO YOU"),
        Hint(canvas, 6, "REACH THE ZONE",
             "WALK INTO THE GREEN ZONE (MOVE STICK OR W A S D), OR FLY WITH THE ROPE"),
    };
    // The climbing hint of the rope lesson, once the robot hangs on the wall.
    GameObject* climbHint = Hint(canvas, 4, "CLIMB", "PUSH THE MOVE STICK OR W UP TO CLIMB THE WALL");
    climbHint->SetName("ClimbHint");
    // From the climb-up until the drop: the drop button comes two seconds after the climb.
    GameObject* holdHint =
        Hint(canvas, 4, "HOLD ON...", "HANG ON TO THE WALL, THEN PRESS DROP" + Key("Jump") + " TO LET GO");
    holdHint->SetName("HoldHint");

    // ---- the robot's lessons
    GameObject* hero = robot.root;
    auto* controller = hero->AddComponent<TutorialController>();
    controller->rope = robot.rope;
    controller->lookJoystick = look;

    // The step scripts that watch every frame sit on objects of their own step's list, so each watches only
    // while its step runs.
    GameObject* panLesson = GameObject::Create("PanLesson", hero);
    auto* panning = panLesson->AddComponent<CameraPanningTutorial>();
    panning->timeAfterPanning = 1.5f;
    panning->controller = controller;
    panLesson->SetActive(false);

    GameObject* fireLesson = GameObject::Create("FireLesson", hero);
    auto* firing = fireLesson->AddComponent<FiringTutorial>();
    firing->timeRequiredToQuitShooting = 2.0f;
    firing->timeRequiredToExitTutorial = 1.0f;
    firing->objToTurnOffAfterCompletetion = {fire->gameObject()};
    firing->controller = controller;
    fireLesson->SetActive(false);

    auto* weapon = hero->AddComponent<ChangeWeaponTutorial>();
    weapon->animator = robot.animator;
    weapon->weapon = robot.rifle;
    weapon->image = weaponIcon;
    weapon->sprite = sprites::BoltIcon(96);
    weapon->button = {weaponButton};
    weapon->tutorail = hints[2];
    weapon->hand = weaponPointer;
    weapon->controller = controller;
    engine::Ref<ChangeWeaponTutorial> weaponRef(weapon);
    weaponButton->onClick += [weaponRef] {
        if (ChangeWeaponTutorial* w = weaponRef.get()) w->ChangeWeapon();
    };

    auto* thrower = hero->AddComponent<TutorialWebThrow>();
    thrower->projectileTemplate = WebPrefab();
    thrower->webPoint = robot.hand;
    thrower->camera = camera;
    thrower->throwerBody = hero->transform();
    thrower->anim = robot.animator;
    thrower->webButton = web->gameObject();
    engine::Ref<TutorialWebThrow> throwerRef(thrower);
    web->onClick += [throwerRef] {
        if (TutorialWebThrow* t = throwerRef.get()) t->ThrowWEb();
    };

    // The rope lesson's climbing, and the climbing the free rope hands the robot to.
    GameObject* top = GameObject::Create("ClimbTopPoint", hero);
    top->transform()->SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
    GameObject* bottom = GameObject::Create("ClimbBottomPoint", hero);
    bottom->transform()->SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
    auto* sensors = hero->AddComponent<ClimbingSensors>();
    sensors->TopPoint = top->transform();
    sensors->BottomPoint = bottom->transform();
    sensors->playerTransform = hero->transform();
    sensors->RaycastLength = 1.2f;
    sensors->maxNoWallTick = 3;
    sensors->HookLayerMask = 1 << kBuildingsLayer;
    auto* lessonClimb = hero->AddComponent<Climbing1>();
    lessonClimb->climbingSensors = sensors;
    auto* freeClimb = hero->AddComponent<TutorialClimbing>();
    freeClimb->climbingSensors = sensors;

    auto* lesson = hero->AddComponent<RopeTutorial>();
    lesson->anim = robot.animator;
    lesson->rope = robot.rope;
    lesson->target = yard.wallMark;
    lesson->player = hero->transform();
    lesson->climbing = lessonClimb;
    lesson->crossHair = cross->gameObject();
    lesson->camera = climbShotObject;
    lesson->cameraPrevious = playerShotObject;
    lesson->tutorial = climbHint;
    lesson->holdHint = holdHint;
    lesson->dropButton = drop->gameObject();
    lesson->dropPosition = yard.landing;
    engine::Ref<RopeTutorial> lessonRef(lesson);
    engine::Ref<GameObject> ropeLessonButton(ropeLesson->gameObject());
    engine::Ref<GameObject> ropeHint(hints[4]);
    ropeLesson->onClick += [lessonRef, ropeLessonButton, ropeHint] {
        if (ropeHint) ropeHint->SetActive(false);  // the climbing hint takes its place on the wall
        if (RopeTutorial* l = lessonRef.get()) l->RopeInput(ropeLessonButton.get());
    };
    drop->onClick += [lessonRef] {
        if (RopeTutorial* l = lessonRef.get()) l->ClimbingExit();
    };

    auto* dragger = hero->AddComponent<RopeDrag>();
    dragger->target = yard.crate->transform();
    dragger->rope = robot.rope;
    dragger->ropeButton = drag->gameObject();
    // The rope's yank is made for cars and people thrown about the street; with its full lift the yard's
    // light crate would sail high over the robot. A third of it makes a short hop that lands the crate in
    // front of the robot (the pull towards it is the rope's own).
    dragger->dragVerticalSpeedComponent = 2.0f;
    dragger->animator = robot.animator;
    engine::Ref<TutorialController> controllerRef(controller);
    dragger->onCompleted = [controllerRef] {
        if (TutorialController* c = controllerRef.get()) c->CurrentIndexCompleted();
    };
    engine::Ref<RopeDrag> dragRef(dragger);
    drag->onClick += [dragRef] {
        if (RopeDrag* d = dragRef.get()) d->DragRope();
    };

    // The last step: the rope is free to use (any wall to fly to and climb), and the zone ends the tutorial.
    GameObject* freeRopeObject = GameObject::Create("FreeRope", hero);
    auto* freeRope = freeRopeObject->AddComponent<TutorialRope>();
    freeRope->kivoCamera = camera;
    freeRope->rope = robot.rope;
    freeRope->rbody = hero->GetComponent<engine::Rigidbody>();
    freeRope->MainAnimator = robot.animator;
    freeRope->climbing = freeClimb;
    freeRope->TP_Input = robot.input;
    freeRopeObject->SetActive(false);
    engine::Button* freeRopeButton =
        Action("FreeRopeButton", hud, "ROPE", "Rope", slot, Color(1.0f, 0.86f, 0.3f, 1.0f));
    freeRopeButton->gameObject()->SetActive(false);
    auto* finish = yard.zone->AddComponent<TutorialCompletionScript>();
    finish->OnEnterEvent += [controllerRef] {
        if (TutorialController* c = controllerRef.get()) c->TutorialCompleted();
    };

    // ---- the step list
    auto step = [&](int index, std::vector<Ref<GameObject>> shown) {
        TutorialDataHolder d;
        shown.insert(shown.begin(), hints[index]);
        d.obj = std::move(shown);
        d.characterPosition = yard.starts[static_cast<size_t>(index)];
        return d;
    };
    yard.dummy->SetActive(false);
    yard.board->SetActive(false);
    yard.wallMark->SetActive(false);
    yard.zone->SetActive(false);
    controller->dataHolder = {
        step(0, {lookPointer, panLesson}),
        step(1, {fire->gameObject(), yard.dummy, fireLesson}),
        step(2, {weaponButton->gameObject(), weaponPointer}),
        step(3, {web->gameObject(), yard.board, cross->gameObject()}),
        step(4, {ropeLesson->gameObject(), yard.wallMark, cross->gameObject()}),
        step(5, {drag->gameObject(), yard.crate}),
        step(6, {yard.zone, freeRopeObject, freeRopeButton->gameObject()}),
    };
    yard.crate->SetActive(false);

    auto* layout = canvas->AddComponent<TutorialLayout>();
    layout->canvas = canvas;
    for (GameObject* h : hints) layout->hints.emplace_back(h);
    layout->hints.emplace_back(climbHint);
    layout->hints.emplace_back(holdHint);
    layout->moveStick = move->gameObject();
    layout->lookStick = look->gameObject();
    layout->lookPointer = lookPointer;
    layout->jump = jump->gameObject();
    layout->pause = pauseButton->gameObject();
    for (engine::Button* b : {fire, weaponButton, web, ropeLesson, drop, drag, freeRopeButton})
        layout->stepButtons.emplace_back(b->gameObject());

    auto* stepCamera = cameraObject->AddComponent<TutorialStepCamera>();
    stepCamera->controller = controller;
    stepCamera->shot = playerShot;
    stepCamera->input = robot.input;
    stepCamera->pitches = {12.0f, 8.0f, 10.0f, 4.0f, 2.0f, 10.0f, 14.0f};

    // ---- the panels: opening, fade curtain, completion, loading
    // The opening card: over the yard until LET'S GO (Return) closes it.
    GameObject* opening = ui::Fill("StartingPanel", canvas);
    GameObject* openCard = ui::ModalCard(opening, Vector2(620.0f, 280.0f), ui::kGold);
    ui::Label("Title", openCard, "TRAINING YARD", 36, ui::kTop, Vector2(0.0f, -30.0f), Vector2(560.0f, 48.0f),
              ui::kGold, engine::TextAnchor::MiddleCenter, true);
    ui::Label("Text", openCard, "SEVEN SHORT STEPS TEACH YOU THE ROBOT'S MOVES", 21, ui::kCentre,
              Vector2(0.0f, 10.0f), Vector2(560.0f, 60.0f), ui::kWhite, engine::TextAnchor::MiddleCenter);
    engine::Button* begin = ui::Button("StartButton", openCard, "LET'S GO", ui::kBottom, Vector2(0.0f, 28.0f),
                                       Vector2(240.0f, 64.0f), ui::kOrange, sprites::PlayIcon(48));
    begin->gameObject()->AddComponent<pkg::VirtualButton>()->buttonName = "Submit";
    engine::Ref<GameObject> openingRef(opening);
    begin->onClick += [openingRef] {
        if (openingRef) openingRef->SetActive(false);
    };
    opening->SetActive(false);

    const Color black(0.0f, 0.0f, 0.0f, 0.0f);
    GameObject* curtainObject = ui::Fill("FadeCurtain", canvas, &black);
    engine::Image* curtain = curtainObject->GetComponent<engine::Image>();
    curtain->raycastTarget = false;
    curtainObject->SetActive(false);

    GameObject* complete = ui::Fill("TutorialComplete", canvas);
    GameObject* card = ui::ModalCard(complete, Vector2(640.0f, 320.0f), ui::kGreen);
    ui::Label("Title", card, "TRAINING COMPLETE", 38, ui::kTop, Vector2(0.0f, -30.0f), Vector2(580.0f, 50.0f),
              ui::kGreen, engine::TextAnchor::MiddleCenter, true);
    ui::Label("Text", card, "YOU ARE READY FOR THE CITY", 24, ui::kCentre, Vector2(0.0f, 14.0f),
              Vector2(580.0f, 40.0f), ui::kWhite, engine::TextAnchor::MiddleCenter);
    engine::Button* startGame =
        ui::Button("StartGameButton", card, "START GAME", ui::kBottom, Vector2(0.0f, 30.0f),
                   Vector2(280.0f, 70.0f), ui::kOrange, sprites::PlayIcon(48));
    startGame->gameObject()->AddComponent<pkg::VirtualButton>()->buttonName = "Submit";
    startGame->BindOperation(controller, "StartGame");
    complete->SetActive(false);

    GameObject* loading = ui::Fill("LoadingScreen", canvas, &ui::kInk);
    ui::Label("Text", loading, "LOADING...", 40, ui::kCentre, Vector2(0.0f), Vector2(600.0f, 60.0f),
              ui::kGold, engine::TextAnchor::MiddleCenter, true);
    loading->SetActive(false);

    // The pause card, over everything: the yard stands still behind it.
    GameObject* pausePanel = ui::Fill("TutorialPausePanel", canvas);
    GameObject* pauseCard = ui::ModalCard(pausePanel, Vector2(600.0f, 280.0f), ui::kCyan);
    ui::Label("Heading", pauseCard, "PAUSED", 48, ui::kTop, Vector2(0.0f, -26.0f), Vector2(540.0f, 64.0f),
              ui::kWhite, engine::TextAnchor::MiddleCenter, true);
    ui::Label("Text", pauseCard, "TRAINING YARD", 20, ui::kTop, Vector2(0.0f, -92.0f), Vector2(540.0f, 30.0f),
              ui::kCyan, engine::TextAnchor::MiddleCenter, true);
    engine::Button* menuButton =
        ui::Button("MainMenuButton", pauseCard, "MAIN MENU", ui::kBottom, Vector2(-135.0f, 34.0f),
                   Vector2(250.0f, 70.0f), ui::kInkSoft, sprites::HomeIcon(40), ui::kWhite);
    engine::Button* resumeButton =
        ui::Button("ResumeButton", pauseCard, "RESUME", ui::kBottom, Vector2(135.0f, 34.0f),
                   Vector2(250.0f, 70.0f), ui::kOrange, sprites::PlayIcon(40));
    pausePanel->SetActive(false);
    auto* pause = canvas->AddComponent<TutorialPause>();
    pause->panel = pausePanel;
    pause->hud = hud;
    pause->holders = {complete, loading};
    pauseButton->BindOperation(pause, "Pause");
    resumeButton->BindOperation(pause, "Resume");
    menuButton->BindOperation(pause, "MainMenu");

    controller->tutorialComplete = complete;
    controller->img = curtain;
    controller->startingPanel = opening;
    controller->loadingScreen = loading;
}

}  // namespace

void RegisterTutorialScene() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SceneManager::RegisterScene(kTutorialSceneName, kTutorialBuildIndex, BuildTutorialScene);
}

}  // namespace scenes
