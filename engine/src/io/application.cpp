// Application services: configured folders, reachability, launching the link opener, quit request and
// quit listeners, and the life-cycle entry points.
#include "engine/io/application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/debug.h"
#include "engine/io/prefs.h"
#include "engine/platform/platform.h"

#include <SDL.h>

// Keeps one process-wide record of the configuration, the quit flag, the quit listeners and the
// started link openers, and takes its mutex for every access. Quit only raises the flag.
// NotifyQuit runs the listeners and then closes Prefs without looking at that flag, so the caller
// has to connect the two steps. OpenURL checks a link, starts the configured program without
// waiting for it and keeps its pid so that a later call can reap it.
extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::mutex mutex;
    Application::Config config;
    bool quit = false;
    std::map<int, std::function<void()>> quitListeners;  // by id, so in the order they were added
    int nextListener = 1;
    std::vector<pid_t> openers;            // started and not yet reaped
    std::atomic<bool> background = false;  // read by the audio update every frame, without the lock
};

// Main thread only, like the events it carries; kept outside the mutex so listeners may call back in.
Event<AppLifeEvent>& LifeEvent() {
    static Event<AppLifeEvent> event;
    return event;
}

Event<MemoryRelease&>& LowMemoryEvent() {
    static Event<MemoryRelease&> event;
    return event;
}

// The local static is built on first use, and the language makes that first use thread-safe, so
// calls from other static initialisers also find a finished state.
AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultSaveFolder() {
#if ROBOCITY_ANDROID
    // The app's private internal storage; SDL asks the Java side once and keeps the answer.
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) return internal;
#endif
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return (std::filesystem::path(xdg) / "robocity").string();
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return (std::filesystem::path(home) / ".local" / "share" / "robocity").string();
    return (std::filesystem::temp_directory_path() / "robocity").string();
}

// The reason a link is refused, or "" when it may be opened.
std::string UrlProblem(const std::string& url) {
    if (url.empty()) return "the link is empty";
    // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and
    // fall below 0x20.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "the link holds control characters";
    size_t colon = url.find(':');
    if (colon == std::string::npos) return "the link has no scheme";
    std::string scheme = url.substr(0, colon);
    // Schemes are compared in lower case, so "HTTPS:" passes like "https:".
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
        return "scheme '" + scheme + "' is not http, https or mailto";
    return "";
}

// Reaps openers that have already ended, so none lingers as a zombie. Expects the mutex held.
void ReapEndedLocked(AppState& s) {
    std::erase_if(s.openers, [](pid_t pid) {
        int status = 0;
        // With WNOHANG a result of 0 means the child is still running, so its pid stays in the
        // list for the next round.
        return ::waitpid(pid, &status, WNOHANG) != 0;  // ended, or not our child any more
    });
}

}  // namespace

void Application::Configure(const Config& config) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.config = config;
    s.background = false;  // a run starts in the foreground, whatever an earlier run in this process left
}

Application::Config Application::config() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.config;
}

void Application::Reset() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.config = Config{};
    s.quit = false;
    s.quitListeners.clear();
    s.background = false;
    LifeEvent().Clear();
}

std::string Application::persistentDataPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.config.savePath.empty() ? DefaultSaveFolder() : s.config.savePath.string();
}

std::string Application::streamingAssetsPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.config.dataPath.string();
}

Application::NetworkReachability Application::internetReachability() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.config.offline ? NetworkReachability::NotReachable
                            : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::SetOffline(bool offline) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.config.offline = offline;
}

std::string Application::platform() { return platform::kName; }

std::string Application::version() { return "1.0"; }

bool Application::isHeadless() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.config.headless;
}

void Application::OpenURL(const std::string& url) {
    if (std::string problem = UrlProblem(url); !problem.empty()) {
        Debug::LogError("OpenURL refused '{}': {}", url, problem);
        return;
    }
    Debug::Log("OpenURL: {}", url);

    AppState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.config.headless) return;
    if constexpr (platform::kLinksThroughSdl) {  // the phone's browser or store app
        if (SDL_OpenURL(url.c_str()) != 0)
            Debug::LogError("OpenURL: the phone could not open it: {}", SDL_GetError());
        return;
    }
    ReapEndedLocked(s);

    std::string program = s.config.urlOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The opener gets no input from us; its output goes where ours goes.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int err = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        Debug::LogError("OpenURL: cannot start {}: {}", program,
                        std::error_code(err, std::generic_category()).message());
        return;
    }
    s.openers.push_back(pid);
}

// Blocks until the listed openers have ended, holding the mutex meanwhile, so other calls that
// need the state wait too. With three openers that exit with 0, exit with 1 and die from a signal,
// the result is 1.
int Application::WaitForOpenersForTest() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    int succeeded = 0;
    for (pid_t pid : s.openers) {
        int status = 0;
        pid_t rc;
        // A signal can interrupt the wait before the child ends; the call is then repeated for the
        // same pid.
        do rc = ::waitpid(pid, &status, 0);
        while (rc < 0 && errno == EINTR);
        if (rc == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++succeeded;
    }
    s.openers.clear();
    return succeeded;
}

void Application::Quit() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.quit = true;
}

bool Application::quitRequested() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.quit;
}

void Application::ResetQuit() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.quit = false;
}

int Application::AddQuitListener(std::function<void()> listener) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.quitListeners.emplace(id, std::move(listener));
    return id;
}

void Application::RemoveQuitListener(int id) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.quitListeners.erase(id);
}

void Application::NotifyQuit() {
    AppState& s = State();
    std::vector<int> ids;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, fn] : s.quitListeners) ids.push_back(id);
    }
    // Listeners run without the lock held, so they may add or remove listeners; one removed by an earlier
    // listener is skipped, one added during the notification waits for the next.
    for (int id : ids) {
        std::function<void()> fn;
        {
            std::lock_guard lock(s.mutex);
            auto it = s.quitListeners.find(id);
            if (it == s.quitListeners.end()) continue;
            // The function is copied, so a listener that removes itself does not destroy the
            // object it is running from.
            fn = it->second;
        }
        // A throwing listener is logged and passed over, so the later listeners and the closing of
        // Prefs still happen.
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Debug::LogError("Quit listener {} failed: {}", id, e.what());
        } catch (...) {
            Debug::LogError("Quit listener {} failed with an unknown exception", id);
        }
    }
    // Comes after the listeners so that settings they change are still written; Close saves and
    // then unbinds the file.
    Prefs::Close();
}

// ---- life cycle ---------------------------------------------------------------------------------------

namespace {

void Raise(AppLifeEvent e) {
    Debug::Log("Application: {}", Application::LifeEventName(e));
    try {
        LifeEvent()(e);
    } catch (const std::exception& ex) {
        Debug::LogError("Application: a {} listener failed: {}", Application::LifeEventName(e), ex.what());
    }
}

bool SetBackground(bool on) {  // false when it already was
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.background == on) return false;
    s.background = on;
    return true;
}

}  // namespace

void Application::OnBackground() {
    if (!SetBackground(true)) return;
    Raise(AppLifeEvent::Background);
    // The phone may end a background app without another word: what the player set must be on the disk now.
    if (Prefs::IsOpen()) Prefs::Save();
}

void Application::OnForeground() {
    if (!SetBackground(false)) return;
    Raise(AppLifeEvent::Foreground);
}

MemoryRelease Application::OnLowMemory() {
    try {
        LifeEvent()(AppLifeEvent::LowMemory);
    } catch (const std::exception& ex) {
        Debug::LogError("Application: a low_memory listener failed: {}", ex.what());
    }
    MemoryRelease freed;
    try {
        LowMemoryEvent()(freed);
    } catch (const std::exception& ex) {
        Debug::LogError("Application: freeing memory failed: {}", ex.what());
    }
    Debug::Log("Application: low_memory: freed {}", freed.Summary());
    return freed;
}

void Application::OnTerminating() {
    Raise(AppLifeEvent::Terminating);
    if (Prefs::IsOpen()) Prefs::Save();
    Quit();
}

bool Application::inBackground() { return State().background.load(std::memory_order_relaxed); }

Event<AppLifeEvent>& Application::lifeEvent() { return LifeEvent(); }

Event<MemoryRelease&>& Application::lowMemory() { return LowMemoryEvent(); }

// ---- what a low-memory warning freed -------------------------------------------------------------------

void MemoryRelease::Add(std::string_view what, int count, size_t bytes) {
    if (count <= 0 && bytes == 0) return;
    for (Item& i : items_)
        if (i.what == what) {
            i.count += count;
            i.bytes += bytes;
            return;
        }
    items_.push_back({std::string(what), count, bytes});
}

int MemoryRelease::count(std::string_view what) const {
    for (const Item& i : items_)
        if (i.what == what) return i.count;
    return 0;
}

size_t MemoryRelease::bytes() const {
    size_t total = 0;
    for (const Item& i : items_) total += i.bytes;
    return total;
}

std::string MemoryRelease::Summary() const {
    if (items_.empty()) return "nothing";
    std::string out;
    for (const Item& i : items_) {
        if (!out.empty()) out += ", ";
        out += std::to_string(i.count) + " " + i.what;
        if (i.bytes > 0) {
            char mb[32];
            std::snprintf(mb, sizeof mb, " (%.1f MB)", double(i.bytes) / (1024.0 * 1024.0));
            out += mb;
        }
    }
    return out;
}

const char* Application::LifeEventName(AppLifeEvent e) {
    switch (e) {
        case AppLifeEvent::Background:
            return "background";
        case AppLifeEvent::Foreground:
            return "foreground";
        case AppLifeEvent::LowMemory:
            return "low_memory";
        case AppLifeEvent::Terminating:
            return "terminating";
    }
    return "?";
}

}  // namespace engine
