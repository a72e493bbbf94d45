// Pedestrians: a weapon hit kills and pays once however often it lands, body contact kills without pay, the
// death goes back to the pool 10 s later and frees its place in the budget, and a pedestrian far from the
// player is cleared only while no camera sees it.
#include "city_life_fixture.h"

#include "packages/character/hit_record.h"

namespace city_life_test {
namespace {

class PedestrianTest : public CityLifeTest {
protected:
    void SetUp() override {
        CityLifeTest::SetUp();
        PedestrianGround();
        Population();
    }
    static pkg::HitRecord Bullet() {
        pkg::HitRecord hit;
        hit.damage = 10.0f;
        hit.hitType = pkg::HitType::Rifle;
        return hit;
    }
};

TEST_F(PedestrianTest, AShotPedestrianPaysOnceAndCountsOneKill) {
    DestroyablePedestrian* p = Pedestrian(Vector3(2.0f, 0.0f, 2.0f));
    budget->currentHumans = 1;
    Run(0.1f);
    for (int shot = 0; shot < 3; ++shot) {
        EXPECT_EQ(pkg::DeliverHit(p->gameObject(), Bullet()), 1);
        Run(0.2f);
    }
    EXPECT_TRUE(p->isKilled);
    EXPECT_EQ(level->points, 50);
    EXPECT_EQ(level->pointCalls, 1);
    EXPECT_EQ(spawner->totalEnemiesKilled, 1);
    EXPECT_FALSE(p->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_EQ(p->animator->GetCurrentAnimatorStateInfo(0).name, "NPCDie");
}

TEST_F(PedestrianTest, TheDeadGoBackToThePoolTenSecondsLater) {
    DestroyablePedestrian* p = Pedestrian(Vector3(2.0f, 0.0f, 2.0f));
    budget->currentHumans = 1;
    Run(0.1f);
    p->KillNPC();
    p->KillNPC();  // a second contact with the body changes nothing
    Run(9.5f);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    Run(0.7f);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(budget->currentHumans, 0);
    EXPECT_EQ(level->points, 0);  // body contact pays nothing

    // Back from the pool it is alive, and the old removal does not take the new life.
    p->gameObject()->SetActive(true);
    EXPECT_FALSE(p->isKilled);
    EXPECT_TRUE(p->GetComponent<engine::NavMeshAgent>()->enabled());
}

TEST_F(PedestrianTest, AReplacedPedestrianIsNotRemovedByItsEarlierDeath) {
    DestroyablePedestrian* p = Pedestrian(Vector3(2.0f, 0.0f, 2.0f));
    budget->currentHumans = 1;
    Run(0.1f);
    p->KillNPC();
    Run(3.0f);
    p->DestroyNPC();  // cleared early (far and unseen), then placed again
    p->gameObject()->SetActive(true);
    budget->currentHumans = 1;
    Run(8.0f);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(budget->currentHumans, 1);
}

TEST_F(PedestrianTest, AFarPedestrianStaysWhileACameraSeesIt) {
    // The player is at the origin; the pedestrian 180 m away, beyond the 150 m clearing distance.
    PedestrianGround(Vector3(180.0f, 0.0f, 0.0f), 10.0f);
    DestroyablePedestrian* p = Pedestrian(Vector3(180.0f, 0.0f, 0.0f));
    budget->currentHumans = 1;
    engine::Camera* camera = Camera(Vector3(170.0f, 2.0f, 0.0f), Vector3(180.0f, 1.0f, 0.0f));
    Run(1.0f);
    EXPECT_TRUE(p->myBody->isVisible());
    EXPECT_TRUE(p->gameObject()->activeSelf());

    camera->transform()->LookAt(Vector3(100.0f, 1.0f, 0.0f));  // looks away
    Run(0.2f);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(budget->currentHumans, 0);
}

TEST_F(PedestrianTest, ANearUnseenPedestrianStays) {
    DestroyablePedestrian* p = Pedestrian(Vector3(15.0f, 0.0f, 0.0f));
    Camera(Vector3(0.0f, 2.0f, 0.0f), Vector3(-10.0f, 1.0f, 0.0f));
    Run(1.0f);
    EXPECT_FALSE(p->myBody->isVisible());
    EXPECT_TRUE(p->gameObject()->activeSelf());
}

TEST_F(PedestrianTest, TheWebsDeathHasItsOwnAnimationAndPaysNothing) {
    DestroyablePedestrian* p = Pedestrian(Vector3(2.0f, 0.0f, 2.0f));
    Run(0.1f);
    p->SpecialKill();
    Run(0.3f);
    EXPECT_TRUE(p->isKilled);
    EXPECT_EQ(p->animator->GetCurrentAnimatorStateInfo(0).name, "SpecialDie");
    pkg::DeliverHit(p->gameObject(), Bullet());  // dead already: no pay-out
    EXPECT_EQ(level->points, 0);
}

}  // namespace
}  // namespace city_life_test
