// AdsPlugin: the persistent layer over the first ad network. It creates, loads, shows, hides and forgets
// banners, interstitials and rewarded ads by ad unit id, keeps them in three maps that outlive scenes, and
// reacts to the network's notifications (each logged with the "Pluvo: " prefix). One instance lives across
// scene loads; a later plugin object destroys itself.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "packages/ads/ads.h"

class AdsPlugin : public engine::Component {
public:
    // ---- the ads requested so far, by ad unit id (live as long as the process, i.e. the engine)
    static inline std::map<std::string, std::shared_ptr<pkg::PluvoBannerView>>
        bannerPluginsDict;  // "_bannerPluginsDict"
    static inline std::map<std::string, std::shared_ptr<pkg::PluvoInterstitialAd>>
        interstitialPluginsDict;  // "_interstitialPluginsDict"
    static inline std::map<std::string, std::shared_ptr<pkg::PluvoRewardedAd>>
        rewardedPluginsDict;                        // "_rewardedPluginsDict"
    static inline engine::Ref<AdsPlugin> instance;  // "_instance"

    // Called when a rewarded ad closes after its reward was earned (no part of the game sets it).
    std::function<void()> onCompleteRewardedVideo;
    bool IsRewardedComplete = false;  // "_IsRewardedComplete": the current rewarded ad granted its reward
    std::string tempInterId;          // "_tempInterId": ad unit id of the interstitial shown last
    std::string tempRewardedId;       // "_tempRewardedId": ad unit id of the rewarded ad shown last

    // The instance; when none is recorded, the plugin found in the loaded scenes (recorded and kept across
    // scene loads); nullptr when there is none.
    static AdsPlugin* Instance();

    // The first plugin records itself and survives scene loads; a later one destroys its own object.
    void Awake() override;

    // Records the consent flag, keeps the app running while ads show on iOS and starts the network.
    void initiliazePlugin(bool userConsent);
    // A request with the keyword "game" and the extra "npa" ("0" with consent, "1" without).
    pkg::PluvoAdRequest CreateAdRequest();

    void requestBannerAd(const std::string& adUnitId, pkg::AdSize adSize, pkg::AdPosition position);
    void showBannerAd(const std::string& adUnitId);
    bool Is_BannerAd_Available(const std::string& adUnitId);  // requested, loaded or not
    void hideBannerAd(const std::string& adUnitId);

    // Keeps a loaded (or showing) interstitial; replaces one that is still loading or failed.
    void LoadInterstitialAd(const std::string& adUnitId);
    void showInterstitialAd(const std::string& adUnitId,
                            bool shouldShowAfterLoading);  // the flag has no effect
    bool IsInterstialAvailable(const std::string& adUnitId);
    void destroyInterstitialAd(const std::string& adUnitId);

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdAvailable(const std::string& adUnitId);
    void ShowRewardedVideo(const std::string& adUnitId);
    void destroyRewardedAd(const std::string& adUnitId);

    // Empties the maps and the instance (runs when an engine ends, so the next engine starts afresh).
    static void ResetStatics();

private:
    void HandleInterstitialClosed();
    void HandleRewardedAdRewarded(const pkg::PluvoReward& reward);
    void HandleRewardedAdClosed();

    // The plugin's five subscriptions to each recorded rewarded ad, so destroyRewardedAd can undo them.
    static inline std::map<std::string, std::array<engine::EventHandle, 5>> rewardedHandlers_;
};

REFLECT_OUT_OF_LINE(
    AdsPlugin, ::engine::refl::MakeStaticField("_bannerPluginsDict", &Self::bannerPluginsDict),
    ::engine::refl::MakeStaticField("_interstitialPluginsDict", &Self::interstitialPluginsDict),
    ::engine::refl::MakeStaticField("_rewardedPluginsDict", &Self::rewardedPluginsDict),
    ::engine::refl::MakeStaticField("_instance", &Self::instance), FIELD(onCompleteRewardedVideo),
    FIELD_NAMED("_IsRewardedComplete", IsRewardedComplete), FIELD_NAMED("_tempInterId", tempInterId),
    FIELD_NAMED("_tempRewardedId", tempRewardedId), OP(initiliazePlugin), OP(CreateAdRequest),
    OP(requestBannerAd), OP(showBannerAd), OP(Is_BannerAd_Available), OP(hideBannerAd),
    OP(LoadInterstitialAd), OP(showInterstitialAd), OP(IsInterstialAvailable), OP(destroyInterstitialAd),
    OP(LoadRewardedAd), OP(IsRewardedAdAvailable), OP(ShowRewardedVideo), OP(destroyRewardedAd))

// The plugin's persistent object ("AdsPlugin"), one of the splash's cross-scene managers: creates it as a
// root object kept across scene loads, or returns the existing plugin's object.
engine::GameObject* CreateAdsPluginObject();
