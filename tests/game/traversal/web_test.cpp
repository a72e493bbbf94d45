// The web: no throw while the rope is busy, in the air or on a wall; a throw plays, releases its ball at the
// hand through the animation's event and ends; the ball sticks to a pedestrian shrunk on its body (20
// points, the pedestrian's special death), only sticks to a traffic car, and hurts an enemy.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/city/traffic_car_health.h"
#include "game/traversal/hero_web.h"
#include "traversal_fixture.h"

namespace {

using namespace traversal_test;
using engine::Vector3;

// An enemy's damage, as the enemy hears it.
class WebVictim : public engine::Component {
public:
    int damage = 0;
    void TakeDamage(int amount) { damage += amount; }
};
REFLECT(WebVictim, OP(TakeDamage))

class WebTest : public TraversalTest {
protected:
    void SetUp() override {
        TraversalTest::SetUp();
        web->projectileTemplate = engine::Prefab("Web", [](GameObject& root) {
            root.SetName("Web");
            root.AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.3f));
            auto* b = root.AddComponent<engine::Rigidbody>();
            b->SetUseGravity(false);
            b->SetMass(0.2f);
            b->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
            root.AddComponent<HeroWeb>()->speed = 20.0f;
        });
    }
    HeroWeb* FlyingWeb() const {
        auto webs = GameObject::FindObjectsOfType<HeroWeb>();
        return webs.empty() ? nullptr : webs.front();
    }
    void PressWeb() {
        engine::Input::PressButtonOnce("Web");
        Step();
    }
};

TEST_F(WebTest, ThrowsFromTheGroundOnlyWithTheRopeIdleAndOffTheWall) {
    EXPECT_TRUE(web->CanThrow());
    const struct {
        const char* name;
        std::function<void(bool)> block;
    } blocks[] = {
        {"rope shot, waiting to take off",
         [&](bool on) {
             manager->ropeIsActive = on;
             manager->ropeState =
                 on ? RopeManager::RopeShootState::FlyStarting : RopeManager::RopeShootState::Default;
             manager->startTime = static_cast<float>(engine::Time::time());
         }},
        {"climbing", [&](bool on) { climbing->startClimbing = on; }},
        {"airborne", [&](bool on) { robot.motor->groundCheck = !on; }},
    };
    for (const auto& b : blocks) {
        b.block(true);
        Step();
        b.block(true);
        EXPECT_FALSE(web->CanThrow()) << b.name;
        PressWeb();
        EXPECT_FALSE(web->isActive) << b.name;
        b.block(false);
        Run(0.3f);
        EXPECT_TRUE(web->CanThrow()) << b.name;
    }
    EXPECT_EQ(engine::Stats::Get("traversal.webs"), 0.0);
}

TEST_F(WebTest, AThrowReleasesTheBallAtTheHandAndEnds) {
    AimAt(Vector3(0, 1.0f, 30));
    Step(2);
    PressWeb();
    ASSERT_TRUE(web->isActive);
    EXPECT_TRUE(robot.input->controlsBlocked());
    EXPECT_FALSE(robot.input->fistMode());
    EXPECT_EQ(FlyingWeb(), nullptr);
    // The throw's release comes from the animation, half way through it.
    Run(0.6f);
    HeroWeb* ball = FlyingWeb();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(engine::Stats::Get("traversal.webs"), 1.0);
    Run(0.5f);
    EXPECT_FALSE(web->isActive);
    EXPECT_FALSE(robot.input->controlsBlocked());
    EXPECT_TRUE(robot.input->fistMode());
    // It flies at the aimed point, forwards.
    EXPECT_GT(ball->transform()->position().z, 5.0f);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(WebTest, AWebOnAPedestrianSticksShrunkAndScores) {
    GameObject* walker = Movable("NPC", 10, Vector3(0, 0, 10), Vector3(0.6f, 1.8f, 0.6f));
    walker->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* pedestrian = walker->AddComponent<DestroyablePedestrian>();
    AimAt(Vector3(0, 1.0f, 10));
    Step(2);
    PressWeb();
    Run(1.2f);
    auto webs = walker->GetComponentsInChildren<HeroWeb>();
    ASSERT_EQ(webs.size(), 1u);
    HeroWeb* stuck = webs.front();
    EXPECT_TRUE(stuck->stop);
    EXPECT_NEAR(stuck->transform()->localScale().x, 0.4f, 1e-4f);
    EXPECT_FALSE(stuck->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(pedestrian->isKilled);
    EXPECT_EQ(level->points, 20);
    EXPECT_EQ(level->violence, 0);  // the web's special death is no violence
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], "20+");
    // Gone a second after the touch.
    Run(1.2f);
    EXPECT_TRUE(walker->GetComponentsInChildren<HeroWeb>().empty());
}

TEST_F(WebTest, AWebEnteringAPedestriansBodyTriggerHitsThePedestrian) {
    // As the city's pedestrians are made: the body is a trigger on a kinematic body, so nothing bumps them.
    GameObject* walker = GameObject::Create("Pedestrian");
    walker->SetTag("NPC");
    walker->SetLayer(16);
    walker->transform()->SetPosition(Vector3(0, 0, 10));
    auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.5f);
    capsule->SetCenter(Vector3(0, 1.05f, 0));
    capsule->SetIsTrigger(true);
    auto* kinematic = walker->AddComponent<engine::Rigidbody>();
    kinematic->SetIsKinematic(true);
    kinematic->SetUseGravity(false);
    auto* pedestrian = walker->AddComponent<DestroyablePedestrian>();
    AimAt(Vector3(0, 1.0f, 10));
    Step(2);
    PressWeb();
    Run(1.2f);
    auto webs = walker->GetComponentsInChildren<HeroWeb>();
    ASSERT_EQ(webs.size(), 1u);
    EXPECT_NEAR(webs.front()->transform()->localScale().x, 0.4f, 1e-4f);
    EXPECT_TRUE(pedestrian->isKilled);
    EXPECT_EQ(level->points, 20);
}

struct StickCase {
    const char* tag;
    bool colliderOn;
    int damage;
};

class WebStickTest : public WebTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(WebStickTest, SticksToCarsAndEnemies) {
    const StickCase c = GetParam();
    GameObject* target = Movable(c.tag, 9, Vector3(0, 0, 10));
    target->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* ears = target->AddComponent<WebVictim>();
    if (std::string(c.tag) == "TrafficCar") target->AddComponent<TrafficCarHealth>();  // without a wreck
    AimAt(Vector3(0, 1.0f, 10));
    Step(2);
    PressWeb();
    Run(1.2f);
    auto webs = target->GetComponentsInChildren<HeroWeb>();
    ASSERT_EQ(webs.size(), 1u);
    EXPECT_TRUE(webs.front()->stop);
    EXPECT_EQ(webs.front()->GetComponent<engine::BoxCollider>()->enabled(), c.colliderOn);
    EXPECT_EQ(ears->damage, c.damage);
    EXPECT_EQ(level->points, 0);  // a car without a wreck only catches the web
}

INSTANTIATE_TEST_SUITE_P(Targets, WebStickTest,
                         ::testing::Values(StickCase{"TrafficCar", true, 0}, StickCase{"Enemy", false, 100},
                                           StickCase{"Untagged", false, 0}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
