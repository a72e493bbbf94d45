// The runtime: every engine subsystem a game run needs, installed on a fresh Engine.
#pragma once

namespace engine {
class Engine;
}

namespace app {

struct RuntimeOptions {
    bool noAds = false;     // every ad request becomes a no-op
    bool headless = false;  // no sound device is opened
};

// Installs input, physics, navigation, animation, tweens, UI, audio and rendering on the engine.
void InstallRuntime(engine::Engine& engine, const RuntimeOptions& options = {});

}  // namespace app
