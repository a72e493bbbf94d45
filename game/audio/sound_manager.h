// SoundManager: the cross-scene in-level sound: the city ambience and mission music loops, the effects
// channel, the phone ring, the wanted-level voice lines and the clips other subsystems play directly.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "game/util/singleton.h"

class SoundManager : public Singleton<SoundManager> {
public:
    // ---- players (scene set-up)
    engine::Ref<engine::AudioSource> bgAmbientCity;      // looping
    engine::Ref<engine::AudioSource> bgMission;          // looping
    engine::Ref<engine::AudioSource> wantedLevelSource;  // the wanted-level voice lines
    engine::Ref<engine::AudioSource> effects;            // one-shot effects
    engine::Ref<engine::AudioSource> phoneRing;
    // ---- clips (scene set-up; UseLibraryClips fills them from the clip library)
    engine::AudioClipPtr citybg;         // city ambience, level start
    engine::AudioClipPtr chaseChase;     // chase mission music
    engine::AudioClipPtr enemyShooting;  // gunfire bed of the mission music
    engine::AudioClipPtr civilianDeath;
    engine::AudioClipPtr surrender;
    engine::AudioClipPtr onComplete;
    engine::AudioClipPtr buttonSound;  // menu and pause buttons
    engine::AudioClipPtr mmSound;      // main-menu ambience
    engine::AudioClipPtr jumpSound;
    engine::AudioClipPtr powerUp;
    engine::AudioClipPtr robotSound;
    engine::AudioClipPtr engineSound;
    std::vector<engine::AudioClipPtr> arrayEffectObjectiveStart;
    std::vector<engine::AudioClipPtr> maleDeathSounds;
    std::vector<engine::AudioClipPtr> femaleDeathSounds;
    std::vector<engine::AudioClipPtr> wantedLevelStartClips;  // played in order by PlayWantedLevelStart
    std::vector<engine::AudioClipPtr> wantedLevelEndClips;
    engine::Ref<engine::AudioSource> officerDownSource;
    engine::AudioClipPtr missionStart;
    engine::AudioClipPtr typing;
    engine::AudioClipPtr enemyGunShot;
    float waitAfterEveryClip = 2;  // seconds of silence after each wanted-level start clip

    // Sets the two background players to loop.
    void Start() override;

    void PhoneRing(bool isPlay);                      // play or stop the phone ring
    void CityBgSound(engine::AudioClipPtr clip);      // the city player plays `clip`
    void MisssionBgSound(engine::AudioClipPtr clip);  // stop the mission player, set `clip`, play
    void EnemyGunShotSound();                         // one-shot enemyGunShot on the effects player
    void playMaleDeathSound();                        // one-shot of a random male death clip
    void playFemaleDeathSound();                      // one-shot of a random female death clip
    void EffectsSounds(engine::AudioClipPtr clip);    // one-shot `clip` on the effects player
    void StopObjectiveSound();                        // stop the effects player
    // Pause the city, mission and effects players; ResumeAll starts them again from their current clips
    // (one-shots cut by the pause stay cut).
    void PauseAll();
    void ResumeAll();
    // Starts a routine playing wantedLevelStartClips in order on wantedLevelSource, each followed by its
    // length and waitAfterEveryClip seconds of game time. Each call runs its own routine.
    void PlayWantedLevelStart();
    void PlayOfficerDown();
    void PlayWantedLevelEnd();  // a random end clip on wantedLevelSource
    // Puts a clip drawn uniformly from the whole array on `source` and plays it (an empty array or a missing
    // source is logged and plays nothing).
    void PlayRandom(engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clipsArray);
    void PlayPickupTrigger();  // one-shot of the global sound manager's pickup clip on the effects player

    // Fills every clip and clip list from the engine's named clip library, and the phone ring and
    // officer-down players' clips (the set-up of the splash scene).
    void UseLibraryClips();

protected:
    // Follows the scene loads: a pause of the effects player ends with the scene it was made in.
    void OnActivatedCallback() override;
    void OnQuitCallback() override {}

private:
    engine::Routine WantedLevelVoices(std::vector<engine::AudioClipPtr> clips);
    // The player, or nullptr with one error line naming the missing field.
    engine::AudioSource* Player(const engine::Ref<engine::AudioSource>& source, const char* field);
};

#define SOUND_CLIP_FIELD(member) PROP_RO(member, [](Self& s) { return s.member.get(); })

REFLECT_OUT_OF_LINE(SoundManager, FIELD(bgAmbientCity), FIELD(bgMission), FIELD(wantedLevelSource),
                    FIELD(effects), FIELD(phoneRing), SOUND_CLIP_FIELD(citybg), SOUND_CLIP_FIELD(chaseChase),
                    SOUND_CLIP_FIELD(enemyShooting), SOUND_CLIP_FIELD(civilianDeath),
                    SOUND_CLIP_FIELD(surrender), SOUND_CLIP_FIELD(onComplete), SOUND_CLIP_FIELD(buttonSound),
                    SOUND_CLIP_FIELD(mmSound), SOUND_CLIP_FIELD(jumpSound), SOUND_CLIP_FIELD(powerUp),
                    SOUND_CLIP_FIELD(robotSound), SOUND_CLIP_FIELD(engineSound),
                    FIELD(arrayEffectObjectiveStart), FIELD(maleDeathSounds), FIELD(femaleDeathSounds),
                    FIELD(wantedLevelStartClips), FIELD(wantedLevelEndClips), FIELD(officerDownSource),
                    SOUND_CLIP_FIELD(missionStart), SOUND_CLIP_FIELD(typing), SOUND_CLIP_FIELD(enemyGunShot),
                    FIELD(waitAfterEveryClip), OP(PhoneRing), OP(EnemyGunShotSound), OP(playMaleDeathSound),
                    OP(playFemaleDeathSound), OP(StopObjectiveSound), OP(PauseAll), OP(ResumeAll),
                    OP(PlayWantedLevelStart), OP(PlayOfficerDown), OP(PlayWantedLevelEnd),
                    OP(PlayPickupTrigger))
