// Sound while the app is in the background: every source holds where it is (menu sounds too) and the device
// is paused, on a device with the pause extension, on one without it and with no device at all; back in the
// foreground the sources go on, except those the game itself paused.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/core.h"
#include "engine/io/application.h"
#include "support/test_support.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

class AudioBackgroundTest : public ::testing::Test {
protected:
    AudioBackgroundTest() { Application::Reset(); }
    ~AudioBackgroundTest() override {
        Application::Reset();
        SetAudioDevicePauseExtensionAllowed(true);
    }
    AudioSource* Playing(const std::string& name, bool ignoreListenerPause = false) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->ignoreListenerPause = ignoreListenerPause;
        s->SetClip(AudioClip::CreateSilent(name, 50.0f));
        s->Play();
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(AudioBackgroundTest, SourcesHoldInTheBackgroundAndWhatTheGamePausedStaysPaused) {
    AudioSource* music = Playing("Music", true);  // plays through the pause menu
    AudioSource* city = Playing("City");
    AudioSource* engineLoop = Playing("Engine");
    Frames(5);
    engineLoop->Pause();  // the pause panel pauses the level's players
    AudioListener::pause = true;
    const float musicAt = music->time(), cityAt = city->time(), engineAt = engineLoop->time();
    EXPECT_NEAR(musicAt, 0.5f, 1e-4f);

    Application::OnBackground();
    EXPECT_STRNE(AudioBackgroundHold(), "");  // at once, before another frame runs
    EXPECT_TRUE(log.Has("Audio: held in the background"));
    Frames(20);
    EXPECT_FLOAT_EQ(music->time(), musicAt);  // the menu's sound holds too
    EXPECT_FLOAT_EQ(city->time(), cityAt);
    EXPECT_FLOAT_EQ(engineLoop->time(), engineAt);

    Application::OnForeground();  // the game is still paused: the listener pause stays on
    EXPECT_STREQ(AudioBackgroundHold(), "");
    Frames(5);
    EXPECT_NEAR(music->time(), musicAt + 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(city->time(), cityAt);
    EXPECT_TRUE(engineLoop->isPaused());
    EXPECT_FLOAT_EQ(engineLoop->time(), engineAt);

    AudioListener::pause = false;  // the player resumes: the level's sound goes on, the paused one waits
    Frames(5);
    EXPECT_NEAR(city->time(), cityAt + 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(engineLoop->time(), engineAt);
    engineLoop->UnPause();
    Frames(1);
    EXPECT_NEAR(engineLoop->time(), engineAt + kFrame, 1e-4f);
}

TEST_F(AudioBackgroundTest, TheNextUpdateHoldsEvenWhenTheLifeEventWasNotHeard) {
    AudioSource* city = Playing("City");
    Frames(1);
    Application::Reset();  // drops the audio update's listener, as a test harness may
    Application::OnBackground();
    Frames(3);
    EXPECT_STRNE(AudioBackgroundHold(), "");
    EXPECT_NEAR(city->time(), kFrame, 1e-4f);  // held from the first update after the event
    Application::OnForeground();
    Frames(2);
    EXPECT_STREQ(AudioBackgroundHold(), "");
    EXPECT_NEAR(city->time(), 3 * kFrame, 1e-4f);
}

TEST(AudioBackgroundNoDeviceTest, WithoutADeviceTheHoldIsTheSourcesStateAlone) {
    Application::Reset();
    SetAudioDeviceAllowed(false);  // a headless run: no device is opened
    {
        Engine silent;
        auto* s = GameObject::Create("City")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(AudioClip::CreateSilent("city", 5.0f));
        s->Play();
        silent.Step(kFrame);
        ASSERT_FALSE(AudioDeviceAvailable());
        Application::OnBackground();
        EXPECT_STREQ(AudioBackgroundHold(), "silent");
        silent.Step(kFrame);
        EXPECT_NEAR(s->time(), kFrame, 1e-4f);
        EXPECT_TRUE(s->isPlaying());  // held, not paused: it goes on by itself in the foreground
        Application::OnForeground();
        silent.Step(kFrame);
        EXPECT_NEAR(s->time(), 2 * kFrame, 1e-4f);
    }
    SetAudioDeviceAllowed(true);
    Application::Reset();
}

// With a sound device (ALSOFT_DRIVERS=null gives a silent one): the whole device pauses where it can, each
// voice where it cannot, and the voices the game did not pause play again in the foreground.
TEST_F(AudioBackgroundTest, TheDeviceStopsPlayingInTheBackgroundAndPlaysAgainAfter) {
    Frames(1);
    AudioSource* probe = Playing("Probe");
    Frames(1);
    if (!AudioDeviceAvailable() || AudioPlayingVoiceCount() == 0) GTEST_SKIP() << "no sound device here";
    probe->Stop();

    struct Case {
        bool extension;
        const char* heldBy;
    } cases[] = {{true, "device"}, {false, "sources"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldBy);
        SetAudioDevicePauseExtensionAllowed(c.extension);
        AudioSource* city = Playing("City");
        AudioSource* paused = Playing("Paused");
        Frames(2);
        EXPECT_EQ(AudioPlayingVoiceCount(), 2);
        paused->Pause();
        Frames(1);
        EXPECT_EQ(AudioPlayingVoiceCount(), 1);

        Application::OnBackground();
        const std::string heldBy = AudioBackgroundHold();
        if (c.extension && heldBy == "sources") GTEST_SKIP() << "this device has no pause extension";
        EXPECT_EQ(heldBy, c.heldBy);
        if (heldBy == "sources") {
            EXPECT_EQ(AudioPlayingVoiceCount(), 0);  // at once, voice by voice
        }
        Frames(3);
        EXPECT_EQ(AudioPlayingVoiceCount(), 0);

        Application::OnForeground();
        Frames(1);
        EXPECT_EQ(AudioPlayingVoiceCount(), 1);  // the city again; the one the game paused stays silent
        EXPECT_TRUE(city->isPlaying());
        EXPECT_TRUE(paused->isPaused());
        Destroy(city->gameObject());
        Destroy(paused->gameObject());
        Frames(1);
    }
}

}  // namespace
