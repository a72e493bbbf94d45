// "Sandbox.Audio" (also reachable as "Sandbox.Anim"): the procedural rigs and the sound library at work. A
// robot walks, runs, jumps, punches, shoots and flies on key presses (it plays a demo on its own until the
// first key), while a pedestrian, a gangster and a mech cycle through their states with their sounds.
#pragma once

namespace scenes {

void RegisterSandboxAudioScene();

// Makes rig parts drawable: each part built from now on gets a MeshRenderer of its primitive in its colour
// (shared materials per colour, so equal parts draw instanced). Idempotent.
void UseMeshRenderersForRigParts();

}  // namespace scenes
