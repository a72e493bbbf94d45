// PluvoBannerView: a banner of the first test ad network: made with an ad unit id, a size and a position, it
// loads with a request, and is drawn as a marked strip at its position once loaded and while shown.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "packages/ads/test_ad_unit.h"

namespace pkg {

class PluvoBannerView final : public TestAdUnit, public std::enable_shared_from_this<PluvoBannerView> {
public:
    static std::shared_ptr<PluvoBannerView> Create(const std::string& adUnitId, AdSize size,
                                                   AdPosition position);

    // Starts loading; OnAdLoaded or OnAdFailedToLoad follows after the load delay (real time).
    void LoadAd(const PluvoAdRequest& request);
    // A new banner is shown; Hide keeps it loaded but undrawn, Show draws it again (once it has loaded).
    void Show();
    void Hide();
    void Destroy();
    // The player taps the banner: OnAdOpening, then OnAdClosed when they come back (next frame).
    void Click();

    bool isShown() const { return shown_ && !isDestroyed(); }
    bool isDrawn() const { return isShown() && isLoaded(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    void SetPosition(AdPosition position) { position_ = position; }
    // Where it is drawn on the current screen (pixels, origin bottom-left).
    engine::Rect ScreenRect() const;

    engine::Event<> OnAdLoaded;
    engine::Event<const PluvoAdError&> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
    engine::Event<const PluvoAdValue&> OnPaidEvent;

private:
    PluvoBannerView(std::string adUnitId, AdSize size, AdPosition position)
        : TestAdUnit(std::move(adUnitId)), size_(size), position_(position) {}
    void RecordVisibility(AdAction action);

    AdSize size_;
    AdPosition position_;
    bool shown_ = true;
};

}  // namespace pkg
