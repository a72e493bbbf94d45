// The tank: turning on the spot, driving at its track speed without sliding sideways, the turret and the
// cannon following the aim at their limited rates and within the cannon's elevation, and the cannon's shell
// hitting what it is aimed at.
#include <gtest/gtest.h>

#include <cmath>

#include "packages/vehicles/tank_controller.h"
#include "packages/vehicles/vehicle_prefabs.h"
#include "packages/vehicles/weapon_launcher.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

using pkg::TankController;

class TankTest : public VehicleFixture {
protected:
    TankController* Spawn(const Vector3& at = Vector3(0, 0.02f, 0), float heading = 0.0f) {
        pkg::TankDef def = pkg::DefaultTankDef();
        def.engineSound = false;
        auto* tank =
            Instantiate(pkg::MakeTankPrefab(def), at, Euler(0, heading, 0))->GetComponent<TankController>();
        tank->weapons->sounds = false;
        return tank;
    }
};

TEST_F(TankTest, TurnsOnTheSpotBothWaysWithoutLeavingItsPlace) {
    for (const float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE("steer " + std::to_string(steer));
        TankController* tank = Spawn(Vector3(steer * 40.0f, 0.02f, 0));
        Run(0.5f);
        const Vector3 start = tank->transform()->position();
        float turned = 0.0f, last = HeadingOf(*tank->transform()), farthest = 0.0f;
        tank->steerInput = steer;
        Run(4.0f, [&] {
            const float h = HeadingOf(*tank->transform());
            turned += Mathf::DeltaAngle(last, h);
            last = h;
            farthest = std::max(farthest, Distance(start, tank->transform()->position()));
        });
        EXPECT_LT(farthest, 0.5f);
        EXPECT_GT(turned * steer, 150.0f);  // about turnSpeed (55 °/s) for 4 s
        EXPECT_LT(turned * steer, 4.0f * tank->turnSpeed + 1.0f);
        EXPECT_GT(tank->transform()->up().y, 0.99f);
        // Let go: the turn stops.
        tank->steerInput = 0.0f;
        Run(0.5f);
        const float settled = HeadingOf(*tank->transform());
        Run(1.0f);
        EXPECT_NEAR(Mathf::DeltaAngle(settled, HeadingOf(*tank->transform())), 0.0f, 0.5f);
        Destroy(tank->gameObject());
        Run(0.1f);
    }
}

TEST_F(TankTest, DrivesAtItsTrackSpeedAndDoesNotSlideSideways) {
    TankController* tank = Spawn();
    Run(0.5f);
    tank->gasInput = 1.0f;
    Run(8.0f);
    EXPECT_NEAR(tank->speed(), tank->maxSpeed, tank->maxSpeed * 0.05f);
    EXPECT_NEAR(tank->transform()->position().x, 0.0f, 0.3f);
    // Turning while driving: the velocity stays along the hull.
    tank->steerInput = 1.0f;
    Run(3.0f);
    const Vector3 v = tank->GetComponent<Rigidbody>()->velocity();
    EXPECT_LT(std::fabs(Dot(v, tank->transform()->right())), 1.0f);
    // Reverse is slower.
    tank->steerInput = 0.0f;
    tank->gasInput = -1.0f;
    Run(8.0f);
    EXPECT_LT(tank->forwardSpeed(), 0.0f);
    EXPECT_NEAR(tank->speed(), tank->reverseSpeed, tank->reverseSpeed * 0.06f);
    // Off the gas it stops and stays.
    tank->gasInput = 0.0f;
    Run(3.0f);
    EXPECT_LT(tank->speed(), 0.2f);
}

TEST_F(TankTest, TurretFollowsTheAimAtItsTurnRateAndTheCannonWithinItsElevation) {
    struct Case {
        Vector3 aim;
        float turretAngle;  // degrees from the hull's forward once settled
        float pitch;        // degrees, after the cannon's limits
    };
    const Case cases[] = {{Vector3(1, 0, 0), 90.0f, 0.0f},
                          {Vector3(-1, 0, 1), -45.0f, 0.0f},
                          {Vector3(0, 0, -1), 180.0f, 0.0f},
                          {Vector3(0, 1, 1), 0.0f, 22.0f},       // steep up: held at maxCannonPitch
                          {Vector3(0, -0.2f, 1), 0.0f, -8.0f}};  // down: held at minCannonPitch
    for (const Case& c : cases) {
        SCOPED_TRACE("aim " + std::to_string(c.aim.x) + "," + std::to_string(c.aim.y) + "," +
                     std::to_string(c.aim.z));
        TankController* tank = Spawn();
        Run(0.2f);
        tank->aimDirection = c.aim;
        // Half a second in, the turret has turned no faster than its rate allows.
        Run(0.5f);
        EXPECT_LE(std::fabs(tank->turretAngle()), tank->turretTurnSpeed * 0.52f + 0.5f);
        Run(3.5f);
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(c.turretAngle, tank->turretAngle())), 0.0f, 0.5f);
        EXPECT_NEAR(tank->cannonPitch(), c.pitch, 0.5f);
        if (c.pitch == 0.0f) {
            EXPECT_LT(tank->AimError(), 2.0f);
        }
        Destroy(tank->gameObject());
        Run(0.1f);
    }
}

TEST_F(TankTest, TurretKeepsItsAimWhileTheHullTurnsUnderIt) {
    TankController* tank = Spawn();
    tank->aimDirection = Vector3(0, 0, 1);
    Run(0.5f);
    tank->steerInput = 0.5f;  // ~27 °/s, slower than the turret's 65 °/s
    float worst = 0.0f;
    Run(3.0f, [&] { worst = std::max(worst, tank->AimError()); });
    EXPECT_LT(worst, 3.0f);
    EXPECT_GT(std::fabs(tank->turretAngle()), 60.0f);  // the hull turned away, the turret did not
}

TEST_F(TankTest, CannonShellHitsWhatTheTurretAimsAtAndRecoilsTheHull) {
    TankController* tank = Spawn();
    DamageProbe* target = Crate(Vector3(40, 0.5f, 0), 200.0f, "Target");
    tank->aimPoint = Vector3(40, 0.5f, 0);
    tank->useAimPoint = true;
    Run(3.0f);  // turn the turret onto it
    ASSERT_LT(tank->AimError(), 1.0f);
    EXPECT_TRUE(tank->Fire());
    EXPECT_FALSE(tank->Fire()) << "reloading";
    const Vector3 kick = tank->GetComponent<Rigidbody>()->velocity();
    EXPECT_LT(kick.x, -0.2f) << "recoil pushes away from the muzzle";
    Run(1.0f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->total, pkg::DefaultTankDef().cannonDamage);
    EXPECT_GT(Magnitude(target->GetComponent<Rigidbody>()->velocity()), 1.0f);
    EXPECT_EQ(tank->weapons->shotsFired(tank->cannonWeapon), 1);
}

}  // namespace
}  // namespace vehicles_test
