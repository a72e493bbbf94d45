// The player's forms in "GamePlay": the robot shown at the city's player start, the four vehicles hidden
// until the player transforms, one camera rig per form (only the shown form's rig is active, with the one
// audio listener), the HUD controls of each form (a stick, action buttons and the transform buttons, which
// the form keys and the controller press too), the minimap marker and the PlayerManager's lists.
//
// Form changes, by key, controller or HUD button, always go through an operation that hides every other
// form: to the robot from the bike TTRobot, from the car TTRobotFrom_car, from the flying car
// EnablePlayer(robot), from the tank TransformToRobotFromTank; to the bike TTBike, to the car TTCar, to the
// flying car TTFCar (from any form but the tank); to the tank TransformTo_Tank (from the robot only).
//
// [SECTION] The robot's assembly
// [SECTION] HUD controls
// [SECTION] The forms and their rigs
// [SECTION] BuildPlayer
#include "scenes/gameplay/gameplay_player.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/audio/audio_listener.h"
#include "engine/core.h"
#include "engine/input/gamepad.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/player/active_player_script.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/player/playercollision.h"
#include "game/player/robot_health.h"
#include "game/police/cop_car_target.h"
#include "game/ui/ui_manager.h"
#include "packages/character/robot_animator.h"
#include "packages/character/shooter_camera.h"
#include "packages/joystick/on_screen_controls.h"
#include "packages/joystick/virtual_button.h"
#include "packages/joystick/virtual_joystick.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_icon.h"
#include "packages/vehicles/flying_car_controller.h"
#include "packages/vehicles/tank_controller.h"
#include "packages/vehicles/vehicle_camera.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/vehicle_prefabs.h"
#include "scenes/city/free_camera.h"
#include "scenes/gameplay/control_hints.h"
#include "scenes/gameplay/form_behaviours.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"
#include "scenes/sandbox/sandbox_audio.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace ui = gameplay_ui;
using Form = PlayerManager::Player;

// [SECTION] The robot's assembly
// -----------------------------------------------------------------------------

pkg::CharacterParts BuildRobotCharacter(const pkg::CharacterDef& def, const Vector3& at, float yaw) {
    UseMeshRenderersForRigParts();
    pkg::CharacterParts parts = pkg::BuildCharacter(def, at);
    parts.root->transform()->SetRotation(engine::Euler(0.0f, yaw, 0.0f));
    parts.root->AddComponent<engine::Animator>()->SetController(pkg::MakeRobotAnimatorController());
    engine::BuildHumanoidRig(*parts.root, engine::RobotRigStyle());
    return parts;
}

namespace gameplay {
namespace {

constexpr float kFormHealth = 2000.0f;  // every form starts with the robot's 2000
const Color kGlass{0.04f, 0.06f, 0.11f, 0.74f};
const Color kStick{1.0f, 1.0f, 1.0f, 0.32f};

// [SECTION] HUD controls ---------------------------------------------------------------------------------

// The HUD controls of one form, under one parent that the form's stuff list shows and hides.
struct FormHud {
    GameObject* root = nullptr;
    std::vector<Ref<GameObject>> stuff;  // rig first, then the controls, in the order the manager expects
};

GameObject* Stick(const std::string& name, GameObject* hud) {
    engine::Image* base = ui::Icon(name, hud, sprites::Circle(200, 6), ui::kBottomLeft, Vector2(40.0f, 64.0f),
                                   Vector2(190.0f), kStick);
    base->raycastTarget = true;
    // A dark pad inside the rim keeps the stick visible over a bright pavement or sky.
    GameObject* pad = ui::Fill("Pad", base->gameObject());
    auto* padImage = pad->AddComponent<engine::Image>();
    padImage->sprite = sprites::Circle(200);
    padImage->color = Color(0.02f, 0.03f, 0.07f, 0.3f);
    padImage->raycastTarget = false;
    auto* stick = base->gameObject()->AddComponent<pkg::VirtualJoystick>();
    engine::Image* knob = ui::Icon("Knob", base->gameObject(), sprites::Circle(96), ui::kCentre,
                                   Vector2(0.0f), Vector2(78.0f), Color(1.0f, 1.0f, 1.0f, 0.7f));
    knob->raycastTarget = false;
    stick->handle = knob->rectTransform();
    base->gameObject()->AddComponent<pkg::TouchOnly>();  // a touch screen's control
    return base->gameObject();
}

// A labelled action button holding the input name `input` while pressed on the screen; the name's key and
// controller button press it too.
engine::Button* ActionButton(const std::string& name, GameObject* hud, const std::string& label,
                             const std::string& input, Vector2 position, Color face, int gamepadButton = -1) {
    engine::Button* b = ui::Button(name, hud, label, ui::kBottomRight, position, Vector2(124.0f, 64.0f), face,
                                   nullptr, ui::kInk, 22);
    auto* vb = b->gameObject()->AddComponent<pkg::VirtualButton>();
    vb->buttonName = input;
    vb->gamepadButton = gamepadButton;
    b->gameObject()->AddComponent<pkg::TouchOnly>();  // its key and controller button work without it
    return b;
}

// A transform button of the right-hand column (slot 0 at the bottom) showing its key; `go` is what it does.
engine::Button* FormButton(const std::string& name, GameObject* hud, const std::string& label,
                           const std::string& input, int slot, std::function<void()> go,
                           int gamepadButton = -1) {
    const std::string key = ButtonKeyText(input);
    engine::Button* b =
        ui::Button(name, hud, key.empty() ? label : key + "  " + label, ui::kBottomRight,
                   Vector2(-24.0f, 64.0f + 58.0f * static_cast<float>(slot)), Vector2(178.0f, 50.0f),
                   Color(0.13f, 0.18f, 0.3f, 0.9f), nullptr, ui::kWhite, 20);
    b->onClick += std::move(go);
    auto* vb = b->gameObject()->AddComponent<pkg::VirtualButton>();
    vb->buttonName = input;
    vb->gamepadButton = gamepadButton;
    return b;
}

// A further input name (`input`, with an optional controller button) that clicks `button` too: "NextForm"
// (Tab, controller Back) on the button of the next form in turn, "Transform" (T) between robot and bike.
void AlsoPressedBy(engine::Button* button, const char* input, int gamepadButton = -1) {
    GameObject* g = GameObject::Create(std::string(input) + "Key", button->gameObject());
    auto* vb = g->AddComponent<pkg::VirtualButton>();
    vb->buttonName = input;
    vb->gamepadButton = gamepadButton;
    Ref<engine::Button> target(button);
    vb->onPressed += [target] {
        if (target) target->Press();
    };
}

void NextFormOn(engine::Button* next) {
    AlsoPressedBy(next, kNextForm, static_cast<int>(engine::GamepadButton::Back));
}

// A call of a PlayerManager operation that outlives nothing: it does nothing once the manager is gone.
std::function<void()> Call(PlayerManager* manager, void (PlayerManager::*op)()) {
    Ref<PlayerManager> m(manager);
    return [m, op] {
        if (PlayerManager* p = m.get()) (p->*op)();
    };
}

// [SECTION] The forms and their rigs ------------------------------------------------------------------------

// What every form carries: its health, the police chase point, the announcement and the body contact.
void AddFormParts(GameObject& form, playercollision::PlayerType type, bool vehicleHealth) {
    if (vehicleHealth) {
        auto* health = form.AddComponent<PlayerHealth>();
        health->totalHealth = kFormHealth;
        health->currentHealth = kFormHealth;
    }
    form.AddComponent<CopCarTarget>();
    form.AddComponent<ActivePlayerScript>();
    form.AddComponent<playercollision>()->currentPlayer = type;
}

// A camera rig: the camera, the one listener (only one rig is active at a time) and its follow behaviour.
GameObject* Rig(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->SetTag("MainCamera");
    auto* camera = g->AddComponent<engine::Camera>();
    camera->farClipPlane = 1500.0f;
    camera->fieldOfView = 60.0f;
    g->AddComponent<engine::AudioListener>();
    return g;
}

pkg::VehicleCamera* ChaseRig(GameObject* rig, GameObject* form, float distance, float height, bool keepsAim) {
    auto* chase = rig->AddComponent<pkg::VehicleCamera>();
    chase->distance = distance;
    chase->height = height;
    chase->recenterDelay = keepsAim ? -1.0f : 1.5f;  // the tank aims where the view is left
    chase->SetTarget(form->transform());
    return chase;
}

}  // namespace

// [SECTION] BuildPlayer
// --------------------------------------------------------------------------------------

void BuildPlayer(Parts& parts) {
    const Pose start = parts.city.layout ? parts.city.layout->playerStart : Pose{};
    const engine::Quaternion heading = engine::Euler(0.0f, start.yaw, 0.0f);
    GameObject* hud = parts.ui ? parts.ui->gamePlay.get() : nullptr;
    if (!hud) hud = parts.canvas;

    GameObject* managerObject = GameObject::Create("PlayerManager", parts.managers);
    // Added last in this function would be too late for nothing: the manager wakes at the end of the scene
    // build, after every field below is set.
    auto* manager = managerObject->AddComponent<PlayerManager>();
    parts.player = manager;

    // ---- the robot, shown
    pkg::CharacterDef robotDef;
    robotDef.name = "Robot";
    robotDef.maxHealth = kFormHealth;
    pkg::CharacterParts robot = BuildRobotCharacter(robotDef, start.position, start.yaw);
    AddFormParts(*robot.root, playercollision::PlayerType::robot, false);
    robot.health->health = kFormHealth;
    robot.root->AddComponent<RobotHealth>();  // the robot's health as the forms carry it

    // ---- the vehicles, hidden until the player transforms
    auto asPlayer = [](auto def) {
        def.tag = "Player";
        def.useInput = true;
        return def;
    };
    pkg::VehicleDef bikeDef = asPlayer(pkg::DefaultBikeDef());
    bikeDef.name = "Bike";
    pkg::VehicleDef carDef = asPlayer(pkg::DefaultCarDef());
    carDef.name = "Car";
    pkg::FlyingCarDef flyerDef = asPlayer(pkg::DefaultFlyingCarDef());
    pkg::TankDef tankDef = asPlayer(pkg::DefaultTankDef());
    auto decorate = [](playercollision::PlayerType type) {
        return [type](GameObject& root) { AddFormParts(root, type, true); };
    };
    GameObject* bike = engine::Instantiate(
        pkg::MakeBikePrefab(bikeDef, decorate(playercollision::PlayerType::spider)), start.position, heading);
    GameObject* car = engine::Instantiate(
        pkg::MakeCarPrefab(carDef, decorate(playercollision::PlayerType::car)), start.position, heading);
    GameObject* flyer = engine::Instantiate(
        pkg::MakeFlyingCarPrefab(
            flyerDef, [](GameObject& root) { AddFormParts(root, playercollision::PlayerType::car, false); }),
        start.position, heading);
    GameObject* tank = engine::Instantiate(
        pkg::MakeTankPrefab(tankDef, decorate(playercollision::PlayerType::tank)), start.position, heading);
    for (GameObject* vehicle : {bike, car, flyer, tank}) vehicle->SetActive(false);

    // ---- camera rigs: the robot's shows from the start, the others with their forms
    GameObject* robotRig = Rig("RobotCamera");
    robotRig->transform()->SetPositionAndRotation(
        start.position - start.Forward() * 4.0f + Vector3(0, 2.2f, 0), heading);
    auto* shooter = robotRig->AddComponent<pkg::ShooterCamera>();
    shooter->SetTarget(robot.root->transform());
    GameObject* bikeRig = Rig("BikeCamera");
    ChaseRig(bikeRig, bike, 5.2f, 2.2f, false);
    GameObject* carRig = Rig("CarCamera");
    pkg::VehicleCamera* carChase = ChaseRig(carRig, car, 7.0f, 2.8f, false);
    GameObject* flyerRig = Rig("FlyingCarCamera");
    ChaseRig(flyerRig, flyer, 9.0f, 3.4f, false);
    GameObject* tankRig = Rig("TankCamera");
    ChaseRig(tankRig, tank, 11.0f, 4.6f, true);
    for (GameObject* rig : {bikeRig, carRig, flyerRig, tankRig}) rig->SetActive(false);

    // The free camera flies only while there is no player; its listener would be a second one.
    if (FreeCamera* free = parts.city.freeCamera.get())
        if (auto* listener = free->GetComponent<engine::AudioListener>()) listener->SetEnabled(false);

    // ---- HUD controls per form (each list starts with what DisablePlayerControll freezes, where it must)
    auto group = [&](const char* name) {
        GameObject* g = ui::Fill(name, hud);
        engine::Image* none = g->GetComponent<engine::Image>();
        if (none) none->raycastTarget = false;
        return g;
    };
    const int rightStick = static_cast<int>(engine::GamepadButton::RightStick);
    const int leftStick = static_cast<int>(engine::GamepadButton::LeftStick);
    Ref<PlayerManager> self(manager);

    GameObject* robotHud = group("RobotControls");
    GameObject* robotStick = Stick("MoveStick", robotHud);
    ActionButton("JumpButton", robotHud, "JUMP", "Jump", Vector2(-226.0f, 64.0f), ui::kCyan);
    ActionButton("PunchButton", robotHud, "PUNCH", "Fire", Vector2(-226.0f, 140.0f), ui::kOrange);
    engine::Button* robotToBike =
        FormButton("BikeButton", robotHud, "BIKE", kToBike, 0, Call(manager, &PlayerManager::TTBike));
    FormButton("CarButton", robotHud, "CAR", kToCar, 1, Call(manager, &PlayerManager::TTCar));
    FormButton("FlyingCarButton", robotHud, "FLYER", kToFlyingCar, 2, Call(manager, &PlayerManager::TTFCar));
    FormButton("TankButton", robotHud, "TANK", kToTank, 3, Call(manager, &PlayerManager::TransformTo_Tank),
               leftStick);
    NextFormOn(robotToBike);
    AlsoPressedBy(robotToBike, "Transform");
    manager->robotStuff = {robotRig, robotStick, robotHud};

    GameObject* bikeHud = group("BikeControls");
    GameObject* bikeStick = Stick("SteerStick", bikeHud);
    ActionButton("BoostButton", bikeHud, "BOOST", "Boost", Vector2(-226.0f, 64.0f), ui::kGold);
    engine::Button* bikeToRobot = FormButton("RobotButton", bikeHud, "ROBOT", kToRobot, 0,
                                             Call(manager, &PlayerManager::TTRobot), rightStick);
    AlsoPressedBy(bikeToRobot, "Transform");
    engine::Button* bikeToCar =
        FormButton("CarButton", bikeHud, "CAR", kToCar, 1, Call(manager, &PlayerManager::TTCar));
    FormButton("FlyingCarButton", bikeHud, "FLYER", kToFlyingCar, 2, Call(manager, &PlayerManager::TTFCar));
    NextFormOn(bikeToCar);
    manager->bikeStuff = {bikeRig, bikeStick, bikeHud};

    GameObject* carHud = group("CarControls");
    // The accelerator pedal: held on the screen, or by the boost (NOSButtonPressed).
    engine::Button* gas =
        ActionButton("GasButton", carHud, "GAS", "Accelerate", Vector2(-226.0f, 140.0f), ui::kGreen);
    auto* pedal = gas->GetComponent<pkg::VirtualButton>();
    pedal->onPressed += [self] {
        if (self) self->NOSButtonPressed(true);
    };
    pedal->onReleased += [self] {
        if (self) self->NOSButtonPressed(false);
    };
    engine::Button* boost =
        ActionButton("BoostButton", carHud, "BOOST", "Boost", Vector2(-226.0f, 64.0f), ui::kGold);
    auto* nos = boost->GetComponent<pkg::VirtualButton>();
    nos->onPressed += [self] {
        if (self) self->NOSButtonPressed(true);
    };
    nos->onReleased += [self] {
        if (self) self->NOSButtonPressed(false);
    };
    GameObject* carStick = Stick("SteerStick", carHud);
    FormButton("RobotButton", carHud, "ROBOT", kToRobot, 0, Call(manager, &PlayerManager::TTRobotFrom_car),
               rightStick);
    FormButton("BikeButton", carHud, "BIKE", kToBike, 1, Call(manager, &PlayerManager::TTBike));
    engine::Button* carToFlyer = FormButton("FlyingCarButton", carHud, "FLYER", kToFlyingCar, 2,
                                            Call(manager, &PlayerManager::TTFCar));
    NextFormOn(carToFlyer);
    manager->carStuff = {gas->gameObject(), carRig, carStick, carHud};
    manager->gasButton = pedal;

    GameObject* flyerHud = group("FlyingCarControls");
    GameObject* flyerStick = Stick("SteerStick", flyerHud);
    ActionButton("BoostButton", flyerHud, "BOOST", "Boost", Vector2(-226.0f, 64.0f), ui::kGold);
    ActionButton("ClimbButton", flyerHud, "UP", "Jump", Vector2(-360.0f, 140.0f), ui::kCyan);
    ActionButton("DiveButton", flyerHud, "DOWN", "Descend", Vector2(-360.0f, 64.0f),
                 Color(0.62f, 0.68f, 0.8f, 1.0f));
    engine::Button* flyerFire =
        ActionButton("FireButton", flyerHud, "FIRE", "Fire", Vector2(-226.0f, 140.0f), ui::kRed);
    engine::Button* flyerToRobot = FormButton(
        "RobotButton", flyerHud, "ROBOT", kToRobot, 0,
        [self] {
            if (self) self->EnablePlayer(Form::robot);
        },
        rightStick);
    FormButton("BikeButton", flyerHud, "BIKE", kToBike, 1, Call(manager, &PlayerManager::TTBike));
    FormButton("CarButton", flyerHud, "CAR", kToCar, 2, Call(manager, &PlayerManager::TTCar));
    NextFormOn(flyerToRobot);
    const std::vector<Ref<GameObject>> flyerStuff = {flyerRig, flyerStick, flyerHud};

    GameObject* tankHud = group("TankControls");
    GameObject* tankStick = Stick("SteerStick", tankHud);
    ActionButton("FireButton", tankHud, "FIRE", "Fire", Vector2(-226.0f, 64.0f), ui::kRed);
    engine::Button* tankToRobot =
        FormButton("RobotButton", tankHud, "ROBOT", kToRobot, 0,
                   Call(manager, &PlayerManager::TransformToRobotFromTank), rightStick);
    NextFormOn(tankToRobot);
    manager->TankStuffs = {tankRig, tankStick, tankHud};

    for (GameObject* g : {bikeHud, carHud, flyerHud, tankHud}) g->SetActive(false);

    // ---- the minimap marker, and the map follows it
    GameObject* marker = GameObject::Create("MinimapPlayer");
    marker->AddComponent<pkg::MinimapPlayerMarker>();
    if (pkg::Minimap* map = parts.city.minimap.get()) map->target = marker->transform();

    // ---- the manager's fields
    GameObject* effect = GameObject::Create("TransformEffect");
    GameObject::Create("Flash", effect);
    GameObject::Create("Sparks", effect);
    effect->SetActive(false);
    GameObject* uiCamera = GameObject::Create("InGameUICamera");
    uiCamera->AddComponent<engine::Camera>()->depth = 5.0f;
    uiCamera->SetActive(false);

    manager->AllSpiderRobotPlayers = {robot.root};
    manager->AllCarPlayers = {car};
    manager->SpiderCar_camera = carChase;
    manager->transformObjAnim = effect;
    manager->robotPlayer = robot.root;
    manager->spiderRobotCamera = shooter;
    manager->thirdPersonCamera = robotRig;
    manager->Spider = bike;
    manager->bikeCamera = bikeRig;
    manager->SpiderCar = car;
    manager->carCamera = carRig;
    manager->TankPlayer = tank;
    manager->TankCameraobj = tankRig;
    manager->minimapPlayer = marker;
    manager->ingameUICamera = uiCamera->GetComponent<engine::Camera>();
    manager->robotCam = robotRig->GetComponent<engine::Camera>();
    manager->bikeCam = bikeRig->GetComponent<engine::Camera>();
    manager->TankCamera = tankRig->GetComponent<engine::Camera>();
    manager->activeCamera = manager->robotCam;

    auto entry = [](Form type, GameObject* form, std::vector<Ref<GameObject>> stuff, GameObject* rig) {
        PlayerManager::PlayerData d;
        d.playerType = type;
        d.player = form;
        d.playerStuff = std::move(stuff);
        d.playerCamera = rig;
        return d;
    };
    FormObjects extras;
    extras.robot = robot.root;
    extras.bike = bike;
    extras.car = car;
    extras.flyer = flyer;
    extras.tank = tank;
    extras.robotRig = robotRig;
    extras.bikeRig = bikeRig;
    extras.carRig = carRig;
    extras.flyerRig = flyerRig;
    extras.tankRig = tankRig;
    extras.flyerFire = flyerFire->GetComponent<pkg::VirtualButton>();
    if (parts.city.layout && parts.city.layout->water.present) {
        extras.water = true;
        extras.waterHeight = parts.city.layout->water.surface;
    }
    AddFormBehaviours(extras);

    manager->playerDataList = {
        entry(Form::robot, robot.root, manager->robotStuff, robotRig),
        entry(Form::bike, bike, manager->bikeStuff, bikeRig),
        entry(Form::car, car, manager->carStuff, carRig),
        entry(Form::flyingcar, flyer, flyerStuff, flyerRig),
        entry(Form::tank, tank, manager->TankStuffs, tankRig),
    };
}

}  // namespace gameplay
}  // namespace scenes
