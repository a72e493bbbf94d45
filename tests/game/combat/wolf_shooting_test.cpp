// WolfShooting: held fire runs both guns at their own rates and the missile button one of the two pods; on
// the flying car the held fire of FlyPlayerShooter goes through it, so every trigger pull fires once, and
// every shot of the launcher counts once among the player's shots, whoever pulled the trigger.
#include "game/combat/wolf_shooting.h"

#include <gtest/gtest.h>

#include "engine/core/stats.h"
#include "game/player/fly_player_shooter.h"
#include "packages/vehicles/vehicle_fixture.h"
#include "packages/vehicles/weapon_launcher.h"

namespace {

using namespace engine;

class WolfShootingTest : public vehicles_test::VehicleFixture {
protected:
    WolfShootingTest() {
        Stats::Reset();
        car = GameObject::Create("FlyingCar");
        car->transform()->SetPosition(Vector3(0, 30, 0));
        launcher = car->AddComponent<pkg::WeaponLauncher>();
        launcher->tracers = false;
        launcher->sounds = false;
        const float rates[] = {10.0f, 5.0f, 1.0f, 1.0f};
        for (int i = 0; i < 4; ++i) {
            pkg::VehicleWeapon w;
            w.kind = i < 2 ? pkg::WeaponKind::Gun : pkg::WeaponKind::Missile;
            w.fireRate = rates[i];
            w.spread = 0.0f;
            w.range = 40.0f;
            w.sound.clear();
            w.muzzle = car->transform();
            launcher->weapons.push_back(w);
        }
    }
    int Shots(int i) const { return launcher->shotsFired(i); }
    int AllShots() const { return Shots(0) + Shots(1) + Shots(2) + Shots(3); }

    GameObject* car = nullptr;
    pkg::WeaponLauncher* launcher = nullptr;
};

TEST_F(WolfShootingTest, HeldFireRunsBothGunsAtTheirRatesAndTheMissileButtonOnePod) {
    auto* guns = car->AddComponent<WolfShooting>();
    Run(0.1f);
    EXPECT_EQ(guns->weaponControler.get(), launcher);
    guns->ShootFire(true);
    Run(2.0f);
    guns->ShootFire(false);
    EXPECT_NEAR(Shots(0), 20, 1);
    EXPECT_NEAR(Shots(1), 10, 1);
    EXPECT_EQ(Shots(2) + Shots(3), 0);
    const int held = Shots(0);
    Run(0.5f);
    EXPECT_EQ(Shots(0), held);

    guns->MissileFire();
    Run(1.1f);
    guns->MissileFire();
    Run(0.1f);
    EXPECT_EQ(Shots(2) + Shots(3), 2);
    EXPECT_EQ(Stats::Get("combat.shots_fired"), static_cast<double>(AllShots()));
}

TEST_F(WolfShootingTest, TheFlyingCarsHeldFireGoesThroughTheGunControlsAndEachShotCountsOnce) {
    auto* shooter = car->AddComponent<FlyPlayerShooter>();
    auto* guns = car->AddComponent<WolfShooting>();
    Run(0.1f);
    EXPECT_EQ(shooter->guns.get(), guns);
    // Asked for pod 2, the held fire is the guns' alone: the shooter fires nothing of its own.
    shooter->StartShooting(2);
    EXPECT_TRUE(guns->firing);
    Run(1.0f);
    shooter->StopShooting();
    EXPECT_FALSE(guns->firing);
    EXPECT_NEAR(Shots(0), 10, 1);
    EXPECT_NEAR(Shots(1), 5, 1);
    EXPECT_EQ(Shots(2), 0);
    Run(0.1f);
    EXPECT_EQ(Stats::Get("combat.shots_fired"), static_cast<double>(AllShots()));

    // Hiding the car stops the fire.
    shooter->StartShooting(0);
    car->SetActive(false);
    EXPECT_FALSE(guns->firing);
    EXPECT_FALSE(shooter->shooting);
}

TEST_F(WolfShootingTest, WithoutGunControlsTheShooterFiresItsChosenWeaponAsBefore) {
    auto* shooter = car->AddComponent<FlyPlayerShooter>();
    Run(0.1f);
    shooter->StartShooting(1);
    Run(1.0f);
    shooter->StopShooting();
    EXPECT_NEAR(Shots(1), 5, 1);
    EXPECT_EQ(Shots(0), 0);
}

TEST_F(WolfShootingTest, ShotsOfTheLauncherFiredByOthersCountToo) {
    car->AddComponent<WolfShooting>();
    Run(0.1f);
    launcher->LaunchWeapon(0);  // the tank's cannon fires through its own controller
    Run(0.1f);
    launcher->LaunchWeapon(0);
    Run(0.2f);
    EXPECT_EQ(Stats::Get("combat.shots_fired"), 2.0);
}

}  // namespace
