// The wanted level: nothing reacts in the career; a first violence gives one star after the waits; the waves
// close and reopen as policemen fall; the level stops at five; police cars come only from free slots out of
// sight and away from the player, one at level 1 and two from level 2, beside each other by the formation
// offset; escape reports start one cool-down that sends the police away.
#include "police_fixture.h"

namespace police_test {
namespace {

TEST_F(PoliceTest, OnlyOutsideTheCareerDoesViolenceRaiseTheLevel) {
    struct Case {
        int mode;
        int level;  // after the waits
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        WantedLevelManager* m = Manager(c.mode);
        Player(Vector3(0.0f), false);
        Violence(VictimType::CIVILIAN);
        Violence(VictimType::COP);
        Run(6.0f);
        EXPECT_EQ(m->currentWantedLevel, c.level);
        EXPECT_EQ(m->enabled(), c.mode != 0);
        EXPECT_EQ(WantedLevelManager::instance.get() == m, c.mode != 0);
        EXPECT_EQ(plate->activeSelf(), c.mode != 0);  // the stars show only where the level is in use
        EXPECT_EQ(Cars().empty(), true);              // no slot near: nobody spawned
        for (GameObject* g : engine::SceneManager::GetActiveScene().GetRootGameObjects()) engine::Destroy(g);
        engine.Step(0.0f);
        EXPECT_TRUE(ILevelFlow::playerCausedVoilenceEvent.empty());
    }
}

TEST_F(PoliceTest, AFirstCivilianGivesOneStarAfterTheWaitAndTwoSecondsMore) {
    WantedLevelManager* m = Manager(1);
    Violence(VictimType::CIVILIAN);
    Run(1.9f);
    EXPECT_EQ(m->currentWantedLevel, 0);
    Run(0.2f);  // the wait before the level (2 s) is over: one star, not yet shown
    EXPECT_EQ(m->currentWantedLevel, 1);
    EXPECT_EQ(StarsOn(*m), 0);
    Run(1.8f);
    EXPECT_EQ(StarsOn(*m), 0);
    Run(0.2f);  // and 2 s later the stars
    EXPECT_EQ(StarsOn(*m), 1);
    EXPECT_EQ(m->m_wantedLevelUI.stars[1]->color, kOff);
    // A second civilian at level 1 only refreshes the stars.
    Violence(VictimType::TRAFFICCAR);
    Run(4.5f);
    EXPECT_EQ(m->currentWantedLevel, 1);
    EXPECT_EQ(engine::Stats::Get("police.wanted_level_max"), 1.0);
}

TEST_F(PoliceTest, PolicemenDownCloseAndReopenTheWave) {
    struct Case {
        const char* name;
        int level, cops, kills;
        int levelAfter, copsAfter;
        bool open;
    };
    const Case cases[] = {
        {"no police car counted", 2, 0, 1, 2, 0, true}, {"first of two", 2, 2, 1, 2, 1, false},
        {"both of two", 2, 2, 2, 3, 0, true},           {"the only one at level 1", 1, 1, 1, 2, 0, true},
        {"the last at level 5", 5, 1, 1, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WantedLevelManager* m = Manager(1);
        m->currentWantedLevel = c.level;
        m->spawnedCops = c.cops;
        m->canSpawnNextWave = true;
        for (int k = 0; k < c.kills; ++k) {
            Violence(VictimType::COP);
            Run(2.5f);  // each one's wait over before the next falls
        }
        Run(3.0f);
        EXPECT_EQ(m->currentWantedLevel, c.levelAfter);
        EXPECT_EQ(m->spawnedCops, c.copsAfter);
        EXPECT_EQ(m->canSpawnNextWave, c.open);
        EXPECT_EQ(StarsOn(*m), c.levelAfter);
        engine::Destroy(m->gameObject());
        engine.Step(0.0f);
    }
}

TEST_F(PoliceTest, CarsComeOnlyFromFreeSlotsOutOfSightAndAwayFromThePlayer) {
    WantedLevelManager* m = Manager(1);
    Player(Vector3(0.0f), true);  // looking along +Z
    ISmartWayPoint* inView = Slot(Vector3(0.0f, 0.0f, 13.0f));
    ISmartWayPoint* near = Slot(Vector3(0.0f, 0.0f, -9.0f));
    ISmartWayPoint* locked = Slot(Vector3(-13.0f, 0.0f, 0.0f));
    locked->SetOccupied();
    ISmartWayPoint* behind = Slot(Vector3(0.0f, 0.0f, -12.0f));
    ISmartWayPoint* beside = Slot(Vector3(12.0f, 0.0f, -2.0f));
    engine.Step(kFrame);
    EXPECT_EQ(m->GetSpawnOffset(), 0.0f);

    m->currentWantedLevel = 1;  // one car at level 1
    Run(0.2f);
    std::vector<GameObject*> cars = Cars();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(m->spawnedCops, 1);
    EXPECT_EQ(m->GetSpawnOffset(), 6.0f);
    EXPECT_FALSE(inView->occupied);
    EXPECT_FALSE(near->occupied);
    EXPECT_TRUE(behind->occupied != beside->occupied);
    ISmartWayPoint* first = behind->occupied ? behind : beside;
    EXPECT_NEAR(engine::Distance(cars[0]->transform()->position(),
                                 first->transform()->position() + Vector3(0.0f, 3.0f, 0.0f)),
                0.0f, 1e-3f);
    EXPECT_EQ(cars[0]->GetComponent<AICarScript>()->stoppingDistance, 8.0f);
    EXPECT_EQ(cars[0]->name(), "PoliceCar1");

    m->currentWantedLevel = 2;  // two from level 2: the other free slot
    Run(0.2f);
    cars = Cars();
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_TRUE(behind->occupied && beside->occupied);
    EXPECT_FALSE(inView->occupied);
    EXPECT_FALSE(near->occupied);
    EXPECT_EQ(cars[1]->GetComponent<AICarScript>()->stoppingDistance, 12.0f);
    EXPECT_EQ(cars[1]->name(), "PoliceCar2");
    EXPECT_EQ(m->GetSpawnOffset(), 7.0f);
    EXPECT_EQ(m->spawnedCopVehicles.size(), 2u);
    EXPECT_EQ(engine::Stats::Get("police.police_cars_spawned"), 2.0);
    // Each new car faces its target, upright.
    const Vector3 ahead = cars[1]->transform()->forward();
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(ahead, engine::Normalized(-cars[1]->transform()->position() * Vector3(1, 0, 1))),
              0.99f);
}

TEST_F(PoliceTest, AClosedWaveOrNoCameraDecidesWhetherSlotsAreUsed) {
    WantedLevelManager* m = Manager(1);
    Player(Vector3(0.0f), false);  // no camera: nothing counts as in view
    ISmartWayPoint* ahead = Slot(Vector3(0.0f, 0.0f, 13.0f));
    m->currentWantedLevel = 2;
    m->canSpawnNextWave = false;
    Run(0.3f);
    EXPECT_TRUE(Cars().empty());
    m->canSpawnNextWave = true;
    Run(0.1f);
    EXPECT_EQ(Cars().size(), 1u);
    EXPECT_TRUE(ahead->occupied);
}

TEST_F(PoliceTest, TwoEscapeReportsStartOneCoolDownThatSendsThePoliceAway) {
    WantedLevelManager* m = Manager(1);
    Player(Vector3(0.0f), false);
    Slot(Vector3(0.0f, 0.0f, -12.0f));
    Slot(Vector3(0.0f, 0.0f, 12.0f));
    m->currentWantedLevel = 2;
    Run(0.2f);
    ASSERT_EQ(Cars().size(), 2u);
    m->IncreaseWantedLevel(2);

    AICarScript::playerOutOfRangeEvent();
    Run(1.0f);
    Cop::playerOutOfRangeEvent();
    EXPECT_TRUE(m->cooledDown);
    Run(2.1f);  // 3 s after the first report
    EXPECT_EQ(m->currentWantedLevel, 0);
    EXPECT_EQ(m->spawnedCops, 0);
    EXPECT_EQ(StarsOn(*m), 0);
    EXPECT_TRUE(m->spawnedCopVehicles.empty());
    Run(3.5f);  // the cars go 3 s after the reset
    EXPECT_TRUE(Cars().empty());
    Run(3.0f);  // the second report started nothing of its own
    EXPECT_EQ(engine::Stats::Get("police.cooldowns"), 1.0);

    // A new chase from level 0 can cool down again.
    Violence(VictimType::CIVILIAN);
    Run(2.1f);
    EXPECT_EQ(m->currentWantedLevel, 1);
    EXPECT_FALSE(m->cooledDown);
    AICarScript::playerOutOfRangeEvent();
    Run(3.1f);
    EXPECT_EQ(engine::Stats::Get("police.cooldowns"), 2.0);
}

}  // namespace
}  // namespace police_test
