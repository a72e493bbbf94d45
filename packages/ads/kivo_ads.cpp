// KivoAds: the second test ad network's initialisation, placements, full-screen videos and banner, with its
// per-engine state and listener delivery on the main thread.
#include "packages/ads/kivo_ads.h"

#include <map>
#include <vector>

#include "engine/render/screen.h"
#include "packages/ads/ads_config.h"

namespace pkg {
namespace {

using ListenerHandle = std::weak_ptr<KivoListener*>;

// A placement is idle (no timer, not loaded), loading (timer set) or ready (loaded). Load moves it
// from idle to loading, the timer's callback to ready or back to idle, and a successful Show from
// ready to idle.
struct Placement {
    bool loaded = false;
    AdsSystem::TimerId timer = 0;
    std::vector<ListenerHandle> waiting;  // listeners of the pending load
};

// Kept in AdsSystem::State, so it starts afresh with each engine. The defaults of testMode and
// bannerPosition equal what their getters return when no system is installed.
struct KivoState {
    // True from Initialize until its posted completion runs; loads are already accepted in this
    // time, full-screen shows are not.
    bool initializing = false;
    bool initialized = false;
    bool testMode = true;
    std::string gameId;
    std::map<std::string, Placement> placements;
    KivoBannerPosition bannerPosition = KivoBannerPosition::BOTTOM_CENTER;
    std::string bannerPlacement;
    // Loaded and shown are independent, and ListBanner draws only when both are true, so Show may
    // come before the load ends.
    bool bannerLoaded = false;
    bool bannerShown = false;
    AdsSystem::TimerId bannerTimer = 0;
};

KivoState& State() { return AdsSystem::Get().State<KivoState>(); }

// Calls `fn` on the listener behind `handle` if it is still alive.
template <class Fn>
void Notify(const ListenerHandle& handle, Fn fn) {
    // Two checks are needed: lock() fails once the listener's self_ is gone, and the inner pointer
    // is null if the listener died while another holder kept that shared block alive.
    if (auto alive = handle.lock(); alive && *alive) fn(**alive);
}

// Queues a notification for the next frame.
template <class Fn>
void PostNotify(KivoListener* listener, Fn fn) {
    if (!listener) return;
    // Captures the weak handle and not the raw pointer, because the listener may be destroyed
    // before the queue runs.
    AdsSystem::Get().Post([handle = listener->handle(), fn] { Notify(handle, fn); });
}

void Record(AdAction action, const char* kind, const std::string& id) {
    AdJournalEntry entry;
    entry.network = AdNetwork::Second;
    entry.action = action;
    entry.kind = kind;
    entry.unitId = id;
    AdsSystem::Get().Record(std::move(entry));
}

// Called before a request touches the journal or the state, so a request made while ads are off
// leaves both unchanged.
bool Enabled(const std::string& what) {
    if (AdsConfig::enabled()) return true;
    AdsConfig::NoteIgnoredRequest(what);
    return false;
}

void ListBanner(std::vector<BannerStrip>& out) {
    KivoState& s = State();
    if (!s.bannerLoaded || !s.bannerShown) return;
    // Computed on every call, so a new position or screen size shows without loading the banner
    // again.
    const engine::Rect rect = BannerScreenRect({320, 50}, ToAdPosition(s.bannerPosition),
                                               engine::Screen::width(), engine::Screen::height());
    out.push_back(
        BannerStrip{AdNetwork::Second, s.bannerPlacement, rect, {320, 50}, ToAdPosition(s.bannerPosition)});
}

}  // namespace

const char* ToString(KivoInitializationError e) {
    switch (e) {
        case KivoInitializationError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case KivoInitializationError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        default:
            return "UNKNOWN";
    }
}

const char* ToString(KivoLoadError e) {
    switch (e) {
        case KivoLoadError::INITIALIZE_FAILED:
            return "INITIALIZE_FAILED";
        case KivoLoadError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case KivoLoadError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case KivoLoadError::NO_FILL:
            return "NO_FILL";
        default:
            return "UNKNOWN";
    }
}

const char* ToString(KivoShowError e) {
    switch (e) {
        case KivoShowError::NOT_INITIALIZED:
            return "NOT_INITIALIZED";
        case KivoShowError::NOT_READY:
            return "NOT_READY";
        case KivoShowError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case KivoShowError::ALREADY_SHOWING:
            return "ALREADY_SHOWING";
        default:
            return "UNKNOWN";
    }
}

AdPosition ToAdPosition(KivoBannerPosition p) {
    switch (p) {
        case KivoBannerPosition::TOP_LEFT:
            return AdPosition::TopLeft;
        case KivoBannerPosition::TOP_CENTER:
            return AdPosition::Top;
        case KivoBannerPosition::TOP_RIGHT:
            return AdPosition::TopRight;
        case KivoBannerPosition::BOTTOM_LEFT:
            return AdPosition::BottomLeft;
        case KivoBannerPosition::BOTTOM_CENTER:
            return AdPosition::Bottom;
        case KivoBannerPosition::BOTTOM_RIGHT:
            return AdPosition::BottomRight;
        case KivoBannerPosition::CENTER:
            return AdPosition::Center;
    }
    // Reached only by a value outside the enumerators, which falls back to the default banner
    // position.
    return AdPosition::Bottom;
}

// ---- listener
// -----------------------------------------------------------------------------------------------

KivoListener::KivoListener() : self_(std::make_shared<KivoListener*>(this)) {}
// The copy gets its own handle. Sharing the source's would send the copy's notifications to the
// source and silence both when either is destroyed.
KivoListener::KivoListener(const KivoListener&) : self_(std::make_shared<KivoListener*>(this)) {}
// Clears the pointer inside the shared block, so even a handle that is locked at this moment reads
// as null afterwards.
KivoListener::~KivoListener() { *self_ = nullptr; }

// ---- initialisation
// -----------------------------------------------------------------------------------------

void KivoAds::Initialize(const std::string& gameId, bool testMode, KivoListener* listener) {
    if (!Enabled("initialising the second ad network")) return;
    Record(AdAction::Initialize, "sdk", gameId);
    // Refused after being journalled but before the state changes, so an earlier successful
    // initialisation stays in force.
    if (gameId.empty()) {
        PostNotify(listener, [](KivoListener& l) {
            l.OnInitializationFailed(KivoInitializationError::INVALID_ARGUMENT,
                                     "The game identifier is empty.");
        });
        return;
    }
    KivoState& s = State();
    s.gameId = gameId;
    s.testMode = testMode;
    // Initialising again leaves the network usable throughout, since initialized stays true while
    // the new completion is pending.
    if (!s.initialized) s.initializing = true;
    // A null listener becomes an empty handle, which Notify skips, so the network still completes.
    // The flags change before the notification, so the listener can already call Show from it.
    AdsSystem::Get().Post([handle = listener ? listener->handle() : ListenerHandle{}] {
        KivoState& st = State();
        st.initializing = false;
        st.initialized = true;
        Notify(handle, [](KivoListener& l) { l.OnInitializationComplete(); });
    });
}

// Goes through Find, so asking never installs the system; without one the answer is false.
bool KivoAds::isInitialized() {
    AdsSystem* system = AdsSystem::Find();
    return system && system->State<KivoState>().initialized;
}

bool KivoAds::testMode() {
    AdsSystem* system = AdsSystem::Find();
    return system ? system->State<KivoState>().testMode : true;
}

std::string KivoAds::gameId() {
    AdsSystem* system = AdsSystem::Find();
    return system ? system->State<KivoState>().gameId : std::string();
}

// ---- placements
// ---------------------------------------------------------------------------------------------

void KivoAds::Load(const std::string& placementId, KivoListener* listener) {
    if (!Enabled("loading placement " + placementId)) return;
    Record(AdAction::Load, "placement", placementId);
    KivoState& s = State();
    if (placementId.empty()) {
        PostNotify(listener, [](KivoListener& l) {
            l.OnAdFailedToLoad("", KivoLoadError::INVALID_ARGUMENT, "The placement identifier is empty.");
        });
        return;
    }
    // A Load right after Initialize in the same frame passes, because initializing is already set.
    if (!s.initialized && !s.initializing) {
        PostNotify(listener, [placementId](KivoListener& l) {
            l.OnAdFailedToLoad(placementId, KivoLoadError::INITIALIZE_FAILED,
                               "The network is not initialised.");
        });
        return;
    }
    Placement& p = s.placements[placementId];
    // Answers from the existing load without drawing a fill again, through the queue and so not
    // inside this call.
    if (p.loaded) {
        PostNotify(listener, [placementId](KivoListener& l) { l.OnAdLoaded(placementId); });
        return;
    }
    // Each call adds an entry, so a listener that asks twice during one load is notified twice. A
    // null listener adds none but still starts the load.
    if (listener) p.waiting.push_back(listener->handle());
    if (p.timer) return;  // already loading: this listener hears the same result
    p.timer = AdsSystem::Get().After(AdsConfig::Current().loadDelaySeconds, [placementId] {
        Placement& pl = State().placements[placementId];
        // Cleared before the listeners run; otherwise a Load made from a failure callback would
        // take this finished load for a pending one and never start.
        pl.timer = 0;
        pl.loaded = AdsSystem::Get().DrawFill();
        // Moved out because a listener may call Load for this placement again, which appends to
        // pl.waiting and could invalidate the loop below.
        std::vector<ListenerHandle> waiting = std::move(pl.waiting);
        pl.waiting.clear();
        for (auto& handle : waiting) {
            if (State().placements[placementId].loaded)
                Notify(handle, [&](KivoListener& l) { l.OnAdLoaded(placementId); });
            else
                Notify(handle, [&](KivoListener& l) {
                    l.OnAdFailedToLoad(placementId, KivoLoadError::NO_FILL, "No fill.");
                });
        }
    });
}

bool KivoAds::IsReady(const std::string& placementId) {
    AdsSystem* system = AdsSystem::Find();
    if (!system) return false;
    auto& placements = system->State<KivoState>().placements;
    // Uses find and not operator[], so asking about an unknown placement adds no entry.
    auto it = placements.find(placementId);
    return it != placements.end() && it->second.loaded;
}

void KivoAds::Show(const std::string& placementId, KivoListener* listener) {
    if (!Enabled("showing placement " + placementId)) return;
    KivoState& s = State();
    // Captures the message as a bare pointer that is read in a later frame, so callers must pass
    // string literals.
    auto fail = [&](KivoShowError error, const char* message) {
        PostNotify(listener, [placementId, error, message](KivoListener& l) {
            l.OnShowFailure(placementId, error, message);
        });
    };
    if (!s.initialized) return fail(KivoShowError::NOT_INITIALIZED, "The network is not initialised.");
    auto it = s.placements.find(placementId);
    if (it == s.placements.end() || !it->second.loaded)
        return fail(KivoShowError::NOT_READY, "The placement is not ready.");
    FullScreenAd ad;
    ad.network = AdNetwork::Second;
    ad.kind = "placement";
    ad.unitId = placementId;
    // Being rewarded also delays self-closing: with 3 s auto-close and a 5 s reward the video
    // closes itself at 5 s as COMPLETED, while the close button at 2 s gives SKIPPED.
    ad.rewarded = true;  // every placement is a video that counts as watched after the reward time
    ad.onClosed = [handle = listener ? listener->handle() : ListenerHandle{}, placementId](bool watched) {
        Notify(handle, [&](KivoListener& l) {
            l.OnShowComplete(placementId,
                             watched ? KivoShowCompletionState::COMPLETED : KivoShowCompletionState::SKIPPED);
        });
    };
    // On refusal the placement keeps its loaded flag and can be shown later, and no Show entry
    // reaches the journal.
    if (!AdsSystem::Get().ShowFullScreen(std::move(ad)))
        return fail(KivoShowError::ALREADY_SHOWING, "Another ad is showing.");
    Record(AdAction::Show, "placement", placementId);
    // Cleared before OnShowStart, so a listener that calls Load from there starts a fresh load for
    // the next showing.
    it->second.loaded = false;
    // Called directly inside Show, not through the queue, so the caller hears it before Show
    // returns.
    if (listener) listener->OnShowStart(placementId);
}

// ---- banner
// -------------------------------------------------------------------------------------------------

void KivoAds::Banner::SetPosition(KivoBannerPosition position) {
    if (!AdsConfig::enabled()) return;
    State().bannerPosition = position;
}

KivoBannerPosition KivoAds::Banner::position() {
    AdsSystem* system = AdsSystem::Find();
    return system ? system->State<KivoState>().bannerPosition : KivoBannerPosition::BOTTOM_CENTER;
}

void KivoAds::Banner::Load(const std::string& placementId) {
    if (!Enabled("loading banner " + placementId)) return;
    Record(AdAction::Load, "banner", placementId);
    AdsSystem& system = AdsSystem::Get();
    system.SetBannerSource(AdNetwork::Second, &ListBanner);
    KivoState& s = State();
    // Repeating a load that is done or pending is journalled but starts nothing new.
    if (s.bannerPlacement == placementId && (s.bannerLoaded || s.bannerTimer)) return;
    // The timer's callback does not know its placement, so an old one left running would mark the
    // new placement as loaded.
    if (s.bannerTimer) system.Cancel(s.bannerTimer);
    s.bannerPlacement = placementId;
    s.bannerLoaded = false;
    // Leaves the placement recorded with no timer, so a later Show of it calls Load again and
    // succeeds in starting once the network is initialised.
    if (!s.initialized && !s.initializing) return;  // a banner needs the network
    s.bannerTimer = system.After(AdsConfig::Current().loadDelaySeconds, [] {
        KivoState& st = State();
        st.bannerTimer = 0;
        st.bannerLoaded = AdsSystem::Get().DrawFill();
    });
}

void KivoAds::Banner::Show(const std::string& placementId) {
    if (!Enabled("showing banner " + placementId)) return;
    KivoState& s = State();
    // Loads for a different placement, or when this one is neither loaded nor pending, as after a
    // failed fill. The journal then holds a Load entry before the Show entry.
    if (s.bannerPlacement != placementId || (!s.bannerLoaded && !s.bannerTimer)) Load(placementId);
    Record(AdAction::Show, "banner", placementId);
    s.bannerShown = true;
}

void KivoAds::Banner::Hide(bool destroy) {
    if (!AdsConfig::enabled()) return;
    KivoState& s = State();
    Record(AdAction::Hide, "banner", s.bannerPlacement);
    s.bannerShown = false;
    // Without destroy a loaded banner or a running load is kept, so showing the same placement
    // again needs no new load. With it the timer must go too, or its callback could set
    // bannerLoaded again.
    if (destroy) {
        if (s.bannerTimer) AdsSystem::Get().Cancel(s.bannerTimer);
        s.bannerTimer = 0;
        s.bannerLoaded = false;
    }
}

bool KivoAds::Banner::isLoaded() {
    AdsSystem* system = AdsSystem::Find();
    return system && system->State<KivoState>().bannerLoaded;
}

// Tells whether Show was asked for, not whether a banner is drawn: it is also true while the load
// is pending or after it failed.
bool KivoAds::Banner::isShown() {
    AdsSystem* system = AdsSystem::Find();
    return system && system->State<KivoState>().bannerShown;
}

// Still names the last placement after Hide, even with destroy.
std::string KivoAds::Banner::placementId() {
    AdsSystem* system = AdsSystem::Find();
    return system ? system->State<KivoState>().bannerPlacement : std::string();
}

}  // namespace pkg
