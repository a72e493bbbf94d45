// The audio module: clips, sources, the listener, the named clip library, and the audio update that
// advances every source once per frame (at the end of the frame) and mirrors it on the sound device.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

class Engine;

// Adds the audio update to the engine (idempotent). Sources and listeners call it when they wake, so an
// engine needs no set-up for sound. Opens the default OpenAL device; without one (ALSOFT_DRIVERS=null gives
// a silent one, no sound card gives none) everything still runs, silently.
void InstallAudio(Engine& engine);
// Whether the audio update of the current engine has a sound device (false before InstallAudio).
bool AudioDeviceAvailable();
// Headless runs open no sound device at all (sources keep the same state silently). Applies to audio updates
// installed after the call; allowed by default.
void SetAudioDeviceAllowed(bool allowed);

// While the app is in the background (Application::OnBackground until OnForeground) every source of the
// current engine is held where it is, ignoreListenerPause ones too, and the sound device is paused. How:
// "device" (the whole device, OpenAL Soft's pause extension), "sources" (a device without it: each voice),
// "silent" (no device: only the sources' state holds), "" while in the foreground or without audio.
const char* AudioBackgroundHold();
// Voices the sound device is playing now (0 without a device).
int AudioPlayingVoiceCount();
// Test aid: the next background pause acts as if the device lacked the pause extension (false) or as it is
// (true, the default).
void SetAudioDevicePauseExtensionAllowed(bool allowed);

}  // namespace engine
