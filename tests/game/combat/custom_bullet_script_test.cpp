// The bullets: an enemy's visible bullet flies at its target and is gone on arrival or after 0.8 s, whichever
// comes first; the player's shot deals its damage along the camera's line the moment it starts (a pedestrian
// dies before the projectile gets there), never hits its owner, counts once among the player's shots, and
// flies to the aim point, or to the end of its range when the line meets nothing.
#include "game/combat/custom_bullet_script.h"

#include <gtest/gtest.h>

#include "engine/core/stats.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/city_life_fixture.h"
#include "game/combat/custom_bullet_script_pirex.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class Probe : public engine::Component {
public:
    int total = 0;
    void TakeDamage(int amount) { total += amount; }
};
REFLECT(Probe, OP(TakeDamage))

class BulletTest : public city_life_test::CityLifeTest {
protected:
    void SetUp() override {
        CityLifeTest::SetUp();
        engine::Stats::Reset();
    }
    CustomBulletScript* EnemyBullet(float speed, GameObject* target) {
        GameObject* g = GameObject::Create("Bullet");
        auto* b = g->AddComponent<CustomBulletScript>();
        b->speed = speed;
        b->target = target;
        return b;
    }
    // The player, the main camera behind it looking along +Z, and a shot made at the player's chest.
    void Shooter() {
        owner = GameObject::Create("Robot");
        owner->SetTag("Player");
        owner->transform()->SetPosition(Vector3(0, 0, 0));
        owner->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.8f, 2.4f, 0.8f));
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0, 1.0f, -3.0f));
        cam->AddComponent<engine::Camera>();
    }
    CustomBulletScriptPirex* Shot() {
        GameObject* g = GameObject::Create("Shot");
        g->transform()->SetPosition(Vector3(0.3f, 1.2f, 0.5f));
        return g->AddComponent<CustomBulletScriptPirex>();
    }
    GameObject* owner = nullptr;
};

TEST_F(BulletTest, AnEnemyBulletIsGoneOnArrivalOrAfterEightTenthsOfASecond) {
    struct Case {
        float speed, goneBy;  // m/s; seconds
    };
    // 20 m at 40 m/s: within 1.5 m after 0.46 s; at 10 m/s the 0.8 s end comes first.
    for (Case c : {Case{40.0f, 0.5f}, Case{10.0f, 0.82f}}) {
        SCOPED_TRACE(c.speed);
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition(Vector3(0, 0, 20));
        engine::Ref<GameObject> bullet(EnemyBullet(c.speed, target)->gameObject());
        Run(c.goneBy - 0.07f);
        ASSERT_TRUE(bullet);
        if (c.speed < 20.0f) {
            EXPECT_NEAR(bullet->transform()->position().z, c.speed * (c.goneBy - 0.07f), 0.5f);
        }
        EXPECT_NEAR(engine::Dot(bullet->transform()->forward(), engine::kVec3Forward), 1.0f, 1e-4f);
        Run(0.1f);
        EXPECT_FALSE(bullet);
        engine::Destroy(target);
    }
}

TEST_F(BulletTest, ThePlayersShotKillsAPedestrianAtOnceAndFliesToTheAimPoint) {
    PedestrianGround(Vector3(0.0f), 40.0f);
    Population();
    Shooter();
    DestroyablePedestrian* victim = Pedestrian(Vector3(0, 0, 30));
    victim->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);  // as the city's carry one
    Run(0.1f);
    CustomBulletScriptPirex* shot = Shot();
    engine::Ref<GameObject> projectile(shot->gameObject());
    Run(2.0f / 60.0f);
    EXPECT_TRUE(victim->isKilled);  // before the projectile has flown a metre
    EXPECT_TRUE(projectile);
    EXPECT_NEAR(shot->AimPoint.z, 30.0f - 0.3f, 0.05f);  // the body's front
    EXPECT_EQ(engine::Stats::Get("combat.shots_fired"), 1.0);
    Run(0.5f);  // 30 m at 80 m/s
    EXPECT_FALSE(projectile);
}

TEST_F(BulletTest, ThePlayersShotDealsTenToWhatItMeetsButNeverToItsOwner) {
    Shooter();
    auto* ownProbe = owner->AddComponent<Probe>();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 1, 12));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 4, 1));
    auto* wallProbe = wall->AddComponent<Probe>();
    Run(0.1f);
    Shot();
    Shot();
    Run(0.1f);
    EXPECT_EQ(wallProbe->total, 20);
    EXPECT_EQ(ownProbe->total, 0);
    EXPECT_EQ(engine::Stats::Get("combat.shots_fired"), 2.0);
}

TEST_F(BulletTest, AShotThatMeetsNothingFliesToTheEndOfItsRange) {
    Shooter();
    Run(0.1f);
    CustomBulletScriptPirex* shot = Shot();
    shot->Range = 50;
    Run(2.0f / 60.0f);
    EXPECT_NEAR(shot->target.z, -3.0f + 50.0f, 1e-3f);
    EXPECT_EQ(shot->Speed, 80.0f);
}

}  // namespace
