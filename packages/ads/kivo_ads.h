// KivoAds: the second test ad network: initialisation with a game identifier, a test-mode switch and a
// listener; loading and showing full-screen video ads by placement identifier, each with a listener; and one
// banner with a position that loads, shows and hides. Every notification reaches the listener on the main
// thread, and never after the listener was destroyed.
#pragma once

#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "packages/ads/ads_system.h"

namespace pkg {

enum class KivoBannerPosition {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_CENTER = 4,
    BOTTOM_RIGHT = 5,
    CENTER = 6
};
enum class KivoInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT };
enum class KivoLoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL };
enum class KivoShowError { UNKNOWN, NOT_INITIALIZED, NOT_READY, INVALID_ARGUMENT, ALREADY_SHOWING };
enum class KivoShowCompletionState { COMPLETED, SKIPPED };

REFLECT_ENUM(KivoBannerPosition, TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT,
             CENTER)
REFLECT_ENUM(KivoInitializationError, UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT)
REFLECT_ENUM(KivoLoadError, UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL)
REFLECT_ENUM(KivoShowError, UNKNOWN, NOT_INITIALIZED, NOT_READY, INVALID_ARGUMENT, ALREADY_SHOWING)
REFLECT_ENUM(KivoShowCompletionState, COMPLETED, SKIPPED)

const char* ToString(KivoInitializationError error);
const char* ToString(KivoLoadError error);
const char* ToString(KivoShowError error);

// What the second network tells the game. Every hook has an empty default.
class KivoListener {
public:
    KivoListener();
    KivoListener(const KivoListener&);  // a copy is a new listener
    KivoListener& operator=(const KivoListener&) { return *this; }
    virtual ~KivoListener();

    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(KivoInitializationError /*error*/, const std::string& /*message*/) {}
    virtual void OnAdLoaded(const std::string& /*placementId*/) {}
    virtual void OnAdFailedToLoad(const std::string& /*placementId*/, KivoLoadError /*error*/,
                                  const std::string& /*message*/) {}
    virtual void OnShowFailure(const std::string& /*placementId*/, KivoShowError /*error*/,
                               const std::string& /*message*/) {}
    virtual void OnShowStart(const std::string& /*placementId*/) {}
    virtual void OnShowClick(const std::string& /*placementId*/) {}
    virtual void OnShowComplete(const std::string& /*placementId*/, KivoShowCompletionState /*state*/) {}

    // A handle that reads as nullptr once this listener is destroyed.
    std::weak_ptr<KivoListener*> handle() const { return self_; }

private:
    std::shared_ptr<KivoListener*> self_;
};

class KivoAds {
public:
    // Starts the network; OnInitializationComplete follows in the next frame (OnInitializationFailed for an
    // empty game identifier). Initialising again reports completion again. A no-op while ads are off.
    static void Initialize(const std::string& gameId, bool testMode, KivoListener* listener);
    static bool isInitialized();  // completed
    static bool testMode();
    static std::string gameId();

    // Loads a placement; OnAdLoaded or OnAdFailedToLoad follows after the load delay (real time). A loaded
    // placement reports loaded again at once; a load while one is pending also tells this listener.
    static void Load(const std::string& placementId, KivoListener* listener);
    static bool IsReady(const std::string& placementId);
    // Shows a loaded placement as a full-screen test video: OnShowStart at once, OnShowComplete (COMPLETED
    // once watched for the reward time, SKIPPED when closed earlier) when it closes. A placement that is not
    // loaded gives OnShowFailure in the next frame. A shown placement must load again.
    static void Show(const std::string& placementId, KivoListener* listener);

    // The network's one banner (320 x 50 reference pixels).
    class Banner {
    public:
        static void SetPosition(KivoBannerPosition position);
        static KivoBannerPosition position();
        // Loads the banner placement; it is drawn once loaded while shown.
        static void Load(const std::string& placementId);
        // Shows the banner of the placement (loading it first when needed).
        static void Show(const std::string& placementId);
        // Stops drawing it; `destroy` also drops the loaded banner.
        static void Hide(bool destroy = false);
        static bool isLoaded();
        static bool isShown();
        static std::string placementId();
    };
};

// The screen position of the first network that matches a banner position of the second.
AdPosition ToAdPosition(KivoBannerPosition position);

}  // namespace pkg
