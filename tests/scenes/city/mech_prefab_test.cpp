// The heavy enemies' templates: the player's shots bring a mech (and a turret, through its base) down once
// its health is gone, count one kill and take its health bar away; the target feed aims them at the form
// the player has changed into; the mech's shells pass the enemies' own bodies and burst on the first other
// thing they meet.
#include "scenes/city/mech_prefab.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/core/stats.h"
#include "engine/physics/box_collider.h"
#include "game/core/i_active_player.h"
#include "packages/vehicles/missile.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds each heavy enemy from its prefab in a bare engine, steps it at a fixed 60 Hz and hits it
// with "TakeDamage" messages or a form-change event. Damage sent to an enemy's root is read back
// as the AI's health, the bar's value and the global kill statistic. For the shells the roles turn
// round: probes on two boxes record what a shell does to the things on its path.
constexpr float kFrame = 1.0f / 60.0f;

class Probe : public engine::Component {
public:
    int total = 0;
    void TakeDamage(int amount) { total += amount; }
};
// The shell cannot know this test's type, so its damage can arrive only by name, through this
// reflected operation.
REFLECT(Probe, OP(TakeDamage))

class MechPrefabTest : public ::testing::Test {
protected:
    // The statistics are global and outlive a fixture, so without the reset a kill from one test
    // would be counted in the next.
    MechPrefabTest() { engine::Stats::Reset(); }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }
    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(MechPrefabTest, ShotsFellTheMechOnceTheHealthIsGoneAndCountOneKill) {
    scenes::MechDef def;
    def.totalHealth = 300;
    GameObject* mech = engine::Instantiate(scenes::MakeMechPrefab(def), Vector3(0.0f));
    auto* ai = mech->GetComponent<MechEnemyAi>();
    auto* counter = mech->GetComponent<scenes::MechKillCounter>();
    Run(0.1f);
    ASSERT_TRUE(counter->bar);
    mech->SendMessage("TakeDamage", 100);
    EXPECT_EQ(ai->health.currentHealth, 200);
    EXPECT_FLOAT_EQ(counter->bar->value(), 200.0f);
    mech->SendMessage("TakeDamage", 100);
    EXPECT_TRUE(ai->isAlive);
    // 100 health is left here, so this hit overshoots by 50: death must not depend on landing
    // exactly on zero.
    mech->SendMessage("TakeDamage", 150);
    EXPECT_FALSE(ai->isAlive);
    EXPECT_EQ(engine::Stats::Get("combat.enemies_killed"), 1.0);
    // A further hit on the dead mech must not count a second kill.
    mech->SendMessage("TakeDamage", 100);
    EXPECT_EQ(engine::Stats::Get("combat.enemies_killed"), 1.0);
    Run(0.1f);
    EXPECT_FALSE(counter->barRoot);
    EXPECT_TRUE(ai->anim->IsPlaying("death"));
}

TEST_F(MechPrefabTest, TheTurretsBaseTakesTheShotsForItsHead) {
    GameObject* turret = engine::Instantiate(scenes::MakeTurretPrefab(), Vector3(0.0f));
    auto* head = turret->GetComponentInChildren<MechEnemyAi>();
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->gameObject(), turret);
    Run(0.1f);
    turret->SendMessage("TakeDamage", head->health.totalHealth);
    EXPECT_FALSE(head->isAlive);
    EXPECT_EQ(engine::Stats::Get("combat.enemies_killed"), 1.0);
}

TEST_F(MechPrefabTest, TheFeedAimsAtTheNewFormAndLeavesTheDeadAlone) {
    GameObject* mech = engine::Instantiate(scenes::MakeMechPrefab(), Vector3(0.0f));
    auto* ai = mech->GetComponent<MechEnemyAi>();
    Run(0.1f);
    GameObject* bike = GameObject::Create("Bike");
    IActivePlayer::formChanged(bike->transform());
    EXPECT_EQ(ai->target.get(), bike);
    // Dies without the damage path, so only the feed's treatment of a dead AI is tested.
    ai->health.currentHealth = 0;
    ai->OnDead();
    IActivePlayer::formChanged(GameObject::Create("Car")->transform());
    EXPECT_FALSE(ai->target);
}

TEST_F(MechPrefabTest, ShellsPassTheEnemiesAndBurstOnWhatElseTheyMeet) {
    GameObject* friendly = GameObject::Create("OtherMech");
    friendly->SetLayer(11);
    friendly->transform()->SetPosition(Vector3(0, 1, 8));
    friendly->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3.0f));
    auto* friendlyProbe = friendly->AddComponent<Probe>();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 1, 30));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(6, 6, 1));
    auto* wallProbe = wall->AddComponent<Probe>();
    Run(0.1f);
    // The shell is expected to be destroyed during the run; a Ref then reads as empty, where a raw
    // pointer would dangle.
    engine::Ref<GameObject> shell(engine::Instantiate(scenes::MakeMechShellPrefab(60, 40.0f), Vector3(0, 1, 0)));
    // The friendly box spans z 6.5 to 9.5 on the shell's line and the wall's near face is at 29.5,
    // so the shell must cross the first to reach the second.
    Run(1.2f);
    EXPECT_FALSE(shell);
    EXPECT_EQ(wallProbe->total, 60);
    EXPECT_EQ(friendlyProbe->total, 0);
}

}  // namespace
