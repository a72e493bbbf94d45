// The legacy Animation player: playing clips by name, wrap modes, cross-fades, stopping, keyframed transform
// channels and clip events.
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Exercises the Animation component by stepping a real engine in frames of 0.1 s and reading back
// clip times, weights and the resulting transforms. The fixture supplies one object with four
// clips of different wrap modes, and tests add further clips where they need special keys or
// events. Expected values follow from frames times 0.1 s, so changing the frame length or a clip
// length means working them out again. The last test samples a clip directly, without an engine.
constexpr float kFrame = 0.1f;

// Counts the calls made by a clip event. The event knows the method only by its name, which is why
// BulletSpawn is listed in REFLECT.
class Recoil : public Component {
public:
    int shots = 0;
    void BulletSpawn() { ++shots; }
};
REFLECT(Recoil, OP(BulletSpawn))

class AnimationTest : public ::testing::Test {
protected:
    // A mech-like set: idle and walk loop, death plays once, a shot clip clamps forever.
    Animation* MakeAnimation() {
        GameObject* g = GameObject::Create("Mech");
        GameObject::Create("Turret", g);
        auto* a = g->AddComponent<Animation>();
        auto idle = AnimationClip::Create("idle", 1.0f, WrapMode::Loop);
        auto walk = AnimationClip::Create("walk", 1.0f, WrapMode::Loop);
        // The empty path addresses the animated object itself, while "Turret" below addresses its
        // child.
        walk->AddPositionKey("", 0.0f, Vector3(0, 0, 0)).AddPositionKey("", 1.0f, Vector3(0, 0, 2));
        auto death = AnimationClip::Create("death", 0.55f, WrapMode::Once);
        // The last key lies at 0.5 s but the clip lasts 0.55 s, so the turret holds 90 degrees for
        // the final 0.05 s.
        death->AddEulerKey("Turret", 0.0f, Vector3(0, 0, 0)).AddEulerKey("Turret", 0.5f, Vector3(0, 0, 90));
        auto shoot = AnimationClip::Create("shootCanon", 0.5f, WrapMode::ClampForever);
        a->AddClip(idle);
        a->AddClip(walk);
        a->AddClip(death);
        a->AddClip(shoot);
        return a;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    testing_support::LogCapture log;
    // Declared after the log, so it is destroyed first and its closing messages are still
    // captured.
    Engine engine;
};

TEST_F(AnimationTest, PlayByNameStopsTheOthers) {
    Animation* a = MakeAnimation();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(a->Play("walk"));
    EXPECT_TRUE(a->IsPlaying("walk"));
    EXPECT_TRUE(a->isPlaying());
    Frames(3);
    EXPECT_TRUE(a->Play("idle"));
    EXPECT_FALSE(a->IsPlaying("walk"));
    EXPECT_TRUE(a->IsPlaying("idle"));
    EXPECT_EQ(a->GetClipCount(), 4);
}

TEST_F(AnimationTest, AOnceClipReportsPlayingUntilItsLengthThenRewinds) {
    Animation* a = MakeAnimation();
    a->Play("death");
    Frames(5);
    EXPECT_TRUE(a->IsPlaying("death"));
    // Five frames make 0.5 s, just short of the clip's 0.55 s.
    EXPECT_NEAR((*a)["death"]->time, 0.5f, 1e-4f);
    Frames(1);  // 0.6 s of a 0.55 s clip
    EXPECT_FALSE(a->IsPlaying("death"));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FLOAT_EQ((*a)["death"]->time, 0.0f);
    // The last pose stays: the turret ends turned by 90 degrees.
    EXPECT_NEAR(EulerAngles(a->transform()->Find("Turret")->localRotation()).z, 90.0f, 0.1f);
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
    Animation* a = MakeAnimation();
    a->Play("shootCanon");  // ClampForever
    // 2 s is four times the clip's length, yet a clamped clip still counts as playing.
    Frames(20);
    EXPECT_TRUE(a->IsPlaying("shootCanon"));
    a->Play("walk");  // Loop: plays on, the position channel wraps
    // 1.5 s into a 1 s loop is half way through the second pass: z is half of 2, so 1.0, while
    // normalizedTime goes on counting to 1.5.
    Frames(15);
    EXPECT_TRUE(a->IsPlaying("walk"));
    EXPECT_NEAR(a->transform()->localPosition().z, 1.0f, 1e-3f);
    EXPECT_NEAR((*a)["walk"]->normalizedTime(), 1.5f, 1e-4f);
    // A Default state takes the component's wrap mode.
    auto plain = AnimationClip::Create("plain", 0.25f);
    a->AddClip(plain);
    a->wrapMode = WrapMode::Loop;
    a->Play("plain");
    // 1 s is four passes of the 0.25 s clip, so only looping can keep it playing.
    Frames(10);
    EXPECT_TRUE(a->IsPlaying("plain"));
    a->wrapMode = WrapMode::Default;  // Default everywhere means once
    // Play leaves a running clip where it is, so without this Stop the next Play would not begin
    // at 0.
    a->Stop();
    a->Play("plain");
    Frames(3);
    EXPECT_FALSE(a->IsPlaying("plain"));
}

TEST_F(AnimationTest, PlayingTheClipThatPlaysGoesOnWhereItIs) {
    Animation* a = MakeAnimation();
    a->Play("walk");
    Frames(4);
    a->Play("walk");
    EXPECT_NEAR((*a)["walk"]->time, 0.4f, 1e-4f);
    // Stop also rewinds: the Play that follows begins at 0 and not at 0.4 s.
    a->Stop("walk");
    EXPECT_FALSE(a->isPlaying());
    a->Play("walk");
    EXPECT_FLOAT_EQ((*a)["walk"]->time, 0.0f);
}

TEST_F(AnimationTest, CrossFadeBlendsTheChannelsAndStopsTheOldClip) {
    Animation* a = MakeAnimation();
    auto still = AnimationClip::Create("still", 1.0f, WrapMode::Loop);
    // Equal keys hold x at 0 here and at 4 in the other clip, so the blended x depends on the
    // weights alone.
    still->AddPositionKey("", 0.0f, Vector3(0, 0, 0)).AddPositionKey("", 1.0f, Vector3(0, 0, 0));
    auto away = AnimationClip::Create("away", 1.0f, WrapMode::Loop);
    away->AddPositionKey("", 0.0f, Vector3(4, 0, 0)).AddPositionKey("", 1.0f, Vector3(4, 0, 0));
    a->AddClip(still);
    a->AddClip(away);
    a->Play("still");
    Frames(1);
    a->CrossFade("away", 0.4f);
    EXPECT_TRUE(a->IsPlaying("still"));
    EXPECT_TRUE(a->IsPlaying("away"));
    // 0.2 s of the 0.4 s fade gives x = 0.5 * 0 + 0.5 * 4 = 2.
    Frames(2);  // half way: both at weight one half
    EXPECT_NEAR((*a)["away"]->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(a->transform()->localPosition().x, 2.0f, 1e-3f);
    // 0.5 s in total is past the end of the fade, so the old clip has stopped.
    Frames(3);
    EXPECT_FALSE(a->IsPlaying("still"));
    EXPECT_TRUE(a->IsPlaying("away"));
    EXPECT_NEAR(a->transform()->localPosition().x, 4.0f, 1e-3f);
}

TEST_F(AnimationTest, SpeedAndTimeOfAStateCanBeSet) {
    Animation* a = MakeAnimation();
    a->Play("walk");
    (*a)["walk"]->speed = 2.0f;
    // Two frames of 0.1 s at double speed advance the clip by 0.4 s.
    Frames(2);
    EXPECT_NEAR((*a)["walk"]->time, 0.4f, 1e-4f);
    (*a)["walk"]->time = 0.25f;
    // Sample applies the pose without a frame passing: 0.25 s into the walk is a quarter of 2, so
    // z is 0.5.
    a->Sample();
    EXPECT_NEAR(a->transform()->localPosition().z, 0.5f, 1e-3f);
}

TEST_F(AnimationTest, UnknownClipsWarnOnceAndPlayNothing) {
    Animation* a = MakeAnimation();
    EXPECT_FALSE(a->Play("fly"));
    EXPECT_FALSE(a->Play("fly"));
    EXPECT_EQ((*a)["fly"], nullptr);
    int warnings = 0;
    for (const std::string& l : log.lines())
        if (l.find("no clip named 'fly'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, TheDefaultClipPlaysAutomatically) {
    GameObject* g = GameObject::Create("Door");
    // In a batch the component wakes only at EndBatch, by which time its clip is set. Waking is
    // enough to start it; no frame is stepped.
    engine.BeginBatch();
    auto* a = g->AddComponent<Animation>();
    a->clip = AnimationClip::Create("open", 1.0f);
    engine.EndBatch();
    EXPECT_TRUE(a->IsPlaying("open"));
}

TEST_F(AnimationTest, ClipEventsFireOncePerPass) {
    Animation* a = MakeAnimation();
    auto* recoil = a->gameObject()->AddComponent<Recoil>();
    auto fire = AnimationClip::Create("fire", 0.5f, WrapMode::Loop);
    fire->AddEvent(0.2f, "BulletSpawn");
    a->AddClip(fire);
    a->Play("fire");
    Frames(2);
    // The clip has reached 0.2 s exactly, but an event on the end of a frame's span fires with the
    // following frame.
    EXPECT_EQ(recoil->shots, 0);
    Frames(1);
    EXPECT_EQ(recoil->shots, 1);
    Frames(10);  // 1.3 s: passes at 0.2, 0.7, 1.2
    EXPECT_EQ(recoil->shots, 3);
}

TEST_F(AnimationTest, NothingMovesAtTimeScaleZero) {
    Animation* a = MakeAnimation();
    a->Play("death");
    Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_TRUE(a->IsPlaying("death"));
    EXPECT_FLOAT_EQ((*a)["death"]->time, 0.0f);
    // The scale is set through a static call and not on this test's engine, so it is put back to
    // 1.
    Time::SetTimeScale(1.0f);
}

TEST(AnimationClipTest, SamplesInterpolateBetweenKeysAndClampOutside) {
    AnimationClip clip("c");
    clip.AddPositionKey("", 1.0f, Vector3(0, 0, 0)).AddPositionKey("", 3.0f, Vector3(0, 4, 0));
    clip.AddPositionKey("", 2.0f, Vector3(0, 1, 0));  // inserted in time order
    clip.AddEulerKey("Arm", 0.0f, Vector3(0, 0, 0)).AddEulerKey("Arm", 1.0f, Vector3(0, 90, 0));
    // No length was given, so it comes from the last key, at 3 s.
    EXPECT_FLOAT_EQ(clip.length(), 3.0f);
    ASSERT_EQ(clip.tracks().size(), 2u);
    const auto& body = clip.tracks()[0];
    Vector3 p;
    struct Case {
        float time, y;
    };
    // At 1.5 s the value lies half way from 0 to 1, which is 0.5; without the key at 2 s it would
    // be 1.0. At 2.5 s it is half way from 1 to 4. Times before the first or after the last key
    // take that key's value.
    for (Case c : {Case{0.0f, 0.0f}, Case{1.5f, 0.5f}, Case{2.5f, 2.5f}, Case{9.0f, 4.0f}}) {
        ASSERT_TRUE(AnimationClip::SamplePosition(body, c.time, p));
        EXPECT_NEAR(p.y, c.y, 1e-5f) << c.time;
    }
    Quaternion q;
    ASSERT_TRUE(AnimationClip::SampleRotation(clip.tracks()[1], 0.5f, q));
    EXPECT_NEAR(EulerAngles(q).y, 45.0f, 1e-3f);
    // The track has no scale keys, which is reported as false.
    EXPECT_FALSE(AnimationClip::SampleScale(body, 0.5f, p));
}

}  // namespace
