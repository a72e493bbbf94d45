// PluvoBannerView: load, show, hide and drawing of the first test network's banners.
#include "packages/ads/pluvo_banner_view.h"

#include "engine/render/screen.h"
#include "packages/ads/ads_config.h"
#include "packages/ads/pluvo_mobile_ads.h"

namespace pkg {
namespace {

// Lists the drawn banners of the first network for the system's visuals.
void ListDrawnBanners(std::vector<BannerStrip>& out) {
    // The state holds weak pointers, so a listed banner isn't kept alive by the list. Entries
    // whose banner is gone are dropped here, each time the strips are listed.
    auto& banners = AdsSystem::Get().State<PluvoNetworkState>().banners;
    std::erase_if(banners, [](const std::weak_ptr<PluvoBannerView>& w) { return w.expired(); });
    // Banners come out in the order they were created. The lock keeps each one alive while its
    // values are copied, and hidden, unloaded or destroyed banners are passed over.
    for (auto& weak : banners)
        if (auto b = weak.lock(); b && b->isDrawn())
            out.push_back(BannerStrip{AdNetwork::First, b->adUnitId(), b->ScreenRect(), b->size().size(),
                                      b->position()});
}

}  // namespace

std::shared_ptr<PluvoBannerView> PluvoBannerView::Create(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
    // The constructor is private, so std::make_shared can't reach it. A shared owner must exist
    // before LoadAd or Click, because both rely on weak_from_this.
    std::shared_ptr<PluvoBannerView> banner(new PluvoBannerView(adUnitId, size, position));
    AdsSystem& system = AdsSystem::Get();
    system.State<PluvoNetworkState>().banners.push_back(banner);
    system.SetBannerSource(AdNetwork::First, &ListDrawnBanners);
    return banner;
}

void PluvoBannerView::LoadAd(const PluvoAdRequest& request) {
    // Capturing the bare this works because BeginLoad locks the weak owner before it calls back
    // and holds it until the handlers are done. Reloading a drawn banner clears its loaded state,
    // so its strip disappears until the new load fills.
    BeginLoad(weak_from_this(), "banner", request, [this](bool filled) {
        if (filled)
            OnAdLoaded();
        else
            OnAdFailedToLoad(PluvoAdError{3, "No fill."});
    });
}

void PluvoBannerView::Show() {
    if (isDestroyed() || !AdsConfig::enabled()) return;
    // Only the wish to be shown is stored. A banner still loading appears once it fills, since
    // isDrawn also asks for isLoaded.
    shown_ = true;
    RecordVisibility(AdAction::Show);
}

void PluvoBannerView::Hide() {
    if (isDestroyed() || !AdsConfig::enabled()) return;
    shown_ = false;
    RecordVisibility(AdAction::Hide);
}

void PluvoBannerView::Destroy() { MarkDestroyed("banner"); }

void PluvoBannerView::Click() {
    if (!isDrawn()) return;
    OnAdOpening();
    std::weak_ptr<PluvoBannerView> weak = weak_from_this();
    // The close is posted, not raised here, so it never runs inside the OnAdOpening handlers. A
    // banner destroyed or released in between raises no OnAdClosed.
    AdsSystem::Get().Post([weak] {
        if (auto self = weak.lock(); self && !self->isDestroyed()) self->OnAdClosed();
    });
}

engine::Rect PluvoBannerView::ScreenRect() const {
    // Worked out afresh on each call, so a resized screen or a SetPosition takes effect without
    // any stored rectangle to refresh.
    return BannerScreenRect(size_.size(), position_, engine::Screen::width(), engine::Screen::height());
}

void PluvoBannerView::RecordVisibility(AdAction action) {
    AdJournalEntry entry;
    entry.network = AdNetwork::First;
    entry.action = action;
    entry.kind = "banner";
    entry.unitId = adUnitId();
    AdsSystem::Get().Record(std::move(entry));
}

}  // namespace pkg
