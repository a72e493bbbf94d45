// The sound managers: random picks, pause and resume, the wanted-level voice sequence, the menu-side players,
// the delayed panel sound while paused, one-shot sounds, and the clip set from the clip library.
#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core.h"
#include "game/audio/audio_item.h"
#include "game/audio/global_sound_manager.h"
#include "game/audio/play_delayed_sound_on_show.h"
#include "game/util/sound_clip_extensions.h"
#include "scenes/splash/cross_scene_managers.h"
#include "support/test_support.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;

namespace {

// The tests give a SoundManager six players on child objects, feed it silent clips of known length
// and read back what the players report: clip, position, playing or paused, and running one-shots.
// Time moves only through Step and RunFor, so each wait can be worked out from clip lengths and
// pauses. The global manager, the delayed panel sound and the one-shot helper are added where a
// test needs them. The setup test instead builds the splash scene's managers and walks their
// registered fields.
constexpr float kFrame = 1.0f / 60.0f;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        GameObject* root = GameObject::Create("SoundManager");
        sound = root->AddComponent<SoundManager>();
        // Each pair ties a field of the manager to the name of its player. Only the first spells
        // out its type; the braces after it take the same one.
        for (auto [field, name] : {std::pair{&sound->bgAmbientCity, "City"},
                                   {&sound->bgMission, "Mission"},
                                   {&sound->wantedLevelSource, "Wanted"},
                                   {&sound->effects, "Effects"},
                                   {&sound->phoneRing, "Ring"},
                                   {&sound->officerDownSource, "OfficerDown"}}) {
            auto* source = GameObject::Create(name, root)->AddComponent<AudioSource>();
            // Keeps the players quiet until a test asks for a sound, so isPlaying always has a
            // known cause.
            source->playOnAwake = false;
            *field = source;
        }
        engine.Step(kFrame);  // Start: the two background players loop
    }
    // No audio files are needed: the tests look at names, lengths and positions, not at what is
    // heard.
    static AudioClipPtr Clip(const std::string& name, float seconds) {
        return AudioClip::CreateSilent(name, seconds);
    }

    // Declared before the engine, so the log captures from the engine's construction through to
    // its teardown.
    testing_support::LogCapture log;
    engine::Engine engine;
    SoundManager* sound = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, PlayRandomReachesEveryClipAndAlwaysTheOnlyOne) {
    EXPECT_TRUE(sound->bgAmbientCity->loop);
    EXPECT_TRUE(sound->bgMission->loop);
    // A fixed seed makes the 200 picks the same on every run. An even spread would give each clip
    // about 67, so the bound of 30 catches a neglected clip without demanding a perfect split.
    engine::Random::InitState(3);
    const std::vector<AudioClipPtr> three{Clip("a", 1), Clip("b", 1), Clip("c", 1)};
    std::map<std::string, int> picks;
    for (int i = 0; i < 200; ++i) {
        sound->PlayRandom(sound->wantedLevelSource.get(), three);
        ASSERT_TRUE(sound->wantedLevelSource->isPlaying());
        ++picks[sound->wantedLevelSource->clip()->name()];
    }
    EXPECT_EQ(picks.size(), 3u);
    for (auto& [name, count] : picks) EXPECT_GT(count, 30) << name;

    const std::vector<AudioClipPtr> one{Clip("only", 1)};
    for (int i = 0; i < 20; ++i) {
        sound->PlayRandom(sound->wantedLevelSource.get(), one);
        EXPECT_EQ(sound->wantedLevelSource->clip(), one[0]);
    }
    // An empty list has nothing to pick from and must end in an error instead of an index out of
    // range.
    sound->PlayRandom(sound->wantedLevelSource.get(), {});
    EXPECT_TRUE(log.HasError("SoundManager.PlayRandom: the clip list is empty"));
}

TEST_F(SoundManagerTest, PauseAllThenResumeAllGoesOnFromTheCurrentClipsWithoutTheCutOneShots) {
    sound->CityBgSound(Clip("city", 10));
    sound->MisssionBgSound(Clip("mission", 10));
    sound->EffectsSounds(Clip("shot", 5));
    engine.RunFor(1.0f);
    const float cityTime = sound->bgAmbientCity->time();
    // Makes sure the clip has really moved, or the comparisons below could pass by matching zero
    // with zero.
    ASSERT_GT(cityTime, 0.9f);
    sound->PauseAll();
    for (AudioSource* s : {sound->bgAmbientCity.get(), sound->bgMission.get(), sound->effects.get()})
        EXPECT_FALSE(s->isPlaying());
    engine.RunFor(1.0f);
    EXPECT_FLOAT_EQ(sound->bgAmbientCity->time(), cityTime);
    sound->ResumeAll();
    EXPECT_TRUE(sound->bgAmbientCity->isPlaying());
    EXPECT_TRUE(sound->bgMission->isPlaying());
    EXPECT_FLOAT_EQ(sound->bgAmbientCity->time(), cityTime);
    EXPECT_EQ(sound->bgAmbientCity->clip()->name(), "city");
    // The shot lasts 5 s and had played for only one when the pause came, so a count of 0 means
    // that the pause cut it, not that it ran out.
    EXPECT_EQ(sound->effects->oneShotCount(), 0);
    EXPECT_FALSE(sound->effects->isPlaying());
}

TEST_F(SoundManagerTest, TheWantedLevelVoicesPlayInOrderWithTheirLengthAndAPauseBetween) {
    AudioClipPtr first = Clip("first", 1.0f), second = Clip("second", 0.5f);
    sound->wantedLevelStartClips = {first, second};
    // With a first clip of 1 s the second is due at 3 s; the checks at 2.9 s and 3.1 s sit on
    // either side of it.
    sound->waitAfterEveryClip = 2.0f;
    sound->PlayWantedLevelStart();
    AudioSource* voice = sound->wantedLevelSource.get();
    EXPECT_EQ(voice->clip(), first);
    EXPECT_TRUE(voice->isPlaying());
    engine.RunFor(1.5f);
    EXPECT_FALSE(voice->isPlaying());  // the first line is over, the pause runs
    EXPECT_EQ(voice->clip(), first);
    engine.RunFor(1.4f);  // 2.9 s
    EXPECT_EQ(voice->clip(), first);
    engine.RunFor(0.2f);  // 3.1 s: length 1 + pause 2 are over
    EXPECT_EQ(voice->clip(), second);
    EXPECT_TRUE(voice->isPlaying());
    // Now at 6.1 s. The second clip started at 3 s, and its 0.5 s plus a pause of 2 s end at 5.5
    // s, so no routine may be left.
    engine.RunFor(3.0f);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(engine.routineCount(), 0u);

    // Two calls overlap on the same player: the second restarts the sequence at once.
    sound->PlayWantedLevelStart();
    engine.RunFor(3.1f);
    EXPECT_EQ(voice->clip(), second);
    sound->PlayWantedLevelStart();
    EXPECT_EQ(voice->clip(), first);
    // The newer call takes over the player but does not cancel the older routine, so two are
    // running.
    EXPECT_EQ(engine.routineCount(), 2u);
}

TEST_F(SoundManagerTest, PlayersDoWhatTheirOperationsSay) {
    AudioClipPtr ring = Clip("ring", 2);
    sound->phoneRing->SetClip(ring);
    sound->PhoneRing(true);
    EXPECT_TRUE(sound->phoneRing->isPlaying());
    sound->PhoneRing(false);
    EXPECT_FALSE(sound->phoneRing->isPlaying());

    sound->MisssionBgSound(Clip("m", 10));
    engine.RunFor(1.0f);
    // Passing the clip that is already playing must rewind it: the position goes from about 1 s
    // back to 0.
    sound->MisssionBgSound(sound->bgMission->clip());  // the same clip starts over
    EXPECT_FLOAT_EQ(sound->bgMission->time(), 0.0f);
    EXPECT_TRUE(sound->bgMission->isPlaying());

    sound->enemyGunShot = Clip("gun", 0.3f);
    // Lists of a single clip make the random pick certain.
    sound->maleDeathSounds = {Clip("male", 1)};
    sound->femaleDeathSounds = {Clip("female", 1)};
    sound->EnemyGunShotSound();
    sound->playMaleDeathSound();
    sound->playFemaleDeathSound();
    EXPECT_EQ(sound->effects->oneShotCount(), 3);
    // Clears the whole effects player, so the gunshot and both death sounds stop together.
    sound->StopObjectiveSound();
    EXPECT_EQ(sound->effects->oneShotCount(), 0);

    sound->wantedLevelEndClips = {Clip("end", 1)};
    sound->PlayWantedLevelEnd();
    EXPECT_EQ(sound->wantedLevelSource->clip()->name(), "end");
    sound->officerDownSource->SetClip(Clip("down", 1));
    sound->PlayOfficerDown();
    EXPECT_TRUE(sound->officerDownSource->isPlaying());

    // The pickup sound belongs to the global sound manager.
    sound->PlayPickupTrigger();
    EXPECT_TRUE(log.HasError("no global sound manager is running"));
    GameObject* globalRoot = GameObject::Create("GlobalSoundManager");
    auto* global = globalRoot->AddComponent<GlobalSoundManager>();
    global->pickupSound = Clip("pickup", 0.4f);
    sound->PlayPickupTrigger();
    // The clip comes from the global manager but plays on this manager's effects player, as its
    // newest one-shot.
    EXPECT_EQ(sound->effects->oneShots().back().clip->name(), "pickup");

    // A missing player is reported by its field name, and the call returns without playing.
    sound->effects = nullptr;
    sound->EffectsSounds(Clip("x", 1));
    EXPECT_TRUE(log.HasError("SoundManager: the player 'effects' is not set up"));
}

TEST_F(SoundManagerTest, TheGlobalManagerPlaysMusicAndEffects) {
    GameObject* root = GameObject::Create("GlobalSoundManager");
    auto* global = root->AddComponent<GlobalSoundManager>();
    global->audioSource = GameObject::Create("Music", root)->AddComponent<AudioSource>();
    global->effectAudioSource = GameObject::Create("Effects", root)->AddComponent<AudioSource>();
    global->startUpSound = Clip("startup", 2);
    global->cashSound = Clip("cash", 1);
    global->PlayStartUP_Sound();
    EXPECT_EQ(global->audioSource->clip(), global->startUpSound);
    EXPECT_TRUE(global->audioSource->isPlaying());
    global->stopBGSound();
    EXPECT_FALSE(global->audioSource->isPlaying());
    global->playCashSound();
    global->playThisEffect(Clip("complete", 1));
    // Effects are one-shots, so the cash sound and the completion sound run side by side instead
    // of replacing each other, unlike the music, which is set as the player's clip.
    EXPECT_EQ(global->effectAudioSource->oneShotCount(), 2);
    EXPECT_FLOAT_EQ(global->effectAudioSource->oneShots().front().volumeScale, 1.0f);
}

TEST_F(SoundManagerTest, APanelShownWhileThePauseHoldsPlaysItsSoundAfterThreeTenthsOfARealSecond) {
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* source = panel->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetClip(Clip("pop", 1));
    auto* delayed = panel->AddComponent<PlayDelayedSoundOnShow>();
    // The pause holds before the panel opens, so the delay can only pass on real time: still
    // silent at 0.25 s, playing at 0.35 s.
    engine::Time::SetTimeScale(0.0f);
    panel->SetActive(true);
    // The component finds the audio source on its own panel; the test never assigns it.
    EXPECT_EQ(delayed->src, source);
    engine.RunFor(0.25f);
    EXPECT_FALSE(source->isPlaying());
    engine.RunFor(0.1f);
    EXPECT_TRUE(source->isPlaying());
    // Shown again: again after the delay.
    panel->SetActive(false);
    // Ends the first playback, so a playing source further down can only come from the second
    // showing.
    source->Stop();
    panel->SetActive(true);
    engine.RunFor(0.25f);
    EXPECT_FALSE(source->isPlaying());
    engine.RunFor(0.1f);
    EXPECT_TRUE(source->isPlaying());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundManagerTest, OneShotSoundsComeFromATemporaryObjectAndLeaveTheTimeScaleAsItWas) {
    using UbexTechnologyLibrary::Extensions::SoundClipExtensions;
    // An unusual scale, so a helper that put it back to 1 rather than leaving it alone would be
    // noticed.
    engine::Time::SetTimeScale(0.5f);
    AudioSource* shot = SoundClipExtensions::PlayClipAtPoint(Clip("boom", 1.0f), engine::Vector3(3, 0, 4),
                                                             0.5f, 1.5f, -0.25f);
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // A Ref reads as null once its object is destroyed, which the check after the run relies on; a
    // raw pointer would dangle.
    engine::Ref<GameObject> holder(shot->gameObject());
    EXPECT_EQ(holder->name(), "One-shot audio");
    EXPECT_EQ(holder->transform()->position(), engine::Vector3(3, 0, 4));
    EXPECT_FLOAT_EQ(shot->volume, 0.5f);
    EXPECT_FLOAT_EQ(shot->pitch, 1.5f);
    EXPECT_FLOAT_EQ(shot->panStereo, -0.25f);
    EXPECT_TRUE(shot->isPlaying());
    // At half speed the 1.1 s run would be only 0.55 s of game time, less than the 1 s clip; at
    // full speed it outlasts the clip and the holder must be gone.
    engine::Time::SetTimeScale(1.0f);
    engine.RunFor(1.1f);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(SoundClipExtensions::Play(nullptr), nullptr);
    EXPECT_TRUE(log.HasError("PlayClipAtPoint was called without a clip"));
}

// Runs without the fixture, because the splash code has to create the managers itself. Going
// through the registered fields means that a clip or player field registered later is checked
// without a change here.
TEST(SoundManagerSetupTest, TheSplashManagersGetEveryClipFromTheLibrary) {
    testing_support::LogCapture log;
    engine::Engine engine;
    scenes::CreateCrossSceneManagers();
    for (const engine::TypeInfo* type :
         {&engine::TypeOf<SoundManager>(), &engine::TypeOf<GlobalSoundManager>()}) {
        // Both branches are cast to Component because the conditional needs one common type.
        engine::Component* manager = type == &engine::TypeOf<SoundManager>()
                                         ? static_cast<engine::Component*>(SoundManager::Instance())
                                         : static_cast<engine::Component*>(GlobalSoundManager::Instance());
        ASSERT_NE(manager, nullptr) << type->name;
        for (const engine::FieldInfo& field : type->fields) {
            engine::Value v = field.get(static_cast<engine::Object*>(manager));
            // A reference that was never set can report itself as Null rather than Object, so both
            // kinds are tested; checking Object alone would skip exactly the fields that are
            // missing.
            if (v.kind() == engine::Value::Kind::Object || v.kind() == engine::Value::Kind::Null) {
                EXPECT_FALSE(v.isNull()) << type->name << "." << field.name;
            } else if (v.kind() == engine::Value::Kind::List) {
                EXPECT_GT(v.count(), 0u) << type->name << "." << field.name;
            }
        }
    }
    EXPECT_EQ(SoundManager::Instance()->wantedLevelStartClips.size(), 5u);
    EXPECT_EQ(SoundManager::Instance()->phoneRing->clip()->name(), "phone_ring");
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    AudioItem item;
    EXPECT_FLOAT_EQ(item.volume, 1.0f);
    EXPECT_TRUE(item.clip.empty());
}

// Home or Restart from the pause panel leaves the scene with the players paused; the effects player is
// shared by every scene, so the next scene's buttons, shots and completion would stay silent.
TEST_F(SoundManagerTest, APauseDoesNotOutliveItsSceneOnTheEffectsPlayer) {
    engine::SceneManager::RegisterScene("Sandbox.SoundNextLevel", -1, [](engine::Scene&) {});
    const AudioClipPtr button = Clip("button", 0.5f);
    sound->EffectsSounds(button);
    sound->PauseAll();  // the pause panel
    // Confirms that the pause holds before the scene changes; otherwise the check after the load
    // would prove nothing.
    ASSERT_TRUE(sound->effects->isPaused());
    sound->EffectsSounds(button);  // its Home button's click
    engine::SceneManager::LoadScene("Sandbox.SoundNextLevel");
    // The load is carried out by stepping, not by the call. Nobody calls ResumeAll here, so the
    // change of scene itself has to lift the pause.
    engine.Step(kFrame);
    engine.Step(kFrame);

    EXPECT_FALSE(sound->effects->isPaused());
    // A cleared flag is not enough: a new one-shot must also be playing after a frame.
    sound->EffectsSounds(button);
    engine.Step(kFrame);
    EXPECT_TRUE(sound->effects->isPlaying()) << "the next scene's click is silent";
}
