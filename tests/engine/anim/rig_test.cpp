// Procedural rigs: the bone hierarchy and its parts, binding to the animator, the motions picked from state
// names, poses changing over time and across transitions, and hand IK bending an arm to its goal.
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Builds characters, picks a state on their animator, steps the engine and reads the bones back,
// since the poser sets them during a step. This is the length of one such step, so the frame
// counts in the tests are times: 6 frames are 0.2 s and 45 are 1.5 s. Changing it shifts them all
// against the state lengths and cross-fades they were chosen for. MotionOf and PoseOf are static
// and are tested without stepping.
constexpr float kFrame = 1.0f / 30.0f;

class RigTest : public ::testing::Test {
protected:
    // The factory is global and one test installs a lambda that refers to its own local counter.
    // Left in place, it would be called by the next test's rigs after that counter is gone.
    void TearDown() override { SetRigPartFactory(nullptr); }

    // Idle goes to Walk over 0.2 s while "walk" is set, with no way back, and the "NPCDie" trigger
    // leads to Die from any state over 0.1 s. Tests that need another change, such as Walk to
    // Idle, force it with Play.
    static AnimatorControllerPtr Locomotion() {
        auto c = std::make_shared<AnimatorController>("Pedestrian");
        c->AddBool("walk").AddTrigger("NPCDie");
        auto& base = c->AddLayer("Base Layer");
        base.AddState("Idle", 2.0f);
        base.AddState("Walk", 1.0f);
        base.AddState("Die", 1.0f, false);
        base.FindState("Idle")->AddTransition("Walk").If("walk").Duration(0.2f);
        base.AddAnyStateTransition("Die").If("NPCDie").Duration(0.1f);
        return c;
    }
    struct Character {
        GameObject* root;
        Animator* animator;
        RigPoser* poser;
    };
    // The animator has its controller before the rig is built. The pointers handed back are plain
    // ones that the tests use but never delete.
    Character Make(const RigStyle& style, bool mech = false) {
        GameObject* root = GameObject::Create("Character");
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(Locomotion());
        RigPoser* poser = mech ? BuildMechRig(*root, style) : BuildHumanoidRig(*root, style);
        return {root, animator, poser};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // The result is in degrees: the tests compare it with 10 and 20, more than any angle in
    // radians could be.
    static float AngleBetween(const Transform* t, const Quaternion& q) {
        return Angle(t->localRotation(), q);
    }

    // Declared before the engine, so it is constructed first and destroyed last, and it is there
    // for the whole of the engine's life.
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(RigTest, AHumanoidHasEveryBoneNamedAndBoundToItsAnimator) {
    Character c = Make(PedestrianRigStyle(3));
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBodyBones>(i);
        // Shoulder bones are not demanded of a rig; the check further down wants the upper arms to
        // be direct children of the chest.
        if (bone == HumanBodyBones::LeftShoulder || bone == HumanBodyBones::RightShoulder) continue;
        Transform* t = c.animator->GetBoneTransform(bone);
        ASSERT_NE(t, nullptr) << HumanBoneName(bone);
        EXPECT_EQ(t->gameObject()->name(), HumanBoneName(bone));
        // Animator and poser must name the same transform, or code that asks the animator for a
        // bone would get one the poser does not move.
        EXPECT_EQ(c.poser->bone(bone), t);
    }
    EXPECT_TRUE(c.animator->isHuman());
    // Arms hang from the chest, legs from the hips.
    EXPECT_EQ(c.poser->bone(HumanBodyBones::LeftUpperArm)->parent(), c.poser->bone(HumanBodyBones::Chest));
    EXPECT_EQ(c.poser->bone(HumanBodyBones::RightUpperLeg)->parent(), c.poser->bone(HumanBodyBones::Hips));
}

TEST_F(RigTest, TheRigStandsOnItsOriginAndIsAsTallAsItsStyle) {
    RigStyle style = RobotRigStyle();
    Character c = Make(style);
    Frames(1);
    float sole = c.poser->bone(HumanBodyBones::LeftFoot)->position().y;
    float crown = c.poser->bone(HumanBodyBones::Head)->position().y;
    // The expected height of the foot bone scales with the style: 0.05 for one 1.8 tall, 0.1 for
    // one 3.6 tall, give or take 0.05.
    EXPECT_NEAR(sole, 0.05f * style.height / 1.8f, 0.05f);
    EXPECT_GT(crown, 0.8f * style.height);
    EXPECT_LT(crown, style.height);
    // The left side is on -X.
    EXPECT_LT(c.poser->bone(HumanBodyBones::LeftHand)->position().x, 0.0f);
    EXPECT_GT(c.poser->bone(HumanBodyBones::RightHand)->position().x, 0.0f);
}

TEST_F(RigTest, EveryPartCarriesItsShapeAndColourAndReachesTheFactory) {
    int made = 0;
    // Installed before Make, because parts are handed over while the rig is built. The RigPart
    // must already be on its object at the call, and the count below shows that each part came
    // through once.
    SetRigPartFactory([&](GameObject& g, const RigPart& part) {
        ++made;
        EXPECT_EQ(g.GetComponent<RigPart>(), &part);
    });
    RigStyle style = GangsterRigStyle();
    Character c = Make(style);
    std::vector<RigPart*> parts = c.root->GetComponentsInChildren<RigPart>();
    EXPECT_EQ(made, static_cast<int>(parts.size()));
    EXPECT_GE(parts.size(), 18u);
    bool hat = false;
    for (RigPart* p : parts) {
        Vector3 s = p->transform()->localScale();
        // A zero on one axis would flatten the part, and an odd number of negative ones would turn
        // it inside out; the product catches both.
        EXPECT_GT(s.x * s.y * s.z, 0.0f) << p->gameObject()->name();
        if (p->gameObject()->name() == "Head.Brim") hat = true;
    }
    EXPECT_TRUE(hat);
    GameObject* torso = c.poser->bone(HumanBodyBones::Chest)->gameObject()->FindChild("Chest.Torso");
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->GetComponent<RigPart>()->color, style.body);
}

TEST_F(RigTest, StateNamesPickTheirMotion) {
    struct Case {
        const char* state;
        RigMotion motion;
    };
    // "ThrowRopeHere" and "RopeDragStart" both contain "Rope" but must give Throw and Fly, so a
    // change to the matching can break one while fixing the other. A name that fits nothing, like
    // "Something", falls back to Idle.
    const Case cases[] = {
        {"Idle", RigMotion::Idle},
        {"Walk", RigMotion::Walk},
        {"run", RigMotion::Run},
        {"Jump", RigMotion::Jump},
        {"IsFalling", RigMotion::Fall},
        {"FreeClimb", RigMotion::Climb},
        {"RopeFlyingStart", RigMotion::Fly},
        {"RopeDragStart", RigMotion::Fly},
        {"Web", RigMotion::Fly},
        {"ThrowRopeHere", RigMotion::Throw},
        {"Punch", RigMotion::Punch},
        {"Stabbing", RigMotion::Punch},
        {"shoot", RigMotion::Shoot},
        {"shootCanon", RigMotion::Shoot},
        {"NPCDie", RigMotion::Die},
        {"SpecialKill", RigMotion::Die},
        {"dead", RigMotion::Die},
        {"Surrender", RigMotion::Surrender},
        {"Driving", RigMotion::Drive},
        {"Roll", RigMotion::Roll},
        {"Something", RigMotion::Idle},
    };
    for (const Case& c : cases) EXPECT_EQ(RigPoser::MotionOf(c.state), c.motion) << c.state;
}

TEST_F(RigTest, WalkingMovesTheLegsFromFrameToFrame) {
    Character c = Make(PedestrianRigStyle(0));
    c.animator->Play("Walk");
    Transform* leftLeg = c.poser->bone(HumanBodyBones::LeftUpperLeg);
    Transform* rightLeg = c.poser->bone(HumanBodyBones::RightUpperLeg);
    // One frame puts the legs into the walk before the first reading; otherwise merely entering
    // the pose could pass for movement.
    Frames(1);
    Quaternion before = leftLeg->localRotation();
    Frames(6);  // a fifth of a stride later
    EXPECT_GT(AngleBetween(leftLeg, before), 5.0f);
    EXPECT_EQ(c.poser->motion(), RigMotion::Walk);
    // The legs swing in opposite directions.
    EXPECT_GT(Angle(leftLeg->localRotation(), rightLeg->localRotation()), 10.0f);
}

TEST_F(RigTest, IdleAndWalkDifferAndTheTransitionBlendsBetweenThem) {
    Character c = Make(PedestrianRigStyle(1));
    Frames(1);
    EXPECT_EQ(c.poser->motion(), RigMotion::Idle);
    c.animator->SetBool("walk", true);
    Frames(4);  // in the 0.2 s cross-fade
    EXPECT_TRUE(c.animator->IsInTransition(0));
    // Together with the four above this makes 14 frames, 0.47 s after the bool was set, so the 0.2
    // s fade is over.
    Frames(10);
    EXPECT_EQ(c.poser->motion(), RigMotion::Walk);
}

TEST_F(RigTest, DyingLaysTheBodyDown) {
    Character c = Make(PedestrianRigStyle(2));
    Frames(1);
    float standing = c.poser->bone(HumanBodyBones::Head)->position().y;
    c.animator->SetTrigger("NPCDie");
    Frames(45);  // 1.5 s: the fall is over and the pose holds
    EXPECT_EQ(c.poser->motion(), RigMotion::Die);
    // Measured as a share of the standing height, so it holds for a style of any size: a head at
    // 1.5 must end below 0.6.
    EXPECT_LT(c.poser->bone(HumanBodyBones::Head)->position().y, 0.4f * standing);
}

TEST_F(RigTest, AnAbruptChangeOfStateIsSmoothed) {
    Character c = Make(PedestrianRigStyle(4));
    Transform* leg = c.poser->bone(HumanBodyBones::LeftUpperLeg);
    c.animator->Play("Walk");
    Frames(7);  // a quarter stride: the left leg is far forward
    EXPECT_GT(AngleBetween(leg, kQuatIdentity), 20.0f);
    c.animator->Play("Idle");  // no cross-fade: the poser eases over instead of snapping
    Frames(1);
    // The two bounds enclose the easing: still over 10 degrees one frame after the switch, so it
    // did not snap, and under 1 degree after 11 frames (0.37 s), so it does finish.
    EXPECT_GT(AngleBetween(leg, kQuatIdentity), 10.0f);
    Frames(10);
    EXPECT_LT(AngleBetween(leg, kQuatIdentity), 1.0f);
}

// The cameras as the crowd's rigs see them: a switch the tests flip, and what the last question was.
bool gSeen = false;
int gAsked = 0;
Vector3 gCentre{0.0f};
// Each call overwrites gCentre, so after a frame it holds the centre given by the last rig that
// asked. The radius and the last argument are ignored.
bool TestVisibility(const Vector3& centre, float, int) {
    ++gAsked;
    gCentre = centre;
    return gSeen;
}

TEST_F(RigTest, AnUnseenCrowdRigKeepsItsPoseUntilItsMotionChangesOrACameraCanSeeIt) {
    // This setting is static and TearDown clears only the part factory, so the test has to remove
    // it itself, as it does near the end.
    RigPoser::SetVisibilityTest(&TestVisibility);
    gSeen = false;
    Character crowd = Make(PedestrianRigStyle(0));
    crowd.poser->poseWhenUnseen = false;
    // Its poseWhenUnseen is left at the default, which makes it the control: its leg must keep
    // moving while the crowd rig's stands still.
    Character hero = Make(RobotRigStyle());  // posed every frame, seen or not
    hero.root->transform()->SetPosition(Vector3(5, 0, 0));
    crowd.root->transform()->SetPosition(Vector3(0, 0, 10));
    crowd.animator->Play("Walk");
    hero.animator->Play("Walk");
    Transform* leg = crowd.poser->bone(HumanBodyBones::LeftUpperLeg);
    Transform* heroLeg = hero.poser->bone(HumanBodyBones::LeftUpperLeg);
    Frames(1);  // the first frame (a new motion) sets the bones
    EXPECT_TRUE(crowd.poser->posedLastFrame());
    const Quaternion held = leg->localRotation();
    // The version tells a bone that was left alone from one rewritten with the same value, which
    // comparing rotations cannot do.
    const uint32_t version = leg->version();
    const Quaternion heroBefore = heroLeg->localRotation();
    Frames(6);
    EXPECT_FALSE(crowd.poser->posedLastFrame());
    EXPECT_EQ(leg->version(), version);  // not written at all
    EXPECT_EQ(leg->localRotation(), held);
    EXPECT_GT(AngleBetween(heroLeg, heroBefore), 5.0f);
    EXPECT_EQ(crowd.poser->motion(), RigMotion::Walk);  // the motion is still followed
    EXPECT_NEAR(gCentre.z, 10.0f, 1e-4f);               // asked about the sphere round the character
    EXPECT_GT(gCentre.y, 0.5f);

    // A change of motion sets the bones once, to the new motion.
    crowd.animator->SetTrigger("NPCDie");
    // Four frames are 0.13 s, just past the 0.1 s fade into Die. The bones may be set early in the
    // fall, so any difference from the held pose is enough.
    Frames(4);
    EXPECT_EQ(crowd.poser->motion(), RigMotion::Die);
    EXPECT_GT(AngleBetween(leg, held), 0.0f);

    // Seen, it is posed every frame, in the pose a rig seen all along would have.
    Character witness = Make(PedestrianRigStyle(0));
    witness.animator->Play("Walk");
    Frames(1);
    // Both start Walk again at time 0 to be in step. Without this the crowd rig would still be
    // dying and the witness a frame into its walk, and their poses could not be compared.
    crowd.animator->Play("Walk", 0, 0.0f);
    witness.animator->Play("Walk", 0, 0.0f);
    gSeen = true;
    Frames(9);  // past the smoothing of the abrupt change
    EXPECT_TRUE(crowd.poser->posedLastFrame());
    for (HumanBodyBones b :
         {HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightLowerArm, HumanBodyBones::Spine})
        EXPECT_LT(Angle(crowd.poser->bone(b)->localRotation(), witness.poser->bone(b)->localRotation()),
                  0.01f)
            << HumanBoneName(b);

    // Without a test installed every rig counts as seen.
    RigPoser::SetVisibilityTest(nullptr);
    // With the switch at unseen, a rig that still consulted the old function would stop being
    // posed and would raise gAsked; both are checked.
    gSeen = false;
    const int asked = gAsked;
    Frames(2);
    EXPECT_TRUE(crowd.poser->posedLastFrame());
    EXPECT_EQ(gAsked, asked);
}

TEST_F(RigTest, BonesAPoseLeavesAtRestAreNotWrittenEachFrame) {
    Character c = Make(PedestrianRigStyle(1));
    c.animator->Play("Walk");
    Frames(2);
    Transform* hand = c.poser->bone(HumanBodyBones::LeftHand);  // walking moves no hand
    Transform* leg = c.poser->bone(HumanBodyBones::LeftUpperLeg);
    // The leg is the control: its version must change, which proves that the rig was posed in
    // these frames and that the hand was really skipped.
    const uint32_t handVersion = hand->version(), legVersion = leg->version();
    Frames(3);
    EXPECT_EQ(hand->version(), handVersion);
    EXPECT_NE(leg->version(), legVersion);
}

TEST_F(RigTest, HandIKPointsTheArmAtItsGoal) {
    // Sits on the animator's own object and sets the goal and a full weight again at each
    // callback, so the arm is asked to follow the goal entirely.
    class Reach : public Component {
    public:
        Vector3 goal{0.0f};
        void OnAnimatorIK(int) override {
            auto* a = GetComponent<Animator>();
            a->SetIKPosition(AvatarIKGoal::RightHand, goal);
            a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        }
    };
    Character c = Make(RobotRigStyle());
    auto* reach = c.root->AddComponent<Reach>();
    reach->goal = Vector3(2.0f, 3.0f, 1.0f);
    Frames(2);
    Transform* upper = c.poser->bone(HumanBodyBones::RightUpperArm);
    Transform* hand = c.poser->bone(HumanBodyBones::RightHand);
    Vector3 wanted = Normalized(reach->goal - upper->position());
    Vector3 arm = Normalized(hand->position() - upper->position());
    // Only the direction from shoulder to hand counts, so the goal may lie beyond the arm's reach.
    // A dot product of 0.99 allows about 8 degrees.
    EXPECT_GT(Dot(wanted, arm), 0.99f);
}

TEST_F(RigTest, AMechPosesFromItsLegacyClips) {
    GameObject* root = GameObject::Create("Mech");
    // There is no Animator here: the poser has to take its motion from the names of the playing
    // clips, "walk" giving Walk and "death" giving Die.
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Create("idle", 2.0f, WrapMode::Loop));
    anim->AddClip(AnimationClip::Create("walk", 1.5f, WrapMode::Loop));
    anim->AddClip(AnimationClip::Create("death", 1.0f, WrapMode::ClampForever));
    RigPoser* poser = BuildMechRig(*root, MechRigStyle());
    anim->Play("walk");
    Frames(1);
    Quaternion before = poser->bone(HumanBodyBones::LeftUpperLeg)->localRotation();
    Frames(10);
    EXPECT_EQ(poser->motion(), RigMotion::Walk);
    EXPECT_GT(Angle(poser->bone(HumanBodyBones::LeftUpperLeg)->localRotation(), before), 5.0f);
    float standing = poser->bone(HumanBodyBones::Hips)->position().y;
    anim->CrossFade("death", 0.2f);
    // 40 frames are 1.33 s, longer than the 1 s death clip, which is clamped at its end, so the
    // hips are read in the final pose.
    Frames(40);
    EXPECT_EQ(poser->motion(), RigMotion::Die);
    EXPECT_LT(poser->bone(HumanBodyBones::Hips)->position().y, standing - 0.8f);
}

TEST_F(RigTest, ACopiedCharacterPosesItsOwnBones) {
    Character c = Make(PedestrianRigStyle(5));
    c.animator->Play("Walk");
    Frames(2);
    // Bone pointers must lead into the copy's own hierarchy. If they still led to the original,
    // playing Die on the copy would lay the original down, which the last two checks would show.
    GameObject* copy = Instantiate(*c.root, Vector3(5, 0, 0), kQuatIdentity);
    auto* poser = copy->GetComponent<RigPoser>();
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(poser, nullptr);
    ASSERT_NE(animator, nullptr);
    animator->Play("Die");
    Frames(40);
    Transform* hips = poser->bone(HumanBodyBones::Hips);
    ASSERT_NE(hips, nullptr);
    EXPECT_TRUE(hips->IsChildOf(*copy->transform()));
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), hips);
    EXPECT_EQ(poser->motion(), RigMotion::Die);
    EXPECT_EQ(c.poser->motion(), RigMotion::Walk);  // the original walks on
    EXPECT_GT(c.poser->bone(HumanBodyBones::Head)->position().y, 1.0f);
}

TEST_F(RigTest, EveryMotionGivesADistinctPose) {
    // Each motion has to read differently on screen: no two poses (at a quarter of their cycle) coincide.
    const RigMotion all[] = {RigMotion::Idle,  RigMotion::Walk,  RigMotion::Run, RigMotion::Jump,
                             RigMotion::Fall,  RigMotion::Climb, RigMotion::Fly, RigMotion::Throw,
                             RigMotion::Punch, RigMotion::Shoot, RigMotion::Die, RigMotion::Surrender,
                             RigMotion::Drive, RigMotion::Roll};
    // Adds up how far each bone's angles differ, then the shift of the hips times 100, so that a
    // shift of 0.1 weighs as much as 10 degrees on one bone. Two bones 10 degrees apart plus that
    // shift make 30, just short of passing.
    auto distance = [](const RigPoser::Pose& a, const RigPoser::Pose& b) {
        float d = 0.0f;
        for (size_t i = 0; i < a.angles.size(); ++i) d += Magnitude(a.angles[i] - b.angles[i]);
        return d + 100.0f * Magnitude(a.hipsOffset - b.hipsOffset);
    };
    // Each pair is compared once: 14 motions give 91 pairs. The list is written by hand, so a new
    // motion is not covered until it is added.
    for (size_t i = 0; i < std::size(all); ++i)
        for (size_t j = i + 1; j < std::size(all); ++j) {
            // Both poses are taken at the same 0.6 straight from the static function, so no
            // animator, cross-fade or smoothing can blur the difference.
            RigPoser::Pose a = RigPoser::PoseOf(RigBody::Humanoid, all[i], 0.6f);
            RigPoser::Pose b = RigPoser::PoseOf(RigBody::Humanoid, all[j], 0.6f);
            EXPECT_GT(distance(a, b), 30.0f)
                << static_cast<int>(all[i]) << " vs " << static_cast<int>(all[j]);
        }
}

}  // namespace
