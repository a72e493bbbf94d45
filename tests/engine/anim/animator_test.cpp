// Animator: parameter-driven transitions (bool, trigger, float, int, exit time, Any State), state progress,
// cross-fades, Play, animation events, state behaviours, root motion, the IK pass and time scale.
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Drives Animator components through a real engine in frames of 0.1 s and checks which state they
// are in, how far it has run and which callbacks were made. Most tests share the small controller
// built by MakeController; others build one for a single rule. Helper components and state
// behaviours record what reaches them, partly through a log pointer that the fixture sets up and
// clears. Expected times come from the number of frames, the state length and the speed, so these
// must be changed together.
constexpr float kFrame = 0.1f;
// Points to the running test's event list and is null between tests. State behaviours are created
// by the animator, not by the test, so they reach the list through this global.
std::vector<std::string>* g_log = nullptr;

// Receives animation events by name.
class EventReceiver : public Component {
public:
    int ropes = 0;
    // -1 tells "not called yet" apart from a real argument, including 0.
    int lastFoot = -1;
    void ThrowRopeHere() {
        ++ropes;
        if (g_log) g_log->push_back("ThrowRopeHere");
    }
    void Footstep(int foot) { lastFoot = foot; }
};
// Events find their target by name, so both methods have to be listed here to be reachable.
REFLECT(EventReceiver, OP(ThrowRopeHere), OP(Footstep))

// Logs its callbacks as "Enter:Walk", "Update:Walk", "Exit:Walk".
class RecordingBehaviour : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Log("Enter", s); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { Log("Update", s); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Log("Exit", s); }
    // The entry is built from the state passed in, so one class can serve several states and the
    // list shows which one spoke.
    void Log(const char* what, const AnimatorStateInfo& s) {
        if (g_log) g_log->push_back(std::string(what) + ":" + s.name);
    }
};

// Switches root motion off while its state plays (as a state behaviour would in the game).
class RootMotionOff : public StateMachineBehaviour {
public:
    // Works on the animator it is handed, so the exit callback turns the same animator's root
    // motion on again, whatever it was before.
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.applyRootMotion = false; }
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { a.applyRootMotion = true; }
};

// Takes root motion itself.
class RootMotionHandler : public Component {
public:
    Vector3 received{0.0f};
    int calls = 0;
    // Adds up the per-frame movement without touching the transform, so a test can see whether the
    // animator moved the object by itself.
    void OnAnimatorMove() override {
        ++calls;
        received += GetComponent<Animator>()->deltaPosition();
    }
};

// Sets a hand goal in every IK pass and counts the passes per layer.
class HandIK : public Component {
public:
    std::vector<int> layers;
    bool active = true;
    void OnAnimatorIK(int layer) override {
        // Recorded before the check of `active`, so passes are counted even when no goal is set.
        layers.push_back(layer);
        if (!active) return;
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(AvatarIKGoal::RightHand, Vector3(1, 2, 3));
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &events; }
    // Cleared before the fixture's members are destroyed, so callbacks made while the engine shuts
    // down write nothing.
    void TearDown() override { g_log = nullptr; }

    // Idle <-> Walk on the bool "walking", Punch on the trigger "punch" (back to Idle at its end), Die from
    // any state on the trigger "die", Speed and Gear for the float and int conditions.
    static AnimatorControllerPtr MakeController() {
        auto c = std::make_shared<AnimatorController>("Hero");
        c->AddBool("walking").AddTrigger("punch").AddTrigger("die").AddFloat("Speed").AddInt("Gear");
        AnimatorControllerLayer& base = c->AddLayer("Base Layer");
        // These references are used after further AddState calls, so adding a state must not move
        // the earlier ones. Idle is added first and is therefore the state the animator starts in.
        AnimatorState& idle = base.AddState("Idle", 2.0f);
        // The velocity is in the object's own space, 1.5 units per second forward, which makes 1.5
        // units over the state's 1 s length.
        AnimatorState& walk = base.AddState("Walk", 1.0f).RootVelocity({0, 0, 1.5f});
        AnimatorState& punch = base.AddState("Punch", 0.5f, false);
        // Die has no transition of its own, so the parameters cannot lead out of it.
        base.AddState("Die", 1.0f, false);
        // A duration of 0 switches within one frame, without a fade. This transition must stay
        // Idle's first: two tests change its duration through transitions[0].
        idle.AddTransition("Walk").If("walking").Duration(0);
        walk.AddTransition("Idle").IfNot("walking").Duration(0);
        idle.AddTransition("Punch").If("punch").Duration(0);
        // No condition, only an exit time: the 0.5 s punch leaves by itself once it has played to
        // its end.
        punch.AddTransition("Idle").ExitTime(1.0f).Duration(0);
        base.AddAnyStateTransition("Die").If("die").Duration(0);
        return c;
    }
    // The default argument is evaluated at each call, so animators made without a controller
    // argument do not share one. Tests about sharing pass the same pointer twice.
    Animator* MakeAnimator(AnimatorControllerPtr c = MakeController(), const std::string& name = "Hero") {
        GameObject* g = GameObject::Create(name);
        auto* a = g->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    static std::string State(Animator* a, int layer = 0) {
        return a->GetCurrentAnimatorStateInfo(layer).name;
    }
    // Counts log lines that contain the fragment, which lets a test tell one warning from a
    // repeated one.
    int Warnings(const std::string& fragment) const {
        int n = 0;
        for (const std::string& l : log.lines())
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }

    testing_support::LogCapture log;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the log and the event list still exist.
    Engine engine;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithParametersAtTheirDefaults) {
    auto c = MakeController();
    c->AddFloat("Blend", 0.25f);
    Animator* a = MakeAnimator(c);
    // No frame has been stepped: the default state is in place as soon as the controller is set.
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Idle");
    EXPECT_TRUE(info.IsName("Idle"));
    // A state answers to its short name and to the name with its layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Walk"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(a->GetFloat("Blend"), 0.25f);
    EXPECT_FALSE(a->GetBool("walking"));
    EXPECT_EQ(a->layerCount(), 1);
    EXPECT_EQ(a->GetLayerName(0), "Base Layer");
}

TEST_F(AnimatorTest, ABoolTransitionFollowsTheParameter) {
    Animator* a = MakeAnimator();
    Frames(2);
    EXPECT_EQ(State(a), "Idle");
    a->SetBool("walking", true);
    // The parameter is looked at during the step, so one frame is enough for the switch.
    Frames(1);
    EXPECT_EQ(State(a), "Walk");
    Frames(5);
    EXPECT_EQ(State(a), "Walk");
    a->SetBool("walking", false);
    Frames(1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    Animator* a = MakeAnimator();
    a->SetTrigger("punch");
    // GetBool on a trigger tells whether it is still waiting to be used.
    EXPECT_TRUE(a->GetBool("punch"));
    Frames(1);
    EXPECT_EQ(State(a), "Punch");
    EXPECT_FALSE(a->GetBool("punch"));  // consumed by the transition
    Frames(5);                          // the 0.5 s punch ends and goes back to Idle
    EXPECT_EQ(State(a), "Idle");
    Frames(10);
    EXPECT_EQ(State(a), "Idle");  // no second punch
}

TEST_F(AnimatorTest, ATriggerNoTransitionReadsStaysSetUntilOneDoes) {
    Animator* a = MakeAnimator();
    a->SetBool("walking", true);
    Frames(1);
    a->SetTrigger("punch");  // Walk has no punch transition
    a->SetBool("walking", false);
    // This frame is spent on the way from Walk to Idle. Punch is a transition of Idle and takes
    // the next frame, so the trigger must survive until then.
    Frames(1);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_TRUE(a->GetBool("punch"));
    Frames(1);
    EXPECT_EQ(State(a), "Punch");
    a->SetTrigger("punch");
    // A reset takes back a trigger before a transition has used it.
    a->ResetTrigger("punch");
    EXPECT_FALSE(a->GetBool("punch"));
}

TEST_F(AnimatorTest, FloatAndIntConditionsCompareWithTheirThreshold) {
    struct Case {
        AnimatorConditionMode mode;
        float threshold, value;
        bool moves;
    };
    // Rows with the value exactly on the threshold show that Greater and Less are strict.
    const Case cases[] = {
        {AnimatorConditionMode::Greater, 0.5f, 0.6f, true},
        {AnimatorConditionMode::Greater, 0.5f, 0.5f, false},
        {AnimatorConditionMode::Less, 0.1f, 0.05f, true},
        {AnimatorConditionMode::Less, 0.1f, 0.1f, false},
        {AnimatorConditionMode::Equals, 2.0f, 2.0f, true},
        {AnimatorConditionMode::Equals, 2.0f, 2.5f, false},
        {AnimatorConditionMode::NotEqual, 0.0f, 1.0f, true},
        {AnimatorConditionMode::NotEqual, 0.0f, 0.0f, false},
    };
    for (const Case& k : cases) {
        for (bool useInt : {false, true}) {
            // An int parameter cannot hold 0.6 or 2.5, so only the three rows with whole values
            // (2, 1 and 0) also run with the int.
            if (useInt && k.value != std::floor(k.value)) continue;
            auto c = std::make_shared<AnimatorController>();
            c->AddFloat("Speed").AddInt("Gear");
            auto& base = c->AddLayer("Base Layer");
            base.AddState("A");
            base.AddState("B");
            // A was added first and so is the starting state; staying in A therefore means that
            // the condition did not hold.
            base.FindState("A")
                ->AddTransition("B")
                .AddCondition(k.mode, k.threshold, useInt ? "Gear" : "Speed")
                .Duration(0);
            Animator* a = MakeAnimator(c);
            if (useInt) {
                a->SetInteger("Gear", static_cast<int>(k.value));
            } else {
                a->SetFloat("Speed", k.value);
            }
            Frames(1);
            EXPECT_EQ(State(a), k.moves ? "B" : "A")
                << "mode " << static_cast<int>(k.mode) << " threshold " << k.threshold << " value " << k.value
                << (useInt ? " (int)" : " (float)");
        }
    }
}

TEST_F(AnimatorTest, AnExitTimeTransitionWaitsForItsTime) {
    auto c = std::make_shared<AnimatorController>();
    auto& base = c->AddLayer("Base Layer");
    // The target is named before it exists, which works because transitions refer to states by
    // name. Throw must be added first to be the starting state.
    base.AddState("Throw", 1.0f, false).AddTransition("Idle").ExitTime(0.75f).Duration(0);
    base.AddState("Idle");
    Animator* a = MakeAnimator(c);
    // Seven frames of a 1 s state reach 0.7, still below the exit time of 0.75; the eighth reaches
    // 0.8 and leaves.
    Frames(7);
    EXPECT_EQ(State(a), "Throw");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-4f);
    Frames(1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, AnExitTimeWithAConditionWaitsForBothOnALoopingState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("stop");
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Loop", 1.0f).AddTransition("End").If("stop").ExitTime(0.5f).Duration(0);
    base.AddState("End");
    Animator* a = MakeAnimator(c);
    Frames(12);  // 1.2 passes: before this loop's exit time
    a->SetBool("stop", true);
    // The time is now 1.4 passes. The exit time of 0.5 was already passed in the first loop, when
    // the condition did not hold, so the state has to wait for 1.5.
    Frames(2);
    EXPECT_EQ(State(a), "Loop");
    Frames(2);  // 1.6 passes
    EXPECT_EQ(State(a), "End");
}

TEST_F(AnimatorTest, NormalizedTimeFollowsLengthSpeedAndTheSpeedParameter) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Pace", 1.0f);
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Run", 2.0f).Speed(1.0f).SpeedParameter("Pace");
    Animator* a = MakeAnimator(c);
    // 1 s of a 2 s state is 0.5 of a pass.
    Frames(10);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    a->SetFloat("Pace", 2.0f);
    // At pace 2 another second covers a whole pass, which brings the count from 0.5 to 1.5.
    Frames(10);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4f);  // loops keep counting
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
    a->speed = 0.5f;
    // The animator's own speed multiplies with the state's: 1 s * 2 * 0.5 over a length of 2 s
    // adds 0.5.
    Frames(10);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsForItsDurationThenHandsOver) {
    auto c = MakeController();
    // 0.25 s lies between two and three frames, so the fade can be seen at its start, part way and
    // finished.
    c->layers[0].FindState("Idle")->transitions[0].Duration(0.25f);
    Animator* a = MakeAnimator(c);
    a->SetBool("walking", true);
    Frames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Idle");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Walk");
    // The frame that starts the fade does not advance it.
    EXPECT_FLOAT_EQ(a->GetTransitionProgress(0), 0.0f);
    // 0.2 s of the 0.25 s fade is 0.8, while Walk, 1 s long, has itself run 0.2 of a pass.
    Frames(2);
    EXPECT_NEAR(a->GetTransitionProgress(0), 0.8f, 1e-4f);
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    // 0.3 s is past the fade, so Walk is now the current state and there is no next one.
    Frames(1);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Walk");
    EXPECT_FALSE(a->GetNextAnimatorStateInfo(0).valid());
}

TEST_F(AnimatorTest, AnyStateTransitionsWinAndDoNotRestartTheirOwnState) {
    Animator* a = MakeAnimator();
    a->SetBool("walking", true);
    Frames(1);
    // Walk has no transition on this trigger, so the switch can come only from the Any State one.
    a->SetTrigger("die");
    Frames(1);
    EXPECT_EQ(State(a), "Die");
    Frames(3);
    a->SetTrigger("die");
    Frames(1);
    EXPECT_EQ(State(a), "Die");
    // Three frames plus one after entering Die make 0.4 of its 1 s. A restart would have put the
    // time back near 0.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);  // not restarted
    EXPECT_TRUE(a->GetBool("die"));                                              // and the trigger waits
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndCrossFadeByLength) {
    Animator* a = MakeAnimator();
    a->SetBool("walking", true);  // so Walk stays
    a->Play("Walk");
    // Checked without a step in between: Play takes effect inside the call.
    EXPECT_EQ(State(a), "Walk");
    Frames(3);
    a->Play("Walk");  // replaying keeps the time
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
    // An explicit start time overrides the rule that replaying keeps the time.
    a->Play("Base Layer.Walk", 0, 0.5f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // With "walking" still set, Idle would go straight back to Walk after the fade.
    a->SetBool("walking", false);
    a->CrossFade("Idle", 0.25f);  // a quarter of Walk's 1 s
    EXPECT_TRUE(a->IsInTransition(0));
    // The fade lasts 0.25 * 1 s, so three frames are enough to finish it.
    Frames(3);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnOncePerName) {
    auto c = MakeController();
    Animator* first = MakeAnimator(c, "A");
    Animator* second = MakeAnimator(c, "B");  // a crowd sharing the controller reports once
    first->Play("Moonwalk");
    second->Play("Moonwalk");
    // An unknown name leaves the current state alone.
    EXPECT_EQ(State(first), "Idle");
    first->SetBool("flying", true);
    second->SetBool("flying", true);
    EXPECT_FALSE(first->GetBool("flying"));
    EXPECT_EQ(Warnings("'Moonwalk' could not be found"), 1);
    EXPECT_EQ(Warnings("parameter 'flying' does not exist"), 1);
    first->SetFloat("walking", 1.0f);  // a bool used as a float: warned, converted
    EXPECT_TRUE(first->GetBool("walking"));
    EXPECT_EQ(Warnings("'walking' is a bool"), 1);
    // These mistakes are reported as warnings; none is raised to an error.
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerIsHarmless) {
    GameObject* g = GameObject::Create("Empty");
    auto* a = g->AddComponent<Animator>();
    a->SetTrigger("x");
    a->Play("Idle");
    Frames(3);
    // With no controller there is no state, and the returned info says so through valid() instead
    // of a name.
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).valid());
    EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, AnimationEventsFireOncePerPassAtTheirTime) {
    auto c = std::make_shared<AnimatorController>();
    auto& base = c->AddLayer("Base Layer");
    // Event times are fractions of the state's length. Here the length is 1 s, so 0.45 falls
    // between the fourth and fifth frame.
    base.AddState("Throw", 1.0f).AddEvent("ThrowRopeHere", 0.45f);
    // The value list holds the arguments of the call, so Footstep receives 1.
    base.AddState("Once", 1.0f, false).AddEvent("Footstep", 0.25f, {Value::Int(1)});
    Animator* a = MakeAnimator(c);
    auto* r = a->gameObject()->AddComponent<EventReceiver>();
    Frames(4);
    EXPECT_EQ(r->ropes, 0);
    Frames(1);
    EXPECT_EQ(r->ropes, 1);
    // 30 frames in total make 3.0 passes, with the event at 0.45, 1.45 and 2.45.
    Frames(25);  // 3.0 passes
    EXPECT_EQ(r->ropes, 3);
    a->Play("Once");
    Frames(30);  // the non-looping state keeps counting time but fires once
    EXPECT_EQ(r->lastFoot, 1);
    // Throw is no longer playing, so its event has not fired again.
    EXPECT_EQ(r->ropes, 3);
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverWarnsOnce) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Loop", 0.5f).AddEvent("Nobody", 0.1f);
    MakeAnimator(c);
    // 2 s of a 0.5 s loop pass the event four times, yet the missing receiver is reported once.
    Frames(20);
    EXPECT_EQ(Warnings("animation event 'Nobody' has no receiver"), 1);
}

TEST_F(AnimatorTest, StateBehavioursHearEnterUpdateAndExitInOrder) {
    auto c = MakeController();
    auto& base = c->layers[0];
    base.FindState("Idle")->AddStateMachineBehaviour<RecordingBehaviour>();
    base.FindState("Walk")->AddStateMachineBehaviour<RecordingBehaviour>();
    // A 0.15 s fade takes three frames: one to start it, one at 0.1 s and one that ends it at 0.2
    // s. The last three groups of the expected list are these frames.
    base.FindState("Idle")->transitions[0].Duration(0.15f);
    Animator* a = MakeAnimator(c);
    Frames(1);
    a->SetBool("walking", true);
    Frames(3);
    // The order within a frame matters too: the old state updates before the new one enters or
    // updates, and its exit comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"Enter:Idle", "Update:Idle",   // first pass
                                                "Update:Idle", "Enter:Walk",   // the fade starts
                                                "Update:Idle", "Update:Walk",  // fading
                                                "Update:Idle", "Update:Walk", "Exit:Idle"}));  // handed over
    events.clear();
    a->Play("Idle");
    // No frame is stepped, so both callbacks come from inside Play, the exit before the enter.
    EXPECT_EQ(events, (std::vector<std::string>{"Exit:Walk", "Enter:Idle"}));
    // Two states carry the behaviour, and each has an instance of its own.
    EXPECT_EQ(a->GetBehaviours<RecordingBehaviour>().size(), 2u);
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviourInstances) {
    struct Counter : StateMachineBehaviour {
        int grab = 0;
        int updates = 0;
        void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    };
    auto c = std::make_shared<AnimatorController>();
    // The function given here sets up the created instances, so the value 5 must be found on an
    // animator's own copy and not only on the controller.
    c->AddLayer("Base Layer").AddState("Equip").AddStateMachineBehaviour<Counter>([](Counter& b) {
        b.grab = 5;
    });
    Animator* one = MakeAnimator(c, "one");
    Animator* two = MakeAnimator(c, "two");
    Frames(2);
    // `two` has had two updates by now. Disabling and enabling it drops that instance, so its
    // count is 0 again, while `one` runs on to 4.
    two->SetEnabled(false);
    Frames(2);
    two->SetEnabled(true);
    ASSERT_NE(one->GetBehaviour<Counter>(), nullptr);
    EXPECT_EQ(one->GetBehaviour<Counter>()->grab, 5);
    EXPECT_EQ(one->GetBehaviour<Counter>()->updates, 4);
    EXPECT_EQ(two->GetBehaviour<Counter>()->updates, 0);  // re-bound when enabled again: fresh instances
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacing) {
    Animator* a = MakeAnimator();
    // A turn of 90 degrees about Y makes local forward point along +X, so movement has to show up
    // in x and leave z at 0.
    a->transform()->SetRotation(Euler(0, 90, 0));  // facing +X
    a->applyRootMotion = true;
    a->SetBool("walking", true);
    a->Play("Walk");
    // 1 s at 1.5 units per second gives 1.5 units.
    Frames(10);
    EXPECT_NEAR(a->transform()->position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(a->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(Magnitude(a->velocity()), 1.5f, 1e-4f);
    a->applyRootMotion = false;
    // Walk goes on playing, but with root motion off the position must stay where it was.
    Frames(5);
    EXPECT_NEAR(a->transform()->position().x, 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, RootMotionGoesToOnAnimatorMoveWhenAComponentTakesIt) {
    Animator* a = MakeAnimator();
    auto* handler = a->gameObject()->AddComponent<RootMotionHandler>();
    a->applyRootMotion = true;
    a->SetBool("walking", true);
    a->Play("Walk");
    Frames(10);
    // One call per frame; 0.15 units each add up to the 1.5 checked next.
    EXPECT_EQ(handler->calls, 10);
    EXPECT_NEAR(handler->received.z, 1.5f, 1e-3f);
    EXPECT_EQ(a->transform()->position(), kVec3Zero);  // the handler decides; nothing moved by itself
}

TEST_F(AnimatorTest, AStateBehaviourCanSwitchRootMotionOffWhileItsStatePlays) {
    auto c = MakeController();
    c->layers[0].FindState("Punch")->AddStateMachineBehaviour<RootMotionOff>();
    Animator* a = MakeAnimator(c);
    a->applyRootMotion = true;
    a->SetTrigger("punch");
    Frames(1);
    EXPECT_FALSE(a->applyRootMotion);
    // The 0.5 s punch ends within these frames and returns to Idle, and the behaviour's exit
    // callback turns root motion on again.
    Frames(6);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_TRUE(a->applyRootMotion);
}

TEST_F(AnimatorTest, TheIKPassCallsOnAnimatorIKPerLayerAndGoalsLastOnePass) {
    auto c = MakeController();
    c->AddLayer("Arms").AddState("Aim");
    c->AddLayer("Face").AddState("Blink");
    // Layer 2 opts out of the IK pass, so two frames give layers 0 and 1 twice and no 2.
    c->layers[2].ikPass = false;
    Animator* a = MakeAnimator(c);
    auto* ik = a->gameObject()->AddComponent<HandIK>();
    Frames(2);
    EXPECT_EQ(ik->layers, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightHand), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    ik->active = false;
    // The pass still runs, but no goal is set in it. Weights do not carry over, so a component has
    // to set its goal again in each pass.
    Frames(1);
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
}

TEST_F(AnimatorTest, AnimatorsFreezeAtTimeScaleZeroUnlessOnUnscaledTime) {
    Animator* scaled = MakeAnimator(MakeController(), "scaled");
    Animator* unscaled = MakeAnimator(MakeController(), "menu");
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0.0f);
    // Set while time stands still: the value is kept, and the transition is taken in the first
    // frame after time runs again.
    scaled->SetBool("walking", true);
    Frames(5);
    EXPECT_EQ(State(scaled), "Idle");
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Five frames of unscaled time are 0.5 s, a quarter of Idle's 2 s.
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(State(scaled), "Walk");
}

TEST_F(AnimatorTest, ReEnablingStartsOverUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        Animator* a = MakeAnimator();
        a->keepAnimatorStateOnDisable = keep;
        a->SetBool("walking", true);
        Frames(2);
        // No frame passes between off and on, so a difference comes from the disabling itself.
        // Without the flag both the state and the parameters return to their defaults.
        a->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);
        EXPECT_EQ(State(a), keep ? "Walk" : "Idle") << "keep " << keep;
        EXPECT_EQ(a->GetBool("walking"), keep) << "keep " << keep;
    }
}

TEST_F(AnimatorTest, DampedFloatsApproachTheirTarget) {
    Animator* a = MakeAnimator();
    // The damped form moves the value part of the way per call, so it has to be called again each
    // frame. Three calls cover 0.3 s with a damp time of 0.5 s.
    for (int i = 0; i < 3; ++i) a->SetFloat("Speed", 1.0f, 0.5f, kFrame);
    float partway = a->GetFloat("Speed");
    EXPECT_GT(partway, 0.1f);
    EXPECT_LT(partway, 0.9f);
    // 60 more calls cover 6 s, twelve damp times, after which the rest of the gap is negligible.
    for (int i = 0; i < 60; ++i) a->SetFloat("Speed", 1.0f, 0.5f, kFrame);
    EXPECT_NEAR(a->GetFloat("Speed"), 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, AThrowingBehaviourIsContainedAndLogged) {
    struct Thrower : StateMachineBehaviour {
        // Throws as soon as the starting state is entered, the earliest point at which a behaviour
        // can fail.
        void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
            throw std::runtime_error("boom");
        }
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Bad").AddStateMachineBehaviour<Thrower>();
    Animator* a = MakeAnimator(c);
    Frames(2);
    EXPECT_TRUE(log.HasError("OnStateEnter threw: boom"));
    // Two frames of a 1 s state: the animator goes on advancing after the exception.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, StateAndParametersAreReachableByName) {
    Animator* a = MakeAnimator();
    Value v = Value::FromObject(a);
    // The result is empty when the call cannot be made, so has_value shows that the operation
    // exists under this name and accepts these arguments.
    ASSERT_TRUE(Registry::Call(v, "SetBool", {Value::String("walking"), Value::Bool(true)}).has_value());
    Frames(1);
    // The state is read by name as well, so this path needs no Animator type, as in the scenario
    // files that address fields by text.
    EXPECT_EQ(Registry::Get(v, "currentState"), Value::String("Walk"));
    ASSERT_TRUE(Registry::Call(v, "SetTrigger", {Value::String("die")}).has_value());
    Frames(1);
    EXPECT_EQ(Registry::Get(v, "currentState"), Value::String("Die"));
}

}  // namespace
