// The enemy on foot: walking at the player, shooting him once a second when in range and in sight, walking up
// to its stopping distance when he is hidden, standing when he is far (unless hurt), following the player's
// current form, and its wounds and single death sequence (coins, kill count, reports; a policeman's death is
// police violence, once).
#include <cmath>

#include "combat_fixture.h"
#include "engine/core/stats.h"
#include "game/ui/ubex_constant_manager.h"

namespace combat_test {
namespace {

TEST_F(CombatTest, InSightAt15MetresItWalksUpAndShootsOnceASecondForTenDamage) {
    HitLog hits;
    Record(robot, hits);
    HumanoidAi* ai = Enemy(Vector3(0.0f));
    Run(1.0f);
    EXPECT_EQ(ai->animatorStae, UbexConstantManager::walk);
    EXPECT_TRUE(ai->animMechanim->GetBool(UbexConstantManager::walk));
    EXPECT_LT(FlatDistance(ai->transform(), robot->transform()), 14.0f);  // on its way
    EXPECT_TRUE(hits.times.empty());

    // The first look (after 2 s) sees him; inside 10 m it stops and shoots.
    Run(7.0f);
    EXPECT_TRUE(ai->detect);
    EXPECT_EQ(ai->animatorStae, UbexConstantManager::shoot);
    EXPECT_TRUE(ai->agent->isStopped());
    const float d = FlatDistance(ai->transform(), robot->transform());
    EXPECT_LT(d, ai->attackDistance);
    EXPECT_GT(d, ai->agent->stoppingDistance);  // it stopped to shoot, it did not walk up to him
    ASSERT_GE(hits.times.size(), 4u);
    for (size_t i = 0; i < hits.times.size(); ++i) {
        EXPECT_FLOAT_EQ(hits.damages[i], 10.0f);
        if (i > 0) {
            EXPECT_NEAR(hits.times[i] - hits.times[i - 1], 1.0f, 0.02f);
        }
    }
    EXPECT_FLOAT_EQ(Health(robot), 1000.0f - 10.0f * static_cast<float>(hits.times.size()));
}

TEST_F(CombatTest, HiddenBehindAWallItWalksToItsStoppingDistanceAndItsShotsHitTheWall) {
    HitLog hits;
    Record(robot, hits);
    Wall(Vector3(0.0f, 0.0f, 14.2f), Vector3(4.0f, 3.0f, 0.2f));  // just in front of him
    HumanoidAi* ai = Enemy(Vector3(0.0f));
    Run(4.5f);  // past 8 m, and it has looked twice
    EXPECT_FALSE(ai->detect);
    EXPECT_EQ(ai->animatorStae, UbexConstantManager::walk);
    Run(6.0f);
    EXPECT_LE(FlatDistance(ai->transform(), robot->transform()), ai->agent->stoppingDistance + 0.05f);
    EXPECT_EQ(ai->animatorStae, UbexConstantManager::shoot);
    EXPECT_TRUE(hits.times.empty());  // every trace ends on the wall
    EXPECT_FLOAT_EQ(Health(robot), 1000.0f);
}

TEST_F(CombatTest, FarAwayItStandsUnlessAWoundMadeItShootFromWhereItIs) {
    struct Case {
        const char* what;
        bool followOnHit;
        const char* state;
    };
    const Case cases[] = {{"not provoked", false, "idle"}, {"hurt, and it follows on hit", true, "shoot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        robot->transform()->SetPosition(Vector3(0.0f, 0.0f, 30.0f));
        HumanoidAi* ai = Enemy(Vector3(0.0f));
        ai->ifFollowOnHit = c.followOnHit;
        Run(0.5f);
        ai->TakeDamage(10);
        Run(3.0f);
        EXPECT_EQ(ai->animatorStae, c.state);
        EXPECT_NEAR(FlatDistance(ai->transform(), robot->transform()), 30.0f, 0.05f);  // it never walked
        engine::Destroy(ai->gameObject());
        Run(kFrame);
    }
}

TEST_F(CombatTest, EveryEnemyTurnsOnTheNewFormWhenThePlayerChangesForm) {
    HumanoidAi* a = Enemy(Vector3(-5.0f, 0.0f, 0.0f));
    HumanoidAi* b = Enemy(Vector3(5.0f, 0.0f, 0.0f));
    Run(0.2f);
    EXPECT_EQ(a->target.get(), robot);
    GameObject* car = Form("Car", Vector3(0.0f, 0.0f, -12.0f));
    robot->SetActive(false);
    players->form = car->transform();
    engine().Step(kFrame);
    EXPECT_EQ(a->target.get(), car);
    EXPECT_EQ(b->target.get(), car);
    Run(0.5f);
    Vector3 towards = car->transform()->position() - a->transform()->position();
    towards.y = 0.0f;
    EXPECT_GT(glm::dot(a->transform()->forward(), engine::Normalized(towards)), 0.95f);  // it faces the car
}

TEST_F(CombatTest, TwoWoundsOf60BleedOnceThenRunTheDeathSequenceOnce) {
    const int coins = Coins();
    const double killed = engine::Stats::Get("combat.enemies_killed");
    HumanoidAi* ai = Enemy(Vector3(0.0f, 0.0f, -10.0f));
    int destroyedReports = 0, deadEvents = 0;
    ai->EnemyDistroyed += [&](engine::Transform* t) { destroyedReports += t == ai->transform(); };
    auto deaths = HumanoidAi::OnAIDeadEvent += [&](HumanoidAi* dead) { deadEvents += dead == ai; };
    Run(0.2f);

    ai->TakeDamage(60);
    EXPECT_EQ(Count("Blood"), 1);
    EXPECT_FALSE(ai->isDead);
    ai->TakeDamage(60);
    EXPECT_EQ(Count("Blood"), 1);  // the fatal wound does not bleed
    EXPECT_TRUE(ai->isDead);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(manager->totalEnemiesKilled, 1);
    EXPECT_EQ(engine::Stats::Get("combat.enemies_killed"), killed + 1);
    EXPECT_EQ(destroyedReports, 1);
    EXPECT_EQ(deadEvents, 1);

    // A wound on the dead repeats its reports but not the sequence.
    ai->TakeDamage(60);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(manager->totalEnemiesKilled, 1);
    EXPECT_EQ(destroyedReports, 1);
    EXPECT_EQ(deadEvents, 2);
    HumanoidAi::OnAIDeadEvent -= deaths;

    Run(0.5f);
    EXPECT_TRUE(ai->animMechanim->GetBool(UbexConstantManager::dead));
    EXPECT_EQ(ai->animMechanim->GetCurrentAnimatorStateInfo(0).name, "Dead");
    EXPECT_TRUE(ai->agent->isStopped());
    // Five seconds after the death the open world destroys it.
    engine::Ref<GameObject> body(ai->gameObject());
    Run(4.2f);
    EXPECT_TRUE(body != nullptr);
    Run(0.5f);
    EXPECT_TRUE(body == nullptr);
}

TEST_F(CombatTest, APolicemansDeathIsPoliceViolenceOnceAndNoKillReport) {
    int cop = 0, other = 0, deadEvents = 0, destroyedReports = 0;
    auto violence = ILevelFlow::playerCausedVoilenceEvent +=
        [&](VictimType v) { (v == VictimType::COP ? cop : other) += 1; };
    auto deaths = HumanoidAi::OnAIDeadEvent += [&](HumanoidAi*) { ++deadEvents; };
    HumanoidAi* ai = Enemy(Vector3(0.0f, 0.0f, -10.0f), true);
    ai->EnemyDistroyed += [&](engine::Transform*) { ++destroyedReports; };
    const int coins = Coins();
    Run(0.2f);
    ai->TakeDamage(100);
    ai->TakeDamage(10);
    ai->OnRopeDeath();
    EXPECT_TRUE(ai->isDead);
    EXPECT_EQ(cop, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(deadEvents, 0);
    EXPECT_EQ(destroyedReports, 0);
    EXPECT_EQ(Coins(), coins + 100);  // the coins and the kill count are the same for every enemy
    ILevelFlow::playerCausedVoilenceEvent -= violence;
    HumanoidAi::OnAIDeadEvent -= deaths;
}

TEST_F(CombatTest, WeaponHitsTakeTenAndTheRopeKillsAtOnce) {
    HumanoidAi* ai = Enemy(Vector3(0.0f, 0.0f, -10.0f));
    Run(0.2f);
    pkg::HitRecord punch;
    punch.damage = 25.0f;  // whatever the record says, a hit is 10
    punch.hitType = pkg::HitType::Melee;
    EXPECT_EQ(pkg::DeliverHit(ai->gameObject(), punch), 1);
    EXPECT_EQ(ai->currentHealth, 90);
    ai->gameObject()->SendMessage("TakeDamage", 15);
    EXPECT_EQ(ai->currentHealth, 75);
    ai->gameObject()->SendMessage("OnRopeDeath");
    EXPECT_EQ(ai->currentHealth, 0);
    EXPECT_TRUE(ai->isDead);
}

TEST_F(CombatTest, TheEnemysHitsOnThePlayerAreCounted) {
    const double before = engine::Stats::Get("combat.player_hits");
    HitLog hits;
    Record(robot, hits);
    robot->transform()->SetPosition(Vector3(0.0f, 0.0f, 6.0f));
    Enemy(Vector3(0.0f));
    Run(5.0f);
    ASSERT_FALSE(hits.times.empty());
    EXPECT_EQ(engine::Stats::Get("combat.player_hits") - before, static_cast<double>(hits.times.size()));
}

}  // namespace
}  // namespace combat_test
