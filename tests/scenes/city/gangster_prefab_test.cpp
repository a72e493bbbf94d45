// The enemy template on foot: a gangster or a policeman (the same enemy with its cop flag, in uniform, not
// cleared by distance), with its gun, its body on the "Enemy" layer, and a health bar in the shared canvas
// that follows its health, hides with its death and goes with it.
#include <gtest/gtest.h>

#include "engine/anim/rig.h"
#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "engine/ui/world_anchor.h"
#include "game/combat/destroy_enemy.h"
#include "game/combat/humanoid_ai.h"
#include "scenes/city/gangster_prefab.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

engine::Color ChestColour(GameObject& enemy) {
    for (engine::RigPart* part : enemy.GetComponentsInChildren<engine::RigPart>(true))
        if (part->gameObject()->name().find("Chest") != std::string::npos) return part->color;
    return engine::Color(0.0f);
}

class GangsterPrefabTest : public ::testing::Test {
protected:
    GangsterPrefabTest() {
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition(Vector3(0.0f, 2.0f, -8.0f));
        eye->AddComponent<engine::Camera>();
    }
    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(GangsterPrefabTest, AGangsterAndAPolicemanAreTheSameEnemyInDifferentClothes) {
    GameObject* gangster = engine::Instantiate(scenes::MakeGangsterPrefab(), Vector3(-2, 0, 0));
    GameObject* cop = engine::Instantiate(scenes::MakePolicemanPrefab(), Vector3(2, 0, 0));
    engine.Step(kFrame);
    for (GameObject* g : {gangster, cop}) {
        SCOPED_TRACE(g->name());
        EXPECT_TRUE(g->CompareTag("Enemy"));
        auto* ai = g->GetComponent<HumanoidAi>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->isCop, g == cop);
        EXPECT_EQ(ai->currentHealth, 100);
        EXPECT_TRUE(ai->agent && ai->animMechanim && ai->head && ai->audS && ai->healthSlider && ai->bar);
        ASSERT_EQ(ai->muzzleFlash.size(), ai->bulletSpwnPoint.size());
        EXPECT_FALSE(ai->muzzleFlash[0]->activeSelf());  // lit only while a shot is fired
        EXPECT_EQ(g->transform()->Find("EnemyBody")->gameObject()->layer(), 11);  // what punches find
        EXPECT_NE(g->transform()->Find("GangsterRig/Hips") == nullptr,
                  g->transform()->Find("PolicemanRig/Hips") == nullptr);
        EXPECT_EQ(g->GetComponent<DestroyEnemy>() != nullptr, g == gangster);  // the police keep their own
    }
    EXPECT_NE(ChestColour(*gangster), ChestColour(*cop));
    EXPECT_GT(ChestColour(*cop).b, ChestColour(*cop).r);  // a blue uniform
}

TEST_F(GangsterPrefabTest, OnlyRigsTheCameraCanSeeArePosedEveryFrameAtTheEdgeOfTheViewToo) {
    // The camera stands at (0, 2, -8) looking along +Z: one gangster in front, one just off the left edge of
    // the view (inside the margin a turning camera needs), one behind.
    const engine::Prefab prefab = scenes::MakeGangsterPrefab();
    GameObject* front = engine::Instantiate(prefab, Vector3(0, 0, 4));
    GameObject* edge = engine::Instantiate(prefab, Vector3(-16, 0, 4));
    GameObject* behind = engine::Instantiate(prefab, Vector3(0, 0, -20));
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    auto posed = [](GameObject* g) { return g->GetComponent<engine::RigPoser>()->posedLastFrame(); };
    EXPECT_TRUE(posed(front));
    EXPECT_TRUE(posed(edge));
    EXPECT_FALSE(posed(behind));
    // Turned round, the camera sees the one behind at once.
    engine::Camera::main()->transform()->SetRotation(engine::Euler(0, 180, 0));
    engine.Step(kFrame);
    EXPECT_TRUE(posed(behind));
    EXPECT_FALSE(posed(front));
}

TEST_F(GangsterPrefabTest, TheHealthBarFollowsTheHealthHidesAtDeathAndGoesWithTheEnemy) {
    GameObject* gangster = engine::Instantiate(scenes::MakeGangsterPrefab(), Vector3(0, 0, 0));
    auto* ai = gangster->GetComponent<HumanoidAi>();
    engine.Step(kFrame);
    GameObject* bar = ai->bar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform()->parent()->gameObject(), scenes::HealthBarCanvas());
    auto* anchor = bar->GetComponent<engine::WorldAnchor>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->target.get(), gangster->transform());
    EXPECT_TRUE(anchor->onScreen());  // above its head, in front of the camera
    EXPECT_GT(bar->transform()->position().y, 360.0f);
    EXPECT_FLOAT_EQ(ai->healthSlider->maxValue(), 100.0f);
    EXPECT_FLOAT_EQ(ai->healthSlider->value(), 100.0f);

    ai->TakeDamage(30);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(ai->healthSlider->value(), 70.0f);
    EXPECT_FLOAT_EQ(ai->healthSlider->normalizedValue(), 0.7f);

    ai->TakeDamage(70);
    engine.Step(kFrame);
    EXPECT_FALSE(bar->activeSelf());
    engine::Ref<GameObject> barRef(bar);
    engine::Destroy(gangster);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_TRUE(barRef == nullptr);
}

}  // namespace
