// PlayerManager: choosing the equipped models, the starting form, the switch through the form list, the
// delayed and direct transformations, the equipped looks, the camera swap for full-screen panels, the car's
// accelerator and the control freeze.
//
// [SECTION] Small helpers
// [SECTION] Creation and the starting form
// [SECTION] The switch through the form list
// [SECTION] Delayed transformations
// [SECTION] Direct transformations
// [SECTION] Appearance of the equipped models
// [SECTION] Cameras, accelerator, control freeze, marker
#include "game/player/player_manager.h"

#include <charconv>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/current_mode.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_health.h"
#include "game/core/i_level_flow.h"
#include "game/core/i_unlock_panel.h"
#include "game/core/pref_keys.h"
#include "game/police/cop_car_target.h"
#include "game/police/wanted_level_manager.h"
#include "packages/character/character_motor.h"
#include "packages/character/shooter_camera.h"
#include "packages/joystick/virtual_button.h"
#include "packages/vehicles/vehicle_camera.h"
#include "packages/vehicles/vehicle_controller.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kTransformDelay = 0.1f;         // s of game time before a delayed transformation lands
constexpr float kPlaceLift = 1.0f;              // metres a placed form is raised above the old one
constexpr float kRobotStartHealth = 2000.0f;    // the robot's health when the level starts
constexpr float kControlFreezeSeconds = 10.0f;  // DisablePlayerControll hides the control this long

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get()) g->SetActive(on);
}

void SetAll(const std::vector<Ref<GameObject>>& objects, bool on) {
    for (const auto& object : objects) SetActive(object, on);
}

void SetCameraShown(const Ref<engine::Camera>& camera, bool on) {
    if (engine::Camera* c = camera.get()) c->gameObject()->SetActive(on);
}

GameObject* At(const std::vector<Ref<GameObject>>& list, size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

bool OpenWorld() {
    return engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault) ==
           static_cast<int>(CurrentMode::OPENWORLD);
}

// The police chase point of a form: its CopCarTarget's target (the form itself when that is empty).
Transform* ChasePointOf(GameObject* form) {
    if (!form) return nullptr;
    auto* cop = form->GetComponent<CopCarTarget>();
    if (!cop) return nullptr;
    return cop->target ? cop->target.get() : form->transform();
}

// The camera of a rig: on the rig itself, else the first among its children.
engine::Camera* CameraOfRig(GameObject* rig) {
    if (!rig) return nullptr;
    if (auto* c = rig->GetComponent<engine::Camera>()) return c;
    return rig->GetComponentInChildren<engine::Camera>(true);
}

// The index part of an equipped key ("2" of "vehicle_2"); -1 (with one error line) for text that is no
// number.
int EquippedIndex(const std::string& key, const char* what) {
    int value = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) {
        engine::Debug::LogError("PlayerManager: the equipped {} key '{}' is not an index; the look is kept",
                                what, key);
        return -1;
    }
    return value;
}

GameStateController* SaveState() {
    GlobalGameManager* global = GlobalGameManager::Instance();
    return global ? global->gameStateController.get() : nullptr;
}

}  // namespace

void PlayerManager::PlayerData::EnablePlayerStuff(bool enable) { SetAll(playerStuff, enable); }

// [SECTION] Small helpers ---------------------------------------------------------------------------------

GameObject* PlayerManager::FormObject(Player form) const {
    switch (form) {
        case Player::robot:
            return robotPlayer.get();
        case Player::bike:
            return Spider.get();
        case Player::car:
            return SpiderCar.get();
        case Player::tank:
            return TankPlayer.get();
        default:
            for (const PlayerData& entry : playerDataList)
                if (entry.playerType == form) return entry.player.get();
            return nullptr;
    }
}

float PlayerManager::HealthOf(GameObject* form) const {
    IHealth* health = form ? IHealth::On(*form) : nullptr;
    return health ? health->CurrentHealth() : 0.0f;
}

void PlayerManager::SetHealthOf(GameObject* form, float health) {
    if (IHealth* target = form ? IHealth::On(*form) : nullptr) target->SetCurrentHealth(health);
}

void PlayerManager::CarryHealth(Player from, Player to, GameObject* target) {
    // Only these pairs carry health: the flying car and the tank keep their own, and the robot keeps its own
    // when it comes back from either of them.
    const bool carries =
        (from == Player::car && (to == Player::tank || to == Player::bike || to == Player::robot)) ||
        (from == Player::bike && (to == Player::car || to == Player::robot)) ||
        (from == Player::robot && (to == Player::bike || to == Player::car));
    if (!carries) return;
    GameObject* source = FormObject(from);
    if (!source || source == target) return;
    SetHealthOf(target, HealthOf(source));
}

namespace {

constexpr int kBlockingLayers =
    (1 << 0) | (1 << 9) | (1 << 12);  // Default (props, posts), Vehicle, Buildings

// The body box of a vehicle form: on its root, else on its first child that has one.
const engine::BoxCollider* BodyBox(const GameObject& form) {
    if (auto* box = form.GetComponent<engine::BoxCollider>()) return box;
    for (int i = 0; i < form.transform()->childCount(); ++i)
        if (auto* box = form.transform()->GetChild(i)->GetComponent<engine::BoxCollider>()) return box;
    return nullptr;
}

// Whether a collider that is not part of `form` overlaps the form's body box at `position`, `rotation`.
bool Blocked(const GameObject& form, const engine::BoxCollider& box, const Vector3& position,
             const engine::Quaternion& rotation) {
    const Vector3 scale = box.transform()->lossyScale();
    const Vector3 half = 0.5f * box.size() * scale;
    const Vector3 local = box.transform() == form.transform()
                              ? box.center() * scale
                              : box.transform()->localPosition() + box.center() * scale;
    for (engine::Collider* c :
         engine::Physics::OverlapBox(position + rotation * local, half, rotation, kBlockingLayers,
                                     engine::QueryTriggerInteraction::Ignore))
        if (!c->transform()->IsChildOf(*form.transform())) return true;
    return false;
}

}  // namespace

void PlayerManager::PlaceAt(GameObject* form, const Transform* at, float lift) {
    if (!form || !at) return;
    Transform* t = form->transform();
    const Vector3 own = t->eulerAngles();
    const engine::Quaternion rotation = engine::Euler(own.x, at->eulerAngles().y, own.z);
    Vector3 position = at->position() + Vector3(0.0f, lift, 0.0f);
    // A vehicle is wider than the robot it replaces: where its body would stand in a post, a wall or
    // another car, it goes to the nearest clear spot beside, ahead or behind (within a few metres) instead
    // of starting wedged in.
    if (const engine::BoxCollider* box = BodyBox(*form); box && Blocked(*form, *box, position, rotation)) {
        const Vector3 right = rotation * Vector3(1.0f, 0.0f, 0.0f);
        const Vector3 ahead = rotation * Vector3(0.0f, 0.0f, 1.0f);
        const Vector3 moves[] = {right * 2.0f,
                                 right * -2.0f,
                                 ahead * 3.0f,
                                 ahead * -3.0f,
                                 right * 4.0f,
                                 right * -4.0f,
                                 ahead * 6.0f,
                                 ahead * -6.0f,
                                 right * 2.0f + ahead * 3.0f,
                                 right * -2.0f + ahead * 3.0f,
                                 right * 2.0f - ahead * 3.0f,
                                 right * -2.0f - ahead * 3.0f};
        for (const Vector3& move : moves)
            if (!Blocked(*form, *box, position + move, rotation)) {
                position += move;
                break;
            }
    }
    t->SetPositionAndRotation(position, rotation);
    // The form arrives at rest: whatever it was doing when it was hidden is over.
    if (auto* body = form->GetComponent<engine::Rigidbody>(); body && !body->isKinematic()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
}

void PlayerManager::DetachMarker() {
    if (GameObject* marker = minimapPlayer.get()) marker->transform()->SetParent(nullptr, true);
}

void PlayerManager::RehomeMarker(GameObject* form) {
    if (!form) return;
    currentPlayer = form->transform();
    // The next transformation takes its place from the form that is shown now, however it was reached.
    activePlayer = form->transform();
    if (GameObject* marker = minimapPlayer.get()) marker->transform()->SetParent(form->transform(), false);
    ResetMiniMapPlayer();
    formChanged(form->transform());
}

void PlayerManager::RepointPolice(GameObject* form) {
    Transform* chase = ChasePointOf(form);
    if (!chase) return;  // a form without a chase point leaves the police where they were
    activeCopCarTarget = chase;
    if (OpenWorld())
        if (WantedLevelManager* police = WantedLevelManager::instance.get())
            police->UpdateCopVehicleTargets(form->transform());
}

void PlayerManager::ShowRig(GameObject* rig, const Transform* at) {
    if (!rig) return;
    if (at) rig->transform()->SetPositionAndRotation(at->position(), at->rotation());
    rig->SetActive(true);
}

void PlayerManager::SnapCamera(GameObject* rig) {
    // Re-setting the followed object makes the rig's camera jump behind its form at its next follow
    // instead of swinging over from where it was left.
    if (!rig) return;
    if (auto* chase = rig->GetComponentInChildren<pkg::VehicleCamera>(true))
        chase->SetTarget(chase->target.get());
    if (auto* shooter = rig->GetComponentInChildren<pkg::ShooterCamera>(true); shooter && shooter->target) {
        shooter->SetTarget(shooter->target.get());
        shooter->Snap();
    }
}

void PlayerManager::ShowQuestManager(bool show) {
    if (ILevelFlow* level = ILevelFlow::Current()) level->ShowQuestManager(show);
}

// [SECTION] Creation and the starting form ----------------------------------------------------------------

void PlayerManager::Awake() {
    instance = this;
    Publish(this, this);
    const int robotIndex = GlobalGameManager::RobotIndex;
    const int carIndex = GlobalGameManager::carIndex;
    currentcar = carIndex;

    // The scene shows model 0 of each list; another selected model replaces it. A selection the scene has no
    // model for keeps model 0.
    auto pick = [](std::vector<Ref<GameObject>>& models, int index, Ref<GameObject>& chosen,
                   const char* what) {
        if (models.empty()) return;
        GameObject* model = index >= 0 ? At(models, static_cast<size_t>(index)) : nullptr;
        if (!model) {
            engine::Debug::LogWarning("PlayerManager: no {} model for index {}; model 0 is used", what,
                                      index);
            chosen = models.front();
            return;
        }
        if (index > 0) SetActive(models.front(), false);
        chosen = model;
    };
    pick(AllSpiderRobotPlayers, robotIndex, robotPlayer, "robot");
    pick(AllCarPlayers, carIndex, SpiderCar, "car");

    // Before the first frame, so the level's own start (the tank mode) finds the robot in place.
    SetStartPlayer();
}

void PlayerManager::OnEnable() { engine::Time::SetTimeScale(1.0f); }

void PlayerManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    Withdraw(this);
}

void PlayerManager::SetStartPlayer() {
    GameObject* robot = robotPlayer.get();
    if (!robot) {
        engine::Debug::LogError("PlayerManager: no robot in the scene; the level starts without a player");
        return;
    }
    SetHealthOf(robot, kRobotStartHealth);
    robot->SetActive(true);

    activeCopCarTarget = ChasePointOf(robot);
    activeCamera = robotCam;

    if (pkg::ShooterCamera* shooter = spiderRobotCamera.get()) {
        shooter->gameObject()->SetActive(true);
        auto* motor = robot->GetComponent<pkg::CharacterMotor>();
        shooter->SetTarget(motor ? motor->transform() : robot->transform());
    }

    currentPlayer = robot->transform();
    SetAll(robotStuff, true);

    playerState = Player::robot;
    if (GameObject* marker = minimapPlayer.get()) marker->transform()->SetParent(robot->transform(), false);
    activePlayer = robot->transform();

    if (pkg::VehicleCamera* carCam = SpiderCar_camera.get())
        carCam->SetTarget(SpiderCar ? SpiderCar->transform() : nullptr);
    ResetMiniMapPlayer();
    formChanged(robot->transform());
}

// [SECTION] The switch through the form list ---------------------------------------------------------------

void PlayerManager::EnablePlayer(Player playerToEnable) {
    for (PlayerData& entry : playerDataList) {
        // 1. Every other form is hidden with its controls.
        if (entry.playerType != playerToEnable) {
            SetActive(entry.player, false);
            entry.EnablePlayerStuff(false);
            continue;
        }
        GameObject* form = entry.player.get();
        if (!form) {
            engine::Debug::LogError("PlayerManager: the {} entry of the form list has no object",
                                    *engine::EnumOf<Player>().NameOf(static_cast<int>(playerToEnable)));
            continue;
        }
        // 2. Health, by the form being left.
        CarryHealth(playerState, playerToEnable, form);
        // 3.-4. The new form stands where the old one stood, raised by its spawn height.
        DetachMarker();
        const Transform* from = activePlayer ? activePlayer.get() : form->transform();
        PlaceAt(form, from, entry.spawnOffset.y + kPlaceLift);
        // 5.-6. Its camera rig.
        GameObject* rig = entry.playerCamera.get();
        ShowRig(rig, from);
        if (engine::Camera* camera = CameraOfRig(rig)) activeCamera = camera;
        // 7. Controls and the form itself.
        entry.EnablePlayerStuff(true);
        form->SetActive(true);
        // 8. The police chase it, when this form is chased at all.
        if (entry.EnableWantedLevelForPlayer && form->GetComponent<CopCarTarget>()) RepointPolice(form);
        // 9. It is the current form.
        RehomeMarker(form);
        playerState = playerToEnable;
        SnapCamera(rig);
    }
}

// [SECTION] Delayed transformations -------------------------------------------------------------------------

engine::Routine PlayerManager::EnablePlayerLater(Player form) {
    co_await engine::Wait(kTransformDelay);
    EnablePlayer(form);
}

engine::Routine PlayerManager::TransformToBikeRoutine() {
    co_await engine::Wait(kTransformDelay);
    EnablePlayer(Player::bike);
    if (GameObject* effect = transformObjAnim.get()) {
        effect->SetActive(false);
        if (effect->transform()->childCount() > 1)
            effect->transform()->GetChild(1)->gameObject()->SetActive(false);
    }
}

void PlayerManager::TTBike() {
    SetActive(robotPlayer, false);
    SetActive(SpiderCar, false);
    StartRoutine(TransformToBikeRoutine());
}

void PlayerManager::TTRobot() {
    SetActive(Spider, false);
    StartRoutine(EnablePlayerLater(Player::robot));
}

void PlayerManager::TTRobotFrom_car() {
    SetActive(SpiderCar, false);
    StartRoutine(EnablePlayerLater(Player::robot));
}

void PlayerManager::TTCar() {
    if (pkg::VehicleCamera* carCam = SpiderCar_camera.get())
        carCam->SetTarget(SpiderCar ? SpiderCar->transform() : nullptr);
    SetActive(robotPlayer, false);
    StartRoutine(EnablePlayerLater(Player::car));
}

void PlayerManager::TTFCar() { EnablePlayer(Player::flyingcar); }

// [SECTION] Direct transformations ------------------------------------------------------------------------

void PlayerManager::TransforPlayer() {
    if (playerState != Player::robot)
        TransformToRobot();
    else
        TransformToBike();
}

void PlayerManager::TransformToBike() {
    GameObject* bike = Spider.get();
    GameObject* robot = robotPlayer.get();
    if (!bike || !robot) return;
    DetachMarker();
    playerState = Player::bike;
    PlaceAt(bike, robot->transform(), kPlaceLift);
    robot->SetActive(false);
    ShowRig(bikeCamera.get(), bike->transform());
    activeCamera = bikeCam;
    SetAll(robotStuff, false);
    bike->SetActive(true);
    RepointPolice(bike);
    SetHealthOf(bike, HealthOf(robot));
    RehomeMarker(bike);
    SetAll(bikeStuff, true);
    playerState = Player::bike;
    SnapCamera(bikeCamera.get());
}

void PlayerManager::StepOutToRobot(const Ref<GameObject>& vehicle,
                                   const std::vector<Ref<GameObject>>& stuff) {
    GameObject* robot = robotPlayer.get();
    if (!robot) return;
    DetachMarker();
    playerState = Player::robot;
    SetActive(thirdPersonCamera, true);
    SetActive(vehicle, false);
    SetAll(stuff, false);
    // The robot steps out where the vehicle stands.
    if (GameObject* from = vehicle.get()) PlaceAt(robot, from->transform(), kPlaceLift);
    robot->SetActive(true);
    activeCamera = robotCam;
    RepointPolice(robot);
    RehomeMarker(robot);
    SetAll(robotStuff, true);
    playerState = Player::robot;
    if (GameObject* from = vehicle.get()) SetHealthOf(robot, HealthOf(from));
    SnapCamera(thirdPersonCamera.get());
}

void PlayerManager::TransformToRobot() { StepOutToRobot(Spider, bikeStuff); }

void PlayerManager::TransformToCar() {
    GameObject* car = SpiderCar.get();
    GameObject* robot = robotPlayer.get();
    if (!car || !robot) return;
    DetachMarker();
    PlaceAt(car, robot->transform(), kPlaceLift);
    robot->SetActive(false);
    SetActive(Spider, false);
    ShowRig(carCamera.get(), car->transform());
    if (engine::Camera* camera = CameraOfRig(carCamera.get())) activeCamera = camera;
    SetAll(bikeStuff, false);
    SetAll(robotStuff, false);
    car->SetActive(true);
    SetHealthOf(car, HealthOf(robot));
    RehomeMarker(car);
    SetAll(carStuff, true);
    playerState = Player::car;
    SnapCamera(carCamera.get());
}

void PlayerManager::TransformTo_Tank() {
    GameObject* tank = TankPlayer.get();
    GameObject* robot = robotPlayer.get();
    if (!tank || !robot) {
        engine::Debug::LogError(
            "PlayerManager: no tank or no robot in the scene; the tank mode keeps the robot");
        return;
    }
    ShowQuestManager(false);
    DetachMarker();
    playerState = Player::tank;
    PlaceAt(tank, robot->transform(), kPlaceLift);
    robot->SetActive(false);
    activeCamera = TankCamera;
    SetAll(robotStuff, false);
    tank->SetActive(true);
    RepointPolice(tank);
    SetHealthOf(tank, HealthOf(robot));
    RehomeMarker(tank);
    SetAll(TankStuffs, true);
    playerState = Player::tank;
    SnapCamera(TankCameraobj.get());
}

void PlayerManager::TransformToRobotFromTank() {
    if (!robotPlayer) return;
    ShowQuestManager(true);
    SetActive(TankCameraobj, false);
    StepOutToRobot(TankPlayer, TankStuffs);
}

// [SECTION] Appearance of the equipped models -------------------------------------------------------------

void PlayerManager::setAccurateRobot() {
    GameStateController* state = SaveState();
    if (!state) return;
    const int i = EquippedIndex(state->getEquippedRobotKey(true), "robot");
    if (i < 0 || i > 3 || static_cast<size_t>(i) >= allRobotTextures.size() || !robotMaterial) return;
    robotMaterial->SetTexture("_MainTex", allRobotTextures[static_cast<size_t>(i)]);
    robotMaterial->SetTexture("_EmissionMap", allRobotTextures[static_cast<size_t>(i)]);
}

void PlayerManager::setAccurateBike() {
    GameStateController* state = SaveState();
    if (!state) return;
    const int i = EquippedIndex(state->getEquippedCarKey(true), "car");
    if (i >= 0 && i <= 3 && static_cast<size_t>(i) < allBikeColors.size()) {
        const engine::Color colour = allBikeColors[static_cast<size_t>(i)];
        for (size_t k = 0; k < 3 && k < bikeMaterial.size(); ++k) {
            if (!bikeMaterial[k]) continue;
            bikeMaterial[k]->SetColor("_Color", colour);
            bikeMaterial[k]->SetColor("_EmissionColor", colour);
        }
    }
    if (Transform* current = currentPlayer.get(); current && Spider)
        Spider->transform()->SetPositionAndRotation(current->position() + current->up() * 2.0f,
                                                    current->rotation());
}

void PlayerManager::setAccurateCar() {
    GameStateController* state = SaveState();
    engine::MeshRenderer* body = Carbody.get();
    if (!state || !body) return;
    const int i = EquippedIndex(state->getEquippedCarKey(true), "car");
    const std::shared_ptr<engine::Material>* paint = i == 2   ? &blueBody
                                                     : i == 1 ? &redBody
                                                     : i == 0 ? &yellowBody
                                                              : nullptr;
    if (paint && *paint) body->SetSharedMaterial(*paint);
}

// [SECTION] Cameras, accelerator, control freeze, marker ----------------------------------------------------

void PlayerManager::HandCameraToUnlockPanel(engine::Camera* camera) {
    if (IUnlockPanel* unlock = IUnlockPanel::Current()) unlock->setCamera(camera);
}

void PlayerManager::switchCamera(bool switchToIngame) {
    if (switchToIngame) {
        SetCameraShown(ingameUICamera, true);
        SetActive(thirdPersonCamera, false);
        HandCameraToUnlockPanel(ingameUICamera.get());
        return;
    }
    SetCameraShown(ingameUICamera, false);
    if (playerState != Player::robot) return;
    SetActive(thirdPersonCamera, true);
    SetAll(robotStuff, true);
    HandCameraToUnlockPanel(CameraOfRig(thirdPersonCamera.get()));
}

void PlayerManager::NOSButtonPressed(bool nosOn) {
    if (pkg::VirtualButton* button = gasButton.get()) {
        if (nosOn)
            button->Press();
        else
            button->Release();
    }
    if (GameObject* car = SpiderCar.get())
        if (auto* controller = car->GetComponent<pkg::VehicleController>())
            controller->gasInput = nosOn ? 1.0f : 0.0f;
}

void PlayerManager::DisablePlayerControll() {
    if (GameObject* g = At(carStuff, 0)) g->SetActive(false);
    if (GameObject* g = At(robotStuff, 1)) g->SetActive(false);
    Invoke("EnablePlayerControll", kControlFreezeSeconds);
}

void PlayerManager::ReserPlayer() {
    for (const Ref<GameObject>& form : {robotPlayer, Spider, SpiderCar})
        if (GameObject* g = form.get())
            if (auto* body = g->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
}

void PlayerManager::EnablePlayerControll() {
    ReserPlayer();
    Transform* current = currentPlayer.get();
    const bool inCar = current && current->GetComponent<pkg::VehicleController>();
    if (GameObject* g = At(inCar ? carStuff : robotStuff, inCar ? 0 : 1)) g->SetActive(true);
}

void PlayerManager::ResetMiniMapPlayer() {
    GameObject* marker = minimapPlayer.get();
    if (!marker) return;
    marker->transform()->SetLocalPosition(Vector3(0.0f));
    marker->transform()->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

REFLECT_DEFINE(PlayerManager)
