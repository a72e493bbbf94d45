// Runtime installation (see runtime.h).
#include "app/runtime.h"

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "packages/ads/ads_config.h"
#include "packages/tween/tween.h"

namespace app {

// Installs the subsystems on the given engine one after another, setting whether a sound device is
// allowed before audio is installed. Ads are only ever switched off here: with noAds false,
// whatever setting was in force before stays.
void InstallRuntime(engine::Engine& engine, const RuntimeOptions& options) {
    engine::InstallInput(engine);
    engine::InstallPhysics(engine);
    engine::InstallNavigation(engine);
    engine::InstallAnim(engine);
    pkg::InstallTweens(engine);
    engine::InstallUI(engine);
    engine::SetAudioDeviceAllowed(!options.headless);
    engine::InstallAudio(engine);
    engine::InstallRendering(engine);
    if (options.noAds) pkg::AdsConfig::SetEnabled(false);
}

}  // namespace app
