// DemoTrigger: the player entering raises onEnter once (again after a leave only when triggeredOnce is off);
// leaving raises onExit; other objects are ignored.
#include "game/player/demo_trigger.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "packages/vehicles/vehicle_fixture.h"

namespace {

using namespace engine;

// A gate volume counts its enter and exit events in the fixture while a kinematic visitor is moved
// in and out by setting its position. Volume() and Visitor() only build the objects; Pass() makes
// one complete visit and gives the physics time to report it.
class DemoTriggerTest : public vehicles_test::VehicleFixture {
protected:
    DemoTrigger* Volume() {
        GameObject* g = GameObject::Create("Gate");
        g->transform()->SetPosition(Vector3(0, 5, 0));
        // Centred on (0, 5, 0), the box reaches from -2 to 2 in z, so a visitor waiting at z = -10
        // is well outside.
        g->AddComponent<BoxCollider>()->SetSize(Vector3(4, 4, 4));
        g->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* trigger = g->AddComponent<DemoTrigger>();
        trigger->onEnter += [this] { ++enters; };
        trigger->onExit += [this] { ++exits; };
        return trigger;
    }
    GameObject* Visitor(const char* tag) {
        GameObject* g = GameObject::Create("Visitor");
        g->SetTag(tag);
        g->transform()->SetPosition(Vector3(0, 5, -10));
        g->AddComponent<SphereCollider>();
        auto* body = g->AddComponent<Rigidbody>();
        // Kinematic, so gravity does not pull the visitor away from the positions the test sets.
        body->SetIsKinematic(true);
        return g;
    }
    // Through the volume and out again.
    void Pass(GameObject* visitor) {
        visitor->transform()->SetPosition(Vector3(0, 5, 0));
        // The overlap is noticed only while the simulation runs. Without this pause the visitor
        // would be back outside before any step saw it within.
        Run(0.1f);
        visitor->transform()->SetPosition(Vector3(0, 5, -10));
        Run(0.1f);
    }
    int enters = 0, exits = 0;
};

TEST_F(DemoTriggerTest, EntersAndLeavesOfThePlayer) {
    struct Case {
        bool once;
        int enters;
    };
    // Two passes give one enter with triggeredOnce on and two with it off, but two exits either
    // way.
    for (const Case c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.once);
        enters = exits = 0;
        DemoTrigger* trigger = Volume();
        trigger->triggeredOnce = c.once;
        GameObject* player = Visitor("Player");
        Run(0.1f);
        Pass(player);
        Pass(player);
        EXPECT_EQ(enters, c.enters);
        EXPECT_EQ(exits, 2);
        EXPECT_EQ(trigger->triggered, c.once);
        Destroy(trigger->gameObject());
        Destroy(player);
        // Lets the destruction finish before the next round builds its gate and player at the same
        // places.
        Run(0.1f);
    }
}

TEST_F(DemoTriggerTest, OthersAreIgnored) {
    DemoTrigger* trigger = Volume();
    Run(0.1f);
    Pass(Visitor("NPC"));
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(trigger->triggered);
}

}  // namespace
