// PlayerManager: the one owner of which form the hero is in (robot, bike, car, flying car, tank). It picks
// the robot and car models equipped in the garage, shows the robot when the level starts and performs every
// transformation: the old form is hidden, the new one placed where the old one stood, the camera and the
// on-screen controls switched, the health carried over, the minimap marker and the police chase target
// re-pointed and the new form recorded. Other parts read `currentPlayer`, `activeCamera` and
// `activeCopCarTarget`.
//
// The wanted level's police cars are re-pointed through the scene's WantedLevelManager; the unlock offer's
// canvas gets the UI camera through IUnlockPanel when it is there, and is skipped otherwise.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/types.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/core/i_active_player.h"
#include "packages/character/shooter_camera.h"
#include "packages/joystick/virtual_button.h"
#include "packages/vehicles/vehicle_camera.h"

class PlayerManager : public engine::Component, public IActivePlayer {
public:
    // The hero's form; stored as a 32-bit integer. `none` is never assigned by the manager.
    enum class Player : int32_t { robot = 0, bike = 1, car = 2, flyingcar = 3, tank = 4, none = 5 };

    // One form as EnablePlayer switches it: its object, its on-screen controls and its camera rig.
    struct PlayerData {
        bool EnableWantedLevelForPlayer = true;                    // the police chase this form
        Player playerType = Player::robot;                         // the form this entry describes
        engine::Ref<engine::GameObject> player;                    // the form's object
        std::vector<engine::Ref<engine::GameObject>> playerStuff;  // shown only while the form is active
        engine::Ref<engine::GameObject>
            playerCamera;                   // the rig that follows the form (camera on it or a child)
        engine::Vector3 spawnOffset{0.0f};  // only y is used: metres added to the placing height

        // Shows (true) or hides every entry of playerStuff in order; empty slots are skipped.
        void EnablePlayerStuff(bool enable);
    };

    static inline engine::Ref<PlayerManager> instance;  // the manager of the newest game-play scene

    // ---- scene set-up, in declaration order
    std::vector<engine::Ref<engine::GameObject>> AllSpiderRobotPlayers;  // robot models by robot index
    std::vector<engine::Ref<engine::GameObject>> AllCarPlayers;          // car models by car index
    engine::Ref<pkg::VehicleCamera> SpiderCar_camera;                    // follows the car
    engine::Ref<engine::GameObject> transformObjAnim;   // transformation effect, hidden when the bike arrives
    std::vector<PlayerData> playerDataList;             // one entry per form
    engine::Ref<engine::GameObject> robotPlayer;        // the robot in use
    engine::Ref<pkg::ShooterCamera> spiderRobotCamera;  // the robot's shooter camera
    std::vector<engine::Ref<engine::GameObject>> robotStuff;  // entry 1 is frozen by DisablePlayerControll
    engine::Ref<engine::GameObject> thirdPersonCamera;        // the robot's camera rig on the direct returns
    std::vector<std::shared_ptr<engine::Texture2D>> allRobotTextures;  // skins, by equipped robot 0..3
    std::shared_ptr<engine::Material> robotMaterial;                   // receives the skin
    engine::Ref<engine::GameObject> Spider;                            // the bike
    std::vector<engine::Ref<engine::GameObject>> bikeStuff;
    engine::Ref<engine::GameObject> bikeCamera;
    std::vector<engine::Color> allBikeColors;                     // by equipped car 0..3
    std::vector<std::shared_ptr<engine::Material>> bikeMaterial;  // the first three take the colour
    engine::Ref<engine::GameObject> SpiderCar;                    // the car in use
    std::vector<engine::Ref<engine::GameObject>> carStuff;  // entry 0 is frozen by DisablePlayerControll
    engine::Ref<engine::GameObject> carCamera;
    engine::Ref<engine::MeshRenderer> Carbody;                        // the body that takes the paint
    std::shared_ptr<engine::Material> yellowBody, redBody, blueBody;  // paints of equipped car 0, 1, 2
    engine::Ref<engine::GameObject> TankPlayer;
    engine::Ref<engine::GameObject> TankCameraobj;
    std::vector<engine::Ref<engine::GameObject>> TankStuffs;
    engine::Ref<engine::GameObject> minimapPlayer;      // the marker, a child of the current form
    Player playerState = Player::robot;                 // the current form
    engine::Ref<engine::Camera> ingameUICamera;         // renders while a full-screen panel shows
    engine::Ref<engine::Transform> currentPlayer;       // the current form's object
    engine::Ref<engine::Transform> activeCopCarTarget;  // where police cars drive
    engine::Ref<engine::Camera> activeCamera;           // the camera that renders the game
    engine::Ref<engine::Camera> robotCam, bikeCam, TankCamera;
    engine::Ref<engine::Transform> activePlayer;  // the form the next transformation takes its place from
    engine::Ref<pkg::VirtualButton> gasButton;    // the car's accelerator button
    int currentcar = 0;                           // the selected car index

    // ---- lifecycle
    // Becomes `instance`, picks the equipped robot and car models and shows the robot, so the level's own
    // start (which may turn the hero into the tank) finds the robot in place.
    void Awake() override;
    void OnEnable() override;  // normal game speed
    void OnDestroy() override;

    // ---- transformations
    void SetStartPlayer();
    void EnablePlayer(Player playerToEnable);
    void TTBike();  // the delayed ones: the old form hides at once, EnablePlayer 0.1 s of game time later
    void TTRobot();
    void TTRobotFrom_car();
    void TTCar();
    void TTFCar();          // EnablePlayer(flyingcar) at once
    void TransforPlayer();  // robot <-> bike, directly
    void TransformToBike();
    void TransformToRobot();
    void TransformToCar();
    void TransformTo_Tank();
    void TransformToRobotFromTank();

    // ---- appearance of the equipped models
    void setAccurateRobot();
    void setAccurateBike();
    void setAccurateCar();

    // ---- cameras, controls, marker
    void switchCamera(bool switchToIngame);
    void NOSButtonPressed(bool nosOn);
    void DisablePlayerControll();
    void EnablePlayerControll();
    void ResetMiniMapPlayer();
    void showUnlockManager() {}
    engine::Transform* TransformationDone() { return currentPlayer.get(); }

    // ---- the current form as the folders below the player read it
    engine::Transform* CurrentForm() const override { return currentPlayer.get(); }
    engine::Transform* ChasePoint() const override { return activeCopCarTarget.get(); }
    engine::Camera* ActiveCamera() const override { return activeCamera.get(); }

private:
    engine::Routine TransformToBikeRoutine();
    engine::Routine EnablePlayerLater(Player form);

    // Health of a form through its IHealth (the robot's adapter, a vehicle's PlayerHealth); 0 and nothing
    // for a form without one (the flying car).
    float HealthOf(engine::GameObject* form) const;
    void SetHealthOf(engine::GameObject* form, float health);
    void CarryHealth(Player from, Player to, engine::GameObject* target);
    // X's position = at's raised by `lift`, X's heading = at's, X's own pitch and roll kept.
    static void PlaceAt(engine::GameObject* form, const engine::Transform* at, float lift);
    void DetachMarker();
    // Back to the robot from `vehicle` (hidden with its `stuff`), where the vehicle stands, with its health.
    void StepOutToRobot(const engine::Ref<engine::GameObject>& vehicle,
                        const std::vector<engine::Ref<engine::GameObject>>& stuff);
    void RehomeMarker(engine::GameObject* form);
    void RepointPolice(engine::GameObject* form);
    void ShowRig(engine::GameObject* rig, const engine::Transform* at);
    void SnapCamera(engine::GameObject* rig);
    engine::GameObject* FormObject(Player form) const;
    void HandCameraToUnlockPanel(engine::Camera* camera);
    void ShowQuestManager(bool show);
    void ReserPlayer();
};

REFLECT_ENUM(PlayerManager::Player, robot, bike, car, flyingcar, tank, none)

REFLECT(PlayerManager::PlayerData, FIELD(EnableWantedLevelForPlayer), FIELD(playerType), FIELD(player),
        FIELD(playerStuff), FIELD(playerCamera), FIELD(spawnOffset), OP(EnablePlayerStuff))

REFLECT_OUT_OF_LINE(PlayerManager, STATIC_FIELD(instance), FIELD(AllSpiderRobotPlayers), FIELD(AllCarPlayers),
                    FIELD(SpiderCar_camera), FIELD(transformObjAnim), FIELD(playerDataList),
                    FIELD(robotPlayer), FIELD(spiderRobotCamera), FIELD(robotStuff), FIELD(thirdPersonCamera),
                    FIELD(allRobotTextures), FIELD(robotMaterial), FIELD(Spider), FIELD(bikeStuff),
                    FIELD(bikeCamera), FIELD(allBikeColors), FIELD(bikeMaterial), FIELD(SpiderCar),
                    FIELD(carStuff), FIELD(carCamera), FIELD(Carbody), FIELD(yellowBody), FIELD(redBody),
                    FIELD(blueBody), FIELD(TankPlayer), FIELD(TankCameraobj), FIELD(TankStuffs),
                    FIELD(minimapPlayer), FIELD(playerState), FIELD(ingameUICamera), FIELD(currentPlayer),
                    FIELD(activeCopCarTarget), FIELD(activeCamera), FIELD(robotCam), FIELD(bikeCam),
                    FIELD(TankCamera), FIELD(activePlayer), FIELD(gasButton), FIELD(currentcar),
                    OP(SetStartPlayer), OP(EnablePlayer), OP(TTBike), OP(TTRobot), OP(TTRobotFrom_car),
                    OP(TTCar), OP(TTFCar), OP(TransforPlayer), OP(TransformToBike), OP(TransformToRobot),
                    OP(TransformToCar), OP(TransformTo_Tank), OP(TransformToRobotFromTank),
                    OP(setAccurateRobot), OP(setAccurateBike), OP(setAccurateCar), OP(switchCamera),
                    OP(NOSButtonPressed), OP(DisablePlayerControll), OP(EnablePlayerControll),
                    OP(ResetMiniMapPlayer), OP(showUnlockManager), OP(TransformationDone))
