// The named clip library and clip decoding: every name gives a clip of a plausible length, unknown names
// report once, theme files are decoded when installed and the synthesizer stands in otherwise; a low-memory
// warning forgets the clips nobody plays.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/core.h"
#include "engine/io/application.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// AudioLibrary is reached through static calls, so clips and registrations would carry over from
// one test to the next. The fixture empties it on both sides of every test.
class AudioLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { AudioLibrary::Clear(); }
    void TearDown() override {
        // A test may have pointed the library at a temporary folder of its own, so the folder
        // noted at construction is put back here.
        AudioLibrary::SetSoundThemeFolder(defaultTheme);
        AudioLibrary::Clear();
    }
    static int CountErrors(const testing_support::LogCapture& log, const std::string& fragment) {
        int n = 0;
        for (const std::string& e : log.errors())
            if (e.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // The loudest sample as a share of full scale, 0 for a clip without samples. The value is
    // widened to int before abs because -32768 has no positive counterpart in 16 bits; it comes
    // out just above 1.
    static float Peak(const AudioClip& clip) {
        int peak = 0;
        for (int16_t v : clip.data()) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak / 32767.0f;
    }

    testing_support::LogCapture log;
    // Read while the fixture is constructed, before a test body can change the folder.
    std::filesystem::path defaultTheme = AudioLibrary::soundThemeFolder();
};

TEST_F(AudioLibraryTest, TheGameNamesGiveAudibleClipsOfPlausibleLength) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    // The ranges are wide because a name may be served by an installed theme file or by the
    // synthesizer, and both must pass.
    const Case cases[] = {
        {"phone_ring", 1.0f, 4.0f},     {"police_siren", 1.0f, 4.0f},   {"gunshot", 0.1f, 0.8f},
        {"explosion", 0.8f, 3.0f},      {"engine_loop", 0.3f, 2.0f},    {"click", 0.01f, 0.3f},
        {"alarm", 1.0f, 7.0f},          {"pickup", 0.1f, 1.5f},         {"crash", 0.5f, 2.0f},
        {"scream", 0.6f, 2.0f},         {"voice_wanted_1", 0.8f, 3.0f}, {"voice_wanted_2", 0.8f, 3.0f},
        {"voice_wanted_3", 0.8f, 3.0f}, {"voice_wanted_4", 0.8f, 3.0f}, {"voice_wanted_5", 0.8f, 3.5f},
        {"voice_menu", 0.8f, 3.0f},
    };
    for (const Case& c : cases) {
        AudioClipPtr clip = AudioLibrary::Get(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        EXPECT_EQ(clip->channels(), 1) << c.name;  // mono, so it can be placed in 3D
        EXPECT_GT(Peak(*clip), 0.1f) << c.name << " is (nearly) silent";
    }
    EXPECT_TRUE(log.errors().empty());
}

// Both Get calls must return the same object: the comparison is between pointers, not between
// samples.
TEST_F(AudioLibraryTest, EveryListedNameMakesAClipAndTheSameClipIsShared) {
    for (const std::string& name : AudioLibrary::Names()) {
        AudioClipPtr clip = AudioLibrary::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
        EXPECT_EQ(AudioLibrary::Get(name), clip) << name;
    }
}

// The length is compared only between levels 1 and 5. Levels 2 and 3 are compared sample by
// sample, so two lines of equal length still pass if they sound different.
TEST_F(AudioLibraryTest, WantedLevelLinesGrowWithTheLevelAndDiffer) {
    AudioClipPtr first = AudioLibrary::Get("voice_wanted_1"), last = AudioLibrary::Get("voice_wanted_5");
    EXPECT_LT(first->length(), last->length());
    EXPECT_NE(AudioLibrary::Get("voice_wanted_2")->data(), AudioLibrary::Get("voice_wanted_3")->data());
}

// Two failed Gets and one Has leave a single error, so the repeat is silent and asking with Has
// does not report at all.
TEST_F(AudioLibraryTest, AnUnknownNameLogsOneErrorAndGivesNull) {
    EXPECT_EQ(AudioLibrary::Get("kazoo_solo"), nullptr);
    EXPECT_EQ(AudioLibrary::Get("kazoo_solo"), nullptr);
    EXPECT_FALSE(AudioLibrary::Has("kazoo_solo"));
    EXPECT_EQ(CountErrors(log, "kazoo_solo"), 1);
}

TEST_F(AudioLibraryTest, RegisteredClipsOverrideAndCanBeRemoved) {
    AudioClipPtr mine = AudioClip::CreateSilent("my_gunshot", 0.2f);
    AudioLibrary::Register("gunshot", mine);
    EXPECT_EQ(AudioLibrary::Get("gunshot"), mine);
    AudioLibrary::Register("custom_line", AudioClip::CreateSilent("custom_line", 1.0f));
    EXPECT_TRUE(AudioLibrary::Has("custom_line"));
    // Registering null takes the override away. The name then no longer gives the registered clip,
    // whatever the library serves in its place.
    AudioLibrary::Register("gunshot", nullptr);
    EXPECT_NE(AudioLibrary::Get("gunshot"), mine);
}

TEST_F(AudioLibraryTest, ThemeSoundsAreDecodedWhenInstalled) {
    // ThemeFileOf gives a path relative to the theme folder. Without the file there is nothing to
    // compare with, so the test skips instead of failing.
    const std::filesystem::path file =
        AudioLibrary::soundThemeFolder() / AudioLibrary::ThemeFileOf("phone_ring");
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "the desktop sound theme is not installed";
    AudioClipPtr decoded = AudioClip::LoadVorbis(file);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "phone-incoming-call");
    EXPECT_GT(decoded->frequency(), 8000);
    AudioClipPtr ring = AudioLibrary::Get("phone_ring");
    EXPECT_TRUE(AudioLibrary::IsFromTheme("phone_ring"));
    // samples() counts frames, not single values, so mixing several channels down to one must
    // leave it unchanged.
    EXPECT_EQ(ring->samples(), decoded->samples());
    EXPECT_EQ(ring->channels(), 1);  // the library mixes theme sounds down to mono
    EXPECT_NEAR(ring->length(), decoded->length(), 1e-3f);
    EXPECT_GT(Peak(*ring), 0.05f);
}

TEST_F(AudioLibraryTest, WithoutTheThemeTheSynthesizerStandsIn) {
    testing_support::TempDir empty;
    // No theme file can be found in an empty folder, so each name below has to be synthesized, and
    // without logging an error.
    AudioLibrary::SetSoundThemeFolder(empty.path());
    for (const char* name : {"phone_ring", "alarm", "pickup", "click", "bell", "message"}) {
        AudioClipPtr clip = AudioLibrary::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(AudioLibrary::IsFromTheme(name)) << name;
        EXPECT_GT(Peak(*clip), 0.2f) << name;
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AudioLibraryTest, SynthesizedClipsAreTheSameEveryTime) {
    testing_support::TempDir empty;
    AudioLibrary::SetSoundThemeFolder(empty.path());
    // A copy of the samples, not a reference: the clip itself may be gone once Clear has run.
    std::vector<int16_t> first = AudioLibrary::Get("explosion")->data();
    AudioLibrary::Clear();
    // Set again after Clear so that both clips are made under the same conditions and the second
    // cannot come from a theme file.
    AudioLibrary::SetSoundThemeFolder(empty.path());
    EXPECT_EQ(AudioLibrary::Get("explosion")->data(), first);
}

TEST_F(AudioLibraryTest, BadSoundFilesLogAnErrorAndGiveNull) {
    testing_support::TempDir dir;
    std::filesystem::path damaged = dir.path() / "damaged.ogg";
    {
        // The inner block closes the stream, which flushes the text to disk before the decoder
        // opens the file. The text starts with the Ogg page marker, so a check of the first four
        // bytes alone would let it through.
        std::ofstream out(damaged, std::ios::binary);
        out << "OggS this is not really a vorbis stream";
    }
    EXPECT_EQ(AudioClip::LoadVorbis(damaged), nullptr);
    EXPECT_TRUE(log.HasError("damaged.ogg"));
    EXPECT_EQ(AudioClip::LoadVorbis(dir.path() / "missing.ogg"), nullptr);
    EXPECT_TRUE(log.HasError("missing.ogg"));
    // There is no path for data in memory; the error is found by the name given as second
    // argument.
    EXPECT_EQ(AudioClip::LoadVorbisFromMemory({}, "nothing"), nullptr);
    EXPECT_TRUE(log.HasError("nothing"));
}

TEST(AudioClipTest, LengthFollowsFramesAndRate) {
    // 88201 values in two channels make 44100 whole frames, and 44100 frames at 44100 Hz last 1
    // second.
    AudioClip stereo("s", 44100, 2, std::vector<int16_t>(44100 * 2 + 1, 0));  // a stray half frame is dropped
    EXPECT_EQ(stereo.samples(), 44100);
    EXPECT_FLOAT_EQ(stereo.length(), 1.0f);
    // A rate of 0 must give length 0 and not a division by zero.
    AudioClip broken("b", 0, 1, std::vector<int16_t>(100, 0));
    EXPECT_FLOAT_EQ(broken.length(), 0.0f);
    EXPECT_NE(stereo.id(), broken.id());
}

TEST_F(AudioLibraryTest, LowMemoryForgetsTheClipsNobodyPlaysAndMakesThemAgainAlike) {
    Application::Reset();
    Engine engine;
    auto* siren = GameObject::Create("Siren")->AddComponent<AudioSource>();  // installs the audio update
    siren->playOnAwake = false;
    siren->SetClip(AudioLibrary::Get("police_siren"));
    // A raw pointer, so that the test does not count as a user of the clip.
    const AudioClip* held = siren->clip().get();
    // Only samples are kept here. Holding an AudioClipPtr to the phone ring would keep it in use
    // and nothing would be freed.
    std::vector<int16_t> ring, gunshot;
    {
        AudioSource::PlayClipAtPoint(AudioLibrary::Get("gunshot"), Vector3(0.0f));  // still sounding
        ring = AudioLibrary::Get("phone_ring")->data();                             // heard and let go
        gunshot = AudioLibrary::Get("gunshot")->data();
    }
    engine.Step(0.02f);

    const MemoryRelease freed = Application::OnLowMemory();
    // Of the three clips made, the siren is held by its source, though it never played, and the
    // gunshot by the temporary source, only 0.02 s into its sound. That leaves the phone ring,
    // whose 16-bit samples are the bytes counted below.
    EXPECT_EQ(freed.count("unused sound clips"), 1);
    EXPECT_EQ(freed.bytes(), ring.size() * sizeof(int16_t));
    EXPECT_TRUE(log.Has("unused sound clips"));
    EXPECT_EQ(AudioLibrary::Get("police_siren").get(), held);  // a source's clip stays the shared one
    EXPECT_EQ(AudioLibrary::Get("gunshot")->data(), gunshot);
    AudioClipPtr again = AudioLibrary::Get("phone_ring");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->data(), ring);                                        // made again, the same sound
    // The phone ring would be free again but for the pointer in again, so this second warning
    // finds nothing to release.
    EXPECT_EQ(Application::OnLowMemory().count("unused sound clips"), 0);  // everything made is in use
    Application::Reset();
}

}  // namespace
