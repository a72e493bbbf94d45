// The running application as the game sees it: its data and save folders, platform, network reachability,
// opening links in the desktop's browser, the quit request with its listeners, and the app's life on a phone
// (sent to the background and back, low memory, terminating).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

// What happens to the app from outside: the phone's home button or a call sends it to the background (it
// may be killed there without a word), it comes back, the system runs short of memory, or it is about to
// end.
enum class AppLifeEvent { Background, Foreground, LowMemory, Terminating };

// What the holders of rebuildable memory gave back on a low-memory warning, for the one line it logs.
class MemoryRelease {
public:
    // `count` things of the kind `what` were freed, `bytes` bytes in all (0 when not known). The same kind
    // added twice (two fonts, two pools) adds up.
    void Add(std::string_view what, int count, size_t bytes = 0);
    int count(std::string_view what) const;  // 0 for a kind nobody named
    size_t bytes() const;                    // every kind together
    // "3 font atlases (3.0 MB), 5 inactive traffic cars"; "nothing" when nothing was freed.
    std::string Summary() const;

private:
    struct Item {
        std::string what;
        int count = 0;
        size_t bytes = 0;
    };
    std::vector<Item> items_;
};

class Application {
public:
    struct Config {
        std::filesystem::path dataPath = "data";  // packaged read-only files ("streaming assets")
        std::filesystem::path savePath = {};      // writable folder; empty = $XDG_DATA_HOME/robocity
        bool offline = false;                     // --offline: the network counts as not reachable
        bool headless = true;                     // no display: OpenURL only logs
        std::string urlOpener = "xdg-open";       // program (looked up on PATH) that opens a link
    };

    enum class NetworkReachability {
        NotReachable,
        ReachableViaCarrierDataNetwork,
        ReachableViaLocalAreaNetwork
    };

    static void Configure(const Config& config);  // also: the app is in the foreground
    static Config config();
    // Back to the default configuration, no quit request and no quit listeners (tests).
    static void Reset();

    // The save folder: the configured savePath, else $XDG_DATA_HOME/robocity, else ~/.local/share/robocity.
    // Not created here; writing a file there creates it.
    static std::string persistentDataPath();
    static std::string streamingAssetsPath();           // the configured data folder
    static NetworkReachability internetReachability();  // via local area network unless offline
    static void SetOffline(bool offline);
    static std::string platform();  // "LinuxPlayer" ("Android" on a phone)
    static std::string version();   // "1.0"
    static bool isHeadless();

    // Opens a link. Headless it only logs "OpenURL: <url>"; with a display it also starts the opener with
    // the link as its one argument (argument vector, never a shell) and does not wait for it. Refuses, with
    // one error line, a link that is empty, holds control characters or whose scheme is not http, https or
    // mailto.
    static void OpenURL(const std::string& url);
    // Test aid: waits for every opener started by OpenURL to end; returns how many ended with status 0.
    static int WaitForOpenersForTest();

    // The quit request: Quit() only raises the flag; the main loop sees it and ends the run.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // Quit listeners run, in the order they were added, when the main loop calls NotifyQuit() at a normal
    // quit; after them the settings store is saved and closed. A listener may remove itself or others.
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveQuitListener(int id);
    static void NotifyQuit();

    // ---- The app's life cycle
    // One entry point per life event: the window's event pump calls these for SDL's application events, and
    // the scenario runner's "app" step calls them in a headless run. Each logs one line and raises
    // lifeEvent() for the game's listeners, then the engine does its part:
    //   OnBackground: the settings store is saved after the listeners (they may set keys first). A second
    //                 call while in the background does nothing.
    //   OnForeground: only after OnBackground; the game stays as the listeners left it (a level stays
    //   paused).
    //   OnLowMemory:  after lifeEvent(), lowMemory() asks every holder of what can be rebuilt to free it;
    //                 the one log line says what was freed, and the call returns it.
    //   OnTerminating: listeners save; then the settings store is saved and a quit is requested.
    static void OnBackground();
    static void OnForeground();
    static MemoryRelease OnLowMemory();
    static void OnTerminating();
    static bool inBackground();
    // Raised by the calls above. Subscribe with lifeEvent().Add(this, ...) so the listener ends with its
    // object. Reset() drops every listener.
    static Event<AppLifeEvent>& lifeEvent();
    // The low-memory release: a cache or pool frees what it can build again (glyph atlases, switched-off
    // pooled objects; never what is in use) and adds it to the record. A component subscribes with
    // lowMemory().Add(this, ...) and removes its handle in OnDestroy. Reset() leaves these listeners alone:
    // the engine's own caches subscribe once for the whole program.
    static Event<MemoryRelease&>& lowMemory();
    static const char* LifeEventName(
        AppLifeEvent e);  // "background", "foreground", "low_memory", "terminating"
};

}  // namespace engine
