// PlayerManager: the robot at the start, the switch through the form list (hiding, placing, health carried
// by the form left, camera, police chase point, marker), the delayed transformations on game time and a
// double press, the direct transformations, the camera swap for full-screen panels, the control freeze,
// the car's paint, and the announcement of the active form.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/ismart.h"
#include "game/police/cop_vehicle.h"
#include "game/police/wanted_level_manager.h"
#include "player_forms_fixture.h"

namespace player_test {
namespace {

// The wanted level with one police car in its chase: the car's driver shows where the police are pointed.
// The manager is made the scene's one in any mode, so the open-world gate tested is the player manager's.
struct Police {
    WantedLevelManager* manager = nullptr;
    ISMART* driver = nullptr;
    const engine::GameObject* target() const { return driver->policeAddons.Target.get(); }
};
Police MakePolice() {
    Police police;
    police.manager = GameObject::Create("WantedLevel")->AddComponent<WantedLevelManager>();
    WantedLevelManager::instance = police.manager;
    GameObject* car = GameObject::Create("PoliceCar");
    police.manager->spawnedCopVehicles.emplace_back(car->AddComponent<CopVehicle>());
    police.driver = car->AddComponent<ISMART>();
    return police;
}

float Yaw(const engine::Transform& t) { return std::remainder(t.eulerAngles().y, 360.0f); }

}  // namespace

TEST_F(PlayerFormsTest, TheLevelStartsAsTheRobotWithFullHealthItsCameraAndTheMarker) {
    BuildForms();
    EXPECT_EQ(PlayerManager::instance.get(), players);
    EXPECT_EQ(players->playerState, Form::robot);
    EXPECT_EQ(Shown(), "Robot");
    EXPECT_FLOAT_EQ(HealthOf(robot), 2000.0f);
    EXPECT_EQ(players->currentPlayer.get(), robot.object->transform());
    EXPECT_EQ(players->activePlayer.get(), robot.object->transform());
    EXPECT_EQ(players->activeCamera.get(), robot.camera);
    EXPECT_EQ(players->activeCopCarTarget.get(), robot.chasePoint);
    EXPECT_EQ(players->spiderRobotCamera->target.get(), robot.object->transform());
    EXPECT_EQ(players->SpiderCar_camera->target.get(), car.object->transform());
    EXPECT_EQ(marker->parent(), robot.object);
    EXPECT_EQ(marker->transform()->localPosition(), Vector3(0.0f));
    EXPECT_TRUE(robotFreeze->activeSelf());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(PlayerFormsTest, EnablePlayerShowsOneFormAtTheOldOneWithItsRigAndChasePoint) {
    BuildForms();
    const Vector3 from = robot.object->transform()->position();
    players->EnablePlayer(Form::bike);
    EXPECT_EQ(Shown(), "Bike");
    EXPECT_FALSE(robot.rig->activeSelf());  // the robot's rig is in its stuff
    EXPECT_FALSE(robot.controls->activeSelf());
    EXPECT_TRUE(bike.rig->activeSelf());
    EXPECT_TRUE(bike.controls->activeSelf());
    EXPECT_EQ(bike.object->transform()->position(), from + Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(Yaw(*bike.object->transform()), 30.0f, 1e-3f);
    EXPECT_EQ(players->playerState, Form::bike);
    EXPECT_EQ(players->currentPlayer.get(), bike.object->transform());
    EXPECT_EQ(players->activePlayer.get(), bike.object->transform());
    EXPECT_EQ(players->activeCamera.get(), bike.camera);
    EXPECT_EQ(players->activeCopCarTarget.get(), bike.chasePoint);
    EXPECT_EQ(marker->parent(), bike.object);

    // A rig whose camera sits in a child still gives the active camera.
    players->EnablePlayer(Form::flyingcar);
    EXPECT_EQ(Shown(), "FlyingCar");
    EXPECT_EQ(players->activeCamera.get(), flyer.camera);
}

// Health goes with the form left: the car and the bike hand theirs on, the robot to the bike and the car
// only; the flying car and the tank keep their own, and so does the robot coming back from them.
TEST_F(PlayerFormsTest, HealthIsCarriedOverByTheFormBeingLeft) {
    struct Case {
        const char* name;
        std::vector<Form> path;  // forms enabled in turn after the robot
        float damaged;           // the health of the form reached first, set before the next switch
        float robotAtEnd;        // the robot's health at the end (the robot starts with 1500)
    };
    const Case cases[] = {
        {"robot, flying car, robot keeps the robot's own", {Form::flyingcar, Form::robot}, 700.0f, 1500.0f},
        {"robot, tank, robot keeps the robot's own", {Form::tank, Form::robot}, 700.0f, 1500.0f},
        {"robot, bike, robot carries the bike's back", {Form::bike, Form::robot}, 900.0f, 900.0f},
        {"robot, car, robot carries the car's back", {Form::car, Form::robot}, 800.0f, 800.0f},
        {"robot, bike, car, robot passes it along", {Form::bike, Form::car, Form::robot}, 600.0f, 600.0f},
    };
    BuildForms();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        players->EnablePlayer(Form::robot);
        for (const FormParts* f : {&bike, &car, &tank}) SetHealth(*f, 2000.0f);
        SetHealth(robot, 1500.0f);
        const FormParts* first = c.path[0] == Form::bike   ? &bike
                                 : c.path[0] == Form::car  ? &car
                                 : c.path[0] == Form::tank ? &tank
                                                           : &flyer;
        players->EnablePlayer(c.path[0]);
        // From the robot only the bike and the car take its health; the tank keeps its own.
        const float expected = c.path[0] == Form::tank ? 2000.0f : 1500.0f;
        if (c.path[0] != Form::flyingcar) {
            EXPECT_FLOAT_EQ(HealthOf(*first), expected);
        }
        SetHealth(*first, c.damaged);
        for (size_t i = 1; i < c.path.size(); ++i) players->EnablePlayer(c.path[i]);
        EXPECT_FLOAT_EQ(HealthOf(robot), c.robotAtEnd);
    }
}

TEST_F(PlayerFormsTest, AFormWithoutAnEntryOnlyHidesEveryListedForm) {
    BuildForms();
    players->playerDataList.pop_back();  // no tank entry
    players->EnablePlayer(Form::tank);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(robot.controls->activeSelf());
    EXPECT_FALSE(robot.rig->activeSelf());
    EXPECT_EQ(players->playerState, Form::robot);
    EXPECT_EQ(players->currentPlayer.get(), robot.object->transform());
    EXPECT_EQ(players->activeCamera.get(), robot.camera);
}

TEST_F(PlayerFormsTest, ASpawnOffsetLiftsTheFormButNeverShiftsItSideways) {
    BuildForms();
    players->playerDataList[1].spawnOffset = Vector3(3.0f, 2.0f, 3.0f);
    bike.object->transform()->SetRotation(engine::Euler(5.0f, 170.0f, 0.0f));  // its own pitch stays
    const Vector3 from = robot.object->transform()->position();
    players->EnablePlayer(Form::bike);
    const Vector3 at = bike.object->transform()->position();
    EXPECT_FLOAT_EQ(at.x, from.x);
    EXPECT_FLOAT_EQ(at.z, from.z);
    EXPECT_NEAR(at.y, from.y + 3.0f, 1e-4f);
    EXPECT_NEAR(Yaw(*bike.object->transform()), 30.0f, 1e-3f);
    EXPECT_NEAR(bike.object->transform()->eulerAngles().x, 5.0f, 1e-3f);
}

TEST_F(PlayerFormsTest, DelayedTransformationsLandAfterATenthOfASecondOfGameTime) {
    BuildForms();
    engine::Time::SetTimeScale(0.0f);  // paused: game-time waits wait
    players->TTCar();
    EXPECT_EQ(Shown(), "");  // the robot hides at once
    RunReal(1.0f);
    EXPECT_EQ(players->playerState, Form::robot);
    EXPECT_EQ(Shown(), "");

    engine::Time::SetTimeScale(1.0f);
    engine().Step(0.05f);
    EXPECT_EQ(players->playerState, Form::robot);  // still the old form during the wait
    engine().RunFor(0.1f, kFrame);
    EXPECT_EQ(players->playerState, Form::car);
    EXPECT_EQ(Shown(), "Car");

    players->TTRobotFrom_car();
    EXPECT_EQ(Shown(), "");
    engine().RunFor(0.2f, kFrame);
    EXPECT_EQ(Shown(), "Robot");
    EXPECT_EQ(players->playerState, Form::robot);
}

// Two presses within the wait both land: the second finds the bike already current, carries nothing and
// lifts it once more above where it stands.
TEST_F(PlayerFormsTest, ADoublePressRunsTheSwitchTwiceWithTheSameTarget) {
    BuildForms();
    SetHealth(robot, 1200.0f);
    const Vector3 from = robot.object->transform()->position();
    players->TTBike();
    players->TTBike();
    engine().RunFor(0.2f, kFrame);
    EXPECT_EQ(Shown(), "Bike");
    EXPECT_EQ(players->playerState, Form::bike);
    EXPECT_FLOAT_EQ(HealthOf(bike), 1200.0f);
    EXPECT_NEAR(bike.object->transform()->position().y, from.y + 2.0f, 1e-4f);
    EXPECT_EQ(marker->parent(), bike.object);
}

TEST_F(PlayerFormsTest, DirectTransformationsSwitchCameraControlsHealthAndChasePoint) {
    BuildForms();
    SetHealth(robot, 1300.0f);
    players->TransformToBike();
    EXPECT_EQ(Shown(), "Bike");
    EXPECT_EQ(players->playerState, Form::bike);
    EXPECT_FLOAT_EQ(HealthOf(bike), 1300.0f);
    EXPECT_EQ(players->activeCamera.get(), bike.camera);
    EXPECT_EQ(players->activeCopCarTarget.get(), bike.chasePoint);
    EXPECT_FALSE(robot.controls->activeSelf());
    EXPECT_TRUE(bike.controls->activeSelf());

    // The next delayed transformation starts from the bike, where the player is, not from the robot.
    bike.object->transform()->SetPosition(Vector3(10.0f, 0.0f, -20.0f));
    players->TTCar();
    engine().RunFor(0.2f, kFrame);
    EXPECT_EQ(Shown(), "Car");
    EXPECT_NEAR(engine::Distance(car.object->transform()->position(), Vector3(10.0f, 1.0f, -20.0f)), 0.0f,
                1e-3f);

    // Bike to robot: the robot steps off where the bike stands and takes the bike's health.
    players->EnablePlayer(Form::bike);
    SetHealth(bike, 444.0f);
    players->TransforPlayer();
    EXPECT_EQ(Shown(), "Robot");
    EXPECT_FLOAT_EQ(HealthOf(robot), 444.0f);
    EXPECT_EQ(players->activeCamera.get(), robot.camera);
    EXPECT_TRUE(robot.rig->activeSelf());
}

// The toggle only ever hides the bike: from the car it shows the robot beside the car. The HUD never offers
// it there (the car's way back is TTRobotFrom_car).
TEST_F(PlayerFormsTest, TheRobotBikeToggleFromTheCarLeavesTheCarShown) {
    BuildForms();
    players->EnablePlayer(Form::car);
    players->TransforPlayer();
    EXPECT_EQ(Shown(), "Robot+Car");
    EXPECT_EQ(players->playerState, Form::robot);
}

TEST_F(PlayerFormsTest, TheTankHidesTheQuestsAndTheRobotComesBackWhereTheTankStands) {
    BuildForms();
    GameObject* quests = GameObject::Create("Quests");
    manager->QuestManagerobj = quests;
    const Police wanted = MakePolice();
    SetHealth(robot, 1700.0f);

    players->TransformTo_Tank();
    EXPECT_EQ(Shown(), "Tank");
    EXPECT_FALSE(quests->activeSelf());
    EXPECT_FLOAT_EQ(HealthOf(tank), 1700.0f);
    EXPECT_EQ(players->activeCamera.get(), tank.camera);
    EXPECT_EQ(players->activeCopCarTarget.get(), tank.chasePoint);
    EXPECT_EQ(wanted.target(), tank.object);  // open world: the police cars are re-pointed

    tank.object->transform()->SetPosition(Vector3(30.0f, 0.0f, 30.0f));
    SetHealth(tank, 350.0f);
    players->TransformToRobotFromTank();
    EXPECT_EQ(Shown(), "Robot");
    EXPECT_TRUE(quests->activeSelf());
    EXPECT_FALSE(tank.rig->activeSelf());
    EXPECT_FLOAT_EQ(HealthOf(robot), 350.0f);
    EXPECT_NEAR(engine::Distance(robot.object->transform()->position(), Vector3(30.0f, 1.0f, 30.0f)), 0.0f,
                1e-3f);
    EXPECT_EQ(players->activeCopCarTarget.get(), robot.chasePoint);
}

TEST_F(PlayerFormsTest, ThePoliceFollowOnlyFormsThatAreChasedAndOnlyTheOpenWorldRepointsTheirCars) {
    BuildForms(0);  // career
    const Police wanted = MakePolice();
    players->EnablePlayer(Form::bike);
    EXPECT_EQ(players->activeCopCarTarget.get(), bike.chasePoint);
    EXPECT_EQ(wanted.target(), nullptr);

    players->playerDataList[2].EnableWantedLevelForPlayer = false;
    players->EnablePlayer(Form::car);
    EXPECT_EQ(players->activeCopCarTarget.get(), bike.chasePoint);

    engine::Destroy(flyer.object->GetComponent<CopCarTarget>());
    engine().Step(kFrame);
    players->EnablePlayer(Form::flyingcar);
    EXPECT_EQ(players->activeCopCarTarget.get(), bike.chasePoint);
    EXPECT_EQ(Shown(), "FlyingCar");
}

TEST_F(PlayerFormsTest, FullScreenPanelsSwapToTheInGameCameraAndBackOnlyOnFoot) {
    BuildForms();
    players->switchCamera(true);
    EXPECT_TRUE(uiCamera->gameObject()->activeSelf());
    EXPECT_FALSE(robot.rig->activeSelf());
    players->switchCamera(false);
    EXPECT_FALSE(uiCamera->gameObject()->activeSelf());
    EXPECT_TRUE(robot.rig->activeSelf());

    players->EnablePlayer(Form::tank);
    players->switchCamera(true);
    players->switchCamera(false);
    EXPECT_FALSE(uiCamera->gameObject()->activeSelf());
    EXPECT_FALSE(robot.rig->activeSelf());
    EXPECT_FALSE(robot.controls->activeSelf());
    EXPECT_TRUE(tank.rig->activeSelf());
}

TEST_F(PlayerFormsTest, TheControlFreezeLastsTenSecondsAndFreesTheBodies) {
    BuildForms();
    robot.object->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    players->DisablePlayerControll();
    EXPECT_FALSE(robotFreeze->activeSelf());
    engine().RunFor(9.5f, kFrame);
    EXPECT_FALSE(robotFreeze->activeSelf());
    engine().RunFor(1.0f, kFrame);
    EXPECT_TRUE(robotFreeze->activeSelf());
    EXPECT_FALSE(carFreeze->activeSelf());  // on foot: the car's pedal stays as it was
    EXPECT_FALSE(robot.object->GetComponent<engine::Rigidbody>()->isKinematic());
}

TEST_F(PlayerFormsTest, TheEquippedCarChoosesThePaint) {
    BuildForms();
    auto* body = car.object->AddComponent<engine::MeshRenderer>();
    const auto original = engine::Material::Create(engine::Material::kStandard, engine::Color(1, 1, 1, 1));
    players->yellowBody = engine::Material::Create(engine::Material::kStandard, engine::Color(1, 1, 0, 1));
    players->redBody = engine::Material::Create(engine::Material::kStandard, engine::Color(1, 0, 0, 1));
    players->blueBody = engine::Material::Create(engine::Material::kStandard, engine::Color(0, 0, 1, 1));
    players->Carbody = body;
    const struct {
        const char* equipped;
        const std::shared_ptr<engine::Material>* paint;  // null: unchanged
    } cases[] = {
        {"0", &players->yellowBody}, {"1", &players->redBody}, {"2", &players->blueBody}, {"3", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equipped);
        body->SetSharedMaterial(original);
        state().setEquippedCar(c.equipped);
        players->setAccurateCar();
        EXPECT_EQ(body->sharedMaterial(), c.paint ? *c.paint : original);
    }
}

TEST_F(PlayerFormsTest, AShownFormIsAnnouncedOnceASecondLater) {
    BuildForms();
    std::vector<engine::Transform*> announced;
    auto handle = ActivePlayerScript::activePlayerEvent +=
        [&](engine::Transform* t) { announced.push_back(t); };
    players->EnablePlayer(Form::car);
    engine().RunFor(0.9f, kFrame);
    EXPECT_TRUE(announced.empty());
    engine().RunFor(0.3f, kFrame);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], car.object->transform());
    engine().RunFor(2.0f, kFrame);
    EXPECT_EQ(announced.size(), 1u);
    ActivePlayerScript::activePlayerEvent -= handle;
}

}  // namespace player_test
