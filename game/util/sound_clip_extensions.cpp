// One-shot sounds from temporary objects.
#include "game/util/sound_clip_extensions.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace UbexTechnologyLibrary::Extensions {

// Each call builds its own short-lived object, so sounds can overlap and the caller has nothing to
// clean up. Play only supplies the origin and leaves volume, pitch and pan to the defaults of
// PlayClipAtPoint, which does all the work.
engine::AudioSource* SoundClipExtensions::Play(const engine::AudioClipPtr& audioClip) {
    return PlayClipAtPoint(audioClip, engine::kVec3Zero);
}

engine::AudioSource* SoundClipExtensions::PlayClipAtPoint(const engine::AudioClipPtr& audioClip,
                                                          const engine::Vector3& position, float volume,
                                                          float pitch, float pan) {
    // Tested before the time scale is touched, so this early return has nothing to restore.
    if (!audioClip) {
        engine::Debug::LogError("SoundClipExtensions.PlayClipAtPoint was called without a clip");
        return nullptr;
    }
    const float timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(1.0f);
    engine::GameObject* holder = engine::GameObject::Create("One-shot audio");
    holder->transform()->SetPosition(position);
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(audioClip);
    source->volume = volume;
    source->pitch = pitch;
    source->panStereo = pan;
    source->Play();
    // The destruction is only scheduled here, so the returned source stays usable until the clip's
    // length has passed.
    engine::Destroy(holder, audioClip->length());
    engine::Time::SetTimeScale(timeScale);
    return source;
}

}  // namespace UbexTechnologyLibrary::Extensions
