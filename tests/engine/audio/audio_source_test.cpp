// AudioSource state machine on the engine clock: play, stop at the clip end, loop, pause, pitch, delayed
// start, one-shots, temporary sources, listener pause and time scale. The same state runs with or without a
// sound device, so none of these depend on one.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core.h"
#include "engine/io/settings.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Many clip lengths below end in half a frame, such as 0.55 s. The end then falls inside a frame,
// and float rounding cannot move it to the frame before or after.
constexpr float kFrame = 0.1f;

// Each test drives its own engine by hand in steps of kFrame, so positions and end frames can be
// worked out exactly. No real time passes and nothing advances between two steps.
class AudioSourceTest : public ::testing::Test {
protected:
    // playOnAwake is switched off so that the source stays silent until a test starts it. The
    // component has already woken without a clip by the time SetClip runs.
    AudioSource* MakeSource(float clipSeconds, bool loop = false) {
        GameObject* g = GameObject::Create("Speaker");
        auto* s = g->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = loop;
        s->SetClip(AudioClip::CreateSilent("test", clipSeconds));
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Frames until the source stops (at most `limit`).
    int FramesUntilStopped(AudioSource* s, int limit = 200) {
        // The count starts at 1 and a step comes before each check, so the result is the number of
        // the frame in which the source ended. A source that was already stopped also gives 1; -1
        // means it was still playing after limit frames.
        for (int i = 1; i <= limit; ++i) {
            engine.Step(kFrame);
            if (!s->isPlaying()) return i;
        }
        return -1;
    }

    // Declared before the engine, so it is constructed first and destroyed last and also catches
    // what the engine logs while starting and shutting down.
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStopsAndRewinds) {
    AudioSource* s = MakeSource(0.55f);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    Frames(2);
    EXPECT_TRUE(s->isPlaying());  // 0.5 of 0.55 s
    // The sixth frame would reach 0.6 s, past the end at 0.55 s, so the source stops and its
    // position goes back to 0.
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource* s = MakeSource(0.25f, true);
    s->Play();
    Frames(3);  // 0.3 s into a 0.25 s loop
    EXPECT_TRUE(s->isPlaying());
    // The overshoot is kept when the loop wraps: 0.3 - 0.25 = 0.05 s. Restarting at 0 would make
    // loops drift.
    EXPECT_NEAR(s->time(), 0.05f, 1e-4f);
    Frames(40);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* s = MakeSource(1.05f);
    s->Play();
    Frames(4);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Two seconds, longer than the whole clip: a pause that let the position run on would have
    // ended it.
    Frames(20);
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_NEAR(s->time(), 0.6f, 1e-4f);
    EXPECT_EQ(FramesUntilStopped(s), 5);  // the remaining 0.45 s
}

// The main clip goes on from 0.4 s, but the one-shot, with 0.9 s still to play, is dropped. Pause
// alone keeps it in the count; it is Play that clears it.
TEST_F(AudioSourceTest, PlayOnAPausedSourceResumesTheClipButDropsTheCutOneShots) {
    AudioSource* s = MakeSource(2.05f, true);
    s->Play();
    Frames(3);
    s->PlayOneShot(AudioClip::CreateSilent("shot", 1.0f));
    Frames(1);
    s->Pause();
    EXPECT_EQ(s->oneShotCount(), 1);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceWithOnlyOneShotsLeavesItUsable) {
    GameObject* g = GameObject::Create("Effects");
    auto* effects = g->AddComponent<AudioSource>();  // no clip of its own: one-shots only
    effects->PlayOneShot(AudioClip::CreateSilent("shot", 1.0f));
    effects->Pause();
    // With no clip there is nothing to start, yet Play must still clear the paused state. The next
    // one-shot then runs normally and its 0.35 s end in the fourth frame.
    effects->Play();
    EXPECT_FALSE(effects->isPaused());
    EXPECT_FALSE(effects->isPlaying());
    effects->PlayOneShot(AudioClip::CreateSilent("next", 0.35f));
    EXPECT_EQ(FramesUntilStopped(effects), 4);
}

TEST_F(AudioSourceTest, StopRewindsAndPlayStartsOver) {
    AudioSource* s = MakeSource(1.05f, true);
    s->Play();
    Frames(5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // The position must stay at 0 after Stop, so that the later Play reaches 0.1 s after one frame
    // and not 0.6 s.
    Frames(2);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Play();
    Frames(1);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, PitchScalesHowLongAClipPlays) {
    struct Case {
        float pitch;
        int frames;  // frames of 0.1 s until a 1.05 s clip ends
    };
    // A frame advances the clip by 0.1 s times the pitch. At pitch 2 that is 0.2 s, and 1.05 / 0.2
    // = 5.25 gives 6 frames; at pitch 3 it is 3.5, so 4 frames. At 0.5 the 21st frame lands
    // exactly on the end, which must already count as finished.
    for (Case c : {Case{1.0f, 11}, Case{2.0f, 6}, Case{0.5f, 21}, Case{3.0f, 4}}) {
        AudioSource* s = MakeSource(1.05f);
        s->pitch = c.pitch;
        s->Play();
        EXPECT_EQ(FramesUntilStopped(s), c.frames) << "pitch " << c.pitch;
    }
}

// Pitch 0 advances nothing, so even a clip that does not loop never reaches its end and the source
// goes on counting as playing.
TEST_F(AudioSourceTest, ZeroPitchHoldsTheClip) {
    AudioSource* s = MakeSource(0.5f);
    s->pitch = 0.0f;
    s->Play();
    Frames(20);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheMainClip) {
    AudioSource* s = MakeSource(10.0f, true);
    s->Play();
    Frames(2);
    AudioClipPtr shot = AudioClip::CreateSilent("shot", 0.35f);
    // The same clip is started twice at once; each call adds a one-shot of its own. Both end in
    // the fourth frame (0.4 s against 0.35 s) while the main clip moves from 0.2 to 0.6 s.
    s->PlayOneShot(shot, 0.5f);
    s->PlayOneShot(shot);
    EXPECT_EQ(s->oneShotCount(), 2);
    Frames(4);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.6f, 1e-4f);
    EXPECT_EQ(s->clip()->name(), "test");
}

// isPlaying also covers one-shots, while time() follows only the main clip and stays at 0 here.
TEST_F(AudioSourceTest, AOneShotAloneMakesTheSourcePlayUntilItEnds) {
    AudioSource* s = MakeSource(10.0f);
    s->PlayOneShot(AudioClip::CreateSilent("shot", 0.35f));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesUntilStopped(s), 4);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);  // the main clip never started
}

TEST_F(AudioSourceTest, StopEndsTheOneShotsToo) {
    AudioSource* s = MakeSource(1.0f);
    s->PlayOneShot(AudioClip::CreateSilent("shot", 5.0f));
    s->Stop();
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, NullOneShotLogsAnErrorAndPlaysNothing) {
    AudioSource* s = MakeSource(1.0f);
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.HasError("PlayOneShot was called with a null clip"));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DelayedStartWaitsThenPlaysTheWholeClip) {
    AudioSource* s = MakeSource(0.35f);
    // A source that waits for its delayed start already counts as playing. Five frames use up the
    // delay, two more bring the clip to 0.2 s, and the remaining 0.15 s take two frames.
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());
    Frames(5);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    EXPECT_EQ(FramesUntilStopped(s), 2);
}

TEST_F(AudioSourceTest, SeekingMovesThePositionWithinTheClip) {
    AudioSource* s = MakeSource(1.0f);
    s->Play();
    s->SetTime(0.75f);
    Frames(1);
    EXPECT_NEAR(s->time(), 0.85f, 1e-4f);
    // 5 s is beyond the 1 s clip, so the position becomes 1.0 at once, but the source stops only
    // when the next update finds it at the end.
    s->SetTime(5.0f);  // clamped to the end: stops at the next update
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
    AudioSource* s = MakeSource(1.0f, true);
    s->Play();
    Frames(2);
    s->SetClip(AudioClip::CreateSilent("other", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, SoundKeepsPlayingWhileTheGameIsPausedByTimeScale) {
    AudioSource* s = MakeSource(1.05f);
    s->Play();
    Time::SetTimeScale(0.0f);
    Frames(3);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    // Put back because the scale is set through a static call, not on this fixture's engine.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource* world = MakeSource(5.0f);
    AudioSource* menu = MakeSource(5.0f);
    menu->ignoreListenerPause = true;
    world->Play();
    menu->Play();
    // Set after both Play calls but before a frame has run, so the held source stays at exactly 0.
    AudioListener::pause = true;
    Frames(3);
    EXPECT_FLOAT_EQ(world->time(), 0.0f);
    EXPECT_TRUE(world->isPlaying());  // held, not paused
    EXPECT_NEAR(menu->time(), 0.3f, 1e-4f);
    AudioListener::pause = false;
    // The three held frames are not caught up: the source moves by one frame, to 0.1 s.
    Frames(1);
    EXPECT_NEAR(world->time(), 0.1f, 1e-4f);
}

// The source is made without MakeSource because playOnAwake must keep its default here. It wakes
// inside AddComponent with no clip and stays silent; switching the object off and on enables it
// again, this time with a clip. Disabling then stops it and rewinds, where Pause would hold the
// position.
TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    GameObject* g = GameObject::Create("Radio");
    auto* s = g->AddComponent<AudioSource>();
    s->loop = true;
    s->SetClip(AudioClip::CreateSilent("music", 3.0f));
    EXPECT_FALSE(s->isPlaying());  // woke before it had a clip
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());  // playOnAwake, on enable
    Frames(2);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsOnceAndDoesNothing) {
    AudioSource* s = MakeSource(1.0f);
    s->SetEnabled(false);
    s->Play();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    int warnings = 0;
    for (const std::string& line : log.lines())
        if (line.find("cannot play a disabled audio source") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// Inside a batch the object wakes only at EndBatch, when the clip is already set, so playOnAwake
// starts it without the off and on switch needed outside a batch.
TEST_F(AudioSourceTest, PlayOnAwakeInAConstructionBatchStartsWhenTheObjectWakes) {
    engine.BeginBatch();
    GameObject* g = GameObject::Create("Ambient");
    auto* s = g->AddComponent<AudioSource>();
    s->SetClip(AudioClip::CreateSilent("city", 2.0f));
    s->loop = true;
    engine.EndBatch();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ACopiedSourceKeepsItsSetUpAndPlaysOnItsOwn) {
    AudioSource* original = MakeSource(1.05f, true);
    original->volume = 0.4f;
    // Set after the original has woken, so it changes nothing there, but the copy takes it over
    // and starts itself when it wakes.
    original->playOnAwake = true;
    original->Play();
    Frames(3);
    GameObject* copy = Instantiate(*original->gameObject());
    auto* s = copy->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->clip(), original->clip());
    EXPECT_TRUE(s->isPlaying());  // started by playOnAwake, from the beginning
    // The copy takes the settings and shares the clip but not the position: it goes from 0 to 0.2
    // s while the original goes from 0.3 to 0.5 s.
    Frames(2);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);  // and advanced by the audio update like any other
    EXPECT_NEAR(original->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, ClipAtPointPlaysFromATemporaryObjectThatRemovesItself) {
    AudioClipPtr clip = AudioClip::CreateSilent("boom", 0.55f);
    AudioSource* s = AudioSource::PlayClipAtPoint(clip, Vector3(3, 1, -2), 0.7f);
    ASSERT_NE(s, nullptr);
    // A Ref compares equal to null once its object is destroyed, which makes the removal visible;
    // a raw pointer would be left dangling.
    Ref<GameObject> temp = s->gameObject();
    EXPECT_EQ(temp->name(), "One-shot audio");
    EXPECT_EQ(temp->transform()->position(), Vector3(3, 1, -2));
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_TRUE(s->isPlaying());
    Frames(5);
    EXPECT_TRUE(temp != nullptr);
    Frames(2);  // ends in the sixth frame, removed at the end of the next
    EXPECT_TRUE(temp == nullptr);
    EXPECT_EQ(GameObject::Find("One-shot audio"), nullptr);
}

TEST_F(AudioSourceTest, ClipAtPointOutlivesAPausedGame) {
    Time::SetTimeScale(0.0f);
    Ref<GameObject> temp =
        AudioSource::PlayClipAtPoint(AudioClip::CreateSilent("beep", 0.25f), kVec3Zero)->gameObject();
    // The 0.25 s clip ends in the third frame and its object goes soon after. Removal therefore
    // must not wait on scaled time, which stands still here, or temporary objects would pile up
    // during a pause.
    Frames(5);
    EXPECT_TRUE(temp == nullptr);
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, ClipAtPointWithoutAClipLogsAnError) {
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, kVec3Zero), nullptr);
    EXPECT_TRUE(log.HasError("PlayClipAtPoint was called with a null clip"));
}

// The clip comes back as a Value of its own, so its properties are read by a second lookup. Stop
// is called with an empty argument list and must act on the same source.
TEST_F(AudioSourceTest, StateIsReadableByName) {
    AudioSource* s = MakeSource(2.0f);
    s->Play();
    Frames(1);
    Value v = Value::FromObject(s);
    EXPECT_EQ(Registry::Get(v, "isPlaying"), Value::Bool(true));
    auto clip = Registry::Get(v, "clip");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(Registry::Get(*clip, "name"), Value::String("test"));
    EXPECT_EQ(Registry::Get(*clip, "length")->AsFloat(), 2.0f);
    EXPECT_TRUE(Registry::Call(v, "Stop", {}).has_value());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ManySoundsAtOnceRunWithTheDeviceMirror) {
    // With the silent device of the test run this drives the OpenAL mirror hard (more voices than it keeps);
    // without any device it checks the state alone. Either way the state is the same.
    AudioClipPtr clip = AudioClip::CreateSilent("swarm", 0.45f);
    std::vector<AudioSource*> sources;
    // 60 sources, each with its main clip and four one-shots, ask for 300 sounds at once. Every
    // second source loops and every third is placed in 3D, so the two settings occur in all
    // combinations.
    for (int i = 0; i < 60; ++i) {
        AudioSource* s = MakeSource(1.0f, i % 2 == 0);
        s->spatialBlend = (i % 3 == 0) ? 1.0f : 0.0f;
        s->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 0));
        s->Play();
        for (int k = 0; k < 4; ++k) s->PlayOneShot(clip);
        sources.push_back(s);
    }
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    // 0.5 s is past the 0.45 s one-shots but only halfway through the main clips.
    Frames(5);
    for (AudioSource* s : sources) EXPECT_EQ(s->oneShotCount(), 0);
    Frames(10);
    // After 15 frames, 1.5 s, the 1 s clips at odd indexes have ended and the looping ones at even
    // indexes play on.
    for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(sources[i]->isPlaying(), i % 2 == 0) << i;
    for (AudioSource* s : sources) Destroy(s->gameObject());
    // Destroy only asks for the removal; this step carries it out while the engine is still
    // running.
    Frames(1);
}

}  // namespace

// The player's volume setting is heard from the next frame on, without a restart.
TEST_F(AudioSourceTest, AVolumeThePlayerChangesIsHeardAtTheNextFrame) {
    // Creating the source installs the audio update, which brings the changed setting into
    // masterGain.
    MakeSource(1.0f)->Play();
    Frames(1);
    // Measured first, so the test checks the ratio and does not depend on the gain the run starts
    // with.
    const float before = AudioListener::masterGain();
    Settings::SetPlayerFloat("audio.volume", 0.25f);
    Frames(1);
    EXPECT_NEAR(AudioListener::masterGain(), before * 0.25f, 1e-5f);
    // Takes the player's value away again, so that it does not reach other tests; the gain must
    // then return to where it was.
    Settings::ForgetPlayer("audio.volume");
    Frames(1);
    EXPECT_NEAR(AudioListener::masterGain(), before, 1e-5f);
}
