// PluvoInterstitialAd: a full-screen ad of the first test network: made with an ad unit id, it loads with a
// request, reports whether it is loaded, shows once (a shown ad is used up) and closes by its button or by
// itself after the configured time.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "packages/ads/test_ad_unit.h"

namespace pkg {

class PluvoInterstitialAd final : public TestAdUnit,
                                  public std::enable_shared_from_this<PluvoInterstitialAd> {
public:
    static std::shared_ptr<PluvoInterstitialAd> Create(const std::string& adUnitId);

    // Starts loading; OnAdLoaded or OnAdFailedToLoad follows after the load delay (real time).
    void LoadAd(const PluvoAdRequest& request);
    bool IsLoaded() const { return isLoaded(); }
    // Covers the screen with the test ad: OnAdOpening at once, OnAdClosed when it closes. Does nothing (one
    // warning line) when not loaded or while another ad is showing.
    void Show();
    // Drops the ad: no notification follows, and it never loads or shows again.
    void Destroy();
    bool isShowing() const { return showing_; }

    engine::Event<> OnAdLoaded;
    engine::Event<const PluvoAdError&> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
    engine::Event<const PluvoAdValue&> OnPaidEvent;

private:
    explicit PluvoInterstitialAd(std::string adUnitId) : TestAdUnit(std::move(adUnitId)) {}
    bool showing_ = false;
};

}  // namespace pkg
