// "Sandbox.Render": the renderer's demonstration scene, a lit low-poly street with coloured blocks, fog, a
// growing rope line, smoke and sparks, blinking police lights and a camera the mouse and keyboard fly.
#pragma once

namespace scenes {
void RegisterSandboxRenderScene();
}
