// The menu-side sound manager's play operations.
#include "game/audio/global_sound_manager.h"

#include "engine/audio/audio_library.h"
#include "engine/core/debug.h"

// Plays menu music and one-shot effects on two separate players, so stopping the music leaves
// effects alone. The play and stop operations fetch their player through Player, which logs the
// name of an unset field and returns null; callers then skip the work. UseLibraryClips fills the
// clip members and has to run before operations that rely on those library clips, such as
// PlayStartUP_Sound.
engine::AudioSource* GlobalSoundManager::Player(const engine::Ref<engine::AudioSource>& source,
                                                const char* field) {
    if (!source)
        engine::Debug::LogError("GlobalSoundManager: the player '{}' is not set up; nothing plays", field);
    return source.get();
}

void GlobalSoundManager::PlayStartUP_Sound() { playBgSound(startUpSound); }

// The clip arrives by value, so moving it into the player leaves the caller's own pointer, such as
// startUpSound, intact.
void GlobalSoundManager::playBgSound(engine::AudioClipPtr bgSound) {
    if (engine::AudioSource* music = Player(audioSource, "audioSource")) {
        music->SetClip(std::move(bgSound));
        music->Play();
    }
}

void GlobalSoundManager::stopBGSound() {
    if (engine::AudioSource* music = Player(audioSource, "audioSource")) music->Stop();
}

void GlobalSoundManager::playThisEffect(engine::AudioClipPtr clipToPlay) {
    if (engine::AudioSource* channel = Player(effectAudioSource, "effectAudioSource"))
        channel->PlayOneShot(clipToPlay, 1.0f);
}

void GlobalSoundManager::playCashSound() { playThisEffect(cashSound); }

// Replaces whatever clips the members held before; the two players themselves are not touched.
void GlobalSoundManager::UseLibraryClips() {
    using engine::AudioLibrary;
    cashSound = AudioLibrary::Get("cash");
    pickupSound = AudioLibrary::Get("pickup");
    robotSelected = AudioLibrary::Get("voice_robot_selected");
    selectARobot = AudioLibrary::Get("voice_select_robot");
    selectACar = AudioLibrary::Get("voice_select_car");
    carSelected = AudioLibrary::Get("voice_car_selected");
    welcome = AudioLibrary::Get("voice_welcome");
    // The library name differs from the member name here: completeText holds the "voice_menu"
    // clip.
    completeText = AudioLibrary::Get("voice_menu");
    shortSiren = AudioLibrary::Get("short_siren");
    shortRobot = AudioLibrary::Get("robot_transform");
    startUpSound = AudioLibrary::Get("startup");
    mainMenuBGSound = AudioLibrary::Get("menu_music");
}

REFLECT_DEFINE(GlobalSoundManager)
