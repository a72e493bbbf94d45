// Platform: the one place that says what differs on an Android phone. Every piece of code that behaves
// differently there reads these constants (or, where an Android-only SDL call must not even be compiled on
// the desktop, tests ROBOCITY_ANDROID), so porting is a matter of this header's answers, not of a search
// through the tree. Header only; no SDL here.
#pragma once

#if defined(__ANDROID__)
#define ROBOCITY_ANDROID 1
#else
#define ROBOCITY_ANDROID 0
#endif

namespace engine::platform {

inline constexpr bool kAndroid = ROBOCITY_ANDROID != 0;

// What Application::platform() answers.
inline constexpr const char* kName = kAndroid ? "Android" : "LinuxPlayer";

// The packaged data live inside the application package (the APK's assets), not in a folder: relative data
// paths are read through SDL's file functions, which look there. The data folder is then "" (the assets'
// root). On the desktop the same functions read plain files.
inline constexpr bool kDataInPackage = kAndroid;
inline constexpr const char* kDefaultDataFolder = kAndroid ? "" : "data";

// The writable folder is SDL_AndroidGetInternalStoragePath() on the phone (private to the app, kept across
// updates), $XDG_DATA_HOME/robocity on the desktop: an Android-only call, so Application tests
// ROBOCITY_ANDROID for it.

// Links open through SDL_OpenURL (the phone's browser or store app) instead of starting a desktop opener.
inline constexpr bool kLinksThroughSdl = kAndroid;

// A phone has OpenGL ES only: the renderer always asks for an ES 3.0 context there.
inline constexpr bool kGlesOnly = kAndroid;

// A phone's screen is touch first: the HUD's controls are the way to play (desktop key hints have no
// place there), and the window is the whole screen, in landscape.
inline constexpr bool kTouchFirst = kAndroid;
inline constexpr bool kFullscreenWindow = kAndroid;
inline constexpr const char* kOrientations = "LandscapeLeft LandscapeRight";  // SDL_HINT_ORIENTATIONS

// Pixel density when the display does not tell (offscreen, some drivers): a desktop monitor's 96 dots per
// inch. A phone always reports its own.
inline constexpr float kFallbackDpi = 96.0f;

// The shortest side an on-screen control should have, millimetres (a fingertip).
inline constexpr float kMinTouchTargetMm = 9.0f;

}  // namespace engine::platform
