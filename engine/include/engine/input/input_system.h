// The input module's place in the frame: a subsystem whose BeginFrame (frame step 1) freezes the input state
// for the frame with Input::BeginFrame. The platform layer and scripted input feed events before the frame.
#pragma once

namespace engine {

class Engine;

// Adds the input subsystem to the engine once (later calls do nothing). The UI and the on-screen controls
// call it when their first component is created, so tests only need an Engine. A program that installs it
// must not call Input::BeginFrame itself.
void InstallInput(Engine& engine);

}  // namespace engine
