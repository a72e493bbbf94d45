// The runtime: every engine subsystem a game run needs, installed on a fresh Engine.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Installs input, physics, navigation, rendering, UI, tweens and audio on the engine (each module that exists).
void InstallRuntime(engine::Engine& engine);

}  // namespace app
