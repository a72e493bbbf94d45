// The robot on its feet: standing on the floor, jumping and landing with each event once, running and walking
// along the camera's axes, ignored controls, custom actions that hold the body for the game, punches in fist
// mode, sprint and airborne events, and game code turning the body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "packages/character/character_setup.h"
#include "packages/character/melee_hit_box.h"
#include "packages/character/shooter_camera.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::CharacterMotor;
using pkg::MeleeStrength;

// The tests run a small physics world at 60 frames a second: a floor with its top at y = 0, a main
// camera and one robot that has settled before the test body begins. They drive the robot through
// virtual axes and buttons, or by calling its motor and input components, then read back position,
// speed and heading. EventLog counts what the motor reports, so a test can tell one landing from
// two. Input is shared between tests and is reset before and after each. Results are compared
// within tolerances, since they come from stepped simulation.
constexpr float kFrame = 1.0f / 60.0f;

// Counts every motor event.
struct EventLog {
    int jumps = 0, landings = 0, airborneOn = 0, airborneOff = 0, sprintOn = 0, sprintOff = 0;
    std::vector<MeleeStrength> attacks;
    Vector3 lastLanding{0.0f};

    // The handlers keep a pointer to this log, so it must not be moved or copied elsewhere while
    // the motor can still raise events.
    void Watch(CharacterMotor& m) {
        m.onJumpStart += [this](Vector3) { ++jumps; };
        m.onLanded += [this](Vector3 p) {
            ++landings;
            lastLanding = p;
        };
        // The conditional picks one of two counters, and the increment then applies to that one.
        m.onAirborne += [this](bool on, Vector3) { ++(on ? airborneOn : airborneOff); };
        m.onSprint += [this](bool on, Vector3) { ++(on ? sprintOn : sprintOff); };
        m.onMeleeAttack += [this](MeleeStrength s) { attacks.push_back(s); };
    }
};

class CharacterMotorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Axes and buttons are static state, so a stick held by an earlier test would otherwise
        // move this robot.
        Input::Reset();
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(13);
        // Centred at -0.5 and 1 m thick, the floor has its top at y = 0, so heights in the tests
        // read as height above ground.
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));

        cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        SetCameraYaw(0.0f);

        robot = pkg::BuildCharacter(pkg::CharacterDef{}, Vector3(0, 0.02f, 0));
        // Watching starts before the robot settles, so an event raised by the tiny drop from 0.02
        // m would show up in the counts.
        events.Watch(*robot.motor);
        Settle();
    }
    void TearDown() override { Input::Reset(); }

    // Only the yaw differs between calls. The camera stays at one spot and does not follow the
    // robot, because a run direction depends on its axes and not on its place.
    void SetCameraYaw(float yaw) {
        cameraObject->transform()->SetPositionAndRotation(Vector3(0, 2, -4), Euler(10.0f, yaw, 0.0f));
    }
    void Settle() { engine.RunFor(0.5f, kFrame); }
    Vector3 Position() const { return robot.root->transform()->position(); }
    // Drops the height, so a small bob does not tilt a measured direction of travel.
    Vector3 Flat(const Vector3& v) const { return Vector3(v.x, 0, v.z); }

    testing_support::LogCapture log;
    Engine engine;
    GameObject* cameraObject = nullptr;
    pkg::CharacterParts robot;
    EventLog events;
};

TEST_F(CharacterMotorTest, StandsOnTheFloorWithoutEvents) {
    engine.RunFor(2.0f, kFrame);
    EXPECT_TRUE(robot.motor->isGrounded());
    EXPECT_TRUE(robot.input->isGrounded());
    EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    EXPECT_LT(Magnitude(robot.motor->velocity()), 0.05f);
    // Counts never go below zero, so a zero sum means that each of the four is zero.
    EXPECT_EQ(events.jumps + events.landings + events.airborneOn + events.airborneOff, 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CharacterMotorTest, JumpRisesAboutOneAndAHalfMetresAndLandsOnce) {
    Input::PressButtonOnce("Jump");
    float peak = 0.0f;
    bool leftGround = false;
    // 120 frames are 2 s, longer than the whole jump, so the landing falls inside the loop.
    for (int i = 0; i < 120; ++i) {
        engine.Step(kFrame);
        peak = std::max(peak, Position().y);
        // Latches: once the robot has been seen off the ground, this stays true after it lands.
        leftGround = leftGround || !robot.motor->isGrounded();
    }
    EXPECT_TRUE(leftGround);
    EXPECT_NEAR(peak, 1.5f, 0.2f);
    EXPECT_EQ(events.jumps, 1);
    EXPECT_EQ(events.landings, 1);
    EXPECT_EQ(events.airborneOn, 1);
    EXPECT_EQ(events.airborneOff, 1);
    EXPECT_TRUE(robot.motor->isGrounded());
    EXPECT_NEAR(events.lastLanding.y, 0.0f, 0.1f);
    // Snappy: the whole jump is well under a second and a half.
    robot.motor->Jump();
    // Six frames pass first, so that the loop below does not end at once on a robot that has yet
    // to leave the floor. The counter starts at 6 to include them.
    engine.RunFor(0.1f, kFrame);
    int frames = 6;
    // The cap of 200 frames ends the loop even if the robot never lands. The limit below, 1.2 s,
    // is 72 frames.
    while (!robot.motor->isGrounded() && frames < 200) {
        engine.Step(kFrame);
        ++frames;
    }
    EXPECT_LT(frames * kFrame, 1.2f);
    EXPECT_EQ(events.jumps, 2);
    EXPECT_EQ(events.landings, 2);
}

TEST_F(CharacterMotorTest, JumpPressedInTheAirIsKeptForTheTouchDown) {
    robot.motor->Jump();
    // 18 frames in, the robot is still off the ground, which the next check requires before the
    // second press means anything.
    engine.RunFor(0.3f, kFrame);
    ASSERT_FALSE(robot.motor->isGrounded());
    // Pressed far above the ground: forgotten before landing, so no second jump.
    robot.motor->Jump();
    // Long enough to land and for a remembered press to start another jump, so a count of one
    // shows that it was dropped.
    engine.RunFor(2.0f, kFrame);
    EXPECT_EQ(events.jumps, 1);
    EXPECT_EQ(events.landings, 1);
}

struct RunCase {
    const char* name;
    float cameraYaw;
    float horizontal, vertical;
    // A unit vector, so its dot product with a normalized direction is the cosine of the angle
    // between them.
    Vector3 expected;  // direction of travel
};

class CharacterRunTest : public CharacterMotorTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CharacterRunTest, RunsAlongTheCameraAxesAndFacesTheWay) {
    const RunCase& c = GetParam();
    SetCameraYaw(c.cameraYaw);
    Input::SetVirtualAxis("Horizontal", c.horizontal);
    Input::SetVirtualAxis("Vertical", c.vertical);
    const Vector3 start = Position();
    engine.RunFor(1.5f, kFrame);
    const Vector3 moved = Flat(Position() - start);
    // 1.5 s at 7 m/s would be 10.5 m, so 5 m leaves room for speeding up. It also stops the test
    // before a near-zero vector is normalized.
    ASSERT_GT(Magnitude(moved), 5.0f);
    // A cosine of 0.995 allows about 6 degrees off course; the 0.99 used for the heading allows
    // about 8.
    EXPECT_GT(Dot(Normalized(moved), c.expected), 0.995f) << c.name;
    EXPECT_NEAR(robot.motor->planarSpeed(), 7.0f, 0.35f) << c.name;
    EXPECT_GT(Dot(robot.root->transform()->forward(), c.expected), 0.99f) << c.name;
    EXPECT_TRUE(robot.motor->isGrounded());
}

// Expected directions come from the camera's yaw. At -135 degrees its right axis is (cos, 0, -sin)
// = (-0.71, 0, 0.71), which is the normalized (-1, 0, 1). At 30 degrees forward is (0.5, 0, 0.87),
// and pulling the stick back reverses it.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterRunTest,
                         ::testing::Values(RunCase{"forward", 0.0f, 0.0f, 1.0f, Vector3(0, 0, 1)},
                                           RunCase{"camera turned right", 90.0f, 0.0f, 1.0f,
                                                   Vector3(1, 0, 0)},
                                           RunCase{"strafe right, camera behind-left", -135.0f, 1.0f, 0.0f,
                                                   Normalized(Vector3(-1, 0, 1))},
                                           RunCase{"back towards the camera", 30.0f, 0.0f, -1.0f,
                                                   -Vector3(std::sin(30.0f * Mathf::Deg2Rad), 0,
                                                            std::cos(30.0f * Mathf::Deg2Rad))}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "camera turned right" becomes "camera_turned_right". The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(CharacterMotorTest, HalfTiltWalksAndLettingGoStopsQuickly) {
    Input::SetVirtualAxis("Vertical", 0.5f);
    engine.RunFor(1.0f, kFrame);
    // Half tilt gives a walk of about 3 m/s, well below the 7 m/s of a full run, and must not
    // count as a sprint.
    EXPECT_NEAR(robot.motor->planarSpeed(), 3.0f, 0.25f);
    EXPECT_EQ(events.sprintOn, 0);
    Input::SetVirtualAxis("Vertical", 0.0f);
    // 12 frames to go from walking pace to nearly standing.
    engine.RunFor(0.2f, kFrame);
    EXPECT_LT(robot.motor->planarSpeed(), 0.1f);
}

TEST_F(CharacterMotorTest, TurningRoundIsQuick) {
    Input::SetVirtualAxis("Vertical", 1.0f);
    engine.RunFor(1.0f, kFrame);
    Input::SetVirtualAxis("Vertical", -1.0f);
    // Within 18 frames the robot must both face the other way and swing from running towards +Z to
    // more than 3 m/s towards -Z.
    engine.RunFor(0.3f, kFrame);
    EXPECT_LT(robot.root->transform()->forward().z, -0.99f);
    EXPECT_LT(robot.motor->velocity().z, -3.0f);
}

TEST_F(CharacterMotorTest, SprintStartsAtFullSpeedAndStopsOnce) {
    Input::SetVirtualAxis("Vertical", 1.0f);
    engine.RunFor(1.0f, kFrame);
    EXPECT_TRUE(robot.motor->isSprinting());
    Input::SetVirtualAxis("Vertical", 0.0f);
    engine.RunFor(0.5f, kFrame);
    EXPECT_FALSE(robot.motor->isSprinting());
    // Checked at the end, so a sprint flag that flickered during the run or the stop would raise
    // these above one.
    EXPECT_EQ(events.sprintOn, 1);
    EXPECT_EQ(events.sprintOff, 1);
}

TEST_F(CharacterMotorTest, IgnoredControlsMoveNothingButTheCameraStillTurns) {
    GameObject* rig = GameObject::Create("RobotCamera");
    auto* shooterCamera = rig->AddComponent<pkg::ShooterCamera>();
    shooterCamera->SetTarget(robot.root->transform());
    // One frame lets the camera take its place behind the new target before its yaw is recorded.
    engine.Step(kFrame);
    const float yawBefore = shooterCamera->yaw();

    robot.input->IgnoreAllInputExceptCamera(true);
    Input::SetVirtualAxis("Vertical", 1.0f);
    Input::SetVirtualAxis("Horizontal", 1.0f);
    Input::SetVirtualAxis("Mouse X", 1.0f);
    Input::PressButtonOnce("Jump");
    const Vector3 start = Position();
    engine.RunFor(1.0f, kFrame);
    EXPECT_LT(Distance(Position(), start), 0.02f);
    EXPECT_EQ(events.jumps, 0);
    // DeltaAngle takes the shortest way round, so a yaw that wraps past a full turn still compares
    // properly.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(yawBefore, shooterCamera->yaw())), 30.0f);

    robot.input->IgnoreAllInputExceptCamera(false);
    // The axes are still held from before, so lifting the block is enough to set the robot moving.
    engine.RunFor(0.5f, kFrame);
    EXPECT_GT(Distance(Position(), start), 1.0f);
}

TEST_F(CharacterMotorTest, CustomActionHoldsTheBodyForTheGameUntilFinished) {
    robot.input->StartCustomAction("RopeFlyingStart");
    EXPECT_EQ(robot.input->currentCustomAction(), "RopeFlyingStart");
    EXPECT_TRUE(robot.motor->isSuspended());

    // The game flies the body itself: its velocity is not overwritten, and the controls do nothing.
    Rigidbody* body = robot.motor->body();
    // With gravity off and the motor suspended, nothing should alter the velocity set here. Over 2
    // s the body drifts about 8 m along X and stays at 3 m, although the stick is held forward.
    body->SetUseGravity(false);
    body->SetPosition(Vector3(0, 3, 0));
    body->SetVelocity(Vector3(4, 0, 0));
    Input::SetVirtualAxis("Vertical", 1.0f);
    engine.RunFor(2.0f, kFrame);
    EXPECT_EQ(robot.input->currentCustomAction(), "RopeFlyingStart");
    EXPECT_NEAR(body->velocity().x, 4.0f, 0.05f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 0.05f);
    EXPECT_NEAR(Position().y, 3.0f, 0.05f);

    robot.input->FinishCustomAction();
    EXPECT_EQ(robot.input->currentCustomAction(), "");
    EXPECT_FALSE(robot.motor->isSuspended());
    // The test switched gravity off itself, so it restores it here. The stick is still forward,
    // and 1.5 s covers both the fall and the run-up to 7 m/s.
    body->SetUseGravity(true);
    engine.RunFor(1.5f, kFrame);
    EXPECT_TRUE(robot.motor->isGrounded());
    EXPECT_NEAR(robot.motor->velocity().z, 7.0f, 0.4f);  // the controls drive it again
    // A fall that began inside a custom action is no landing (no ground slam after a flight).
    EXPECT_EQ(events.landings, 0);
}

TEST_F(CharacterMotorTest, CustomActionWithoutANameIsRefused) {
    robot.input->StartCustomAction("");
    EXPECT_TRUE(log.HasError("StartCustomAction"));
    EXPECT_FALSE(robot.input->isInCustomAction());
    robot.input->FinishCustomAction();  // none runs: nothing happens
    EXPECT_FALSE(robot.motor->isSuspended());
}

TEST_F(CharacterMotorTest, GameTurnsTheBodyAndTheMotorKeepsThatHeading) {
    robot.root->transform()->SetRotation(Euler(0, 90, 0));  // a throw turned it towards +X
    // 30 frames give the motor time to turn the body back if it still held its old heading.
    engine.RunFor(0.5f, kFrame);
    EXPECT_GT(robot.root->transform()->forward().x, 0.99f);

    // Inside a custom action the body is turned again; finishing it keeps that heading too.
    robot.input->StartCustomAction("WebTrigger");
    robot.root->transform()->SetRotation(Euler(0, 180, 0));
    engine.RunFor(0.2f, kFrame);
    robot.input->FinishCustomAction();
    engine.RunFor(0.5f, kFrame);
    EXPECT_LT(robot.root->transform()->forward().z, -0.99f);
    // The motor's own heading must agree with the transform, or the next frames could swing the
    // body round again.
    EXPECT_LT(robot.motor->facing().z, -0.99f);
}

TEST_F(CharacterMotorTest, WalkingOffALedgeFallsAndLandsAfterALongDrop) {
    // A 4 m high platform, the robot at its edge walking off.
    GameObject* platform = GameObject::Create("Platform");
    // Centred at y = 2 and 4 m high, the platform has its top at 4 m. It ends at z = 52, half a
    // metre beyond the robot's start.
    platform->transform()->SetPosition(Vector3(0, 2, 50));
    platform->AddComponent<BoxCollider>()->SetSize(Vector3(4, 4, 4));
    robot.motor->body()->SetPosition(Vector3(0, 4.02f, 51.5f));
    engine.RunFor(0.5f, kFrame);
    ASSERT_TRUE(robot.motor->isGrounded());
    // Moving the body onto the platform may itself have raised events, so the test compares
    // differences from here.
    const int landingsBefore = events.landings, airBefore = events.airborneOn;
    Input::SetVirtualAxis("Vertical", 1.0f);
    // Just long enough to cross the half metre to the edge; the stick is then released so that the
    // robot falls without being driven.
    engine.RunFor(0.4f, kFrame);
    Input::SetVirtualAxis("Vertical", 0.0f);
    engine.RunFor(2.0f, kFrame);
    EXPECT_TRUE(robot.motor->isGrounded());
    EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    EXPECT_EQ(events.airborneOn - airBefore, 1);
    EXPECT_EQ(events.landings - landingsBefore, 1);
    EXPECT_EQ(events.jumps, 0);
}

TEST_F(CharacterMotorTest, RampsHoldTheRobotStillAndDoNotThrowItOffWhenRunningDown) {
    // A 25 degree ramp rising towards +Z, its top 8 m up.
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform()->SetPositionAndRotation(Vector3(0, 4, 30), Euler(-25, 0, 0));
    ramp->AddComponent<BoxCollider>()->SetSize(Vector3(6, 0.5f, 20));
    // A point on the ramp's upper face: 0.25 is half its thickness, and 8 along its length is 2 m
    // short of the upper end. In the world this lies about 7.6 m up.
    const Vector3 top = ramp->transform()->TransformPoint(Vector3(0, 0.25f, 8));
    robot.motor->body()->SetPosition(top + Vector3(0, 0.05f, 0));
    engine.RunFor(0.5f, kFrame);
    ASSERT_TRUE(robot.motor->isGrounded());
    // Taken after settling, so the drop onto the ramp is not mistaken for creeping.
    const Vector3 rest = Position();
    engine.RunFor(2.0f, kFrame);
    EXPECT_LT(Distance(Position(), rest), 0.05f);  // no creeping downhill

    const int airBefore = events.airborneOn;
    SetCameraYaw(180.0f);  // forward is down the ramp
    Input::SetVirtualAxis("Vertical", 1.0f);
    engine.RunFor(1.2f, kFrame);
    EXPECT_LT(Position().y, rest.y - 2.0f);
    EXPECT_EQ(events.airborneOn, airBefore);
    // The robot runs at 7 m/s along the slope, and planar speed is the horizontal part: 7 x cos 25
    // degrees, about 6.3.
    EXPECT_NEAR(robot.motor->planarSpeed(), 7.0f * std::cos(25.0f * Mathf::Deg2Rad), 0.5f);
}

TEST_F(CharacterMotorTest, SuspendedGroundCheckIsAirborneUntilItResumes) {
    robot.motor->SuspendGroundCheck(0.5f);
    engine.Step(kFrame);
    EXPECT_FALSE(robot.motor->isGrounded());
    // The 0.5 s suspension has run out by now, so the ground is found again. The robot never
    // moved, yet airborne must switch on and off once each.
    engine.RunFor(0.6f, kFrame);
    EXPECT_TRUE(robot.motor->isGrounded());
    EXPECT_EQ(events.airborneOn, 1);
    EXPECT_EQ(events.airborneOff, 1);
    EXPECT_EQ(events.landings, 0);  // standing still the whole time: no landing
}

// ---- punches ----

struct PunchCase {
    const char* name;
    bool fistMode;
    const char* button;
    int attacks;
    float damage;  // taken by the dummy in front
};

class CharacterPunchTest : public CharacterMotorTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(CharacterPunchTest, FistModeButtonsStrikeWhatStandsInFront) {
    const PunchCase& c = GetParam();
    // A dummy 1.2 m in front, and another one behind that no punch reaches.
    auto dummy = [](const char* dummyName, const Vector3& at) {
        pkg::CharacterDef def;
        def.name = dummyName;
        def.tag = "NPC";
        def.layer = 10;
        // Buttons are shared state, so a dummy with input could answer the same press as the
        // robot.
        def.withInput = false;
        return pkg::BuildCharacter(def, at);
    };
    pkg::CharacterParts front = dummy("Front", Vector3(0, 0.02f, 1.2f));
    pkg::CharacterParts back = dummy("Back", Vector3(0, 0.02f, -1.5f));
    Settle();
    robot.input->SetFistMode(c.fistMode);
    Input::PressButtonOnce(c.button);
    engine.RunFor(1.0f, kFrame);
    // Stops on a wrong count, since the damage checks below depend on how many attacks were made.
    ASSERT_EQ(static_cast<int>(events.attacks.size()), c.attacks) << c.name;
    EXPECT_FLOAT_EQ(front.health->health, 100.0f - c.damage) << c.name;
    EXPECT_FLOAT_EQ(back.health->health, 100.0f) << c.name;
    // Without a hit there is no last record to compare, so the case with fists off skips this.
    if (c.damage > 0.0f) {
        EXPECT_EQ(front.health->lastHit().hitType, pkg::HitType::Melee);
        EXPECT_EQ(front.health->lastHit().attacker.get(), robot.root);
    }
}

// The weak punch leaves the front dummy at 90 and the strong one at 75. The last row presses the
// same button as the first with fist mode off, so the mode alone decides whether an attack starts.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterPunchTest,
                         ::testing::Values(PunchCase{"weak", true, "Fire", 1, 10.0f},
                                           PunchCase{"strong", true, "StrongPunch", 1, 25.0f},
                                           PunchCase{"fists_off", false, "Fire", 0, 0.0f}),
                         [](const ::testing::TestParamInfo<PunchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CharacterMotorTest, NoSecondPunchWhileOneIsUnderWay) {
    EXPECT_TRUE(robot.motor->Attack(MeleeStrength::Weak));
    // Refused while the first punch runs, and no event is raised for it: three calls leave two
    // entries in the log.
    EXPECT_FALSE(robot.motor->Attack(MeleeStrength::Strong));
    engine.RunFor(0.5f, kFrame);
    EXPECT_TRUE(robot.motor->Attack(MeleeStrength::Strong));
    ASSERT_EQ(events.attacks.size(), 2u);
    EXPECT_EQ(events.attacks[1], MeleeStrength::Strong);
}

TEST_F(CharacterMotorTest, PunchSweepsAMeleeHitBoxThatTriggersCanRecognise) {
    struct Watcher : Component {
        int punches = 0;
        void OnTriggerEnter(Collider& other) override {
            // Counts only colliders that carry a MeleeHitBox, so the robot's own body touching the
            // post would not pass for a punch.
            if (other.GetComponent<pkg::MeleeHitBox>()) ++punches;
        }
    };
    GameObject* post = GameObject::Create("Post");
    post->transform()->SetPosition(Vector3(0, 1.1f, 1.0f));
    post->AddComponent<SphereCollider>()->SetRadius(0.3f);
    auto* watcher = post->AddComponent<Watcher>();
    engine.RunFor(0.2f, kFrame);
    robot.motor->Attack(MeleeStrength::Weak);
    engine.RunFor(0.6f, kFrame);
    // Exactly one, so the moving box must enter the post once per punch and not again on later
    // frames.
    EXPECT_EQ(watcher->punches, 1);
}

}  // namespace
