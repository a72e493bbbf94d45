// GlobalSoundManager: the cross-scene menu-side sound: background music, one effects channel, and the menu
// and garage voice clips.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"
#include "game/audio/sound_manager.h"
#include "game/util/singleton.h"

class GlobalSoundManager : public Singleton<GlobalSoundManager> {
public:
    engine::Ref<engine::AudioSource> audioSource;        // music
    engine::Ref<engine::AudioSource> effectAudioSource;  // one-shot effects
    engine::AudioClipPtr cashSound;
    engine::AudioClipPtr pickupSound;
    engine::AudioClipPtr robotSelected;
    engine::AudioClipPtr selectARobot;
    engine::AudioClipPtr selectACar;
    engine::AudioClipPtr carSelected;
    engine::AudioClipPtr welcome;
    engine::AudioClipPtr completeText;
    engine::AudioClipPtr shortSiren;
    engine::AudioClipPtr shortRobot;
    engine::AudioClipPtr startUpSound;
    engine::AudioClipPtr mainMenuBGSound;

    void PlayStartUP_Sound();                              // playBgSound(startUpSound)
    void playBgSound(engine::AudioClipPtr bgSound);        // the music player plays bgSound
    void stopBGSound();                                    // stop the music player
    void playThisEffect(engine::AudioClipPtr clipToPlay);  // one-shot at volume 1 on the effects player
    void playCashSound();                                  // one-shot cashSound at volume 1

    // Fills every clip from the engine's named clip library (the set-up of the splash scene).
    void UseLibraryClips();

protected:
    void OnActivatedCallback() override {}
    void OnQuitCallback() override {}

private:
    engine::AudioSource* Player(const engine::Ref<engine::AudioSource>& source, const char* field);
};

REFLECT_OUT_OF_LINE(GlobalSoundManager, FIELD(audioSource), FIELD(effectAudioSource),
                    SOUND_CLIP_FIELD(cashSound), SOUND_CLIP_FIELD(pickupSound),
                    SOUND_CLIP_FIELD(robotSelected), SOUND_CLIP_FIELD(selectARobot),
                    SOUND_CLIP_FIELD(selectACar), SOUND_CLIP_FIELD(carSelected), SOUND_CLIP_FIELD(welcome),
                    SOUND_CLIP_FIELD(completeText), SOUND_CLIP_FIELD(shortSiren),
                    SOUND_CLIP_FIELD(shortRobot), SOUND_CLIP_FIELD(startUpSound),
                    SOUND_CLIP_FIELD(mainMenuBGSound), OP(PlayStartUP_Sound), OP(stopBGSound),
                    OP(playCashSound))
