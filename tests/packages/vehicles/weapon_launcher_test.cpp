// The weapon launcher: each weapon's fire rate over a held trigger, ammunition, a bad weapon number, gun rays
// that damage and push what they hit but never the own vehicle, and missiles that burst on contact (full
// damage to what they hit, less towards the edge of the blast, nothing beyond it, bodies thrown) or in the
// air at the end of their range.
#include <gtest/gtest.h>

#include "packages/vehicles/missile.h"
#include "packages/vehicles/weapon_launcher.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

using pkg::VehicleWeapon;
using pkg::WeaponKind;
using pkg::WeaponLauncher;

class WeaponTest : public VehicleFixture {
protected:
    // A launcher on a small vehicle body with its own collider, shooting along +Z from 1 m up.
    WeaponLauncher* Launcher(std::vector<VehicleWeapon> weapons, const Vector3& at = Vector3(0, 0.5f, 0)) {
        GameObject* vehicle = GameObject::Create("Shooter");
        vehicle->transform()->SetPosition(at);
        vehicle->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 4));
        vehicle->AddComponent<Rigidbody>()->SetMass(1000.0f);
        own = vehicle->AddComponent<DamageProbe>();
        GameObject* muzzle = GameObject::Create("Muzzle", vehicle);
        muzzle->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));  // inside the own box: rays start there
        for (VehicleWeapon& w : weapons) {
            w.muzzle = muzzle->transform();
            w.sound.clear();
        }
        auto* launcher = vehicle->AddComponent<WeaponLauncher>();
        launcher->weapons = std::move(weapons);
        launcher->tracers = false;
        return launcher;
    }
    static VehicleWeapon Gun(float rate, int damage = 10) {
        VehicleWeapon w;
        w.kind = WeaponKind::Gun;
        w.fireRate = rate;
        w.damage = damage;
        w.spread = 0.0f;
        return w;
    }
    static VehicleWeapon Rocket(int damage, float radius) {
        VehicleWeapon w;
        w.name = "Missile";
        w.kind = WeaponKind::Missile;
        w.fireRate = 1.0f;
        w.damage = damage;
        w.explosionRadius = radius;
        w.projectileSpeed = 60.0f;
        return w;
    }
    DamageProbe* own = nullptr;
};

TEST_F(WeaponTest, EachWeaponFiresAtItsOwnRateWhileTheTriggerIsHeld) {
    struct Case {
        float rate;     // shots per second
        float seconds;  // trigger held, calling LaunchWeapon every frame
        int shots;      // the first shot at once, then one per interval
    };
    const Case cases[] = {{5.0f, 2.0f, 10}, {10.0f, 1.0f, 10}, {0.5f, 3.0f, 2}, {1.0f, 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        WeaponLauncher* launcher = Launcher({Gun(c.rate), Gun(100.0f)});
        int fired = 0;
        Run(c.seconds, [&] { fired += launcher->LaunchWeapon(0) ? 1 : 0; });
        EXPECT_NEAR(fired, c.shots, 1);
        EXPECT_EQ(launcher->shotsFired(0), fired);
        EXPECT_EQ(launcher->shotsFired(1), 0) << "weapons keep their own count";
        Destroy(launcher->gameObject());
        Run(0.1f);
    }
    // Two pulls in the same frame are one shot; a pause does not bank shots.
    WeaponLauncher* launcher = Launcher({Gun(2.0f)});
    Run(0.1f);
    EXPECT_TRUE(launcher->LaunchWeapon(0));
    EXPECT_FALSE(launcher->LaunchWeapon(0));
    EXPECT_FALSE(launcher->CanFire(0));
    Run(3.0f);
    int burst = 0;
    for (int i = 0; i < 5; ++i) burst += launcher->LaunchWeapon(0) ? 1 : 0;
    EXPECT_EQ(burst, 1);
}

TEST_F(WeaponTest, AmmunitionRunsOutAndABadWeaponNumberIsReported) {
    VehicleWeapon limited = Gun(20.0f);
    limited.ammo = 3;
    WeaponLauncher* launcher = Launcher({limited});
    int fired = 0;
    Run(2.0f, [&] { fired += launcher->LaunchWeapon(0) ? 1 : 0; });
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(launcher->weapons[0].ammo, 0);
    EXPECT_FALSE(launcher->LaunchWeapon(7));
    EXPECT_TRUE(log.HasError("no weapon 7"));
    EXPECT_FALSE(launcher->LaunchWeapon(-1));
}

TEST_F(WeaponTest, GunDamagesAndPushesWhatItHitsButNeverItsOwnVehicle) {
    WeaponLauncher* launcher = Launcher({Gun(4.0f, 12)});
    DamageProbe* target = Crate(Vector3(0, 1.0f, 30), 20.0f);
    DamageProbe* behind = Crate(Vector3(0, 1.0f, 34), 20.0f, "Behind");  // hidden by the first
    Run(0.1f);
    int hits = 0;
    auto handle = launcher->hitEvent() += [&](const pkg::WeaponHit& h) {
        ++hits;
        EXPECT_EQ(h.object.get(), target->gameObject());
        EXPECT_NEAR(h.point.z, 29.5f, 0.05f);
    };
    ASSERT_TRUE(launcher->LaunchWeapon(0));
    EXPECT_EQ(target->total, 12);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(launcher->lastHit().damage, 12);
    Run(0.2f);
    EXPECT_GT(target->GetComponent<Rigidbody>()->velocity().z, 0.5f);
    EXPECT_EQ(behind->hits, 0);
    EXPECT_EQ(own->hits, 0);
    launcher->hitEvent() -= handle;
    // A shot into the open hits nothing.
    launcher->transform()->SetRotation(Euler(0, 90, 0));
    Run(0.5f);
    ASSERT_TRUE(launcher->LaunchWeapon(0));
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(own->hits, 0);
}

TEST_F(WeaponTest, MissileBurstsOnContactDamagingByDistanceAndThrowingBodies) {
    WeaponLauncher* launcher = Launcher({Rocket(100, 6.0f)});
    launcher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    DamageProbe* hit = Crate(Vector3(0, 1.0f, 40), 100.0f, "Hit");
    DamageProbe* near = Crate(Vector3(3.5f, 0.5f, 40), 100.0f, "Near");  // ~3 m from the burst
    DamageProbe* far = Crate(Vector3(12.0f, 0.5f, 40), 100.0f, "Far");   // outside the blast
    Run(0.1f);
    ASSERT_TRUE(launcher->LaunchWeapon(0));
    EXPECT_EQ(GameObject::FindObjectsOfType<pkg::Missile>().size(), 1u);
    Run(0.3f);
    EXPECT_EQ(hit->hits, 0) << "still flying: 40 m at 60 m/s";
    Run(0.6f);
    EXPECT_EQ(hit->hits, 1);
    EXPECT_EQ(hit->total, 100);
    EXPECT_EQ(near->hits, 1);
    EXPECT_GT(near->total, 20);
    EXPECT_LT(near->total, 80);
    EXPECT_EQ(far->hits, 0);
    EXPECT_EQ(own->hits, 0);
    EXPECT_GT(near->GetComponent<Rigidbody>()->velocity().x, 0.5f) << "thrown away from the burst";
    EXPECT_LT(Magnitude(far->GetComponent<Rigidbody>()->velocity()), 0.01f);
    EXPECT_EQ(launcher->lastHit().object.get(), hit->gameObject());
    EXPECT_EQ(launcher->lastHit().damage, 100);
    Run(0.1f);
    EXPECT_TRUE(GameObject::FindObjectsOfType<pkg::Missile>().empty()) << "the missile is gone";
}

TEST_F(WeaponTest, MissileBurstsInTheAirAtTheEndOfItsRange) {
    VehicleWeapon rocket = Rocket(80, 5.0f);
    rocket.range = 30.0f;
    WeaponLauncher* launcher = Launcher({rocket}, Vector3(0, 20.0f, 0));
    launcher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    DamageProbe* beyond = Crate(Vector3(0, 20.0f, 50), 10.0f);
    Run(0.1f);
    ASSERT_TRUE(launcher->LaunchWeapon(0));
    Run(2.0f);
    EXPECT_TRUE(GameObject::FindObjectsOfType<pkg::Missile>().empty());
    EXPECT_EQ(beyond->hits, 0);
    EXPECT_EQ(launcher->lastHit().object.get(), nullptr);
    EXPECT_NEAR(launcher->lastHit().point.z, 30.0f, 1.5f);
}

}  // namespace
}  // namespace vehicles_test
