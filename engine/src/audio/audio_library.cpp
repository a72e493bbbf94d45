// AudioLibrary: named clips, looked up in this order: a clip registered by the game, a recording shipped in
// the data folder (sounds/<name>.ogg or .oga), the desktop sound theme's file for that name, and finally the
// built-in synthesizer. Every clip is made once and shared.
#include "engine/audio/audio_library.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/debug.h"
#include "engine/io/application.h"
#include "sound_synth.h"

namespace engine {

namespace {

// Names the sound theme covers, and its file for each.
const std::map<std::string, std::string>& ThemeFiles() {
    static const std::map<std::string, std::string> files = {
        {"phone_ring", "phone-incoming-call.oga"},
        {"alarm", "alarm-clock-elapsed.oga"},
        {"pickup", "complete.oga"},
        {"bell", "bell.oga"},
        {"message", "message.oga"},
        {"click", "audio-volume-change.oga"},
    };
    return files;
}

// The flag records where the clip came from, since the clip itself does not tell; IsFromTheme
// reads it.
struct Entry {
    AudioClipPtr clip;
    bool fromTheme = false;
};

// Clips made here and clips registered by the game are kept apart, so made ones can be dropped and
// built again without losing the game's own.
struct LibraryState {
    std::filesystem::path themeFolder = "/usr/share/sounds/freedesktop/stereo";
    std::map<std::string, Entry> made;
    std::map<std::string, AudioClipPtr> registered;
    std::set<std::string> reportedUnknown;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

bool Exists(const std::filesystem::path& p) {
    // The error_code overload does not throw; a path that cannot be examined simply counts as
    // missing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// A recording the game ships under the data folder, or nullptr.
AudioClipPtr FromDataFolder(const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(Application::streamingAssetsPath()) / "sounds";
    for (const char* ext : {".ogg", ".oga"}) {
        std::filesystem::path file = folder / (name + ext);
        // The first file that exists decides, .ogg before .oga. If loading it yields no clip, Get
        // goes on to the theme.
        if (Exists(file)) return AudioClip::LoadVorbis(file, name, true);
    }
    return nullptr;
}

AudioClipPtr FromTheme(const std::string& name) {
    auto it = ThemeFiles().find(name);
    if (it == ThemeFiles().end()) return nullptr;
    std::filesystem::path file = State().themeFolder / it->second;
    if (!Exists(file)) return nullptr;
    return AudioClip::LoadVorbis(file, name, true);
}

AudioClipPtr FromSynth(const std::string& name) {
    std::vector<int16_t> samples;
    if (!synth::Make(name, samples)) return nullptr;
    return AudioClip::Create(name, synth::kSynthRate, 1, std::move(samples));
}

}  // namespace

// Registered clips are checked before made ones, so a registration takes effect even for a name
// already played.
AudioClipPtr AudioLibrary::Get(const std::string& name) {
    LibraryState& s = State();
    if (auto r = s.registered.find(name); r != s.registered.end()) return r->second;
    if (auto m = s.made.find(name); m != s.made.end()) return m->second.clip;
    // Only names Has accepts go further. It does not look in the data folder, so a recording there
    // replaces the sound of a known name.
    if (!Has(name)) {
        // Insert reports true only the first time, so a sound requested every frame logs one
        // error.
        if (s.reportedUnknown.insert(name).second)
            Debug::LogError("AudioLibrary: there is no sound named '{}'", name);
        return nullptr;
    }
    Entry e;
    e.clip = FromDataFolder(name);
    if (!e.clip) {
        e.clip = FromTheme(name);
        e.fromTheme = e.clip != nullptr;
    }
    if (!e.clip) e.clip = FromSynth(name);
    if (!e.clip) e.clip = AudioClip::CreateSilent(name, 0.5f);  // a theme-only name whose file is unreadable
    s.made[name] = e;
    return e.clip;
}

bool AudioLibrary::Has(const std::string& name) {
    return State().registered.count(name) || synth::Knows(name) || ThemeFiles().count(name);
}

// The set removes names known to several sources and returns the list sorted.
std::vector<std::string> AudioLibrary::Names() {
    std::set<std::string> names;
    for (const std::string& n : synth::Recipes()) names.insert(n);
    for (auto& [n, f] : ThemeFiles()) names.insert(n);
    for (auto& [n, c] : State().registered) names.insert(n);
    return {names.begin(), names.end()};
}

// A null clip removes the registration, and the name goes back to its recording, theme or
// synthesized sound.
void AudioLibrary::Register(const std::string& name, AudioClipPtr clip) {
    if (clip) {
        State().registered[name] = std::move(clip);
    } else {
        State().registered.erase(name);
    }
}

void AudioLibrary::SetSoundThemeFolder(const std::filesystem::path& folder) {
    State().themeFolder = folder;
    // All made clips go, not just theme ones: a name synthesized for lack of a file may have one
    // in the new folder. Holders of old clips keep them.
    State().made.clear();
}

std::filesystem::path AudioLibrary::soundThemeFolder() { return State().themeFolder; }

std::string AudioLibrary::ThemeFileOf(const std::string& name) {
    auto it = ThemeFiles().find(name);
    return it == ThemeFiles().end() ? std::string() : it->second;
}

// Tells about a clip already made, so it is false until Get has built one for the name.
bool AudioLibrary::IsFromTheme(const std::string& name) {
    auto it = State().made.find(name);
    return it != State().made.end() && it->second.fromTheme;
}

// Drops made clips that only the library still holds; registered ones are left alone. The next Get
// builds a dropped clip again.
int AudioLibrary::ReleaseUnused(size_t* bytes) {
    int released = 0;
    for (auto it = State().made.begin(); it != State().made.end();) {
        if (it->second.clip.use_count() > 1) {
            ++it;
            continue;
        }
        // Adds to the caller's total, which must therefore be initialised, and reads the size
        // before the erase destroys the clip. 1000 samples count as 2000 bytes.
        if (bytes) *bytes += it->second.clip->data().size() * sizeof(int16_t);
        ++released;
        it = State().made.erase(it);
    }
    return released;
}

// Unknown names may be reported again afterwards; the theme folder stays as set.
void AudioLibrary::Clear() {
    LibraryState& s = State();
    s.made.clear();
    s.registered.clear();
    s.reportedUnknown.clear();
}

}  // namespace engine
