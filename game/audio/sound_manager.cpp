// The in-level sound manager's play operations and the wanted-level voice routine.
#include "game/audio/sound_manager.h"

#include "engine/audio/audio_library.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/audio/global_sound_manager.h"

namespace {
// Playback is spread over separate players, so each kind of sound can be stopped or replaced
// without touching the others. Short effects share one channel as one-shots and may overlap there,
// while city, mission and voice sounds each replace the clip of their own player. Most operations
// fetch their player through one checked lookup and do nothing when it is unset. Clips must be
// assigned before playback, either by the scene or by the library set-up at the end. Pausing
// covers the city, mission and effects players only, so the phone ring and the voice players are
// not paused with them.
std::vector<engine::AudioClipPtr> Clips(std::initializer_list<const char*> names) {
    std::vector<engine::AudioClipPtr> clips;
    for (const char* name : names) clips.push_back(engine::AudioLibrary::Get(name));
    return clips;
}
}  // namespace

// Logs on every call with a missing player, not just the first. Callers must test the result,
// since nullptr is the normal answer for an unset field.
engine::AudioSource* SoundManager::Player(const engine::Ref<engine::AudioSource>& source, const char* field) {
    if (!source) engine::Debug::LogError("SoundManager: the player '{}' is not set up; nothing plays", field);
    return source.get();
}

void SoundManager::Start() {
    // The flag belongs to the player, not the clip, so clips set later by CityBgSound or
    // MisssionBgSound loop too.
    if (bgAmbientCity) bgAmbientCity->loop = true;
    if (bgMission) bgMission->loop = true;
}

void SoundManager::PhoneRing(bool isPlay) {
    engine::AudioSource* ring = Player(phoneRing, "phoneRing");
    if (!ring) return;
    if (isPlay)
        ring->Play();
    else
        ring->Stop();
}

void SoundManager::CityBgSound(engine::AudioClipPtr clip) {
    if (engine::AudioSource* city = Player(bgAmbientCity, "bgAmbientCity")) {
        city->SetClip(std::move(clip));
        city->Play();
    }
}

void SoundManager::MisssionBgSound(engine::AudioClipPtr clip) {
    if (engine::AudioSource* mission = Player(bgMission, "bgMission")) {
        mission->Stop();
        mission->SetClip(std::move(clip));
        mission->Play();
    }
}

void SoundManager::EnemyGunShotSound() { EffectsSounds(enemyGunShot); }

void SoundManager::playMaleDeathSound() {
    // An empty list has no valid index to draw, so it returns silently before the draw. With three
    // clips the index is 0, 1 or 2.
    if (maleDeathSounds.empty()) return;
    EffectsSounds(maleDeathSounds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(maleDeathSounds.size())))]);
}

void SoundManager::playFemaleDeathSound() {
    if (femaleDeathSounds.empty()) return;
    EffectsSounds(femaleDeathSounds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(femaleDeathSounds.size())))]);
}

void SoundManager::EffectsSounds(engine::AudioClipPtr clip) {
    if (engine::AudioSource* channel = Player(effects, "effects")) channel->PlayOneShot(clip);
}

void SoundManager::StopObjectiveSound() {
    // Cuts everything sounding on the shared channel, including gunshots, death cries and pickup
    // sounds, not just one clip.
    if (engine::AudioSource* channel = Player(effects, "effects")) channel->Stop();
}

void SoundManager::OnActivatedCallback() {
    // The level pauses every player for its pause panel, completion and failure; leaving it by Home or
    // Restart loads the next scene with them paused. The city and mission players are restarted by the next
    // level, but the effects player only takes one-shots, which a paused player holds silently: it is
    // cleared of the old scene's pause (and the sounds that pause cut) when a scene loads.
    engine::SceneManager::sceneLoaded().Add(this, [this](engine::Scene&) {
        // The isPaused test spares effects that are still playing normally across a scene load.
        if (engine::AudioSource* source = effects.get(); source && source->isPaused()) source->Stop();
    });
}

void SoundManager::PauseAll() {
    for (engine::AudioSource* source : {bgAmbientCity.get(), bgMission.get(), effects.get()})
        if (source) source->Pause();
}

void SoundManager::ResumeAll() {
    // Play resumes a paused main clip where it was; one-shots the pause cut are dropped.
    for (engine::AudioSource* source : {bgAmbientCity.get(), bgMission.get(), effects.get()})
        if (source) source->Play();
}

void SoundManager::PlayWantedLevelStart() { StartRoutine(WantedLevelVoices(wantedLevelStartClips)); }

// The list is taken by value because the routine outlives the call that started it; its own copy
// stays valid across the waits even if the member list is refilled.
engine::Routine SoundManager::WantedLevelVoices(std::vector<engine::AudioClipPtr> clips) {
    for (const engine::AudioClipPtr& clip : clips) {
        // Looked up again for each clip, because the player may have gone during the waits.
        engine::AudioSource* voice = Player(wantedLevelSource, "wantedLevelSource");
        // A missing clip ends the whole sequence; later lines are not tried.
        if (!voice || !clip) co_return;
        voice->SetClip(clip);
        voice->Play();
        // Play returns at once, so the clip's length must be waited out here. A 3 s clip with the
        // default 2 s gap lets the next one start 5 s after it began.
        co_await engine::Wait(clip->length());
        co_await engine::Wait(waitAfterEveryClip);
    }
}

void SoundManager::PlayOfficerDown() {
    if (engine::AudioSource* source = Player(officerDownSource, "officerDownSource")) source->Play();
}

// Passes the raw player, leaving the missing-player report to PlayRandom.
void SoundManager::PlayWantedLevelEnd() { PlayRandom(wantedLevelSource.get(), wantedLevelEndClips); }

void SoundManager::PlayRandom(engine::AudioSource* source,
                              const std::vector<engine::AudioClipPtr>& clipsArray) {
    if (!source || clipsArray.empty()) {
        engine::Debug::LogError("SoundManager.PlayRandom: {}",
                                !source ? "no player given" : "the clip list is empty");
        return;
    }
    source->SetClip(
        clipsArray[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clipsArray.size())))]);
    source->Play();
}

void SoundManager::PlayPickupTrigger() {
    GlobalSoundManager* global = GlobalSoundManager::Instance();
    if (!global) {
        engine::Debug::LogError("SoundManager.PlayPickupTrigger: no global sound manager is running");
        return;
    }
    // Only the clip comes from the global manager; playing it on this object's channel makes
    // PauseAll and StopObjectiveSound apply to it.
    EffectsSounds(global->pickupSound);
}

void SoundManager::UseLibraryClips() {
    using engine::AudioLibrary;
    citybg = AudioLibrary::Get("city_ambient");
    chaseChase = AudioLibrary::Get("chase_music");
    enemyShooting = AudioLibrary::Get("gunshot");
    civilianDeath = AudioLibrary::Get("scream");
    surrender = AudioLibrary::Get("surrender");
    onComplete = AudioLibrary::Get("complete");
    buttonSound = AudioLibrary::Get("click");
    mmSound = AudioLibrary::Get("menu_music");
    jumpSound = AudioLibrary::Get("jump");
    powerUp = AudioLibrary::Get("power_up");
    robotSound = AudioLibrary::Get("robot_transform");
    engineSound = AudioLibrary::Get("engine_loop");
    arrayEffectObjectiveStart = Clips({"message", "bell"});
    maleDeathSounds = Clips({"death_male"});
    femaleDeathSounds = Clips({"death_female"});
    // The order matters: WantedLevelVoices speaks these from first to last.
    wantedLevelStartClips =
        Clips({"voice_wanted_1", "voice_wanted_2", "voice_wanted_3", "voice_wanted_4", "voice_wanted_5"});
    wantedLevelEndClips = Clips({"voice_wanted_end"});
    missionStart = AudioLibrary::Get("mission_start");
    typing = AudioLibrary::Get("typing");
    enemyGunShot = AudioLibrary::Get("enemy_gunshot");
    if (phoneRing) {
        phoneRing->SetClip(AudioLibrary::Get("phone_ring"));
        // Start sets looping only for the two background players, so the ring gets it here and
        // sounds until PhoneRing(false).
        phoneRing->loop = true;
    }
    if (officerDownSource) officerDownSource->SetClip(AudioLibrary::Get("officer_down"));
}

REFLECT_DEFINE(SoundManager)
