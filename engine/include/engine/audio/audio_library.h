// AudioLibrary: the named clips the game asks for ("phone_ring", "police_siren", "gunshot", ...). Each is
// decoded once from the desktop sound theme when that is installed, else made by the built-in synthesizer,
// and shared from then on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioLibrary {
public:
    // The clip of that name (made on first use). An unknown name logs one error (once per name) and returns
    // nullptr.
    static AudioClipPtr Get(const std::string& name);
    static bool Has(const std::string& name);
    // Every name Get knows, sorted.
    static std::vector<std::string> Names();
    // Adds or replaces a clip under `name` (a game's own recordings); a null clip removes the override.
    static void Register(const std::string& name, AudioClipPtr clip);
    // The folder of the desktop sound theme's .oga files (default /usr/share/sounds/freedesktop/stereo).
    // Changing it forgets the clips made so far.
    static void SetSoundThemeFolder(const std::filesystem::path& folder);
    static std::filesystem::path soundThemeFolder();
    // The theme file a name is decoded from ("" for names that are always synthesized).
    static std::string ThemeFileOf(const std::string& name);
    // True when the clip of that name came from a theme file (false: synthesized, or not made yet).
    static bool IsFromTheme(const std::string& name);
    // Forgets every clip made so far and every override (tests).
    static void Clear();
    // Forgets the clips made so far that nobody else holds (Get makes them again, the same sound); returns
    // how many, and adds their sample bytes to `bytes`. Overrides stay. The audio update calls it on the
    // app's low-memory warning.
    static int ReleaseUnused(size_t* bytes = nullptr);
};

}  // namespace engine
