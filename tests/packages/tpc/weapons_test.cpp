// Weapons of the third-person characters: a ray weapon hit delivers its 10 damage once per shot at its fire
// rate to whatever takes hits (package health components or game receivers), aiming through the camera for
// the player and along the forward axis for AI, never striking its own shooter; the item manager equips items
// into areas and hands their weapons over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "packages/character/character_health.h"
#include "packages/tpc/item_manager.h"
#include "packages/tpc/melee_manager.h"
#include "packages/tpc/shooter_manager.h"
#include "packages/tpc/shooter_weapon.h"
#include "packages/tpc/third_person_health.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::HitRecord;

// One step of game time at 60 frames a second. The rifle's interval of 0.2 s spans 12 such steps,
// so the rate checks allow for a frame of rounding.
constexpr float kFrame = 1.0f / 60.0f;

// A receiver the package knows nothing about (as a traffic car's health is): reached by the name "OnHit".
class HitTally : public Component {
public:
    int hits = 0;
    float damage = 0.0f;
    // Counts and sums apart, so a shot delivered twice shows as 2 hits and 20 damage instead of 1
    // and 10.
    void OnHit(HitRecord hit) {
        ++hits;
        damage += hit.damage;
    }
};
REFLECT(HitTally, OP(OnHit))

enum class Receiver { CharacterHealth, ThirdPersonHealth, GameReceiver };

// Hides which receiver a test shoots at behind two readers. Only the GameReceiver kind fills hits,
// and calling an empty std::function throws, so test it first. The readers hold raw component
// pointers and are valid only while the object lives.
struct Target {
    GameObject* object = nullptr;
    std::function<int()> hits;
    std::function<float()> damage;
};

Target MakeTarget(Receiver kind, const Vector3& at) {
    Target t;
    t.object = GameObject::Create("Target");
    t.object->transform()->SetPosition(at);
    // The collider sits on a child (a limb): hits climb to the receiver on the root.
    GameObject* limb = GameObject::Create("Torso", t.object);
    // The box is 1 m high around y = 1.2, so it spans 0.7 to 1.7 and a level shot at the camera's
    // height of 1.4 meets it.
    limb->transform()->SetLocalPosition(Vector3(0, 1.2f, 0));
    limb->AddComponent<BoxCollider>()->SetSize(Vector3(0.6f, 1.0f, 0.4f));
    switch (kind) {
        case Receiver::CharacterHealth: {
            auto* h = t.object->AddComponent<pkg::CharacterHealth>();
            // Far more health than a test can take away: 11 shots cost 110. Damage is read back as
            // the loss from 1000, so it must not run out.
            h->maxHealth = h->health = 1000.0f;
            t.damage = [h] { return 1000.0f - h->health; };
            break;
        }
        case Receiver::ThirdPersonHealth: {
            auto* h = t.object->AddComponent<pkg::ThirdPersonHealth>();
            h->maxHealth = h->health = 1000.0f;
            t.damage = [h] { return 1000.0f - h->health; };
            break;
        }
        case Receiver::GameReceiver: {
            auto* h = t.object->AddComponent<HitTally>();
            t.damage = [h] { return h->damage; };
            t.hits = [h] { return h->hits; };
            break;
        }
    }
    return t;
}

class WeaponsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is shared by all tests in the process. Clearing it here and in TearDown keeps a
        // held button from reaching the next test.
        Input::Reset();
        shooterObject = GameObject::Create("Shooter");
        auto* capsule = shooterObject->AddComponent<CapsuleCollider>();
        capsule->SetCenter(Vector3(0, 0.9f, 0));
        // Kinematic, so gravity and contacts leave the shooter at the origin while frames run and
        // the target distances stay true.
        shooterObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
        manager = shooterObject->AddComponent<pkg::ShooterManager>();
        GameObject* gun = GameObject::Create("Rifle", shooterObject);
        gun->transform()->SetLocalPosition(Vector3(0.3f, 1.4f, 0.2f));
        weapon = gun->AddComponent<pkg::ShooterWeapon>();
        // Five shots a second means 0.2 s between shots; the waits in the tests are chosen around
        // that figure.
        weapon->fireRate = 5.0f;
        manager->SetCurrentWeapon(weapon);

        GameObject* camObject = GameObject::Create("Camera");
        camObject->SetTag("MainCamera");
        camObject->transform()->SetPosition(Vector3(0, 1.4f, -3.0f));  // behind the shooter, looking along +Z
        camObject->AddComponent<Camera>();
        shots = 0;
        // Counts from the weapon's own event, which gives the tests a tally independent of
        // shotsFired() and of what the target receives. Results that did not fire are left out.
        weapon->onShot += [this](const pkg::ShotResult& s) {
            if (s.fired) ++shots;
        };
    }
    void TearDown() override { Input::Reset(); }

    // Declared before the engine, so it is built first and destroyed last and captures the log
    // over the engine's whole life.
    testing_support::LogCapture log;
    Engine engine;
    GameObject* shooterObject = nullptr;
    pkg::ShooterManager* manager = nullptr;
    pkg::ShooterWeapon* weapon = nullptr;
    int shots = 0;
};

class RayWeaponTest : public WeaponsTest, public ::testing::WithParamInterface<Receiver> {};

TEST_P(RayWeaponTest, HeldTriggerFiresAtItsRateAndEachShotDeals10Once) {
    Target target = MakeTarget(GetParam(), Vector3(0, 0, 15));
    engine.Step(kFrame);
    Input::SetVirtualButton("Fire", true);
    engine.RunFor(2.0f, kFrame);  // 5 shots a second
    Input::SetVirtualButton("Fire", false);
    // Half a second is more than two intervals, so a weapon that kept firing after the release
    // would add at least two shots and break the upper bound of 11.
    engine.RunFor(0.5f, kFrame);
    // Shots at 0, 0.2 and so on up to 1.8 s make ten; an eleventh may fall on the 2.0 s edge,
    // depending on frame rounding.
    EXPECT_GE(shots, 10);
    EXPECT_LE(shots, 11);
    EXPECT_EQ(weapon->shotsFired(), shots);
    EXPECT_FLOAT_EQ(target.damage(), 10.0f * static_cast<float>(shots));
    if (target.hits) {
        EXPECT_EQ(target.hits(), shots);
    }
    EXPECT_TRUE(log.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Receivers, RayWeaponTest,
                         ::testing::Values(Receiver::CharacterHealth, Receiver::ThirdPersonHealth,
                                           Receiver::GameReceiver),
                         [](const ::testing::TestParamInfo<Receiver>& info) {
                             switch (info.param) {
                                 case Receiver::CharacterHealth:
                                     return std::string("CharacterHealth");
                                 case Receiver::ThirdPersonHealth:
                                     return std::string("ThirdPersonHealth");
                                 // Stands for GameReceiver. A new Receiver value needs its own
                                 // case, because two parameters with the same name are refused by
                                 // the test library.
                                 default:
                                     return std::string("GameReceiver");
                             }
                         });

TEST_F(WeaponsTest, ShotsComeNoFasterThanTheFireRate) {
    Target target = MakeTarget(Receiver::GameReceiver, Vector3(0, 0, 10));
    engine.Step(kFrame);
    EXPECT_TRUE(manager->Shoot().hit);
    EXPECT_FALSE(manager->Shoot().fired);  // same moment: not ready
    engine.RunFor(0.1f, kFrame);
    EXPECT_FALSE(manager->Shoot().fired);
    // Now 0.22 s after the first shot, past the 0.2 s interval. It also shows that the refused
    // calls did not restart the wait, since only 0.12 s has passed since the last one.
    engine.RunFor(0.12f, kFrame);
    EXPECT_TRUE(manager->Shoot().fired);
    EXPECT_EQ(target.hits(), 2);
}

TEST_F(WeaponsTest, SemiAutomaticFiresOncePerPull) {
    weapon->automatic = false;
    MakeTarget(Receiver::GameReceiver, Vector3(0, 0, 10));
    // The trigger is driven by SetTriggerHeld here, so the virtual button must not have a say in
    // it.
    manager->useInput = false;
    manager->SetTriggerHeld(true);
    // Long enough for an automatic weapon to fire about five times at this rate.
    engine.RunFor(1.0f, kFrame);
    EXPECT_EQ(shots, 1);
    manager->SetTriggerHeld(false);
    // A frame has to pass with the trigger up; otherwise the release and the new pull would fall
    // between two updates.
    engine.Step(kFrame);
    manager->SetTriggerHeld(true);
    engine.Step(kFrame);
    EXPECT_EQ(shots, 2);
}

TEST_F(WeaponsTest, PlayerAimsThroughTheCameraAndAiAlongItsForward) {
    // Off the shooter's forward axis but where the camera looks.
    Camera::main()->transform()->SetRotation(Euler(0, 30, 0));
    // With a yaw of 30 degrees, 12 m along the view is 6 m to the side and about 7.4 m in z, well
    // clear of the target straight ahead.
    const Vector3 aimed =
        Camera::main()->transform()->position() + Camera::main()->transform()->forward() * 12.0f;
    Target seen = MakeTarget(Receiver::GameReceiver, Vector3(aimed.x, 0, aimed.z));
    Target ahead = MakeTarget(Receiver::GameReceiver, Vector3(0, 0, 12));
    engine.Step(kFrame);
    pkg::ShotResult shot = manager->Shoot();
    ASSERT_TRUE(shot.hit);
    EXPECT_EQ(seen.hits(), 1);
    EXPECT_EQ(ahead.hits(), 0);

    // The camera stays turned, so only the source of the aim changes between the two shots.
    manager->aimFromCamera = false;
    engine.RunFor(0.3f, kFrame);
    shot = manager->Shoot();
    ASSERT_TRUE(shot.hit);
    EXPECT_EQ(ahead.hits(), 1);
    EXPECT_EQ(seen.hits(), 1);
}

TEST_F(WeaponsTest, NothingInRangeIsAMissAndTheShooterNeverHitsItself) {
    // The weapon keeps its default range, which has to end short of this target for the shot to
    // miss.
    Target far = MakeTarget(Receiver::GameReceiver, Vector3(0, 0, 150));
    engine.Step(kFrame);
    pkg::ShotResult shot = manager->Shoot();
    EXPECT_TRUE(shot.fired);
    EXPECT_FALSE(shot.hit);
    // A miss still reports an end point, at full range from the start.
    EXPECT_NEAR(Distance(shot.from, shot.to), weapon->range, 0.01f);
    EXPECT_EQ(far.hits(), 0);
    // Unarmed: nothing fires.
    manager->UnEquipWeapon();
    EXPECT_FALSE(manager->Shoot().fired);
}

// ---- items ----

class ItemManagerTest : public WeaponsTest {
protected:
    void SetUp() override {
        // Must come first: the lines below add to shooterObject and use manager, which the base
        // creates.
        WeaponsTest::SetUp();
        melee = shooterObject->AddComponent<pkg::MeleeManager>();
        items = shooterObject->AddComponent<pkg::ItemManager>();
        hand = GameObject::Create("RightHand", shooterObject)->transform();
        hand->SetLocalPosition(Vector3(0.4f, 1.2f, 0.3f));
        back = GameObject::Create("Back", shooterObject)->transform();
        // Area 0 is the hand and area 1 the back; -1 is the index of an empty area.
        items->equipAreas = {{"RightHand", hand, -1}, {"Back", back, -1}};
        // The base fixture armed the rifle. Taking it away means that a weapon seen later came
        // from the items.
        manager->UnEquipWeapon();
        pistol = GameObject::Create("Pistol");
        pistol->AddComponent<pkg::ShooterWeapon>();
        bat = GameObject::Create("Bat");
        bat->AddComponent<pkg::MeleeWeapon>()->damage = 30.0f;
        // Both start hidden, so an active item later on is the work of equipping.
        pistol->SetActive(false);
        bat->SetActive(false);
        // The order of adding sets the item indices: pistol 0, bat 1.
        items->AddItem(pistol);
        items->AddItem(bat);
    }
    pkg::MeleeManager* melee = nullptr;
    pkg::ItemManager* items = nullptr;
    Transform* hand = nullptr;
    Transform* back = nullptr;
    GameObject* pistol = nullptr;
    GameObject* bat = nullptr;
};

TEST_F(ItemManagerTest, EquippingShowsTheItemInItsAreaAndHandsOverItsWeapon) {
    ASSERT_TRUE(items->EquipItemToArea(0, 0));
    EXPECT_TRUE(pistol->activeSelf());
    EXPECT_EQ(pistol->transform()->parent(), hand);
    // The pistol was made at the origin, about 1.3 m from the hand, so parenting that kept its
    // world position would fail here.
    EXPECT_NEAR(Distance(pistol->transform()->position(), hand->position()), 0.0f, 1e-4f);
    EXPECT_EQ(items->CurrentItem(0), pistol);
    EXPECT_EQ(manager->currentWeapon.get(), pistol->GetComponent<pkg::ShooterWeapon>());

    // The bat replaces the pistol in the hand: the pistol is hidden and taken back.
    ASSERT_TRUE(items->EquipItemToArea(1, 0));
    EXPECT_FALSE(pistol->activeSelf());
    EXPECT_EQ(items->CurrentItemIndex(0), 1);
    EXPECT_EQ(manager->currentWeapon.get(), nullptr);
    EXPECT_EQ(melee->currentWeapon.get(), bat->GetComponent<pkg::MeleeWeapon>());

    // Moving it to the back empties the hand.
    ASSERT_TRUE(items->EquipItemToArea(1, 1));
    EXPECT_EQ(items->CurrentItemIndex(0), -1);
    EXPECT_EQ(items->CurrentItem(1), bat);
    EXPECT_EQ(bat->transform()->parent(), back);
    items->UnequipArea(1);
    EXPECT_FALSE(bat->activeSelf());
    EXPECT_EQ(melee->currentWeapon.get(), nullptr);
}

TEST_F(ItemManagerTest, UnknownItemsAndAreasAreRefusedWithOneErrorEach) {
    EXPECT_FALSE(items->EquipItemToArea(7, 0));
    EXPECT_TRUE(log.HasError("no item 7"));
    EXPECT_FALSE(items->EquipItemToArea(0, 5));
    EXPECT_TRUE(log.HasError("no equip area 5"));
    // Counted before CurrentItem(5) is asked, so this covers the two refused equips alone.
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(items->CurrentItem(5), nullptr);
    // Item 0 is valid, but the unknown area must be refused before the item is shown.
    EXPECT_FALSE(pistol->activeSelf());
}

TEST_F(ItemManagerTest, AnEquippedBatStrikesWithItsOwnDamage) {
    Target target = MakeTarget(Receiver::GameReceiver, Vector3(0, 0, 1.0f));
    items->EquipItemToArea(1, 0);
    engine.Step(kFrame);
    // Strike returns how many targets it struck, here the one a metre ahead.
    EXPECT_EQ(melee->Strike(), 1);
    EXPECT_FLOAT_EQ(target.damage(), 30.0f);
    EXPECT_EQ(target.hits(), 1);
}

}  // namespace
