// Pickups round the player: the spawn pass and its quotas, the distances that end a pass or keep two pickups
// apart, collection and its rewards, removal of pickups left behind, and the health refiller.
#include <gtest/gtest.h>

#include <vector>

#include "../core/game_data_fixture.h"
#include "engine/core/stats.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/ui.h"
#include "game/core/i_active_player.h"
#include "game/core/i_health.h"
#include "game/pickups/health_refiller.h"
#include "game/pickups/pickup.h"
#include "game/pickups/pickup_spawm_point.h"
#include "game/pickups/pickup_spawner_script.h"
#include "packages/vehicles/weapon_launcher.h"

using namespace game_test;
using engine::GameObject;
using engine::Vector3;

namespace {

// Runs the pickup spawner, single pickups, their spawn points and the health refiller in a stepped
// physics world. Most tests put spawn points round a player, let a pass place pickups from
// templates, then collect them or move the player and compare the standing pickups with the
// spawner's counts. The two can differ for a while, because a collected pickup leaves the list at
// once but the count falls a second later. Passes also come by themselves, the first five seconds
// after the start, so a test that calls them by hand must stay shorter than that or cancel them.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpawnSlotLayer = 15;
constexpr int kPickupLayer = 14;
// Covers both layers, because a search has to find free points as well as pickups that stand too
// near to one.
constexpr int kMask = (1 << kSpawnSlotLayer) | (1 << kPickupLayer);

// A form's health as the player's forms keep it.
class TestHealth : public engine::Component, public IHealth {
public:
    float health = 2000.0f, full = 2000.0f;
    void Awake() override { Publish(this, this); }
    void OnDestroy() override { Withdraw(this); }
    float CurrentHealth() const override { return health; }
    float MaximumHealth() const override { return full; }
    void DealDamage(float amount) override { health -= amount; }
    void Heal(float amount) override { health = std::min(full, health + amount); }
    void SetCurrentHealth(float h) override { health = h; }
};

// Makes a template whose builder copies `type`, since the builder can run long after this call has
// returned. The trigger's one metre radius enters into the distances that the tests below work
// out.
PickupTemplate Template(PickupType type) {
    return {type, engine::Prefab("Test", [type](GameObject& root) {
                root.SetLayer(kPickupLayer);
                auto* trigger = root.AddComponent<engine::SphereCollider>();
                trigger->SetRadius(1.0f);
                trigger->SetIsTrigger(true);
                root.AddComponent<Pickup>()->pickupType = type;
            })};
}

class PickupTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_TRUE(StartRunAndLoad());
        // Statistics are static and outlive a test, and the collection test compares
        // missions.pickups with a count that starts at zero.
        engine::Stats::Reset();
        player = GameObject::Create("Robot");
        player->SetTag("Player");
        health = player->AddComponent<TestHealth>();
        spawner = GameObject::Create("PickupSpawner")->AddComponent<PickupSpawnerScript>();
        spawner->sphereCastMask = kMask;
        spawner->Cointext = engine::CreateUIObject("Coins", nullptr)->AddComponent<engine::Text>();
        // Lets the spawner start, so its five second wait begins here, before a test adds its own
        // points.
        Frames(1);
    }
    void TearDown() override {
        engine::Stats::Reset();
        GameDataTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Step(kFrame);
    }
    // Rounds to the nearest whole frame. Cutting off instead could lose one: 0.3 s is 18 frames,
    // but a float quotient just under 18 would give 17.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    PickupSpawmPoint* Point(Vector3 at) {
        GameObject* g = GameObject::Create("PickupSpawnPoint");
        g->SetLayer(kSpawnSlotLayer);
        g->transform()->SetPosition(at);
        // The collider's half metre counts in a search: a point whose centre lies a little outside
        // the radius is still found.
        auto* s = g->AddComponent<engine::SphereCollider>();
        s->SetRadius(0.5f);
        s->SetIsTrigger(true);
        return g->AddComponent<PickupSpawmPoint>();
    }
    // `n` points on a circle of `r` metres round the origin, far enough apart to take a pickup each.
    std::vector<PickupSpawmPoint*> Ring(int n, float r) {
        std::vector<PickupSpawmPoint*> points;
        for (int i = 0; i < n; ++i) {
            // Spreads the points evenly over a full turn. Eight of them at 30 m are about 23 m
            // apart, well over the 10 m that `Wide` asks for between player and pickup.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            points.push_back(Point(Vector3(r * std::cos(a), 0.0f, r * std::sin(a))));
        }
        return points;
    }
    // The spawner follows the player; points wide round it.
    void Wide(std::vector<PickupType> kinds, int points = 8) {
        spawner->radius = 40.0f;
        spawner->pickupDistanceFromPlayer = 10.0f;
        for (PickupType k : kinds) spawner->pickups.push_back(Template(k));
        Ring(points, 30.0f);
        IActivePlayer::formChanged(player->transform());
        Frames(2);  // the points are in the physics world
    }
    int Standing() const { return static_cast<int>(spawner->spawnedPickups().size()); }
    // Needs at least one standing pickup, since front() on an empty list is undefined.
    Pickup* First() const { return spawner->spawnedPickups().front().get(); }

    GameObject* player = nullptr;
    TestHealth* health = nullptr;
    PickupSpawnerScript* spawner = nullptr;
};

// Follows one place through its release. Collecting frees the point and shortens the list at once,
// but the quota goes by the count, which stays at 3 for another second. A pass at 0.5 s therefore
// adds nothing, and one at 1.1 s fills the gap.
TEST_F(PickupTest, APassPlacesThreePickupsAndAFourthOnlyOneSecondAfterARemoval) {
    Wide({PickupType::COIN});
    EXPECT_EQ(spawner->playerTransform.get(), player->transform()) << "the active-player event";
    spawner->SpawnPickupsFunction();
    EXPECT_EQ(Standing(), 3);
    EXPECT_EQ(spawner->currentObjects, 3);
    Frames(2);
    spawner->SpawnPickupsFunction();
    EXPECT_EQ(Standing(), 3) << "the quota is full";

    Pickup* taken = First();
    // Kept before collecting, because the pickup then drops its link to the point.
    PickupSpawmPoint* point = taken->spawnPoint.get();
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->occupied);
    taken->Collect(player);
    EXPECT_FALSE(point->occupied) << "the point is free at once";
    EXPECT_EQ(taken->spawnPoint.get(), nullptr);
    EXPECT_EQ(spawner->currentObjects, 3) << "the count falls 1 s later";
    Seconds(0.5f);
    spawner->SpawnPickupsFunction();
    EXPECT_EQ(Standing(), 2);
    Seconds(0.6f);
    EXPECT_EQ(spawner->currentObjects, 2);
    spawner->SpawnPickupsFunction();
    EXPECT_EQ(Standing(), 3);
}

TEST_F(PickupTest, TheFirstPassComesFiveSecondsAfterTheStartAndAgainEveryFive) {
    Wide({PickupType::COIN});
    // `SetUp` and `Wide` have already used three frames, so this reaches about 4.85 s, and the
    // next 0.3 s carries it past five.
    Seconds(4.8f);
    EXPECT_EQ(Standing(), 0);
    Seconds(0.3f);
    EXPECT_EQ(Standing(), 3);
}

// One weapon goes under the weapon quota and three more under the general one, so four stand.
// Collecting one takes 1 off both counts, leaving 0 and 2 while three weapons still stand.
TEST_F(PickupTest, AWeaponBeyondItsQuotaCountsAsGeneralAndRemovingAnyWeaponResetsBothCounts) {
    Wide({PickupType::WEAPON});
    spawner->SpawnPickupsFunction();
    EXPECT_EQ(spawner->currentWeaponPickups, 1);
    EXPECT_EQ(spawner->currentObjects, 3);
    EXPECT_EQ(Standing(), 4);
    First()->Collect(player);
    Seconds(1.1f);
    EXPECT_EQ(spawner->currentWeaponPickups, 0);
    EXPECT_EQ(spawner->currentObjects, 2) << "a weapon's removal lowers the general count too";
}

TEST_F(PickupTest, CoinsAndDiamondsPayFiftyARampPaysNothingAndEachIsRemovedAndCounted) {
    struct Case {
        PickupType type;
        int paid;
    } cases[] = {{PickupType::COIN, 50}, {PickupType::DIAMOND, 50}, {PickupType::RAMP, 0}};
    int collected = 0;
    spawner->radius = 40.0f;
    // A single point limits each case to one pickup, so First() is the one under test.
    Ring(1, 30.0f);
    IActivePlayer::formChanged(player->transform());
    Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Replaces the list rather than adding to it, so a pass can only choose this case's kind.
        spawner->pickups = {Template(c.type)};
        spawner->SpawnPickupsFunction();
        ASSERT_EQ(Standing(), 1);
        const int before = state().getCurrentCoins();
        Pickup* pickup = First();
        engine::Ref<GameObject> object(pickup->gameObject());
        pickup->Collect(player);
        pickup->Collect(player);  // a second touch in the same moment
        ++collected;
        EXPECT_EQ(state().getCurrentCoins(), before + c.paid);
        EXPECT_EQ(Saved().find("money")->asInt(), before + c.paid) << "saved at once";
        if (c.paid) {
            EXPECT_EQ(spawner->Cointext->text, std::to_string(before + c.paid));
        }
        EXPECT_EQ(Standing(), 0);
        EXPECT_EQ(engine::Stats::Get("missions.pickups"), collected);
        EXPECT_EQ(spawner->pickupsCollected(), collected);
        Frames(8);
        EXPECT_FALSE(object) << "destroyed 0.1 s after the touch";
        // Together with the eight frames before, this outlasts the one second delay, so the place
        // is counted as free when the next case begins.
        Seconds(1.0f);
    }
}

// The limit itself still counts as near: 50 m keeps the coin and 51 m removes it. A ramp ignores
// this check even at 80 m.
TEST_F(PickupTest, APickupThatKnowsThePlayerGoesBeyondFiftyMetresAtItsNextCheckButARampStays) {
    struct Case {
        PickupType type;
        float distance;
        bool removed;
    } cases[] = {
        {PickupType::COIN, 50.0f, false}, {PickupType::COIN, 51.0f, true}, {PickupType::RAMP, 80.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.distance);
        engine::Ref<GameObject> g(engine::Instantiate(Template(c.type).prefab, Vector3(0.0f, 0.0f, 0.0f)));
        Pickup* pickup = g->GetComponent<Pickup>();
        // Stands in for the spawner, which is not involved here; the distance check works only for
        // a pickup that has been given the player.
        pickup->GetPlayer(player->transform());
        player->transform()->SetPosition(Vector3(c.distance, 0.0f, 0.0f));
        Seconds(2.9f);
        EXPECT_TRUE(g) << "no check before 3 s";
        // 3.2 s in all, just past the check at 3 s.
        Seconds(0.3f);
        EXPECT_EQ(!g, c.removed);
        if (g) engine::Destroy(g.get());
        player->transform()->SetPosition(Vector3(0.0f));
        Frames(1);
    }
}

// A release distance of 0 switches the release off, so a ramp 500 m behind stays. With 120 it
// stays at 100 m and goes at 130 m.
TEST_F(PickupTest, ARampLeftFarBehindFreesItsPlaceOnlyWhereTheSceneAsksForIt) {
    struct Case {
        float release, distance;
        bool removed;
    } cases[] = {{0.0f, 500.0f, false}, {120.0f, 100.0f, false}, {120.0f, 130.0f, true}};
    Wide({PickupType::RAMP}, 1);
    // A case lasts about 4.6 s, so without this an automatic pass would fall inside the loop and
    // could release the ramp before the call being tested.
    spawner->CancelInvoke("SpawnPickupsFunction");  // passes only when called here
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release << " / " << c.distance);
        spawner->rampReleaseDistance = c.release;
        player->transform()->SetPosition(Vector3(0.0f));
        // The first two cases leave their ramp standing, so the same one serves the next case and
        // nothing new is needed.
        if (spawner->spawnedPickups().empty()) spawner->SpawnPickupsFunction();
        ASSERT_EQ(Standing(), 1);
        engine::Ref<GameObject> ramp(First()->gameObject());
        player->transform()->SetPosition(ramp->transform()->position() + Vector3(c.distance, 0.0f, 0.0f));
        Seconds(3.5f);  // the ramp's own check keeps it
        EXPECT_TRUE(ramp);
        // This pass does the releasing. It cannot refill the point as well, because the player is
        // now 130 m away and the search reaches only 40 m, so the count ends at 0.
        spawner->SpawnPickupsFunction();
        Seconds(1.1f);
        EXPECT_EQ(!ramp, c.removed);
        EXPECT_EQ(spawner->currentObjects, c.removed ? 0 : 1);
    }
}

TEST_F(PickupTest, APickupThatNeverHeardOfThePlayerIsNotRemovedForDistance) {
    engine::Ref<GameObject> g(engine::Instantiate(Template(PickupType::COIN).prefab, Vector3(0.0f)));
    player->transform()->SetPosition(Vector3(200.0f, 0.0f, 0.0f));
    // More than twice the 3 s wait, at four times the 50 m limit.
    Seconds(7.0f);
    EXPECT_TRUE(g);
}

// The coin's trigger spans 5 to 7 m from the point, so a search of 10 m meets it and one of 4 m
// does not. The refusal is also kept in `canSpawn`.
TEST_F(PickupTest, APointWithAPickupWithinTheMinimumDistanceTakesNone) {
    PickupSpawmPoint* point = Point(Vector3(0.0f));
    engine::Instantiate(Template(PickupType::COIN).prefab, Vector3(6.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_FALSE(point->CanSpawnPickup(10.0f, kMask));
    EXPECT_FALSE(point->canSpawn);
    EXPECT_TRUE(point->CanSpawnPickup(4.0f, kMask));
}

// Two limits leave a narrow band. At 9.9 m the point is too near the player. At 10.3 m its centre
// is far enough, and its 0.5 m collider reaches in to 9.8 m, inside the search. At 11 m the
// collider begins at 10.5 m and is not found.
TEST_F(PickupTest, WithTheDefaultsOnlyAPointTenMetresOrMoreAwayTakesAPickup) {
    struct Case {
        float distance;
        int placed;
    } cases[] = {{9.9f, 0}, {10.3f, 1}, {11.0f, 0}};  // 11 m: its collider is outside the 10 m search
    spawner->pickups = {Template(PickupType::COIN)};
    spawner->playerTransform = player->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        PickupSpawmPoint* point = Point(Vector3(0.0f, 0.0f, c.distance));
        Frames(2);
        spawner->SpawnPickupsFunction();
        EXPECT_EQ(Standing(), c.placed);
        EXPECT_EQ(point->occupied, c.placed == 1);
        engine::Destroy(point->gameObject());
        for (const auto& p : spawner->spawnedPickups()) p->Collect(player);
        // Waits out the delayed count, so the next case does not start with a place still taken.
        Seconds(1.2f);
    }
}

// The points at 20 m are within reach and far enough away, so only the missing or hidden player
// can keep the pass from placing anything.
TEST_F(PickupTest, APassWithoutAnActivePlayerPlacesNothing) {
    spawner->pickups = {Template(PickupType::COIN)};
    spawner->radius = 40.0f;
    Ring(4, 20.0f);
    Frames(2);
    spawner->SpawnPickupsFunction();
    EXPECT_EQ(Standing(), 0) << "no player known";
    spawner->playerTransform = player->transform();
    player->SetActive(false);
    spawner->SpawnPickupsFunction();
    EXPECT_EQ(Standing(), 0) << "the player's form is not shown";
}

// Collects two pickups that no spawner placed, so the rewards depend only on the object handed to
// Collect. A weapon with -1 ammo is left alone, since adding to it would turn an endless supply
// into a counted one.
TEST_F(PickupTest, HealthAndWeaponPickupsHealTheFormAndRefillItsCountedWeapons) {
    auto* launcher = player->AddComponent<pkg::WeaponLauncher>();
    launcher->weapons.resize(2);
    launcher->weapons[0].ammo = 5;
    launcher->weapons[1].ammo = -1;  // never runs out
    health->health = 300.0f;
    const int coins = state().getCurrentCoins();

    GameObject* kit = engine::Instantiate(Template(PickupType::HEALTH).prefab, Vector3(0.0f));
    kit->GetComponent<Pickup>()->Collect(player);
    EXPECT_EQ(health->health, 2000.0f);
    GameObject* gun = engine::Instantiate(Template(PickupType::WEAPON).prefab, Vector3(0.0f));
    gun->GetComponent<Pickup>()->Collect(player);
    EXPECT_EQ(launcher->weapons[0].ammo, 5 + Pickup::kWeaponAmmo);
    EXPECT_EQ(launcher->weapons[1].ammo, -1);
    EXPECT_EQ(state().getCurrentCoins(), coins) << "neither pays coins";
}

TEST_F(PickupTest, ThePlayersBodyRunningIntoTheTriggerCollectsIt) {
    engine::Ref<GameObject> g(
        engine::Instantiate(Template(PickupType::COIN).prefab, Vector3(0.0f, 0.0f, 0.0f)));
    // The collider sits on an untagged child while the Player tag and the rigidbody are on the
    // parent, so the pickup has to trace the touch back to the player.
    GameObject* body = GameObject::Create("Body", player);
    body->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    auto* rb = player->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    // Moved away before the first physics step; the player was created at the origin, on top of
    // the coin, and would otherwise collect it before the coins are read.
    player->transform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    Frames(3);
    const int coins = state().getCurrentCoins();
    for (int i = 0; i < 30; ++i) {
        // Moves 0.2 m a frame from 5 m to -1 m. The spheres meet at 1.4 m, around the 18th step,
        // which leaves enough frames for the 0.1 s until the coin is destroyed. The overlap lasts
        // many frames but pays once.
        rb->MovePosition(Vector3(5.0f - 0.2f * static_cast<float>(i + 1), 0.0f, 0.0f));
        Frames(1);
    }
    EXPECT_EQ(state().getCurrentCoins(), coins + 50);
    EXPECT_FALSE(g) << "taken away after the touch";
}

TEST_F(PickupTest, TheHealthRefillerRestoresTheFormsHealthOnceAndGoes) {
    health->health = 100.0f;
    engine::Ref<GameObject> g(GameObject::Create("HealthRefiller"));
    auto* refiller = g->AddComponent<HealthRefiller>();
    refiller->Refill();  // no player manager here: the health the forms publish
    EXPECT_EQ(health->health, 2000.0f);
    // Lowered again so that a second refill would show.
    health->health = 100.0f;
    refiller->Refill();
    EXPECT_EQ(health->health, 100.0f) << "used once";
    Frames(1);
    EXPECT_FALSE(g);
}

}  // namespace
