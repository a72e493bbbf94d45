// Street props: frozen until the player (or a "Cone") touches them, then free for 5 s after the last touch;
// other touches leave them frozen; the scattering puts barrels right of about three points in ten.
#include "city_life_fixture.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/alive_city_manager.h"
#include "game/city/ambient_kinematic_body.h"

namespace city_life_test {
namespace {

// Builds street props by hand and checks when their body stops and starts being kinematic. Two
// tests call the prop's trigger handler directly with a tagged collider, one sends a player body
// into the prop through the physics, and the last checks where the manager scatters its props.
// Each test runs a few frames after the set-up, then reads the result from the prop or from the
// children of the manager's parent.
class PropTest : public CityLifeTest {
protected:
    AmbientKinematicBody* Prop(const Vector3& at) {
        GameObject* g = GameObject::Create("Bench");
        g->transform()->SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.6f, 0.9f, 0.5f));
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->SetMass(60.0f);
        body->SetIsKinematic(true);
        // The zone reaches 0.3 m past the solid box on every side, for example (2.2 - 1.6) / 2
        // along X, so a body meets the trigger before the solid part.
        GameObject* zone = GameObject::Create("TouchZone", g);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(2.2f, 1.5f, 1.1f));
        box->SetIsTrigger(true);
        return g->AddComponent<AmbientKinematicBody>();
    }
    engine::Collider* Toucher(const char* tag) {
        GameObject* g = GameObject::Create(std::string("Toucher") + tag);
        g->SetTag(tag);
        // Fifty metres off the prop at the origin, so a wake comes from the handler call and not
        // from contact.
        g->transform()->SetPosition(Vector3(50.0f, 0.0f, 0.0f));
        return g->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(PropTest, APropAndItsChildrenLeaveTheRayLayers) {
    AmbientKinematicBody* prop = Prop(Vector3(0.0f));
    Run(0.05f);
    EXPECT_EQ(prop->gameObject()->layer(), 2);
    EXPECT_EQ(prop->transform()->GetChild(0)->gameObject()->layer(), 2);
    EXPECT_TRUE(prop->rb->isKinematic());
}

TEST_F(PropTest, ASecondTouchRestartsTheFreeFall) {
    AmbientKinematicBody* prop = Prop(Vector3(0.0f));
    engine::Collider* player = Toucher("Player");
    Run(0.05f);
    prop->OnTriggerEnter(*player);
    EXPECT_FALSE(prop->rb->isKinematic());
    Run(4.0f);
    prop->OnTriggerEnter(*player);  // 4 s in: free for 5 s from here
    // This ends 8.5 s after the first touch, which alone would have frozen the prop at 5 s; the
    // second touch moves that to 9 s.
    Run(4.5f);
    EXPECT_FALSE(prop->rb->isKinematic());
    Run(0.6f);
    EXPECT_TRUE(prop->rb->isKinematic());
}

TEST_F(PropTest, OnlyThePlayerAndConesWakeAProp) {
    struct Case {
        const char* tag;
        bool wakes;
    };
    for (const Case& c :
         {Case{"Player", true}, Case{"Cone", true}, Case{"NPC", false}, Case{"TrafficCar", false}}) {
        SCOPED_TRACE(c.tag);
        AmbientKinematicBody* prop = Prop(Vector3(0.0f));
        engine::Collider* toucher = Toucher(c.tag);
        Run(0.05f);
        prop->OnTriggerEnter(*toucher);
        EXPECT_EQ(!prop->rb->isKinematic(), c.wakes);
        engine::Destroy(prop->gameObject());
        engine::Destroy(toucher->gameObject());
        engine.Step(0.0f);
    }
}

TEST_F(PropTest, APlayerWalkingIntoAPropKnocksItFree) {
    AmbientKinematicBody* prop = Prop(Vector3(0.0f, 0.0f, 0.0f));
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition(Vector3(0.0f, 0.5f, -3.0f));
    player->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    auto* body = player->AddComponent<engine::Rigidbody>();
    // There is no floor here, so gravity would pull the player down before it arrives.
    body->SetUseGravity(false);
    Run(0.1f);
    body->SetVelocity(Vector3(0.0f, 0.0f, 4.0f));
    // 4 m/s for 0.6 s covers 2.4 m, from z = -3 to -0.6; with the 0.4 m radius the front is at
    // -0.2, past the zone's face at -0.55.
    Run(0.6f);
    EXPECT_FALSE(prop->rb->isKinematic());
}

TEST_F(PropTest, ScatteringPutsBarrelsRightOfThePointsAndEveryFourthOtherGetsAProp) {
    engine::Random::InitState(3);
    GameObject* g = GameObject::Create("Props");
    auto* manager = g->AddComponent<AliveCityManager>();
    // Spawned props become children of this object while the points stay outside it, so the loop
    // below counts props alone.
    manager->parent = g;
    auto named = [](const char* name) {
        return engine::Prefab(name, [name](GameObject& root) { root.SetName(name); });
    };
    manager->prefabsToSpawn = {named("Barrel"), named("Bench"), named("Bin")};
    std::vector<Vector3> points;
    for (int i = 0; i < 40; ++i) {
        GameObject* p = GameObject::Create("Point");
        // With 30 m between points, the spot 10 m right of one cannot be mistaken for another
        // point.
        p->transform()->SetPosition(Vector3(static_cast<float>(i) * 30.0f, 0.0f, 0.0f));  // right is +X
        manager->pointsToTransformAt.emplace_back(p->transform());
        points.push_back(p->transform()->position());
    }
    Run(0.05f);
    int barrels = 0, others = 0;
    for (int i = 0; i < g->transform()->childCount(); ++i) {
        GameObject* prop = g->transform()->GetChild(i)->gameObject();
        const Vector3 at = prop->transform()->position();
        bool onPoint = false, rightOfPoint = false;
        for (const Vector3& p : points) {
            onPoint = onPoint || engine::Distance(at, p) < 1e-3f;
            rightOfPoint = rightOfPoint || engine::Distance(at, p + Vector3(10.0f, 0.0f, 0.0f)) < 1e-3f;
        }
        if (prop->name() == "Barrel") {
            ++barrels;
            EXPECT_TRUE(rightOfPoint);
        } else {
            ++others;
            EXPECT_TRUE(onPoint);
            EXPECT_NE(prop->name(), "Barrel");
        }
    }
    // About 30 % barrels; a prop for one in four of the rest.
    EXPECT_GT(barrels, 4);
    EXPECT_LT(barrels, 22);
    // Whole-number division: 12 barrels leave 28 points and 7 props, 13 leave 27 points and 6
    // props.
    EXPECT_EQ(others, (40 - barrels) / 4);
    EXPECT_EQ(manager->spawned, barrels + others);
}

}  // namespace
}  // namespace city_life_test
