// AdsSystem: the engine subsystem behind both local test ad networks. It owns their real-time timers, the
// queue that hands every notification to the main thread, the full-screen test ad being shown (reward and
// self-closing on real time), the banners to draw, a journal of every request the game made, and each
// network's per-engine state. Everything here runs on the engine frame; only Post may be called elsewhere.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/math/bounds.h"

namespace pkg {

// Which of the two networks did something.
enum class AdNetwork { First, Second };
// What the game asked a network for.
enum class AdAction { Initialize, Load, Show, Hide, Destroy };

// One request as the network received it (the journal is what tests and the run report read).
struct AdJournalEntry {
    AdNetwork network = AdNetwork::First;
    AdAction action = AdAction::Load;
    std::string kind;    // "banner", "interstitial", "rewarded", "placement", "sdk"
    std::string unitId;  // ad unit or placement identifier; the game id for the second network's Initialize
    std::vector<std::string> keywords;                        // first network loads: the request's keywords
    std::vector<std::pair<std::string, std::string>> extras;  // first network loads: the request's extras
    double realtime = 0;                                      // real seconds since start when it was asked
};

// A full-screen test ad handed to the system for showing.
struct FullScreenAd {
    AdNetwork network = AdNetwork::First;
    std::string kind;  // "interstitial", "rewarded", "placement"
    std::string unitId;
    bool rewarded = false;                            // earns a reward after rewardSeconds of showing
    std::function<void()> onReward;                   // once, when the reward is earned (rewarded ads only)
    std::function<void(bool watchedToEnd)> onClosed;  // once, when it closes (button or self-closing)
};

// Ad positions of the first network, as the game names them.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
REFLECT_ENUM(AdPosition, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center)

// A banner as it is drawn: a marked strip at its screen rectangle.
struct BannerStrip {
    AdNetwork network = AdNetwork::First;
    std::string unitId;
    engine::Rect rect;              // screen pixels, origin bottom-left
    engine::Vector2 size{320, 50};  // reference pixels (width 0: the screen's width)
    AdPosition position = AdPosition::Bottom;
};

// The screen rectangle (pixels, origin bottom-left) of a banner of `size` reference pixels at `position` on a
// screen of width x height; reference pixels are those of a 720-pixel-high screen. A width of 0 or less
// means the full screen width (the smart banner).
engine::Rect BannerScreenRect(engine::Vector2 size, AdPosition position, int screenWidth, int screenHeight);

class AdsSystem final : public engine::Subsystem {
public:
    using TimerId = uint64_t;  // unique for the whole process, so a stale id never cancels another timer

    ~AdsSystem() override;

    // The system of the current engine, installed on first use (asserts that an engine exists).
    static AdsSystem& Get();
    // The current engine's system, nullptr when there is no engine or none was installed.
    static AdsSystem* Find();

    const char* name() const override { return "Ads"; }
    engine::FrameSlot slot() const override { return engine::FrameSlot::AdTimers; }
    AdsSystem();
    // Step 5 of the frame: due timers, the shown ad's reward and self-closing, queued notifications, then
    // the on-screen test ad and banner strips.
    void AfterUpdate() override;

    // ---- main-thread delivery
    // Queues `fn` to run on the main thread in the next AfterUpdate. Safe from any thread.
    void Post(std::function<void()> fn);
    // Runs `fn` in the first AfterUpdate at which `realSeconds` of real (unscaled) time have passed, so it
    // also runs while the game is paused. Main thread only.
    TimerId After(double realSeconds, std::function<void()> fn);
    void Cancel(TimerId id);
    size_t pendingTimers() const { return timers_.size(); }

    // ---- fill: true with the probability of the configured fill rate (the system's own seeded generator,
    // so ads never shift the game's random sequence).
    bool DrawFill();
    void SeedFill(uint32_t seed) { rng_.seed(seed); }

    // ---- the full-screen test ad
    // Shows `ad` covering the screen; false (nothing shown) while another one is showing.
    bool ShowFullScreen(FullScreenAd ad);
    bool isShowingFullScreen() const { return shown_ != nullptr; }
    const FullScreenAd* shownAd() const { return shown_ ? &shown_->ad : nullptr; }
    double shownSeconds() const;  // real seconds the current ad has been showing
    // The test ad's close button: the ad closes in the next AfterUpdate, rewarded or not as of now.
    void CloseFullScreen();

    // ---- banners: each network lists its drawn banners through this source
    using BannerSource = std::function<void(std::vector<BannerStrip>&)>;
    void SetBannerSource(AdNetwork network, BannerSource source);
    std::vector<BannerStrip> VisibleBanners() const;

    // ---- journal of requests (most recent last, at most kJournalLimit entries)
    void Record(AdJournalEntry entry);
    const std::vector<AdJournalEntry>& journal() const { return journal_; }
    void ClearJournal() { journal_.clear(); }
    static constexpr size_t kJournalLimit = 1000;

    // ---- per-engine state of a network (made on first use; ends with the engine)
    template <class T>
    T& State() {
        auto& slot = states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

    // What the networks put on screen, brought up to date at the end of every AfterUpdate. The default is
    // the TestAdOverlay; nullptr shows nothing.
    class Visuals {
    public:
        virtual ~Visuals() = default;
        virtual void Update(AdsSystem& system) = 0;
    };
    void SetVisuals(std::unique_ptr<Visuals> visuals) { visuals_ = std::move(visuals); }
    Visuals* visuals() const { return visuals_.get(); }

private:
    struct Timer {
        TimerId id;
        double due;
        std::function<void()> fn;
    };
    struct Shown {
        FullScreenAd ad;
        double shownAt = 0;
        bool rewardGiven = false;
        bool closeRequested = false;
        double closeRequestedAt = 0;
    };

    void RunDueTimers(double now);
    void UpdateShown(double now);
    void CloseShown(double now);

    std::vector<Timer> timers_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::mt19937 rng_{0x5eedu};
    std::unique_ptr<Shown> shown_;
    std::map<AdNetwork, BannerSource> bannerSources_;
    std::vector<AdJournalEntry> journal_;
    std::map<std::type_index, std::shared_ptr<void>> states_;
    std::unique_ptr<Visuals> visuals_;
};

// Installs the test ad networks' subsystem into `engine` (idempotent); the networks call it on first use.
void InstallAds(engine::Engine& engine);

}  // namespace pkg
