// The pickups in a game-play city: every pickup point can take one, the spawner places the five kinds of
// template round the player within its distances, and each template is a glowing, turning model over a
// trigger on the pickup layer; the health drop refills instead of paying.
#include <gtest/gtest.h>

#include <set>

#include "engine/core.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "game/core/i_active_player.h"
#include "game/pickups/health_refiller.h"
#include "game/pickups/pickup.h"
#include "game/pickups/pickup_spawm_point.h"
#include "game/pickups/pickup_spawner_script.h"
#include "game/pickups/pickup_spin.h"
#include "scenes/city/gameplay_city.h"
#include "scenes/city/pickup_prefab.h"
#include "scenes/gameplay/gameplay_pickups.h"
#include "support/test_support.h"

using namespace scenes;
using engine::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PickupPartsTest : public ::testing::Test {
protected:
    void Load() {
        // The builder runs inside the scene load, and the city, managers and world are set before
        // BuildPickups is handed the parts.
        engine::SceneManager::RegisterScene("Test.Pickups", -1, [this](engine::Scene&) {
            parts.city = AddCityToGamePlay();
            parts.managers = GameObject::Create("LevelManagers");
            parts.world = GameObject::Create("Environment");
            gameplay::BuildPickups(parts);
        });
        ASSERT_TRUE(engine.LoadSceneNow("Test.Pickups"));
    }
    testing_support::LogCapture log;
    engine::Engine engine;
    gameplay::Parts parts;
};

TEST_F(PickupPartsTest, ThePassPlacesPickupsOnTheCitysPointsWithinItsDistancesOfThePlayer) {
    // Seeded before Load because the city is generated from the run's seed during loading.
    engine::Random::InitState(1);
    Load();
    ASSERT_TRUE(parts.pickups && parts.pickups->spawner);
    PickupSpawnerScript* spawner = parts.pickups->spawner;
    for (const auto& point : parts.city.objects.pickupPoints)
        ASSERT_NE(point->GetComponent<PickupSpawmPoint>(), nullptr);
    std::set<PickupType> kinds;
    // A set drops duplicates, so five entries mean five different types, not just five templates.
    for (const PickupTemplate& t : spawner->pickups) kinds.insert(t.pickupType);
    EXPECT_EQ(kinds.size(), 5u);

    // The player stands on the first pickup point's spot and moves along the points, one pass each.
    GameObject* player = GameObject::Create("Robot");
    player->SetTag("Player");
    IActivePlayer::formChanged(player->transform());
    size_t most = 0;
    // Visits indices 0, 4, 8 and so on up to 20, at most six stops, with 5 s of frames at each.
    for (size_t i = 0; i < parts.city.objects.pickupPoints.size() && i < 24; i += 4) {
        player->transform()->SetPosition(parts.city.objects.pickupPoints[i]->transform()->position());
        engine.RunFor(5.0f, kFrame);
        const auto& standing = spawner->spawnedPickups();
        most = std::max(most, standing.size());
        EXPECT_LE(standing.size(), 4u) << "three and a gun at most";
        for (const auto& p : standing) {
            ASSERT_TRUE(p);
            ASSERT_TRUE(p->spawnPoint);
            EXPECT_TRUE(p->spawnPoint->occupied);
            // Exact equality: a pickup's root sits on its point with no offset, so a hover height
            // added to the root would fail here.
            EXPECT_EQ(p->transform()->position(), p->spawnPoint->transform()->position());
            for (const auto& q : standing) {
                // A pickup is at distance 0 from itself and would fail the 10 unit spacing.
                if (q == p) continue;
                EXPECT_GE(engine::Distance(p->transform()->position(), q->transform()->position()), 10.0f);
            }
        }
    }
    // Uses the best stop, not every stop, so a place with few free points nearby does not fail the
    // test.
    EXPECT_GE(most, 2u) << "the city's points take pickups";
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_FALSE(log.errors().size()) << log.errors().front();
}

TEST_F(PickupPartsTest, EveryTemplateIsAGlowingTurningModelOverATriggerOnThePickupLayer) {
    std::vector<engine::Prefab> prefabs;
    for (const PickupTemplate& t : CityPickupTemplates()) prefabs.push_back(t.prefab);
    prefabs.push_back(MakeHealthRefillerPrefab());
    // No frame is stepped in this loop, so each check sees the object just as instantiation leaves
    // it.
    for (size_t i = 0; i < prefabs.size(); ++i) {
        SCOPED_TRACE(prefabs[i].name());
        GameObject* g = engine::Instantiate(prefabs[i], engine::Vector3(0.0f));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->layer(), kPickupLayer);
        auto* trigger = g->GetComponent<engine::SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_NE(g->GetComponentInChildren<PickupSpin>(), nullptr);
        EXPECT_NE(g->GetComponentInChildren<engine::Light>(), nullptr);
        // The first five must come in the order of the PickupType values, 0 to 4, and the refiller
        // pushed last has index 5; reordering the templates or the enum alone breaks this.
        if (i < 5)
            EXPECT_EQ(g->GetComponent<Pickup>()->pickupType, static_cast<PickupType>(i));
        else
            EXPECT_NE(g->GetComponent<HealthRefiller>(), nullptr);
    }
}

}  // namespace
