// The player's five forms on a small level for the player tests: the level of the in-level tests (game data,
// level manager, UI manager) plus a robot character standing on a floor, four stand-in vehicles (plain
// objects with a vehicle health and a chase point, hidden), one camera rig per form (the flying car's camera
// in a child of its rig), one control object per form, the minimap marker and the PlayerManager with its
// lists, all built in one batch as the scene builder does.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/level/level_fixture.h"
#include "game/player/active_player_script.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/player/robot_health.h"
#include "game/police/cop_car_target.h"
#include "packages/character/character_setup.h"
#include "packages/character/shooter_camera.h"
#include "packages/vehicles/vehicle_camera.h"

namespace player_test {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Form = PlayerManager::Player;

class PlayerFormsTest : public game_test::LevelTest {
protected:
    struct FormParts {
        GameObject* object = nullptr;
        GameObject* rig = nullptr;
        engine::Camera* camera = nullptr;
        GameObject* controls = nullptr;
        engine::Transform* chasePoint = nullptr;
    };

    // The level in `mode` (1 open world by default), then the forms; both have run their first frame.
    void BuildForms(int mode = 1) {
        BuildLevel(mode);
        engine().BeginBatch();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));

        pkg::CharacterDef def;
        def.maxHealth = 2000.0f;
        robot.object = pkg::BuildCharacter(def, Vector3(2.0f, 0.0f, 3.0f)).root;
        robot.object->AddComponent<RobotHealth>();
        robot.object->transform()->SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
        robot.chasePoint = ChasePoint(*robot.object);
        bike.object = Vehicle("Bike");
        car.object = Vehicle("Car");
        flyer.object = Vehicle("FlyingCar", false);
        tank.object = Vehicle("Tank");
        robot.rig = Rig("RobotCamera", robot);
        robot.rig->AddComponent<pkg::ShooterCamera>();
        for (FormParts* f : {&bike, &car, &flyer, &tank}) {
            f->chasePoint = f->object->GetComponent<CopCarTarget>()->target.get();
            Rig(f->object->name() + "Camera", *f, f == &flyer)->SetActive(false);
        }
        car.rig->AddComponent<pkg::VehicleCamera>();
        for (FormParts* f : {&robot, &bike, &car, &flyer, &tank}) {
            f->controls = GameObject::Create(f->object->name() + "Controls");
            f->controls->SetActive(f == &robot);
        }
        marker = GameObject::Create("MinimapPlayer");
        robotFreeze = GameObject::Create("RobotStick");
        carFreeze = GameObject::Create("GasPedal");
        carFreeze->SetActive(false);
        uiCamera = GameObject::Create("InGameUICamera")->AddComponent<engine::Camera>();
        uiCamera->gameObject()->SetActive(false);

        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        players->robotPlayer = robot.object;
        players->spiderRobotCamera = robot.rig->GetComponent<pkg::ShooterCamera>();
        players->thirdPersonCamera = robot.rig;
        players->robotCam = robot.camera;
        players->robotStuff = {robot.rig, robotFreeze, robot.controls};
        players->Spider = bike.object;
        players->bikeCamera = bike.rig;
        players->bikeCam = bike.camera;
        players->bikeStuff = {bike.rig, bike.controls};
        players->SpiderCar = car.object;
        players->SpiderCar_camera = car.rig->GetComponent<pkg::VehicleCamera>();
        players->carCamera = car.rig;
        players->carStuff = {carFreeze, car.rig, car.controls};
        players->TankPlayer = tank.object;
        players->TankCameraobj = tank.rig;
        players->TankCamera = tank.camera;
        players->TankStuffs = {tank.rig, tank.controls};
        players->minimapPlayer = marker;
        players->ingameUICamera = uiCamera;
        players->playerDataList = {Entry(Form::robot, robot, players->robotStuff),
                                   Entry(Form::bike, bike, players->bikeStuff),
                                   Entry(Form::car, car, players->carStuff),
                                   Entry(Form::flyingcar, flyer, {flyer.rig, flyer.controls}),
                                   Entry(Form::tank, tank, players->TankStuffs)};
        engine().EndBatch();
        engine().Step(kFrame);
    }

    static PlayerManager::PlayerData Entry(Form type, const FormParts& f,
                                           std::vector<Ref<GameObject>> stuff) {
        PlayerManager::PlayerData d;
        d.playerType = type;
        d.player = f.object;
        d.playerStuff = std::move(stuff);
        d.playerCamera = f.rig;
        return d;
    }

    // A chase point a little above the form's origin.
    static engine::Transform* ChasePoint(GameObject& form) {
        GameObject* point = GameObject::Create("ChasePoint", &form);
        point->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
        form.AddComponent<CopCarTarget>()->target = point->transform();
        return point->transform();
    }

    // A hidden stand-in vehicle with full health (none for the flying car) and a chase point.
    static GameObject* Vehicle(const std::string& name, bool health = true) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(Vector3(-40.0f, 0.0f, 0.0f));
        if (health) g->AddComponent<PlayerHealth>();
        ChasePoint(*g);
        g->AddComponent<ActivePlayerScript>();
        g->SetActive(false);
        return g;
    }

    // A camera rig for the form, its camera on the rig or in a child.
    GameObject* Rig(const std::string& name, FormParts& f, bool cameraInChild = false) {
        f.rig = GameObject::Create(name);
        GameObject* holder = cameraInChild ? GameObject::Create("Lens", f.rig) : f.rig;
        f.camera = holder->AddComponent<engine::Camera>();
        return f.rig;
    }

    // The health of a form as the manager reads it.
    float HealthOf(const FormParts& f) const {
        if (auto* h = f.object->GetComponent<pkg::CharacterHealth>()) return h->health;
        if (auto* h = f.object->GetComponent<PlayerHealth>()) return h->currentHealth;
        return -1.0f;
    }
    void SetHealth(const FormParts& f, float value) {
        if (auto* h = f.object->GetComponent<pkg::CharacterHealth>()) h->health = value;
        if (auto* h = f.object->GetComponent<PlayerHealth>()) h->currentHealth = value;
    }

    // The names of the forms that are shown ("Robot+Car").
    std::string Shown() const {
        std::string out;
        for (const FormParts* f : {&robot, &bike, &car, &flyer, &tank})
            if (f->object->activeSelf()) out += (out.empty() ? "" : "+") + f->object->name();
        return out;
    }

    FormParts robot, bike, car, flyer, tank;
    GameObject* marker = nullptr;
    GameObject* robotFreeze = nullptr;
    GameObject* carFreeze = nullptr;
    engine::Camera* uiCamera = nullptr;
    PlayerManager* players = nullptr;  // the level manager is `manager`
};

}  // namespace player_test
