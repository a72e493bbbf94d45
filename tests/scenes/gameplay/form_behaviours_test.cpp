// The forms' extra behaviours as the game-play scene wires them: the flying car's guns fire while its FIRE
// button is held and stop when it is let go; the car's roof flap rises with speed and its boost cones
// replace the cruise jets while the nitro burns; the car and the bike keep their rotation free on the road;
// every camera rig announces itself and knows the water line; the robot's camera aims while Aim is held.
#include "scenes/gameplay/form_behaviours.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/player/active_camera.h"
#include "packages/character/shooter_camera.h"
#include "game/player/fly_player_shooter.h"
#include "game/player/steer_helper_custom.h"
#include "game/player/underwater.h"
#include "packages/joystick/virtual_button.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/vehicle_fixture.h"
#include "packages/vehicles/vehicle_prefabs.h"
#include "packages/vehicles/weapon_launcher.h"

namespace {

using namespace engine;
using scenes::gameplay::AddFormBehaviours;
using scenes::gameplay::FormObjects;

class FormBehavioursTest : public vehicles_test::VehicleFixture {
protected:
    // Takes the definition by value, so the caller's copy keeps its sound setting, and works for
    // any definition type with an engineSound member.
    template <class Def>
    static Def Quiet(Def def) {
        def.engineSound = false;
        return def;
    }
    // Counts only direct children, and by activeSelf, so the result reflects each jet's own switch
    // even if a parent is hidden.
    static int ShownCount(GameObject& jets, const std::string& name) {
        int shown = 0;
        for (int i = 0; i < jets.transform()->childCount(); ++i) {
            GameObject* g = jets.transform()->GetChild(i)->gameObject();
            if (g->name() == name && g->activeSelf()) ++shown;
        }
        return shown;
    }
};

TEST_F(FormBehavioursTest, TheFlyingCarsGunsFireWhileFireIsHeldAndStopWhenLetGo) {
    GameObject* flyer =
        Instantiate(pkg::MakeFlyingCarPrefab(Quiet(pkg::DefaultFlyingCarDef())), Vector3(0.0f, 20.0f, 0.0f));
    // With gravity off the flyer does not fall during the two seconds of firing checks, so no
    // flight input is needed.
    flyer->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* fireObject = GameObject::Create("FireButton");
    auto* fire = fireObject->AddComponent<pkg::VirtualButton>();
    fire->buttonName = "Fire";
    FormObjects forms;
    forms.flyer = flyer;
    forms.flyerFire = fire;
    AddFormBehaviours(forms);
    Run(0.1f);

    auto* launcher = flyer->GetComponent<pkg::WeaponLauncher>();
    ASSERT_NE(launcher, nullptr);
    // The FIRE button is expected to drive the last weapon in the list, so the slot is taken from
    // the list's size and keeps working if weapons are added before it.
    const int slot = static_cast<int>(launcher->weapons.size()) - 1;
    EXPECT_EQ(launcher->shotsFired(slot), 0);
    // Raises the button's event directly, so the test needs no canvas or pointer.
    fire->onPressed();
    Run(1.0f);
    const int held = launcher->shotsFired(slot);
    // One second at 9 shots a second gives about 9; the range of 7 to 10 leaves room for frame
    // rounding and for a shot at the moment of pressing.
    EXPECT_GE(held, 7) << "about its fire rate of 9 a second";
    EXPECT_LE(held, 10);
    fire->onReleased();
    Run(1.0f);
    // Exact equality: not one shot may follow the release, even over a further full second.
    EXPECT_EQ(launcher->shotsFired(slot), held);
    EXPECT_FALSE(flyer->GetComponent<FlyPlayerShooter>()->shooting);
}

TEST_F(FormBehavioursTest, TheCarsFlapRisesWithSpeedAndItsBoostConesReplaceTheCruiseJets) {
    GameObject* car = Instantiate(pkg::MakeCarPrefab(Quiet(pkg::DefaultCarDef())), Vector3(0.0f, 0.3f, 0.0f));
    FormObjects forms;
    forms.car = car;
    AddFormBehaviours(forms);
    // The car spawns 0.3 above the ground and needs this time to settle before the grounded and
    // at-rest checks.
    Run(1.0f);
    auto* flap = car->GetComponentInChildren<GliderWing>();
    auto* controller = car->GetComponent<pkg::VehicleController>();
    GameObject* jets = car->transform()->Find("Jets")->gameObject();
    ASSERT_NE(flap, nullptr);
    EXPECT_FLOAT_EQ(flap->raised, 0.0f) << "at rest";
    EXPECT_EQ(ShownCount(*jets, "CruiseJet"), 2);
    EXPECT_EQ(ShownCount(*jets, "BoostCone"), 0);
    EXPECT_TRUE(car->GetComponent<SteerHelperCustom>()->GetGrounded());
    EXPECT_FALSE(HasFlag(car->GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezeRotation))
        << "on the road the car turns freely";

    controller->gasInput = 1.0f;
    controller->boost = true;
    Run(1.5f);
    // An exact 1 means the flap has finished rising within the 1.5 seconds, not merely started to
    // move.
    EXPECT_FLOAT_EQ(flap->raised, 1.0f);
    EXPECT_EQ(ShownCount(*jets, "CruiseJet"), 0);
    EXPECT_EQ(ShownCount(*jets, "BoostCone"), 2);

    controller->gasInput = 0.0f;
    controller->boost = false;
    controller->brakeInput = 1.0f;  // (held at a standstill it would reverse)
    Run(2.0f);
    // The brake gives way to the handbrake, which stops the car without driving it backwards;
    // reversing could bring the speed up again.
    controller->brakeInput = 0.0f;
    controller->handbrakeInput = 1.0f;
    Run(2.0f);
    // Stops the test here if the car is still rolling, since the flap and jet checks below only
    // mean something at low speed.
    ASSERT_LT(controller->speed(), 5.0f);
    EXPECT_FLOAT_EQ(flap->raised, 0.0f) << "back down once stopped";
    EXPECT_EQ(ShownCount(*jets, "CruiseJet"), 2);
}

TEST_F(FormBehavioursTest, EveryRigAnnouncesItselfAndKnowsTheWaterLine) {
    FormObjects forms;
    GameObject* rigs[5];
    for (int i = 0; i < 5; ++i) {
        rigs[i] = GameObject::Create("Rig" + std::to_string(i));
        rigs[i]->AddComponent<Camera>();
        // Rigs start hidden so that each SetActive(true) below is a real change of state, which is
        // what should trigger the announcement.
        rigs[i]->SetActive(false);
    }
    forms.robotRig = rigs[0], forms.bikeRig = rigs[1], forms.carRig = rigs[2], forms.flyerRig = rigs[3],
    forms.tankRig = rigs[4];
    forms.water = true;
    forms.waterHeight = -1.5f;
    AddFormBehaviours(forms);
    std::vector<Transform*> announced;
    // Subscribed after the wiring, so only announcements from the activations below are counted.
    const EventHandle listen = ActiveCamera::activeCameraEvent +=
        [&](Transform* t) { announced.push_back(t); };
    for (GameObject* rig : rigs) {
        ASSERT_NE(rig->GetComponent<Underwater>(), nullptr);
        EXPECT_FLOAT_EQ(rig->GetComponent<Underwater>()->waterHeight, -1.5f);
        rig->SetActive(true);
    }
    // The event outlives this test while the listener refers to a local vector, so it has to be
    // removed before the test ends.
    ActiveCamera::activeCameraEvent -= listen;
    // Exactly one announcement per rig, in activation order, which is why index 3 must be the
    // flyer's rig.
    ASSERT_EQ(announced.size(), 5u);
    EXPECT_EQ(announced[3], rigs[3]->transform());
}

TEST_F(FormBehavioursTest, TheRobotsCameraAimsOnlyWhileAimIsHeld) {
    GameObject* rig = GameObject::Create("RobotCamera");
    rig->AddComponent<Camera>();
    auto* shooter = rig->AddComponent<pkg::ShooterCamera>();
    FormObjects forms;
    forms.robotRig = rig;
    AddFormBehaviours(forms);
    Input::BindButton("Aim", {KeyCode::Mouse1});
    const int hand = Input::NewVirtualSource();
    Run(0.1f);
    EXPECT_FALSE(shooter->aiming);
    Input::SetVirtualButton("Aim", true, hand);
    Run(0.1f);
    EXPECT_TRUE(shooter->aiming);
    Input::SetVirtualButton("Aim", false, hand);
    Run(0.1f);
    EXPECT_FALSE(shooter->aiming);
    // Aim stays held while the rig is hidden and no frame runs before the check, so only the
    // deactivation itself can clear the flag.
    Input::SetVirtualButton("Aim", true, hand);
    Run(0.1f);
    rig->SetActive(false);
    EXPECT_FALSE(shooter->aiming) << "a hidden rig leaves no aim behind";
}

}  // namespace
