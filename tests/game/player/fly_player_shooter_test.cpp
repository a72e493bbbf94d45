// FlyPlayerShooter: between StartShooting and StopShooting the chosen weapon fires at its own rate; hiding
// the shooter stops the fire.
#include "game/player/fly_player_shooter.h"

#include <gtest/gtest.h>

#include "packages/vehicles/vehicle_fixture.h"
#include "packages/vehicles/weapon_launcher.h"

namespace {

using namespace engine;

// A flying car carries a launcher with two guns, slot 0 at 10 shots a second and slot 1 at 2, and
// the shooter under test. The tests start fire, let time pass and compare the launcher's shot
// counts per slot. The different rates show which weapon's timing is in use.
class FlyShooterTest : public vehicles_test::VehicleFixture {
protected:
    FlyShooterTest() {
        GameObject* g = GameObject::Create("FlyingCar");
        g->transform()->SetPosition(Vector3(0, 20, 0));
        launcher = g->AddComponent<pkg::WeaponLauncher>();
        for (float rate : {10.0f, 2.0f}) {
            pkg::VehicleWeapon w;
            w.kind = pkg::WeaponKind::Gun;
            w.fireRate = rate;
            w.spread = 0.0f;
            w.sound.clear();
            w.muzzle = g->transform();
            launcher->weapons.push_back(w);
        }
        launcher->tracers = false;
        shooter = g->AddComponent<FlyPlayerShooter>();
    }
    pkg::WeaponLauncher* launcher = nullptr;
    FlyPlayerShooter* shooter = nullptr;
};

TEST_F(FlyShooterTest, HeldFireUsesTheChosenWeaponAtItsRate) {
    Run(0.1f);
    EXPECT_EQ(shooter->weapon.get(), launcher);
    shooter->StartShooting(1);
    Run(2.0f);
    // Two seconds at 2 a second give 4 shots, with one either way for the timing of the first. The
    // rate of slot 0 would give about 20.
    EXPECT_NEAR(launcher->shotsFired(1), 4, 1);  // 2 shots a second
    EXPECT_EQ(launcher->shotsFired(0), 0);

    shooter->StopShooting();
    const int shots = launcher->shotsFired(1);
    Run(1.0f);
    EXPECT_EQ(launcher->shotsFired(1), shots);
}

TEST_F(FlyShooterTest, HidingTheShooterStopsTheFire) {
    shooter->StartShooting(0);
    Run(0.5f);
    shooter->gameObject()->SetActive(false);
    // Checked with no run in between, so the flag has to drop during the deactivation itself.
    EXPECT_FALSE(shooter->shooting);
    // Shown again before counting: fire that had survived the hiding would add about 5 shots in
    // the next half second.
    shooter->gameObject()->SetActive(true);
    const int shots = launcher->shotsFired(0);
    Run(0.5f);
    EXPECT_EQ(launcher->shotsFired(0), shots);
}

}  // namespace
