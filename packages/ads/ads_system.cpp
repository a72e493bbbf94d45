// AdsSystem: real-time timers, main-thread delivery, the shown full-screen test ad, banner listing and the
// request journal of the local test ad networks.
#include "packages/ads/ads_system.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/time.h"
#include "packages/ads/ads_config.h"
#include "packages/ads/test_ad_overlay.h"

namespace pkg {
namespace {
// Real-time comparisons allow for the rounding of frame lengths summed in floats.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Both sides scale by screenHeight / 720; a height of 0 or less scales by 1. On 1920 x 1080 a 320
// x 50 banner grows by 1.5 to 480 x 75: Bottom puts it at x = (1920 - 480) / 2 = 720, y = 0, and
// Top at y = 1080 - 75 = 1005.
engine::Rect BannerScreenRect(engine::Vector2 size, AdPosition position, int screenWidth, int screenHeight) {
    const float scale = screenHeight > 0 ? static_cast<float>(screenHeight) / 720.0f : 1.0f;
    const float w = size.x > 0 ? size.x * scale : static_cast<float>(screenWidth);
    const float h = size.y * scale;
    const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
    // Starts centred on both axes, so Top and Bottom replace only y and Center needs no change.
    float x = (sw - w) * 0.5f, y = (sh - h) * 0.5f;
    switch (position) {
        case AdPosition::Top:
            y = sh - h;
            break;
        case AdPosition::Bottom:
            y = 0;
            break;
        case AdPosition::TopLeft:
            x = 0, y = sh - h;
            break;
        case AdPosition::TopRight:
            x = sw - w, y = sh - h;
            break;
        case AdPosition::BottomLeft:
            x = 0, y = 0;
            break;
        case AdPosition::BottomRight:
            x = sw - w, y = 0;
            break;
        case AdPosition::Center:
            break;
    }
    return engine::Rect{x, y, w, h};
}

AdsSystem::AdsSystem() : visuals_(std::make_unique<TestAdOverlay>()) {}

AdsSystem::~AdsSystem() = default;

AdsSystem& AdsSystem::Get() {
    engine::Engine& e = engine::Engine::Current();
    if (auto* s = e.GetSubsystem<AdsSystem>()) return *s;
    InstallAds(e);
    return *e.GetSubsystem<AdsSystem>();
}

// Unlike Get, this never installs the system, so a status query does not create one.
AdsSystem* AdsSystem::Find() {
    return engine::Engine::Exists() ? engine::Engine::Current().GetSubsystem<AdsSystem>() : nullptr;
}

void InstallAds(engine::Engine& engine) {
    if (engine.GetSubsystem<AdsSystem>()) return;
    engine.AddSubsystem(std::make_unique<AdsSystem>());
}

// The order lets a notification posted by a timer or a closing ad go out in the same frame, and
// the visuals then see the state those callbacks left.
void AdsSystem::AfterUpdate() {
    const double now = engine::Time::realtimeSinceStartup();
    RunDueTimers(now);
    UpdateShown(now);
    // Notifications queued before this point; the ones they queue wait for the next frame.
    std::vector<std::function<void()>> batch;
    {
        // Held only for the swap: a callback may call Post, which takes this non-recursive mutex
        // and would deadlock if the batch ran under it.
        std::lock_guard<std::mutex> guard(postMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) fn();
    if (visuals_) visuals_->Update(*this);
}

void AdsSystem::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> guard(postMutex_);
    posted_.push_back(std::move(fn));
}

AdsSystem::TimerId AdsSystem::After(double realSeconds, std::function<void()> fn) {
    // Ids start at 1, which leaves 0 free to mean "no timer".
    static std::atomic<TimerId> next{1};
    const TimerId id = next++;
    timers_.push_back(
        Timer{id, engine::Time::realtimeSinceStartup() + std::max(0.0, realSeconds), std::move(fn)});
    return id;
}

void AdsSystem::Cancel(TimerId id) {
    // Reaches only timers still waiting; for one already taken out by RunDueTimers, or an unknown
    // id, nothing changes.
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void AdsSystem::RunDueTimers(double now) {
    // Timers run in due order; one added by a running timer waits at least for the next frame.
    std::vector<Timer> due;
    // Due timers leave timers_ before any of them runs, so their callbacks can call After or
    // Cancel without disturbing this loop.
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now + kTimeSlack) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Stable, so timers due at the same moment run in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& t : due) t.fn();
}

bool AdsSystem::DrawFill() {
    const float rate = AdsConfig::Current().fillRate;
    // The two ends return without using the generator. Between them u lies in [0, 1), so at a rate
    // of 0.25 a draw of 0.2 fills and a draw of 0.25 does not.
    if (rate >= 1.0f) return true;
    if (rate <= 0.0f) return false;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    return u(rng_) < rate;
}

bool AdsSystem::ShowFullScreen(FullScreenAd ad) {
    if (shown_) return false;
    shown_ = std::make_unique<Shown>();
    shown_->ad = std::move(ad);
    shown_->shownAt = engine::Time::realtimeSinceStartup();
    return true;
}

double AdsSystem::shownSeconds() const {
    return shown_ ? engine::Time::realtimeSinceStartup() - shown_->shownAt : 0.0;
}

void AdsSystem::CloseFullScreen() {
    // The first request fixes the closing time, so a second one cannot move it past the reward
    // moment. UpdateShown does the closing.
    if (!shown_ || shown_->closeRequested) return;
    shown_->closeRequested = true;
    shown_->closeRequestedAt = engine::Time::realtimeSinceStartup();
}

void AdsSystem::UpdateShown(double now) {
    if (!shown_) return;
    const AdsOptions o = AdsConfig::Current();
    // A close asked for before the reward was due forfeits it, however late this frame runs.
    const double rewardClock = shown_->closeRequested ? shown_->closeRequestedAt : now;
    // With a reward due after 5 s, a close asked for at 4.9 s and handled in a frame at 5.1 s
    // compares 4.9 and earns nothing.
    if (shown_->ad.rewarded && !shown_->rewardGiven &&
        rewardClock + kTimeSlack >= shown_->shownAt + o.rewardSeconds) {
        shown_->rewardGiven = true;
        if (shown_->ad.onReward) shown_->ad.onReward();
        if (!shown_) return;
    }
    // Read after the reward callback, so a close requested from inside it takes effect in this
    // same frame.
    if (shown_->closeRequested) {
        CloseShown(now);
        return;
    }
    if (o.autoCloseSeconds > 0) {
        // A rewarded ad left alone plays to its reward before it closes itself.
        double after = o.autoCloseSeconds;
        if (shown_->ad.rewarded) after = std::max<double>(after, o.rewardSeconds);
        if (now + kTimeSlack >= shown_->shownAt + after) CloseShown(now);
    }
}

void AdsSystem::CloseShown(double now) {
    // Emptied before onClosed runs, so the callback can show the next ad; ShowFullScreen refuses
    // while shown_ is set.
    std::unique_ptr<Shown> closing = std::move(shown_);
    const AdsOptions o = AdsConfig::Current();
    const double end = closing->closeRequested ? closing->closeRequestedAt : now;
    const bool watchedToEnd = closing->rewardGiven || end + kTimeSlack >= closing->shownAt + o.rewardSeconds;
    if (closing->ad.onClosed) closing->ad.onClosed(watchedToEnd);
}

void AdsSystem::SetBannerSource(AdNetwork network, BannerSource source) {
    bannerSources_[network] = std::move(source);
}

std::vector<BannerStrip> AdsSystem::VisibleBanners() const {
    std::vector<BannerStrip> out;
    for (auto& [network, source] : bannerSources_)
        if (source) source(out);
    return out;
}

void AdsSystem::Record(AdJournalEntry entry) {
    entry.realtime = engine::Time::realtimeSinceStartup();
    if (journal_.size() >= kJournalLimit) journal_.erase(journal_.begin());
    journal_.push_back(std::move(entry));
}

}  // namespace pkg
