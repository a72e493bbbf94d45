// MechEnemyAi: the mech walks between its firing and chase ranges, halts and fires one volley every 2 s
// inside the firing range and gives no new order beyond the chase range; the message damage never kills it
// while ApplyDamage does at once; the turret turns and cycles up to its detection range and not a metre
// further.
#include "game/combat/mech_enemy_ai.h"

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Marks the projectiles the mech makes.
class ShellMark : public engine::Component {};

class MechTest : public ::testing::Test {
protected:
    MechEnemyAi* Mech(ModelType type) {
        GameObject* g = GameObject::Create(type == ModelType::mech ? "Mech" : "Turret");
        auto* anim = g->AddComponent<engine::Animation>();
        auto* ai = g->AddComponent<MechEnemyAi>();
        AnimationClass& clips = ai->animClipClass;
        clips.death = engine::AnimationClip::Create("death", 1.5f, engine::WrapMode::ClampForever);
        clips.walk = engine::AnimationClip::Create("walk", 1.2f, engine::WrapMode::Loop);
        clips.idle = engine::AnimationClip::Create("idle", 2.0f, engine::WrapMode::Loop);
        clips.shootCanon = engine::AnimationClip::Create("shootCanon", 1.0f, engine::WrapMode::Loop);
        clips.shootRocket = engine::AnimationClip::Create("shootRocket", 1.0f, engine::WrapMode::Loop);
        for (const auto& c : {clips.death, clips.walk, clips.idle, clips.shootCanon, clips.shootRocket})
            anim->AddClip(c);
        ai->anim = anim;
        ai->modelType = type;
        ai->detectDiastance = 60.0f;
        ai->attackDistance = 30.0f;
        ai->health.totalHealth = 300;
        ai->bullet = engine::Prefab("Shell", [](GameObject& root) { root.AddComponent<ShellMark>(); });
        for (float x : {-1.0f, 1.0f}) {
            GameObject* point = GameObject::Create("WeaponPoint", g);
            point->transform()->SetLocalPosition(Vector3(x, 3.0f, 1.0f));
            ai->spawnPoints.emplace_back(point->transform());
        }
        flash = GameObject::Create("MuzzleFlash", g);
        flash->SetActive(false);
        ai->muzzleFlash = flash;
        return ai;
    }
    GameObject* Target(const Vector3& at) {
        GameObject* t = GameObject::Create("Robot");
        t->transform()->SetPosition(at);
        return t;
    }
    static int Shells() { return static_cast<int>(GameObject::FindObjectsOfType<ShellMark>().size()); }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }

    testing_support::LogCapture log;
    engine::Engine engine;
    GameObject* flash = nullptr;
};

TEST_F(MechTest, TheMechWalksInsideItsChaseRangeAndFiresAVolleyEveryTwoSecondsInsideItsFiringRange) {
    MechEnemyAi* mech = Mech(ModelType::mech);
    GameObject* robot = Target(Vector3(0, 0, 45));
    mech->Target(robot);
    Run(3.0f);
    EXPECT_TRUE(mech->anim->IsPlaying("walk"));
    EXPECT_FALSE(mech->isShooting);
    EXPECT_EQ(Shells(), 0);

    // Beyond the chase range nothing new is ordered: the walk goes on.
    robot->transform()->SetPosition(Vector3(0, 0, 70));
    Run(1.0f);
    EXPECT_TRUE(mech->anim->IsPlaying("walk"));
    EXPECT_EQ(Shells(), 0);

    robot->transform()->SetPosition(Vector3(0, 0, 20));
    Run(0.5f);
    EXPECT_TRUE(mech->anim->IsPlaying("shootCanon"));
    EXPECT_TRUE(mech->isShooting);
    EXPECT_TRUE(flash->activeSelf());
    Run(1.6f);  // 2.1 s into the first cycle: one volley, one shell per weapon point
    EXPECT_EQ(mech->volleysFired(), 1);
    EXPECT_EQ(Shells(), 2);
    Run(2.0f);
    EXPECT_EQ(mech->volleysFired(), 2);
    Run(4.0f);
    EXPECT_EQ(mech->volleysFired(), 4);  // 8.1 s of firing: never faster than one volley per 2 s
}

TEST_F(MechTest, MessageDamageNeverKillsButApplyDamageOfTheRestDoesAtOnce) {
    MechEnemyAi* mech = Mech(ModelType::mech);
    mech->Target(Target(Vector3(0, 0, 20)));
    Run(0.1f);
    EXPECT_EQ(mech->health.currentHealth, 300);
    mech->gameObject()->SendMessage("TakeDamage", 250);
    mech->gameObject()->SendMessage("TakeDamage", 250);
    Run(0.1f);
    EXPECT_TRUE(mech->isAlive);
    EXPECT_EQ(mech->health.currentHealth, -200);
    EXPECT_TRUE(mech->target);

    // ApplyDamage only acts on health above zero.
    mech->health.currentHealth = 40;
    mech->ApplyDamage(40);
    EXPECT_FALSE(mech->isAlive);
    EXPECT_FALSE(mech->target);
    Run(0.1f);
    EXPECT_TRUE(mech->anim->IsPlaying("death"));
    mech->ApplyDamage(40);
    EXPECT_EQ(mech->health.currentHealth, 0);
    const int volleys = mech->volleysFired();
    mech->Target(Target(Vector3(0, 0, 20)));
    Run(3.0f);
    EXPECT_EQ(mech->volleysFired(), volleys);  // the dead give no more orders
}

TEST_F(MechTest, TheTurretTracksAndCyclesUpToItsDetectionRangeOnly) {
    struct Case {
        float distance;
        bool engages;
    };
    for (Case c : {Case{120.0f, true}, Case{121.0f, false}}) {
        MechEnemyAi* turret = Mech(ModelType::antiAircraft);
        const Vector3 at(c.distance * 0.6f, 0.0f, c.distance * 0.8f);  // up and to the right
        turret->Target(Target(at));
        Run(0.5f);
        const float facing = engine::Dot(turret->transform()->forward(), engine::Normalized(at));
        if (c.engages) {
            EXPECT_NEAR(facing, 1.0f, 1e-3f) << c.distance;
            EXPECT_TRUE(turret->isShooting) << c.distance;
        } else {
            EXPECT_NEAR(engine::Dot(turret->transform()->forward(), engine::kVec3Forward), 1.0f, 1e-5f);
            EXPECT_FALSE(turret->isShooting) << c.distance;
        }
        Run(2.0f);
        EXPECT_EQ(Shells(), 0);  // the turret's cycle makes no projectile
        engine::Destroy(turret->gameObject());
        Run(0.1f);
    }
}

}  // namespace
