// Routines and delayed calls: game-time and real-time waits under time scales, nesting, stopping on
// deactivation and destruction, Invoke/InvokeRepeating/CancelInvoke by name.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Each coroutine leaves its mark in a public counter or flag, so a test can tell from outside how
// far the body got. Calling Counting() and the like runs none of the body: StartRoutine does that,
// up to the first wait. A counter that stands still therefore means a routine that is suspended,
// was stopped or was refused at the start.
class Waiter : public Component {
public:
    int steps = 0;
    // Holds the number of the frame in which Fixed() resumed, not a count of resumes; 0 means it
    // has not resumed yet.
    int fixedSeen = 0;
    bool flag = false;
    int ticks = 0;
    bool afterChild = false;

    Routine GameWait(double s) {
        co_await Wait(s);
        ++steps;
    }
    Routine RealWait(double s) {
        co_await WaitRealtime(s);
        ++steps;
    }
    Routine Counting() {
        // Has no end of its own, so when the routine count drops to zero something else must have
        // stopped it.
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine Fixed() {
        co_await NextFixedStep();
        fixedSeen = static_cast<int>(Time::frameCount());
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        ++steps;
    }
    Routine Child() {
        co_await Wait(0.5);
        ++steps;
    }
    Routine Parent() {
        co_await Child();
        // Set between the two waits, so a test can tell "first child ended" from "both ended".
        afterChild = true;
        co_await Child();
    }
    Routine StopsItself() {
        ++steps;
        gameObject()->SetActive(false);  // stops this routine; it must not resume
        co_await NextFrame();
        ++steps;
    }
    void Tick() { ++ticks; }
    void Later() { ++steps; }
};
// Invoke and CancelInvoke take a method name as a string; listing Tick and Later as OP is what
// lets those strings find them.
REFLECT(Waiter, FIELD(steps), OP(Tick), OP(Later))

class RoutineTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    // Members are built in this order: the engine must exist before GameObject::Create runs for w,
    // and the log capture is in place before both. Destruction runs backwards, so the capture
    // outlives the engine.
    Engine engine;
    Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, RoutineRunsAtOnceUpToItsFirstWait) {
    w->StartRoutine(w->Counting());
    EXPECT_EQ(w->steps, 1);
    // A step of zero seconds is still a frame, which is all NextFrame() waits for.
    engine.Step(0.0f);
    EXPECT_EQ(w->steps, 2);
    engine.Step(0.0f);
    EXPECT_EQ(w->steps, 3);
}

TEST_F(RoutineTest, GameTimeWaitStopsAtScaleZeroAndCrawlsAtTinyScale) {
    w->StartRoutine(w->GameWait(1.0));
    w->StartRoutine(w->RealWait(1.0));
    Time::SetTimeScale(0.0f);
    engine.RunFor(2.0f, 0.1f);
    EXPECT_EQ(w->steps, 1);  // the real-time wait ended, the game-time one did not
    Time::SetTimeScale(0.00001f);
    engine.RunFor(10.0f, 0.1f);
    EXPECT_EQ(w->steps, 1);  // 10 real seconds are 0.0001 game seconds
    Time::SetTimeScale(1.0f);
    // 1.1 seconds instead of 1.0 leaves one spare frame, because sums of 0.1f do not land exactly
    // on the end of the wait.
    engine.RunFor(1.1f, 0.1f);
    EXPECT_EQ(w->steps, 2);
}

TEST_F(RoutineTest, ZeroWaitStillLastsAFrame) {
    w->StartRoutine(w->GameWait(0.0));
    EXPECT_EQ(w->steps, 0);
    engine.Step(0.0f);
    EXPECT_EQ(w->steps, 1);
}

TEST_F(RoutineTest, NextFixedStepResumesInTheFixedPhase) {
    w->StartRoutine(w->Fixed());
    engine.Step(0.01f);  // no fixed step yet
    EXPECT_EQ(w->fixedSeen, 0);
    // Total game time is now 0.02 seconds, enough for a fixed step. The expected 2 is the frame
    // number, so the resume happened within this very step.
    engine.Step(0.01f);
    EXPECT_EQ(w->fixedSeen, 2);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    w->StartRoutine(w->UntilFlag());
    engine.RunFor(1.0f);
    EXPECT_EQ(w->steps, 0);
    w->flag = true;
    engine.Step(0.0f);
    EXPECT_EQ(w->steps, 1);
}

TEST_F(RoutineTest, AwaitingARoutineContinuesWhenItEnds) {
    w->StartRoutine(w->Parent());
    // 0.4 seconds falls short of the child's 0.5. The next 0.2 pass it and start the second child,
    // which then needs about 0.5 more, so the last 0.6 finish both.
    engine.RunFor(0.4f, 0.1f);
    EXPECT_FALSE(w->afterChild);
    engine.RunFor(0.2f, 0.1f);
    EXPECT_TRUE(w->afterChild);
    EXPECT_EQ(w->steps, 1);
    engine.RunFor(0.6f, 0.1f);
    EXPECT_EQ(w->steps, 2);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndReactivationDoesNotResumeThem) {
    w->StartRoutine(w->Counting());
    engine.Step(0.0f);
    w->gameObject()->SetActive(false);
    engine.RunFor(0.5f);
    w->gameObject()->SetActive(true);
    engine.RunFor(0.5f);
    // One count from the start and one from the single step; neither the inactive half second nor
    // the one after reactivation added any.
    EXPECT_EQ(w->steps, 2);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsRoutines) {
    w->StartRoutine(w->Counting());
    w->SetEnabled(false);
    engine.Step(0.0f);
    EXPECT_EQ(w->steps, 2);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectNeverResumes) {
    w->StartRoutine(w->StopsItself());
    engine.RunFor(0.5f);
    EXPECT_EQ(w->steps, 1);
}

TEST_F(RoutineTest, RoutineNeverResumesOnADestroyedObject) {
    w->StartRoutine(w->GameWait(0.1));
    // Ref turns null when its target is destroyed, while the raw pointer w dangles and must not be
    // read after the steps below.
    Ref<Waiter> ref = w;
    Destroy(w->gameObject());
    engine.RunFor(1.0f);  // a resume would write into freed memory (caught by sanitizers) or count
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    RoutineHandle a = w->StartRoutine(w->Counting());
    w->StartRoutine(w->GameWait(0.1));
    w->StopRoutine(a);
    engine.RunFor(0.5f);
    EXPECT_EQ(w->steps, 2);  // one from the stopped counter's first run, one from the wait
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    w->gameObject()->SetActive(false);
    RoutineHandle h = w->StartRoutine(w->Counting());
    EXPECT_FALSE(h);
    EXPECT_EQ(w->steps, 0);
    EXPECT_TRUE(log.HasError("inactive"));
}

TEST_F(RoutineTest, InvokeFollowsTheTimeScaleAndCanBeCancelled) {
    w->Invoke("Later", 1.0f);
    EXPECT_TRUE(w->IsInvoking("Later"));
    Time::SetTimeScale(0.0f);
    engine.RunFor(3.0f, 0.1f);
    EXPECT_EQ(w->steps, 0);
    Time::SetTimeScale(1.0f);
    engine.RunFor(1.05f, 0.1f);
    EXPECT_EQ(w->steps, 1);
    // A one-shot call leaves the pending list once it has run, without a CancelInvoke.
    EXPECT_FALSE(w->IsInvoking("Later"));

    w->Invoke("Later", 0.5f);
    w->CancelInvoke("Later");
    engine.RunFor(1.0f, 0.1f);
    EXPECT_EQ(w->steps, 1);
}

TEST_F(RoutineTest, InvokeRepeatingCallsAtItsRateUntilCancelled) {
    w->InvokeRepeating("Tick", 0.5f, 0.25f);
    engine.RunFor(0.45f, 0.05f);
    EXPECT_EQ(w->ticks, 0);
    engine.RunFor(1.0f, 0.05f);  // at 0.5, 0.75, 1.0, 1.25 (and 1.45 is before 1.5)
    EXPECT_EQ(w->ticks, 4);
    // Without a name this cancels every pending call of the component, and IsInvoking() likewise
    // asks about any of them.
    w->CancelInvoke();
    engine.RunFor(1.0f, 0.05f);
    EXPECT_EQ(w->ticks, 4);
    EXPECT_FALSE(w->IsInvoking());
}

TEST_F(RoutineTest, InvokeSurvivesDisablingButEndsWithTheObject) {
    w->InvokeRepeating("Tick", 0.0f, 0.1f);
    w->SetEnabled(false);
    engine.RunFor(0.35f, 0.05f);
    // Calls fall due at about 0, 0.1, 0.2 and 0.3 seconds. Asking for three leaves room for one
    // that rounding of the frame times pushes out.
    EXPECT_GE(w->ticks, 3);
    Destroy(w->gameObject());
    engine.RunFor(1.0f, 0.05f);  // would tick on a destroyed object otherwise
    SUCCEED();
}

// Notes the fixed steps run when its object is destroyed.
class DestroyNoter : public Component {
public:
    const int* steps = nullptr;
    int* at = nullptr;
    void OnDestroy() override { *at = *steps; }
};

// From its first FixedUpdate, starts a 0.1 s wait, a 0.1 s delayed call and a 0.1 s delayed destroy of a
// helper object, and notes how many fixed steps have run when each ends.
class FixedStarter : public Component {
public:
    static constexpr double kDelay = 0.1;  // five fixed steps of 0.02 s
    int steps = 0, waitEnd = -1, callEnd = -1, destroyEnd = -1;
    Ref<GameObject> helper;

    void FixedUpdate() override {
        if (++steps > 1) return;
        StartRoutine(WaitThenNote());
        Invoke("Note", static_cast<float>(kDelay));
        Destroy(helper.get(), static_cast<float>(kDelay));
    }
    Routine WaitThenNote() {
        co_await Wait(kDelay);
        waitEnd = steps;
    }
    void Note() { callEnd = steps; }
};
REFLECT(FixedStarter, OP(Note))

TEST(FixedClockWaitTest, AWaitOrDelayedCallFromFixedUpdateEndsInTheFrameWhoseFixedStepsReachIt) {
    // Frames of exactly one fixed step, of half a step, of a little less than one, of two and a half.
    for (float frame : {0.02f, 0.01f, 1.0f / 60.0f, 0.05f}) {
        SCOPED_TRACE(frame);
        Engine engine;
        auto* s = GameObject::Create("starter")->AddComponent<FixedStarter>();
        s->helper = GameObject::Create("helper");
        auto* noter = s->helper->AddComponent<DestroyNoter>();
        noter->steps = &s->steps;
        noter->at = &s->destroyEnd;
        engine.RunFor(0.5f, frame);
        // The step that set them, then 0.1 s of 0.02 s steps: never a step early (the fixed clock has reached
        // the due time), and ended in the frame whose steps got there (no later than that frame's last step).
        const int due = 1 + 5;
        const int latest = due + static_cast<int>(std::ceil(frame / 0.02f - 1e-4f)) - 1;
        for (int end : {s->waitEnd, s->callEnd, s->destroyEnd}) {
            EXPECT_GE(end, due);
            EXPECT_LE(end, latest);
        }
    }
}

TEST_F(RoutineTest, InvokeOfAnUnknownNameLogsAnError) {
    w->Invoke("NoSuchOperation", 0.1f);
    EXPECT_TRUE(log.HasError("NoSuchOperation"));
    EXPECT_FALSE(w->IsInvoking());
}

}  // namespace
