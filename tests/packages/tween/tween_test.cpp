// Tweens over engine frames: eases at given times, delays, loops (restart, yoyo, incremental, forever), game
// versus real time, killing (with and without completing, by id and by target, by destroying the target),
// sequences, delayed calls and the physics-step move.
#include "packages/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/tween/shortcuts.h"
#include "support/test_support.h"

namespace pkg {
namespace {

using engine::Vector3;
// Checks the tween core by stepping an engine and watching plain floats, transforms and callback
// counters. Tests create a tween, chain its settings, then run frames in which it writes values
// and fires callbacks; the returned handle is used to query or kill it. FloatTo ties a tween to
// the fixture's x_, so a test can change the start value or read the result directly. Setting the
// time scale to zero separates tweens on game time from those on real time. The MoveTo tests
// advance in steps of 0.02 s, to match physics.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    void Run(float seconds) { engine_.RunFor(seconds, kFrame); }
    testing_support::LogCapture log_;
    engine::Engine engine_;
    float x_ = 0.0f;
    // The lambdas capture this, so the tween reads and writes x_ itself and must not run after the
    // fixture is gone. Two of these running at once would overwrite each other's value.
    Tween FloatTo(float end, float duration) {
        return Tween::To([this] { return x_; }, [this](float v) { x_ = v; }, end, duration);
    }
};

TEST_F(TweenTest, EasesHitTheirKnownValues) {
    // The values come from the curve formulas. InQuad at 0.5 is 0.5 squared, 0.25; InOutQuad at
    // 0.25 is 2 * 0.0625 = 0.125. An In curve mirrors its Out curve, so InBounce gives 1 -
    // 0.765625 = 0.234375. Back leaves the range 0 to 1, hence a negative value and one above 1.
    struct Case {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InBack, 0.5f, -0.08770f},    {Ease::OutBack, 0.5f, 1.08770f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-4f) << int(c.ease) << " at " << c.t;
    // Walks the enum by number, so an ease placed after InOutBounce would not be covered. Exact
    // ends matter because tweens must start and finish on their given values.
    for (int e = 0; e <= int(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(Ease(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(EaseValue(Ease(e), 1.0f), 1.0f) << e;
    }
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.0f);  // elastic overshoots
}

TEST_F(TweenTest, ValueFollowsItsEaseOverTheFrames) {
    FloatTo(8.0f, 1.0f).SetEase(Ease::InQuad);
    Run(0.5f);
    // InQuad at half time: 8 * 0.25 = 2. At three quarters it is 8 * 0.5625 = 4.5.
    EXPECT_NEAR(x_, 2.0f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(x_, 8.0f * 0.5625f, 1e-3f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x_, 8.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    bool started = false;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Run(0.25f);
    x_ = 4.0f;  // changed during the delay: this is where it starts from
    // 0.45 s in all, still inside the delay.
    Run(0.2f);
    EXPECT_FALSE(started);
    // Now 1 s in all: half a second of delay and half of the move. From 4 to 10, halfway is 7; a
    // start value read at creation would give 5.
    Run(0.55f);
    EXPECT_TRUE(started);
    EXPECT_NEAR(x_, 4.0f + 6.0f * 0.5f, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweenFinishesWhilePausedAndAGameTimeOneWaits) {
    float real = 0.0f;
    Tween a = Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetUpdate(true);
    Tween b = FloatTo(1.0f, 1.0f);
    engine::Time::SetTimeScale(0.0f);
    Run(1.1f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_TRUE(a.IsComplete());
    EXPECT_FLOAT_EQ(x_, 0.0f);
    // With game time stopped, b has neither moved nor ended, and it finishes once the scale is
    // back to 1.
    EXPECT_TRUE(b.IsActive());
    engine::Time::SetTimeScale(1.0f);
    Run(1.1f);
    EXPECT_FLOAT_EQ(x_, 1.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementAndCountSteps) {
    // Each case plays twice for one second, so 1.5 is halfway through the second play. Yoyo at
    // 1.75 is three quarters of the way back, 10 * 0.25 = 2.5. Incremental starts its second play
    // at 10, so it reaches 15 at 1.5 and ends on 20.
    struct Case {
        LoopType type;
        float at, value;
    } cases[] = {
        {LoopType::Restart, 1.5f, 5.0f},
        {LoopType::Restart, 2.5f, 10.0f},  // ended on the last loop's end
        {LoopType::Yoyo, 1.5f, 5.0f},
        {LoopType::Yoyo, 1.75f, 2.5f},
        {LoopType::Yoyo, 2.5f, 0.0f},  // a yoyo of two plays ends where it began
        {LoopType::Incremental, 1.5f, 15.0f},
        {LoopType::Incremental, 2.5f, 20.0f},
    };
    for (const Case& c : cases) {
        // The tween takes its start value from x_, so the last case's result must be cleared
        // first.
        x_ = 0.0f;
        int steps = 0, completes = 0;
        Tween t = FloatTo(10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        Run(c.at);
        EXPECT_NEAR(x_, c.value, 1e-3f) << int(c.type) << " at " << c.at;
        // Only the cases that run past 2 s have finished both plays; the counts are fixed from
        // then on.
        if (c.at > 2.0f) {
            EXPECT_EQ(steps, 2);
            EXPECT_EQ(completes, 1);
        }
        // Cases read at 1.5 or 1.75 are still running. Their callbacks refer to this pass's
        // counters, and they would write x_ during the next case.
        t.Kill();
    }
}

TEST_F(TweenTest, ForeverLoopsNeverComplete) {
    int completes = 0;
    Tween t = FloatTo(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Run(10.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completes, 0);
    // 10 s holds 20 plays of half a second; 19 leaves room for rounding at the last frame.
    EXPECT_GE(t.CompletedLoops(), 19);
}

TEST_F(TweenTest, KillStopsOnCompleteUnlessAskedToComplete) {
    int completes = 0, kills = 0;
    Tween t = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(0.5f);
    // The value at the kill is kept to show that a further second of frames does not move it.
    const float at = x_;
    t.Kill();
    Run(1.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(x_, at);
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // again: nothing
    EXPECT_EQ(kills, 1);

    Tween u = FloatTo(20.0f, 1.0f).OnComplete([&] { ++completes; });
    // No frame has run since u was made, so both the end value and OnComplete must come from
    // inside this call.
    u.Kill(true);  // jumps to the end first
    EXPECT_FLOAT_EQ(x_, 20.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByIdAndByTarget) {
    engine::GameObject* g = engine::GameObject::Create("Mover");
    float y = 0.0f;
    Tween a = FloatTo(1.0f, 1.0f).SetId("panel");
    Tween b = Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetTarget(g);
    Tween c = DOMove(g->transform(), Vector3(5, 0, 0), 1.0f);
    EXPECT_TRUE(Tween::IsTweening("panel"));
    EXPECT_TRUE(Tween::IsTweening(g));
    EXPECT_EQ(Tween::Kill("panel"), 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(Tween::Kill(g), 1);  // the move targets the transform, not the object
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    // Passing true completes the move, so the position is already at its end without another
    // frame.
    EXPECT_EQ(Tween::Kill(g->transform(), true), 1);
    EXPECT_EQ(g->transform()->position(), Vector3(5, 0, 0));
    // The count covers every live tween, which shows that no killed one is left behind.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    engine::GameObject* g = engine::GameObject::Create("Doomed");
    int completes = 0, kills = 0;
    Tween t = DOMove(g->transform(), Vector3(10, 0, 0), 1.0f).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    Run(0.2f);
    engine::Destroy(g);
    // Well past the move's one-second length: a tween that had survived its target would have
    // completed by now.
    Run(2.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(TweenTest, FirstStepCountsFromTheFrameAfterCreation) {
    // A tween made inside a frame (here: by a delayed call's completion) waits for the next frame.
    Tween made;
    // The callback runs during the last of the six frames below, and that frame must not advance
    // the new tween.
    Tween::DelayedCall(0.1f, [&] { made = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear); });
    Run(0.1f);
    ASSERT_TRUE(made.IsActive());
    EXPECT_FLOAT_EQ(x_, 0.0f);
    // One large step of a quarter second on a one-second linear tween gives exactly 0.25, so no
    // earlier time was counted.
    engine_.Step(0.25f);
    EXPECT_NEAR(x_, 0.25f, 1e-5f);
}

TEST_F(TweenTest, DelayedCallsOnRealOrGameTime) {
    int real = 0, game = 0;
    Tween::DelayedCall(0.5f, [&] { ++real; });
    // The last argument picks the clock: false counts game time, while the default counts real
    // time.
    Tween::DelayedCall(
        0.5f, [&] { ++game; }, false);
    engine::Time::SetTimeScale(0.0f);
    Run(0.6f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    engine::Time::SetTimeScale(1.0f);
    // The paused 0.6 s did not count for the game-time call, which needs its full half second from
    // here. The real-time call has fired and must not fire again.
    Run(0.6f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, SequencePlaysItsItemsInOrder) {
    float y = 0.0f;
    std::vector<std::string> events;
    Sequence s = Tween::NewSequence();
    // The first move fills 0 to 1 s, with the joined one beside it until 0.5 s. The interval lasts
    // to 1.5 s, where the callback fires, and the last move ends at 2.5 s. Join therefore adds no
    // length here.
    s.Append(FloatTo(1.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Tween::To([&] { return y; }, [&](float v) { y = v; }, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(FloatTo(0.0f, 1.0f).SetEase(Ease::Linear));
    s.OnComplete([&] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Run(0.25f);
    EXPECT_NEAR(x_, 0.25f, 1e-3f);
    EXPECT_NEAR(y, 1.0f, 1e-3f);  // joined: runs alongside the first
    Run(1.0f);
    EXPECT_NEAR(x_, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    // At 1.25 s the interval is still running, so the callback has not been reached.
    EXPECT_TRUE(events.empty());
    Run(0.5f);  // 1.75 s: past the interval, into the last move
    EXPECT_EQ(events, std::vector<std::string>{"callback"});
    EXPECT_NEAR(x_, 0.75f, 1e-3f);
    Run(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FLOAT_EQ(x_, 0.0f);
}

TEST_F(TweenTest, RestartingSequenceRewindsItsTweens) {
    Sequence s = Tween::NewSequence();
    int calls = 0;
    s.Append(FloatTo(1.0f, 1.0f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(3);
    Run(1.5f);
    // Halfway through the second loop. x_ reads 0.5 only if the loop put it back to 0; left at 1
    // it would not move.
    EXPECT_NEAR(x_, 0.5f, 1e-3f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(x_, 1.0f);
    // The callback belongs to the sequence, so it runs once in each of the three loops.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, MoveToStepsWithPhysicsAndStopsWhilePaused) {
    engine::GameObject* g = engine::GameObject::Create("Platform");
    bool finished = false;
    MoveTo(g->transform(), Vector3(0, 10, 0), 1.0f, [&] { finished = true; });
    engine_.RunFor(0.5f, 0.02f);  // 25 physics steps of 0.02 s
    EXPECT_NEAR(g->transform()->position().y, 5.0f, 1e-3f);
    engine::Time::SetTimeScale(0.0f);
    // A full second, enough to finish the move if it ran on real time.
    engine_.RunFor(1.0f, 0.02f);
    EXPECT_NEAR(g->transform()->position().y, 5.0f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);
    // Half a second of the move is left, with 0.1 s to spare for the finishing step.
    engine_.RunFor(0.6f, 0.02f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(g->transform()->position(), Vector3(0, 10, 0));
}

TEST_F(TweenTest, MoveToDrivesAKinematicBodyThroughThePhysicsStep) {
    engine::GameObject* g = engine::GameObject::Create("Lift");
    g->AddComponent<engine::BoxCollider>();
    auto* body = g->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so forces do not move the body and its travel comes from
    // MoveTo.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    bool finished = false;
    MoveTo(g->transform(), Vector3(4, 0, 0), 1.0f, [&] { finished = true; });
    engine_.RunFor(0.5f, 0.02f);
    // The body covers 4 * 0.02 = 0.08 m in a physics step, so this tolerance allows it to be one
    // step behind.
    EXPECT_NEAR(body->position().x, 2.0f, 0.1f);
    engine_.RunFor(0.6f, 0.02f);
    EXPECT_TRUE(finished);
    EXPECT_NEAR(g->transform()->position().x, 4.0f, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    // Declared before the assignment so that the callback can capture the handle by reference and
    // kill the tween it is running in.
    Tween t;
    int updates = 0;
    t = FloatTo(1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 3) {
            t.Kill();
            // Created while its predecessor is still inside its own update. Both write x_, so
            // ending on 5 shows the killed tween wrote nothing afterwards.
            FloatTo(5.0f, 0.1f);
        }
    });
    Run(1.0f);
    EXPECT_EQ(updates, 3);
    EXPECT_FLOAT_EQ(x_, 5.0f);
}

TEST_F(TweenTest, EmptyHandleIgnoresEveryCall) {
    Tween empty;
    // Setters on a handle without a tween still return a handle, so a whole chain can be called
    // without checking first.
    empty.SetEase(Ease::OutBack).SetLoops(3).Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0.0f);
}

}  // namespace
}  // namespace pkg
