// PluvoInterstitialAd and PluvoRewardedAd: loading, showing and the notifications of the first test network's
// full-screen ads.
#include "engine/core/debug.h"
#include "packages/ads/ads_config.h"
#include "packages/ads/pluvo_interstitial_ad.h"
#include "packages/ads/pluvo_rewarded_ad.h"

namespace pkg {
namespace {

// Called only after ShowFullScreen has accepted the ad, so a refused show leaves no Show entry in
// the journal.
void RecordShow(const char* kind, const std::string& unitId) {
    AdJournalEntry entry;
    entry.network = AdNetwork::First;
    entry.action = AdAction::Show;
    entry.kind = kind;
    entry.unitId = unitId;
    AdsSystem::Get().Record(std::move(entry));
}

// The impression's value arrives just after the ad opened.
template <class Ad>
void PostPaid(const std::shared_ptr<Ad>& ad) {
    // The posted call holds no ownership: an ad released or destroyed by an OnAdOpening handler
    // reports no value.
    std::weak_ptr<Ad> weak = ad;
    AdsSystem::Get().Post([weak] {
        if (auto self = weak.lock(); self && !self->isDestroyed()) self->OnPaidEvent(PluvoAdValue{});
    });
}

}  // namespace

// ---- interstitial
// -------------------------------------------------------------------------------------------

std::shared_ptr<PluvoInterstitialAd> PluvoInterstitialAd::Create(const std::string& adUnitId) {
    return std::shared_ptr<PluvoInterstitialAd>(new PluvoInterstitialAd(adUnitId));
}

void PluvoInterstitialAd::LoadAd(const PluvoAdRequest& request) {
    // An unfilled load ends in error 3, and the ad object stays usable: LoadAd can be called on it
    // again. Starting a new load cancels the pending one, so two quick calls give a single result.
    BeginLoad(weak_from_this(), "interstitial", request, [this](bool filled) {
        if (filled)
            OnAdLoaded();
        else
            OnAdFailedToLoad(PluvoAdError{3, "No fill."});
    });
}

void PluvoInterstitialAd::Show() {
    if (isDestroyed()) return;
    if (!AdsConfig::enabled()) {
        AdsConfig::NoteIgnoredRequest("showing interstitial " + adUnitId());
        return;
    }
    // Checked before anything is handed to the system. This also catches a second Show without a
    // new load, as the first successful one used the ad up.
    if (!isLoaded()) {
        engine::Debug::LogWarning("Test ads: interstitial {} is not loaded; nothing shown", adUnitId());
        return;
    }
    AdsSystem& system = AdsSystem::Get();
    // The system keeps the callbacks while the ad is on screen. A weak pointer lets the caller's
    // last reference still end the ad's life, in which case the close goes unreported.
    std::weak_ptr<PluvoInterstitialAd> weak = weak_from_this();
    FullScreenAd ad;
    ad.network = AdNetwork::First;
    ad.kind = "interstitial";
    ad.unitId = adUnitId();
    ad.onClosed = [weak](bool) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared even for a destroyed ad, so isShowing turns false when the screen closes; only
        // the notification is withheld.
        self->showing_ = false;
        if (!self->isDestroyed()) self->OnAdClosed();
    };
    // A refusal returns before Consume, so the ad stays loaded and can be shown later without
    // another load.
    if (!system.ShowFullScreen(std::move(ad))) {
        engine::Debug::LogWarning("Test ads: interstitial {} not shown: another ad is showing", adUnitId());
        return;
    }
    RecordShow("interstitial", adUnitId());
    // Used up before OnAdOpening is raised, so a handler that calls LoadAd for the next ad starts
    // from an already spent one.
    Consume();
    showing_ = true;
    // An OnAdOpening handler may drop the caller's last reference. This one keeps the object alive
    // until the handlers return and PostPaid has taken its weak pointer.
    auto keep = shared_from_this();
    OnAdOpening();
    PostPaid(keep);
}

void PluvoInterstitialAd::Destroy() { MarkDestroyed("interstitial"); }

// ---- rewarded
// -----------------------------------------------------------------------------------------------

std::shared_ptr<PluvoRewardedAd> PluvoRewardedAd::Create(const std::string& adUnitId) {
    return std::shared_ptr<PluvoRewardedAd>(new PluvoRewardedAd(adUnitId));
}

void PluvoRewardedAd::LoadAd(const PluvoAdRequest& request) {
    // The same cycle as the interstitial's: the shared timer decides the fill, and this callback
    // only turns the result into one of two events.
    BeginLoad(weak_from_this(), "rewarded", request, [this](bool filled) {
        if (filled)
            OnAdLoaded();
        else
            OnAdFailedToLoad(PluvoAdError{3, "No fill."});
    });
}

void PluvoRewardedAd::Show() {
    if (isDestroyed()) return;
    if (!AdsConfig::enabled()) {
        AdsConfig::NoteIgnoredRequest("showing rewarded ad " + adUnitId());
        return;
    }
    // Unlike the interstitial, which logs a warning, a rewarded ad reports a refused show through
    // OnAdFailedToShow, so a game waiting for a reward gets an answer.
    if (!isLoaded()) return FailToShow("The ad is not ready.");
    AdsSystem& system = AdsSystem::Get();
    std::weak_ptr<PluvoRewardedAd> weak = weak_from_this();
    FullScreenAd ad;
    ad.network = AdNetwork::First;
    ad.kind = "rewarded";
    ad.unitId = adUnitId();
    ad.rewarded = true;
    ad.onReward = [weak] {
        auto self = weak.lock();
        if (!self || self->isDestroyed()) return;
        // The options are read when the reward is earned, not when the ad opened, so a change made
        // during the show decides the type and amount.
        const AdsOptions o = AdsConfig::Current();
        self->OnUserEarnedReward(PluvoReward{o.rewardType, o.rewardAmount});
    };
    // The flag passed in is ignored. Listeners learn of a reward only from OnUserEarnedReward, so
    // OnAdClosed alone doesn't mean one was earned.
    ad.onClosed = [weak](bool) {
        auto self = weak.lock();
        if (!self) return;
        self->showing_ = false;
        if (!self->isDestroyed()) self->OnAdClosed();
    };
    // The ad is still loaded after this failure, because Consume comes later; Show can be tried
    // again once the other ad has closed.
    if (!system.ShowFullScreen(std::move(ad))) return FailToShow("Another ad is showing.");
    RecordShow("rewarded", adUnitId());
    Consume();
    showing_ = true;
    auto keep = shared_from_this();
    OnAdOpening();
    PostPaid(keep);
}

void PluvoRewardedAd::FailToShow(const std::string& message) {
    std::weak_ptr<PluvoRewardedAd> weak = weak_from_this();
    // The message is captured by value because the call runs after Show has returned. Both causes
    // carry code 4, so only the message tells them apart.
    AdsSystem::Get().Post([weak, message] {
        if (auto self = weak.lock(); self && !self->isDestroyed())
            self->OnAdFailedToShow(PluvoAdError{4, message});
    });
}

void PluvoRewardedAd::Destroy() { MarkDestroyed("rewarded"); }

}  // namespace pkg
