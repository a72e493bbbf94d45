// Contacts: trigger enter/stay/exit, collision callbacks with normals and impact speed, the layer matrix and
// ignored pairs, and colliders that leave (disabled or destroyed, also from inside a callback).
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

// A ball flying along +X without gravity.
GameObject* Projectile(const std::string& name, const Vector3& from, float speed) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(from);
    g->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rb = g->AddComponent<Rigidbody>();
    // Without gravity the ball keeps its height and speed, so a test can work out where it is as
    // speed times time: 5 m/s for 2.5 s ends near x = 12.5.
    rb->SetUseGravity(false);
    rb->SetVelocity({speed, 0.0f, 0.0f});
    return g;
}

// The zone spans x = 4 to 6 and is solid to nothing, so the ball must come out on the far side at
// full speed. The same log component sits on both objects because both sides of a trigger pair are
// told, the trigger and the solid collider alike.
TEST_F(ContactTest, ABodyPassingThroughATriggerEntersOnceStaysAndExitsOnce) {
    GameObject* zone = StaticBox("Zone", {5.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Projectile("Ball", {0.0f, 0.0f, 0.0f}, 5.0f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Run(2.5f);
    ASSERT_GT(ball->transform()->position().x, 7.0f) << "flew through, not stopped by the trigger";
    for (ContactLog* log : {zoneLog, ballLog}) {
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        // Inside from x = 3.75 to 6.25 at 5 m/s: about 25 steps.
        EXPECT_GE(log->Count("TriggerStay"), 20);
        EXPECT_LE(log->Count("TriggerStay"), 27);
        EXPECT_EQ(log->entries.front().what, "TriggerEnter");
        EXPECT_EQ(log->entries.back().what, "TriggerExit");
        // TriggerEnter is in this same log once, so a zero here also relies on Count matching
        // whole names: "Enter" must not match the end of "TriggerEnter".
        EXPECT_EQ(log->Count("Enter"), 0) << "no collision callbacks for a trigger";
    }
    EXPECT_EQ(zoneLog->entries.front().other, "Ball");
    EXPECT_EQ(ballLog->entries.front().other, "Zone");
}

// Static triggers sit in a broadphase tree of their own that rays ignoring triggers never walk: a body at
// rest there long enough to have settled into Bullet's fixed set still meets a trigger moved onto it and
// leaves it when the trigger moves away; queries find the trigger at its new place only when they ask for
// triggers.
TEST_F(ContactTest, AStaticTriggerMovedOntoAndOffARestingBodyEntersAndExitsAndQueriesFindItThere) {
    Ground();
    DynamicBox("Crate", {0.0f, 0.5f, 0.0f});
    Run(3.0f);  // settled and asleep
    // Made 20 m to the side, spanning x = 18.5 to 21.5, so that the crate falls asleep with no
    // trigger near it and the first overlap comes from the move alone.
    GameObject* zone = StaticBox("Zone", {20.0f, 1.0f, 0.0f}, {3.0f, 3.0f, 3.0f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Run(0.2f);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 0);
    RaycastHit hit;
    const Vector3 down(0.0f, -1.0f, 0.0f);
    // At its new place the zone spans y = -0.5 to 2.5 and encloses the crate, whose top is at y =
    // 1. A cast from y = 5 straight down therefore meets the zone's top first if it asks for
    // triggers, and the crate if it ignores them.
    zone->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    Run(0.2f);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, down, hit, 10.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Zone");
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, down, hit, 10.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Crate");
    ASSERT_TRUE(Physics::SphereCast({0.0f, 5.0f, 0.0f}, 0.3f, down, hit, 10.0f,
                                    Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Zone");
    // The ball covers y = 2.1 to 2.3, under the zone's top at 2.5 and well above the crate's at 1,
    // so the zone is the one collider it can find. The same ball must find nothing once triggers
    // are ignored.
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 2.2f, 0.0f}, 0.1f, Physics::kDefaultRaycastLayers,
                                     QueryTriggerInteraction::Collide)
                  .size(),
              1u);
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 2.2f, 0.0f}, 0.1f, Physics::kDefaultRaycastLayers,
                                       QueryTriggerInteraction::Ignore)
                    .empty());
    zone->transform()->SetPosition({-20.0f, 1.0f, 0.0f});
    Run(0.2f);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    // The length of 3.5 m ends the ray at y = 1.5, below the zone's old top but short of the
    // crate. A hit could only come from the zone still being found at the place it has left.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, down, hit, 3.5f, Physics::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Collide));
    Destroy(zone);
    Run(0.1f);
    // Cast down through the spot where the zone last stood, with its top at y = 2.5: the ray has
    // to get past it to the ground.
    EXPECT_TRUE(Physics::Raycast({-20.0f, 5.0f, 0.0f}, down, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Ground") << "the destroyed trigger left its tree";
}

struct TriggerPairCase {
    const char* label;
    bool triggerOnMover;  // else the trigger is static and the mover is solid
    bool moverHasBody;
    // Read only when moverHasBody is set; without a body its value changes nothing.
    bool moverKinematic;
    bool fires;
};

// Each case runs in a fresh fixture, so the two objects of one case never meet those of another.
class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerPairCase> {};

TEST_P(TriggerPairTest, ATriggerReportsOnlyWithARigidbodyOnOneSide) {
    const TriggerPairCase& c = GetParam();
    GameObject* still = StaticBox("Still", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // The flag is negated here and used as it is for the mover, so exactly one of the two is a
    // trigger in every case.
    still->GetComponent<BoxCollider>()->SetIsTrigger(!c.triggerOnMover);
    auto* stillLog = still->AddComponent<ContactLog>();
    // The mover starts at y = 4.5 to 5.5, clear of the other box's top at y = 1, so an enter can
    // only come from the later move.
    GameObject* mover = StaticBox("Mover", {0.0f, 5.0f, 0.0f}, Vector3(1.0f));
    mover->GetComponent<BoxCollider>()->SetIsTrigger(c.triggerOnMover);
    if (c.moverHasBody) {
        auto* rb = mover->AddComponent<Rigidbody>();
        rb->SetIsKinematic(c.moverKinematic);
        // A dynamic mover would otherwise start to fall during the first run and after being
        // placed, and the cases would differ in more than the kind of body.
        rb->SetUseGravity(false);
    }
    Run(0.1f);
    mover->transform()->SetPosition({0.0f, 0.5f, 0.0f});  // into the other one
    Run(0.1f);
    // The log is on the static object, which is the trigger in some cases and the solid box in
    // others, so this also checks that the solid side is told. A case that does not fire must stay
    // silent for both enter and stay.
    EXPECT_EQ(stillLog->Count("TriggerEnter"), c.fires ? 1 : 0) << c.label;
    EXPECT_EQ(stillLog->Count("TriggerStay") > 0, c.fires) << c.label;
}

// The flags run triggerOnMover, moverHasBody, moverKinematic, fires. The two cases without a
// Rigidbody on the mover are the two that expect silence: moving a static collider by its
// transform into another static one reports nothing, whichever of them is the trigger.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(
        TriggerPairCase{"dynamic body into a static trigger", false, true, false, true},
        TriggerPairCase{"kinematic body into a static trigger", false, true, true, true},
        TriggerPairCase{"trigger on a kinematic body onto a static box", true, true, true, true},
        TriggerPairCase{"trigger on a dynamic body onto a static box", true, true, false, true},
        TriggerPairCase{"static collider moved into a static trigger", false, false, false, false},
        TriggerPairCase{"static trigger moved onto a static box", true, false, false, false}));

// The wall's near face is at x = 4.5, so the ball of radius 0.25 touches it with its centre at
// 4.25, after about 0.7 s at 6 m/s. The run of 1.5 s leaves time for a false second Enter to show
// up.
TEST_F(ContactTest, HittingAWallReportsAHorizontalNormalAwayFromItAndTheImpactSpeed) {
    GameObject* wall = StaticBox("Wall", {5.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* ball = Projectile("Ball", {0.0f, 0.0f, 0.0f}, 6.0f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Run(1.5f);
    ASSERT_EQ(ballLog->Count("Enter"), 1);
    // First gives a pointer; the count asserted just before ensures there is an entry to
    // dereference.
    const ContactLog::Entry& hit = *ballLog->First("Enter");
    EXPECT_EQ(hit.other, "Wall");
    EXPECT_GE(hit.contacts, 1);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f) << "from the wall towards the ball";
    EXPECT_NEAR(hit.normal.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.relativeVelocity.x, -6.0f, 0.05f)
        << "the wall's velocity minus the ball's, before impact";
    // The wall sees the same impact mirrored: its normal and relative velocity have the opposite
    // sign to the ball's, because each side is given them from its own point of view. It gets the
    // callback without having a Rigidbody.
    const ContactLog::Entry& seen = *wallLog->First("Enter");
    EXPECT_EQ(seen.other, "Ball");
    EXPECT_NEAR(seen.normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(seen.relativeVelocity.x, 6.0f, 0.05f);
    EXPECT_LT(ball->transform()->position().x, 4.3f) << "the wall stopped it";
}

TEST_F(ContactTest, RestingContactStaysAndEndsWithExitWhenLifted) {
    Ground();
    // Starts 0.1 m above its resting height of 0.5, so there is a real landing. That fall takes
    // about 0.14 s, which leaves some 0.36 s of the run, about 18 steps, for the Stay calls.
    GameObject* box = DynamicBox("Box", {0.0f, 0.6f, 0.0f});
    auto* log = box->AddComponent<ContactLog>();
    Run(0.5f);
    EXPECT_EQ(log->Count("Enter"), 1);
    EXPECT_GT(log->Count("Stay"), 10);
    EXPECT_EQ(log->First("Enter")->other, "Ground");
    EXPECT_NEAR(log->First("Stay")->normal.y, 1.0f, 1e-3f);
    // At 5 m/s upwards the box is still rising after 0.3 s, roughly a metre up, so it cannot land
    // again and put a new Enter after the Exit.
    box->GetComponent<Rigidbody>()->SetVelocity({0.0f, 5.0f, 0.0f});
    Run(0.3f);
    EXPECT_EQ(log->Count("Exit"), 1);
    EXPECT_EQ(log->entries.back().what, "Exit") << "no Stay once parted";
}

TEST_F(ContactTest, SleepingBodiesKeepTheirContactsWithoutStayCalls) {
    Ground();
    GameObject* box = DynamicBox("Box", {0.0f, 0.5f, 0.0f});
    auto* log = box->AddComponent<ContactLog>();
    Run(3.0f);
    // The rest of the test means nothing unless the box is really asleep, so this stops it early.
    // The call count taken next is the baseline for silence during sleep and for new calls after
    // waking.
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    const size_t calls = log->entries.size();
    Run(1.0f);
    EXPECT_EQ(log->entries.size(), calls) << "asleep: no Stay, no Exit";
    EXPECT_EQ(log->Count("Exit"), 0);
    box->GetComponent<Rigidbody>()->WakeUp();
    Run(0.1f);
    // Calls grow again after WakeUp, while the Enter count stays at one, so what was added are
    // Stay calls of the contact kept through the sleep.
    EXPECT_GT(log->entries.size(), calls);
    EXPECT_EQ(log->Count("Enter"), 1) << "the same contact, never entered twice";
}

// A trigger on a child of a kinematic body sleeps with the body: its pair with the ground it stands in is
// kept without new calls, a ball flying in still enters, and moving the body wakes the trigger so it leaves
// the ground at once.
TEST_F(ContactTest, ATriggerOfARestingKinematicBodyKeepsItsPairsAndWakesWhenTheBodyMoves) {
    Ground();
    GameObject* prop = StaticBox("Prop", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    prop->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* zone = GameObject::Create("Zone", prop);
    auto* volume = zone->AddComponent<BoxCollider>();
    // Centred on the prop at y = 0.5 and 1.2 m high, the volume spans y = -0.1 to 1.1, so it dips
    // 0.1 m into the ground and has a pair with it from the start.
    volume->SetSize({3.0f, 1.2f, 3.0f});
    volume->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Run(4.0f);  // long past Bullet's time to fall asleep
    // The prop's own solid box lies inside the volume as well, yet the single enter is the
    // ground's: colliders of one body do not report each other.
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->entries.front().other, "Ground");
    const size_t settled = zoneLog->entries.size();
    Run(1.0f);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0) << "a sleeping pair is kept";
    // One call of slack is allowed for a pair that settles just as the baseline is taken; a pair
    // still awake would add dozens in a second.
    EXPECT_LE(zoneLog->entries.size(), settled + 1) << "no Stay calls while both sides rest";
    // The volume's side is at x = -1.5, so the ball enters with its centre at -1.75, after 4.25 m
    // or about 0.7 s, inside the one second run.
    Projectile("Ball", {-6.0f, 0.6f, 0.0f}, 6.0f);
    Run(1.0f);
    ASSERT_NE(zoneLog->First("TriggerEnter"), nullptr);
    int ballEnters = 0;
    // Counted by hand, since Count goes by the callback's name alone and the ground's enter is in
    // the same log.
    for (const ContactLog::Entry& e : zoneLog->entries)
        ballEnters += e.what == "TriggerEnter" && e.other == "Ball";
    EXPECT_EQ(ballEnters, 1) << "a ball still enters the resting trigger";
    // Only the parent is moved. The volume goes with it to y = 9.4 to 10.6, far from the ground,
    // so the pair has to end.
    prop->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    Run(0.1f);
    int groundExits = 0;
    for (const ContactLog::Entry& e : zoneLog->entries)
        groundExits += e.what == "TriggerExit" && e.other == "Ground";
    EXPECT_EQ(groundExits, 1) << "moved with its body, the trigger leaves the ground";
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    constexpr int kVehicle = 9;
    Ground();
    // Put in contact with the ground before the layers are ignored, to check that an existing
    // contact is dropped and not just that new ones are refused.
    GameObject* resting = DynamicBox("Resting", {3.0f, 0.5f, 0.0f});
    resting->SetLayer(kVehicle);
    Run(1.0f);
    ASSERT_NEAR(resting->transform()->position().y, 0.5f, 0.03f);
    Physics::IgnoreLayerCollision(0, kVehicle);
    // Asked with the layers swapped: the matrix has to be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kVehicle, 0)) << "both orders";
    GameObject* falling = DynamicBox("Falling", {0.0f, 2.0f, 0.0f});
    falling->SetLayer(kVehicle);
    Run(1.0f);
    EXPECT_LT(falling->transform()->position().y, -1.0f) << "falls through the ground";
    EXPECT_LT(resting->transform()->position().y, -0.5f) << "a body already resting is let go too";
    Physics::IgnoreLayerCollision(0, kVehicle, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, kVehicle));
    // A new box is needed because the other two are already below the ground, where turning
    // collisions back on cannot lift them.
    GameObject* again = DynamicBox("Again", {6.0f, 2.0f, 0.0f});
    again->SetLayer(kVehicle);
    Run(2.0f);
    EXPECT_NEAR(again->transform()->position().y, 0.5f, 0.03f);
    // Layer 40 is out of range and has to be reported as an error. Here log is the fixture's
    // record of messages, not a ContactLog.
    Physics::IgnoreLayerCollision(0, 40);
    EXPECT_TRUE(log.HasError("layers must be 0..31"));
}

TEST_F(ContactTest, IgnoreCollisionAffectsOnlyThatPair) {
    GameObject* ground = Ground();
    GameObject* ghost = DynamicSphere("Ghost", {0.0f, 2.0f, 0.0f});
    // The ball is the control: same height and same ground as the ghost, but not in the ignored
    // pair, so it must land and rest at its radius of 0.5.
    GameObject* ball = DynamicSphere("Ball", {3.0f, 2.0f, 0.0f});
    Physics::IgnoreCollision(ghost->GetComponent<Collider>(), ground->GetComponent<Collider>());
    // Asked in the opposite order to the call that set it, since a pair has no first and second.
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), ghost->GetComponent<Collider>()));
    Run(1.5f);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
    Physics::IgnoreCollision(nullptr, ball->GetComponent<Collider>());
    EXPECT_TRUE(log.HasError("both colliders are needed"));
}

TEST_F(ContactTest, ADisabledColliderEndsItsContactsAtOnce) {
    GameObject* zone = StaticBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = DynamicSphere("Ball", {0.0f, 0.0f, 0.0f});
    // Keeps the ball at the zone's centre, so that the exits and enters come from switching it off
    // and on and not from its motion.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Run(0.2f);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
    ball->SetActive(false);
    // No step runs between SetActive and this check, so the exit cannot have come from the
    // simulation. The run that follows must not send it a second time.
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1) << "sent by the deactivation itself";
    Run(0.2f);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    ball->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2) << "back in: a new overlap";
}

// Destroys its own object when something enters its trigger.
class Pickup : public Component {
public:
    int taken = 0;
    // Destroy is called while the callbacks for this overlap are still being given out, and the
    // other side must still get its own enter and exit for the object that is going away.
    void OnTriggerEnter(Collider&) override {
        ++taken;
        Destroy(gameObject());
    }
};

TEST_F(ContactTest, DestroyingObjectsInsideCallbacksIsSafe) {
    GameObject* player = Projectile("Player", {0.0f, 0.0f, 0.0f}, 4.0f);
    auto* playerLog = player->AddComponent<ContactLog>();
    std::vector<Pickup*> pickups;
    // The coins stand at x = 2, 4 and 6. The player touches the first with its centre at 1.5 and
    // would leave the last at 6.5, well within the 10 m it flies in 2.5 s.
    for (int i = 0; i < 3; ++i) {
        GameObject* p = StaticBox("Coin" + std::to_string(i), {2.0f + i * 2.0f, 0.0f, 0.0f}, Vector3(0.5f));
        p->GetComponent<BoxCollider>()->SetIsTrigger(true);
        pickups.push_back(p->AddComponent<Pickup>());
    }
    Run(2.5f);
    EXPECT_EQ(playerLog->Count("TriggerEnter"), 3);
    EXPECT_EQ(playerLog->Count("TriggerExit"), 3) << "each coin's exit comes as it is destroyed";
    EXPECT_EQ(GameObject::Find("Coin0"), nullptr);
    // The one collider left is the player's, which shows that the coins took theirs out of the
    // physics as well.
    EXPECT_EQ(Physics::colliderCount(), 1);
}

TEST_F(ContactTest, CallbacksReachTheBodysObjectAndNameTheChildCollider) {
    Ground();
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    GameObject* wheelBox = GameObject::Create("Bottom", cart);
    // Bottom spans y = 0.4 to 0.6 and Top 1.25 to 1.75, so after a fall of 0.4 m Bottom lands
    // while Top still hangs 0.85 m above the ground.
    wheelBox->transform()->SetLocalPosition({0.0f, -0.5f, 0.0f});
    wheelBox->AddComponent<BoxCollider>()->SetSize({1.0f, 0.2f, 1.0f});
    GameObject* top = GameObject::Create("Top", cart);
    top->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    top->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    cart->AddComponent<Rigidbody>();

    class ColliderNames : public Component {
    public:
        std::vector<std::string> self, other;
        void OnCollisionEnter(const Collision& c) override {
            // Using at() makes an empty contact list throw instead of reading past its end.
            self.push_back(c.contacts.at(0).thisCollider->name());
            other.push_back(c.contacts.at(0).otherCollider->name());
        }
    };
    auto* onBody = cart->AddComponent<ColliderNames>();
    auto* onChild = wheelBox->AddComponent<ColliderNames>();
    auto* onTop = top->AddComponent<ColliderNames>();
    Run(1.0f);
    // The same component sits on the body's object and on both children. The landing is reported
    // to the body and to the child that touched, and not to the other child, although it belongs
    // to the same body.
    ASSERT_EQ(onBody->self.size(), 1u);
    EXPECT_EQ(onBody->self[0], "Bottom");
    EXPECT_EQ(onBody->other[0], "Ground");
    EXPECT_EQ(onChild->self.size(), 1u);
    EXPECT_TRUE(onTop->self.empty()) << "the top part touches nothing";
}

// Two dynamic bodies of two boxes each: the upper one's left part lands on the lower one's left part.
TEST_F(ContactTest, CompoundBodiesReportTheChildrenThatTouch) {
    Ground();
    // The left part is a 1 m cube and the right one 0.6 m, both centred at the body's height. With
    // the bodies at y = 0.5 and 2, the gap between the left parts is 0.5 m and between the right
    // parts 0.9 m, so the left ones meet first.
    auto dumbbell = [](const std::string& name, float y) {
        GameObject* root = GameObject::Create(name);
        root->transform()->SetPosition({0.0f, y, 0.0f});
        for (float x : {-1.5f, 1.5f}) {
            GameObject* part = GameObject::Create(name + (x < 0.0f ? "Left" : "Right"), root);
            part->transform()->SetLocalPosition({x, 0.0f, 0.0f});
            part->AddComponent<BoxCollider>()->SetSize(x < 0.0f ? Vector3(1.0f) : Vector3(0.6f));
        }
        root->AddComponent<Rigidbody>();
        return root;
    };
    GameObject* lower = dumbbell("Lower", 0.5f);
    GameObject* upper = dumbbell("Upper", 2.0f);
    class Pairs : public Component {
    public:
        std::vector<std::string> seen;
        void OnCollisionEnter(const Collision& c) override {
            // One collision between two compound bodies can hold contacts of several child pairs,
            // so each contact's pair is written down, as in "UpperLeft>LowerLeft".
            for (const ContactPoint& p : c.contacts)
                seen.push_back(p.thisCollider->name() + ">" + p.otherCollider->name());
        }
    };
    auto* upperPairs = upper->AddComponent<Pairs>();
    auto* lowerPairs = lower->AddComponent<Pairs>();
    Run(1.0f);
    ASSERT_FALSE(upperPairs->seen.empty());
    // Just the first pair is fixed: the parts are unequal, so the bodies may tip and touch
    // elsewhere later.
    EXPECT_EQ(upperPairs->seen.front(), "UpperLeft>LowerLeft");
    // rfind with position 0 tests for a prefix: thisCollider has to be a part of the body that
    // receives the callback, never of the other one.
    for (const std::string& p : upperPairs->seen) EXPECT_EQ(p.rfind("Upper", 0), 0u) << p;
    // Searched for anywhere in the list, because the lower body also reports the ground and the
    // order of the two is not part of what is checked.
    EXPECT_NE(std::find(lowerPairs->seen.begin(), lowerPairs->seen.end(), "LowerLeft>UpperLeft"),
              lowerPairs->seen.end());
    EXPECT_NE(std::find(lowerPairs->seen.begin(), lowerPairs->seen.end(), "LowerLeft>Ground"),
              lowerPairs->seen.end());
}

}  // namespace
}  // namespace physics_test
