// AdsPlugin: requests, shows and forgets the first network's ads by ad unit id and logs its notifications.
#include "game/ads/ads_plugin.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "game/ads/mediation_settings.h"
#include "game/util/singleton_lifetime.h"

namespace {

// Takes interstitials and rewarded ads through a repeating cycle: a load call creates the ad,
// subscribes to its notifications and stores it in a static map, and a show call looks it up there
// and records its id. The closed notifications carry no id, so their handlers use the recorded one
// to load that unit again. A flag set by the reward notification decides whether the completion
// callback runs on closing. Banners are created once, then shown or hidden.
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

AdsPlugin* AdsPlugin::Instance() {
    if (AdsPlugin* recorded = instance.get()) return recorded;
    AdsPlugin* found = engine::GameObject::FindObjectOfType<AdsPlugin>(true);
    // An object already marked for destruction is not recorded, or the instance would point at a
    // plugin about to vanish.
    if (!found || found->destroyRequested()) return nullptr;
    instance = found;
    SingletonLifetime::ResetWhenEngineEnds(&AdsPlugin::ResetStatics);
    if (engine::GameObject* root = found->transform()->root()->gameObject()) engine::DontDestroyOnLoad(root);
    return found;
}

void AdsPlugin::Awake() {
    // Instance() may have recorded this same plugin before Awake ran, so only a different one
    // counts as a duplicate. The early return leaves the shared maps and the recorded instance
    // untouched.
    if (AdsPlugin* first = instance.get(); first && first != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    SingletonLifetime::ResetWhenEngineEnds(&AdsPlugin::ResetStatics);
    if (engine::GameObject* root = transform()->root()->gameObject()) engine::DontDestroyOnLoad(root);
}

void AdsPlugin::ResetStatics() {
    bannerPluginsDict.clear();
    interstitialPluginsDict.clear();
    rewardedPluginsDict.clear();
    rewardedHandlers_.clear();
    instance.reset();
}

void AdsPlugin::initiliazePlugin(bool userConsent) {
    // Stored before the network starts, because CreateAdRequest reads it each time it builds a
    // request; a request already sent keeps the value it was built with.
    MediationSettings::userConsent = userConsent;
    pkg::PluvoMobileAds::SetiOSAppPauseOnBackground(false);
    pkg::PluvoMobileAds::Initialize([](const pkg::PluvoInitializationStatus&) {});
    engine::Debug::Log(std::string("Pluvo: initiliazePlugin with consent: ") + TrueFalse(userConsent));
}

pkg::PluvoAdRequest AdsPlugin::CreateAdRequest() {
    return pkg::PluvoAdRequest::Builder()
        .AddKeyword("game")
        .AddExtra("npa", MediationSettings::userConsent ? "0" : "1")
        .Build();
}

// ---- banners
// ------------------------------------------------------------------------------------------------

void AdsPlugin::requestBannerAd(const std::string& adUnitId, pkg::AdSize adSize, pkg::AdPosition position) {
    // A repeated request for the same id changes nothing, even with another size or position: the
    // first banner stays until ResetStatics empties the map.
    if (bannerPluginsDict.count(adUnitId)) return;
    auto banner = pkg::PluvoBannerView::Create(adUnitId, adSize, position);
    banner->OnAdLoaded.Add(this,
                           [] { engine::Debug::Log("Pluvo: Banner Ad is Loaded" + std::string(36, '.')); });
    banner->OnAdFailedToLoad.Add(this, [](const pkg::PluvoAdError&) {});
    banner->OnAdOpening.Add(this, [] { engine::Debug::Log("Pluvo: HandleAdOpened event received"); });
    banner->OnAdClosed.Add(this, [] { engine::Debug::Log("Pluvo: HandleAdClosed event received"); });
    // The handlers are attached before loading starts, so a notification raised during the call
    // itself is not missed.
    banner->LoadAd(CreateAdRequest());
    bannerPluginsDict[adUnitId] = std::move(banner);
}

void AdsPlugin::showBannerAd(const std::string& adUnitId) {
    if (auto it = bannerPluginsDict.find(adUnitId); it != bannerPluginsDict.end()) it->second->Show();
}

bool AdsPlugin::Is_BannerAd_Available(const std::string& adUnitId) {
    return bannerPluginsDict.count(adUnitId) > 0;
}

void AdsPlugin::hideBannerAd(const std::string& adUnitId) {
    engine::Debug::Log("Pluvo: hideBanner called");
    if (auto it = bannerPluginsDict.find(adUnitId); it != bannerPluginsDict.end()) it->second->Hide();
}

// ---- interstitials
// ------------------------------------------------------------------------------------------

void AdsPlugin::LoadInterstitialAd(const std::string& adUnitId) {
    // Two calls in a row drop the first ad if it is still loading and start a fresh load; only a
    // loaded or showing ad survives the second call.
    if (auto it = interstitialPluginsDict.find(adUnitId); it != interstitialPluginsDict.end()) {
        const bool loaded = it->second->IsLoaded();
        engine::Debug::Log(std::string("Pluvo: LoadInterstitialAd(): isLoaded ") + TrueFalse(loaded));
        // An ad on screen is kept too: its closed step loads the next one, and dropping it would lose that.
        if (loaded || it->second->isShowing()) return;
        // This erases the map entry, so the iterator found above is invalid from here on.
        destroyInterstitialAd(adUnitId);
    }
    engine::Debug::Log("Pluvo: LoadInterstitialAd(): with AdUnit: " + adUnitId);
    auto ad = pkg::PluvoInterstitialAd::Create(adUnitId);
    ad->OnAdLoaded.Add(this, [] { engine::Debug::Log("Pluvo: HandleInterstitialLoaded event received"); });
    ad->OnAdFailedToLoad.Add(this, [](const pkg::PluvoAdError&) {});
    ad->OnAdOpening.Add(this, [] { engine::Debug::Log("Pluvo: HandleInterstitialOpened event received"); });
    ad->OnAdClosed.Add(this, [this] { HandleInterstitialClosed(); });
    engine::Debug::Log("Pluvo: CreateInterstitialAd() with adUnit: " + adUnitId);
    ad->LoadAd(CreateAdRequest());
    interstitialPluginsDict[adUnitId] = std::move(ad);
}

void AdsPlugin::showInterstitialAd(const std::string& adUnitId, bool /*shouldShowAfterLoading*/) {
    auto it = interstitialPluginsDict.find(adUnitId);
    if (it == interstitialPluginsDict.end()) return;
    if (!it->second->IsLoaded()) {
        engine::Debug::Log("Pluvo: Interstitial video ad is not ready yet");
        return;
    }
    // Recorded before the show because HandleInterstitialClosed reads it, possibly while Show is
    // still running.
    tempInterId = adUnitId;
    std::shared_ptr<pkg::PluvoInterstitialAd> ad = it->second;  // the show may replace the map entry
    ad->Show();
}

bool AdsPlugin::IsInterstialAvailable(const std::string& adUnitId) {
    auto it = interstitialPluginsDict.find(adUnitId);
    return it != interstitialPluginsDict.end() && it->second->IsLoaded();
}

void AdsPlugin::destroyInterstitialAd(const std::string& adUnitId) {
    auto it = interstitialPluginsDict.find(adUnitId);
    if (it == interstitialPluginsDict.end()) return;
    it->second->Destroy();
    interstitialPluginsDict.erase(it);
}

void AdsPlugin::HandleInterstitialClosed() {
    // Closing unit A loads unit A again, provided the ad by now reports neither loaded nor
    // showing; otherwise LoadInterstitialAd returns early.
    LoadInterstitialAd(tempInterId);
    engine::Debug::Log("Pluvo: HandleInterstitialClosed event received");
}

// ---- rewarded
// -----------------------------------------------------------------------------------------------

void AdsPlugin::LoadRewardedAd(const std::string& adUnitId) {
    if (auto it = rewardedPluginsDict.find(adUnitId); it != rewardedPluginsDict.end()) {
        const bool loaded = it->second->IsLoaded();
        engine::Debug::Log(std::string("Pluvo: LoadRewardedAd(): isLoaded ") + TrueFalse(loaded));
        // A video on screen is kept: dropping it would lose its reward and its closed step.
        if (loaded || it->second->isShowing()) return;
        // Detaches the old ad's handlers as well, so a late notification from it cannot be taken
        // for one from the new ad.
        destroyRewardedAd(adUnitId);
    }
    engine::Debug::Log("Pluvo: LoadRewardedAd(): with AdUnit: " + adUnitId);
    auto ad = pkg::PluvoRewardedAd::Create(adUnitId);
    // The positions matter: destroyRewardedAd removes handle 0 from OnAdLoaded, 1 from
    // OnAdOpening, 2 from OnAdFailedToShow, 3 from OnUserEarnedReward and 4 from OnAdClosed. A new
    // subscription needs the same place in both lists and a larger array here and in the header.
    std::array<engine::EventHandle, 5> handles{
        ad->OnAdLoaded.Add(this, [] { engine::Debug::Log("Pluvo: HandleRewardedAdLoaded event received"); }),
        ad->OnAdOpening.Add(this,
                            [] { engine::Debug::Log("Pluvo: HandleRewardedAdOpening event received"); }),
        ad->OnAdFailedToShow.Add(this, [](const pkg::PluvoAdError&) {}),
        ad->OnUserEarnedReward.Add(this, [this](const pkg::PluvoReward& r) { HandleRewardedAdRewarded(r); }),
        ad->OnAdClosed.Add(this, [this] { HandleRewardedAdClosed(); }),
    };
    rewardedHandlers_[adUnitId] = handles;
    ad->LoadAd(CreateAdRequest());
    rewardedPluginsDict[adUnitId] = std::move(ad);
}

bool AdsPlugin::IsRewardedAdAvailable(const std::string& adUnitId) {
    auto it = rewardedPluginsDict.find(adUnitId);
    return it != rewardedPluginsDict.end() && it->second->IsLoaded();
}

void AdsPlugin::ShowRewardedVideo(const std::string& adUnitId) {
    auto it = rewardedPluginsDict.find(adUnitId);
    if (it == rewardedPluginsDict.end()) return;
    if (!it->second->IsLoaded()) {
        engine::Debug::Log("Pluvo: Reward video ad is not ready yet");
        return;
    }
    // Cleared before each show, so a reward granted earlier cannot count for a video closed early.
    IsRewardedComplete = false;
    tempRewardedId = adUnitId;
    // Keeps the ad alive until Show returns, since the closed handler may reload this unit and
    // drop the map's pointer meanwhile.
    std::shared_ptr<pkg::PluvoRewardedAd> ad = it->second;
    ad->Show();
}

void AdsPlugin::destroyRewardedAd(const std::string& adUnitId) {
    auto it = rewardedPluginsDict.find(adUnitId);
    if (it == rewardedPluginsDict.end()) return;
    // The pointer is moved out before the erase so the ad lives long enough for its handlers to be
    // removed below.
    std::shared_ptr<pkg::PluvoRewardedAd> ad = std::move(it->second);
    rewardedPluginsDict.erase(it);
    if (auto h = rewardedHandlers_.find(adUnitId); h != rewardedHandlers_.end()) {
        ad->OnAdLoaded -= h->second[0];
        ad->OnAdOpening -= h->second[1];
        ad->OnAdFailedToShow -= h->second[2];
        ad->OnUserEarnedReward -= h->second[3];
        ad->OnAdClosed -= h->second[4];
        rewardedHandlers_.erase(h);
    }
}

void AdsPlugin::HandleRewardedAdRewarded(const pkg::PluvoReward& reward) {
    engine::Debug::Log(
        fmt::format("Pluvo: HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type));
    IsRewardedComplete = true;
}

void AdsPlugin::HandleRewardedAdClosed() {
    engine::Debug::Log("Pluvo: HandleRewardedAdClosed event received");
    // After a reward the flag is true here, the callback runs once and the flag drops to false; a
    // video closed without one arrives with false and skips the callback.
    if (IsRewardedComplete) {
        if (onCompleteRewardedVideo) onCompleteRewardedVideo();
        IsRewardedComplete = false;
    }
    LoadRewardedAd(tempRewardedId);
}

// ---- the persistent object
// ----------------------------------------------------------------------------------

engine::GameObject* CreateAdsPluginObject() {
    if (AdsPlugin* existing = AdsPlugin::Instance()) return existing->gameObject();
    engine::GameObject* go = engine::GameObject::Create("AdsPlugin");
    // Nothing here marks the object as persistent; the plugin's Awake does that and records the
    // instance.
    go->AddComponent<AdsPlugin>();
    return go;
}

REFLECT_DEFINE(AdsPlugin)
