// The robot's rope, climbing and web in "GamePlay", and their HUD controls.
#include "scenes/gameplay/gameplay_traversal.h"

#include <string>

#include "engine/core.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "game/player/player_manager.h"
#include "game/traversal/climbing.h"
#include "game/traversal/climbing_sensors.h"
#include "game/traversal/hero_web.h"
#include "game/traversal/rope.h"
#include "game/traversal/rope_manager.h"
#include "game/traversal/web_throw.h"
#include "packages/joystick/on_screen_controls.h"
#include "packages/joystick/virtual_button.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"

namespace scenes::gameplay {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = gameplay_ui;

namespace {

const Color kRopeFace{1.0f, 0.86f, 0.3f, 1.0f};
const Color kRopeDim{0.36f, 0.4f, 0.48f, 0.7f};
// Shared by the WEB button's face and the ball that WebPrefab draws.
const Color kWebFace{0.94f, 0.96f, 1.0f, 1.0f};
constexpr float kWebSpeed = 24.0f;  // m/s: quick enough to hit a walking pedestrian across the street

// Depth-first search that tests `t` itself before its children, so the first match in child order
// wins when a name occurs twice. `t` must not be null; the result is null when nothing matches.
engine::Transform* FindDescendant(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* found = FindDescendant(t->GetChild(i), name)) return found;
    return nullptr;
}

// Makes one control of the robot's HUD, placed by an offset from the bottom right corner: x = -360
// lies 360 units left of it. The returned button lets BuildTraversal hide it or add a click
// handler.
engine::Button* MoveButton(const std::string& name, GameObject* hud, const std::string& label,
                           const std::string& input, Vector2 position, Color face) {
    engine::Button* b = ui::Button(name, hud, label, ui::kBottomRight, position, Vector2(124.0f, 64.0f), face,
                                   nullptr, ui::kInk, 22);
    // The control feeds the input of this name, so code that reads the input need not know about
    // the button. An empty name leaves a plain button that acts only through onClick.
    if (!input.empty()) b->gameObject()->AddComponent<pkg::VirtualButton>()->buttonName = input;
    b->gameObject()->AddComponent<pkg::TouchOnly>();  // a touch screen's control; the keys work without it
    return b;
}

// The web ball: a small white ball that flies straight, without weight, and sticks where it lands.
engine::Prefab WebPrefab() {
    // The collider, body and HeroWeb sit on the root, while the sphere is a child that gives only
    // the look; its scale can change without altering what the ball hits.
    return engine::Prefab("HeroWeb", [](GameObject& root) {
        root.SetName("HeroWeb");
        GameObject* ball = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Ball", &root);
        ball->transform()->SetLocalScale(Vector3(0.45f));
        auto* renderer = ball->GetComponent<engine::MeshRenderer>();
        renderer->material().SetColor(kWebFace);
        renderer->material().SetEmissionColor(Color(0.45f, 0.46f, 0.5f, 1.0f));  // reads as web in the shade
        renderer->castShadows = false;
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.4f));
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetMass(0.2f);
        body->SetUseGravity(false);
        // At kWebSpeed the ball covers 0.48 m in a 0.02 s step, more than its 0.4 m box, so a
        // check at step ends alone could let it pass through something thin.
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        root.AddComponent<HeroWeb>()->speed = kWebSpeed;
    });
}

}  // namespace

// Must run after BuildPlayer, which supplies the PlayerManager, the robot and its HUD. If one of
// them is absent it returns before creating anything, and parts.rope stays null, so users of
// parts.rope must allow for that.
void BuildTraversal(Parts& parts) {
    PlayerManager* manager = parts.player;
    if (!manager || !manager->robotPlayer) return;
    GameObject* robot = manager->robotPlayer.get();
    // The HUD is found by position: the third entry of robotStuff. Reordering that list where it
    // is filled would put these controls under the wrong object.
    GameObject* hud = manager->robotStuff.size() > 2 ? manager->robotStuff[2].get() : nullptr;
    if (!hud) return;

    // ---- the transform button: the four form buttons under one object
    GameObject* forms = ui::Fill("TransformButtons", hud);
    // The group spans the HUD, so an image that took touches would block the controls beneath it.
    if (auto* none = forms->GetComponent<engine::Image>()) none->raycastTarget = false;
    // Moves the existing buttons rather than making new ones, so their handlers stay. Passing
    // false keeps their local placement under the new parent. Names that are not found are
    // skipped.
    for (const char* name : {"BikeButton", "CarButton", "FlyingCarButton", "TankButton"})
        if (engine::Transform* b = hud->transform()->Find(name)) b->SetParent(forms->transform(), false);
    engine::Transform* jump = hud->transform()->Find("JumpButton");

    // ---- HUD: rope (live and dimmed), web, drop, crosshair
    engine::Button* rope = MoveButton("RopeButton", hud, "ROPE", "Rope", Vector2(-360.0f, 64.0f), kRopeFace);
    // Same place, size and input as the live button. The two are a pair for RopeManager, which
    // receives them as button and staticButton; the dimmed one is showing at the start.
    engine::Button* ropeDim =
        MoveButton("RopeButtonDim", hud, "ROPE", "Rope", Vector2(-360.0f, 64.0f), kRopeDim);
    MoveButton("WebButton", hud, "WEB", "Web", Vector2(-360.0f, 140.0f), kWebFace);
    // The drop takes the jump button's place while climbing; Space and the controller's A press it too.
    engine::Button* drop = MoveButton("DropButton", hud, "DROP", "Jump", Vector2(-226.0f, 64.0f), ui::kCyan);
    engine::Image* cross = ui::Icon("Crosshair", hud, sprites::Circle(48, 4), ui::kCentre, Vector2(0.0f),
                                    Vector2(34.0f), Color(1.0f, 1.0f, 1.0f, 0.85f));
    // Neither the ring nor its dot may take touches, as they lie over the middle of the screen.
    cross->raycastTarget = false;
    engine::Image* dot = ui::Icon("Dot", cross->gameObject(), sprites::Circle(12), ui::kCentre, Vector2(0.0f),
                                  Vector2(6.0f), Color(1.0f, 0.86f, 0.3f, 1.0f));
    dot->raycastTarget = false;
    rope->gameObject()->SetActive(false);
    drop->gameObject()->SetActive(false);
    cross->gameObject()->SetActive(false);

    // ---- the rope, drawn from the right hand
    engine::Transform* hand = FindDescendant(robot->transform(), "RightHand");
    GameObject* ropeObject = GameObject::Create("Rope", robot);
    auto* line = ropeObject->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.09f;
    line->endWidth = 0.06f;
    line->startColor = Color(0.95f, 0.95f, 0.92f, 1.0f);
    line->endColor = Color(0.85f, 0.86f, 0.9f, 1.0f);
    line->castShadows = false;
    auto* ropeLine = ropeObject->AddComponent<Rope>();
    // Without a "RightHand" bone the rope hangs from the robot's own origin, so the hook is never
    // null. The web's throw point uses the same fallback.
    ropeLine->HookPlaceholder = hand ? hand : robot->transform();
    ropeLine->lr = line;

    // ---- climbing: the two sensors, head and waist
    GameObject* top = GameObject::Create("ClimbTopPoint", robot);
    // Both points are children of the robot, so they move and turn with it; the heights, 1.6 and
    // 0.9, are local to its origin.
    top->transform()->SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
    GameObject* bottom = GameObject::Create("ClimbBottomPoint", robot);
    bottom->transform()->SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
    auto* sensors = robot->AddComponent<ClimbingSensors>();
    sensors->TopPoint = top->transform();
    sensors->BottomPoint = bottom->transform();
    sensors->playerTransform = robot->transform();
    sensors->RaycastLength = 1.2f;
    sensors->maxNoWallTick = 3;
    auto* climbing = robot->AddComponent<Climbing>();
    climbing->climbingSensors = sensors;
    // Null when the HUD has no "JumpButton".
    climbing->jumpButton = jump ? jump->gameObject() : nullptr;
    // The same group goes to RopeManager below, so climbing and the rope both act on one object
    // instead of four buttons.
    climbing->transformationButton = forms;
    climbing->dropButton = drop->gameObject();
    // The handler holds a Ref and tests it at each click, so a click after the Climbing component
    // is gone does nothing.
    engine::Ref<Climbing> climbRef(climbing);
    drop->onClick += [climbRef] {
        if (climbRef) climbRef->JumpExitClimbing();
    };

    // ---- the rope's moves and the web
    auto* ropeManager = robot->AddComponent<RopeManager>();
    // Published for the parts built later.
    parts.rope = ropeManager;
    ropeManager->kivoCamera = manager->robotCam;
    ropeManager->rope = ropeLine;
    ropeManager->button = rope->gameObject();
    ropeManager->staticButton = ropeDim->gameObject();
    ropeManager->climbing = climbing;
    ropeManager->transformationButton = forms;
    ropeManager->crosshair = cross->gameObject();
    auto* web = robot->AddComponent<WebThrow>();
    web->webThrowPoint = hand ? hand : robot->transform();
    web->camera = manager->robotCam;
    web->projectileTemplate = WebPrefab();
    web->manager = ropeManager;
    web->climbing = climbing;
    // The web and the rope manager point at each other, so this link can be made only once both
    // components exist.
    ropeManager->web = web;
}

}  // namespace scenes::gameplay
