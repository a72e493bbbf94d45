// PluvoRewardedAd: a rewarded video of the first test network: loads like an interstitial, and while shown
// earns its reward (a type and an amount) after the configured seconds of showing; closing it earlier
// forfeits the reward.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "packages/ads/test_ad_unit.h"

namespace pkg {

class PluvoRewardedAd final : public TestAdUnit, public std::enable_shared_from_this<PluvoRewardedAd> {
public:
    static std::shared_ptr<PluvoRewardedAd> Create(const std::string& adUnitId);

    // Starts loading; OnAdLoaded or OnAdFailedToLoad follows after the load delay (real time).
    void LoadAd(const PluvoAdRequest& request);
    bool IsLoaded() const { return isLoaded(); }
    // Covers the screen with the test video: OnAdOpening at once, OnUserEarnedReward after the reward time,
    // OnAdClosed when it closes. Not loaded, or another ad showing: OnAdFailedToShow in the next frame.
    void Show();
    void Destroy();
    bool isShowing() const { return showing_; }

    engine::Event<> OnAdLoaded;
    engine::Event<const PluvoAdError&> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<const PluvoAdError&> OnAdFailedToShow;
    engine::Event<const PluvoReward&> OnUserEarnedReward;
    engine::Event<> OnAdClosed;
    engine::Event<const PluvoAdValue&> OnPaidEvent;

private:
    explicit PluvoRewardedAd(std::string adUnitId) : TestAdUnit(std::move(adUnitId)) {}
    void FailToShow(const std::string& message);
    bool showing_ = false;
};

}  // namespace pkg
