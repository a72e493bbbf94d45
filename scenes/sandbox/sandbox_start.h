// "Sandbox.Start": the engine's built-in demonstration scene, a few spinning markers and a clock that logs.
#pragma once

namespace scenes {
void RegisterSandboxStartScene();
}
