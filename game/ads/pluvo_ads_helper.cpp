// PluvoAdsHelper: one forwarding operation per ad kind and slot of the first network, and the group calls.
#include "game/ads/pluvo_ads_helper.h"

#include "engine/core/debug.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "game/util/singleton_lifetime.h"

namespace {
// Shared by all the operations below, since each reaches the plugin through Plugin().
bool g_missingReported = false;  // the missing plugin is reported once per engine
}  // namespace

// Takes a snapshot of the ids on first use. Later changes in MediationSettings do not reach these
// fields until Forget has run and a new request comes in.
void PluvoAdsHelper::EnsureInitialised() {
    if (initialised_) return;
    initialised_ = true;
    // Registered again after each Forget, because that clears initialised_.
    SingletonLifetime::ResetWhenEngineEnds(&PluvoAdsHelper::Forget);
    // Must come before the copies; otherwise they would take ids that have not been read yet.
    MediationSettings::EnsureLoaded();
    // The Android ids on every platform.
    using M = MediationSettings;
    applicationId = M::Android_AppId;
    smartBannerAdUnitId_1 = M::Android_SmartBanner_1;
    smartBannerAdUnitId_2 = M::Android_SmartBanner_2;
    smartBannerAdUnitId_3 = M::Android_SmartBanner_3;
    MediumRectAdUnitId_1 = M::Android_MediumRect_1;
    MediumRectAdUnitId_2 = M::Android_MediumRect_2;
    MediumRectAdUnitId_3 = M::Android_MediumRect_3;
    Interstial_ad1 = M::Android_Interstitial_1;
    Interstial_ad2 = M::Android_Interstitial_2;
    Interstial_ad3 = M::Android_Interstitial_3;
    rewardedAdUnitId1 = M::Android_Rewarded_1;
    rewardedAdUnitId2 = M::Android_Rewarded_2;
    rewardedAdUnitId3 = M::Android_Rewarded_3;
}

// The ids need no clearing, as the next EnsureInitialised overwrites them. The two banner
// positions are not set there, so their defaults are restored here. MediationSettings registers
// its own reset.
void PluvoAdsHelper::Forget() {
    initialised_ = false;
    g_missingReported = false;
    smartBanner_Position = pkg::AdPosition::Top;
    RectBanner_Position = pkg::AdPosition::BottomRight;
}

// The gate for every request: it fills the ids, then finds the plugin. Callers must call it before
// they read an id field, and must accept nullptr, which means the request is dropped.
AdsPlugin* PluvoAdsHelper::Plugin() {
    EnsureInitialised();
    // Asked for on each call rather than stored, so a plugin that appears or goes away with a
    // scene is noticed.
    AdsPlugin* plugin = AdsPlugin::Instance();
    if (!plugin && !g_missingReported) {
        g_missingReported = true;
        engine::Debug::LogError("Pluvo: no AdsPlugin object in the loaded scenes; ad requests are ignored");
    }
    // Finding a plugin arms the report again. Calls that find it absent, absent, present, absent
    // log two errors: at the first and the fourth.
    if (plugin) g_missingReported = false;
    return plugin;
}

// ---- banners
// ------------------------------------------------------------------------------------------------

void PluvoAdsHelper::LoadSmartBanner_1() {
    // The id is read after Plugin() has returned, so even the first request of an engine uses a
    // filled id. The position is read at the moment of the request.
    if (AdsPlugin* p = Plugin())
        p->requestBannerAd(smartBannerAdUnitId_1, pkg::AdSize::SmartBanner(), smartBanner_Position);
}

void PluvoAdsHelper::LoadSmartBanner_2() {
    if (AdsPlugin* p = Plugin())
        p->requestBannerAd(smartBannerAdUnitId_2, pkg::AdSize::SmartBanner(), smartBanner_Position);
}

void PluvoAdsHelper::LoadSmartBanner_3() {
    if (AdsPlugin* p = Plugin())
        p->requestBannerAd(smartBannerAdUnitId_3, pkg::AdSize::SmartBanner(), smartBanner_Position);
}

void PluvoAdsHelper::LoadRectBanner_1() {
    // Rectangles use the same plugin call as smart banners; only the id, the size and the position
    // field differ.
    if (AdsPlugin* p = Plugin())
        p->requestBannerAd(MediumRectAdUnitId_1, pkg::AdSize::MediumRectangle(), RectBanner_Position);
}

void PluvoAdsHelper::LoadRectBanner_2() {
    if (AdsPlugin* p = Plugin())
        p->requestBannerAd(MediumRectAdUnitId_2, pkg::AdSize::MediumRectangle(), RectBanner_Position);
}

void PluvoAdsHelper::LoadRectBanner_3() {
    if (AdsPlugin* p = Plugin())
        p->requestBannerAd(MediumRectAdUnitId_3, pkg::AdSize::MediumRectangle(), RectBanner_Position);
}

void PluvoAdsHelper::ShowSmartBanner_1() {
    // A banner is named by its ad unit id alone, so load, show, hide and the availability check of
    // a slot must all use the same id field.
    if (AdsPlugin* p = Plugin()) p->showBannerAd(smartBannerAdUnitId_1);
}

void PluvoAdsHelper::ShowSmartBanner_2() {
    if (AdsPlugin* p = Plugin()) p->showBannerAd(smartBannerAdUnitId_2);
}

void PluvoAdsHelper::ShowSmartBanner_3() {
    if (AdsPlugin* p = Plugin()) p->showBannerAd(smartBannerAdUnitId_3);
}

void PluvoAdsHelper::ShowRectBanner_1() {
    // Shows this slot only and hides no other; Hide_allRect_Banner covers the whole group.
    if (AdsPlugin* p = Plugin()) p->showBannerAd(MediumRectAdUnitId_1);
}

void PluvoAdsHelper::ShowRectBanner_2() {
    if (AdsPlugin* p = Plugin()) p->showBannerAd(MediumRectAdUnitId_2);
}

void PluvoAdsHelper::ShowRectBanner_3() {
    if (AdsPlugin* p = Plugin()) p->showBannerAd(MediumRectAdUnitId_3);
}

bool PluvoAdsHelper::Is_SmartBanner_1_Available() {
    // With no plugin the && stops before the call and the answer is false, so a caller trying
    // slots in order simply moves on. The other availability checks work the same way.
    AdsPlugin* p = Plugin();
    return p && p->Is_BannerAd_Available(smartBannerAdUnitId_1);
}

bool PluvoAdsHelper::Is_SmartBanner_2_Available() {
    AdsPlugin* p = Plugin();
    return p && p->Is_BannerAd_Available(smartBannerAdUnitId_2);
}

bool PluvoAdsHelper::Is_SmartBanner_3_Available() {
    AdsPlugin* p = Plugin();
    return p && p->Is_BannerAd_Available(smartBannerAdUnitId_3);
}

bool PluvoAdsHelper::Is_RectBanner_1_Available() {
    AdsPlugin* p = Plugin();
    return p && p->Is_BannerAd_Available(MediumRectAdUnitId_1);
}

bool PluvoAdsHelper::Is_RectBanner_2_Available() {
    AdsPlugin* p = Plugin();
    return p && p->Is_BannerAd_Available(MediumRectAdUnitId_2);
}

bool PluvoAdsHelper::Is_RectBanner_3_Available() {
    AdsPlugin* p = Plugin();
    return p && p->Is_BannerAd_Available(MediumRectAdUnitId_3);
}

// ---- interstitials
// -------------------------------------------------------------------------------------------

void PluvoAdsHelper::Show_interStitialAd_1() {
    // Neither checks availability nor tries another slot; choosing the slot is left to the caller,
    // using the checks below. All three slots pass the same false.
    if (AdsPlugin* p = Plugin()) p->showInterstitialAd(Interstial_ad1, false);
}

void PluvoAdsHelper::Show_interStitialAd_2() {
    if (AdsPlugin* p = Plugin()) p->showInterstitialAd(Interstial_ad2, false);
}

void PluvoAdsHelper::Show_interStitialAd_3() {
    if (AdsPlugin* p = Plugin()) p->showInterstitialAd(Interstial_ad3, false);
}

bool PluvoAdsHelper::is_Interstitial_ad_1_Available() {
    // Asks the plugin each time; no readiness state is kept in this class.
    AdsPlugin* p = Plugin();
    return p && p->IsInterstialAvailable(Interstial_ad1);
}

bool PluvoAdsHelper::is_Interstitial_ad_2_Available() {
    AdsPlugin* p = Plugin();
    return p && p->IsInterstialAvailable(Interstial_ad2);
}

bool PluvoAdsHelper::is_Interstitial_ad_3_Available() {
    AdsPlugin* p = Plugin();
    return p && p->IsInterstialAvailable(Interstial_ad3);
}

// ---- rewarded videos
// -----------------------------------------------------------------------------------------

void PluvoAdsHelper::LoadRewardedVideo1() {
    // Requests one slot only, so a single rewarded video can be reloaded without touching the
    // other two.
    if (AdsPlugin* p = Plugin()) p->LoadRewardedAd(rewardedAdUnitId1);
}

void PluvoAdsHelper::LoadRewardedVideo2() {
    if (AdsPlugin* p = Plugin()) p->LoadRewardedAd(rewardedAdUnitId2);
}

void PluvoAdsHelper::LoadRewardedVideo3() {
    if (AdsPlugin* p = Plugin()) p->LoadRewardedAd(rewardedAdUnitId3);
}

bool PluvoAdsHelper::IsRewardedAvailable_ad1() {
    AdsPlugin* p = Plugin();
    return p && p->IsRewardedAdAvailable(rewardedAdUnitId1);
}

bool PluvoAdsHelper::IsRewardedAvailable_ad2() {
    AdsPlugin* p = Plugin();
    return p && p->IsRewardedAdAvailable(rewardedAdUnitId2);
}

bool PluvoAdsHelper::IsRewardedAvailable_ad3() {
    AdsPlugin* p = Plugin();
    return p && p->IsRewardedAdAvailable(rewardedAdUnitId3);
}

void PluvoAdsHelper::ShowRewardedVideoAd_1() {
    // As with the interstitials, the slot is not checked first, and nothing is returned to say
    // whether a video was shown.
    if (AdsPlugin* p = Plugin()) p->ShowRewardedVideo(rewardedAdUnitId1);
}

void PluvoAdsHelper::ShowRewardedVideoAd_2() {
    if (AdsPlugin* p = Plugin()) p->ShowRewardedVideo(rewardedAdUnitId2);
}

void PluvoAdsHelper::ShowRewardedVideoAd_3() {
    if (AdsPlugin* p = Plugin()) p->ShowRewardedVideo(rewardedAdUnitId3);
}

// ---- groups
// --------------------------------------------------------------------------------------------------

void PluvoAdsHelper::LoadAll_SmartBannerAds() {
    // Each call looks the plugin up for itself. With none present, all three are dropped but at
    // most one error is logged, thanks to g_missingReported.
    LoadSmartBanner_1();
    LoadSmartBanner_2();
    LoadSmartBanner_3();
}

void PluvoAdsHelper::LoadAll_RectBannerAds() {
    LoadRectBanner_1();
    LoadRectBanner_2();
    LoadRectBanner_3();
}

void PluvoAdsHelper::Load_All_interstital_Ads() {
    // There is no single-slot interstitial load to forward to, so the plugin is fetched once here
    // and used for the three ids.
    AdsPlugin* p = Plugin();
    if (!p) return;
    p->LoadInterstitialAd(Interstial_ad1);
    p->LoadInterstitialAd(Interstial_ad2);
    p->LoadInterstitialAd(Interstial_ad3);
}

void PluvoAdsHelper::Load_All_Rewarded_Ads() {
    LoadRewardedVideo1();
    LoadRewardedVideo2();
    LoadRewardedVideo3();
}

void PluvoAdsHelper::Hide_allRect_Banner() {
    // Hides all three slots, whichever was shown, so the caller need not remember which one it
    // was.
    AdsPlugin* p = Plugin();
    if (!p) return;
    p->hideBannerAd(MediumRectAdUnitId_1);
    p->hideBannerAd(MediumRectAdUnitId_2);
    p->hideBannerAd(MediumRectAdUnitId_3);
}

void PluvoAdsHelper::Hide_allSmartBanner() {
    AdsPlugin* p = Plugin();
    if (!p) return;
    p->hideBannerAd(smartBannerAdUnitId_1);
    p->hideBannerAd(smartBannerAdUnitId_2);
    p->hideBannerAd(smartBannerAdUnitId_3);
}

void PluvoAdsHelper::HideAllBannerAds() {
    // Covers six ids, three rectangles and three smart banners; each group looks up the plugin
    // separately.
    Hide_allRect_Banner();
    Hide_allSmartBanner();
}

// Makes 12 requests: six banners, three interstitials and three rewarded videos.
void PluvoAdsHelper::LoadAllAds() {
    LoadAll_SmartBannerAds();
    LoadAll_RectBannerAds();
    Load_All_interstital_Ads();
    Load_All_Rewarded_Ads();
    // Has to follow the banner requests. Hiding first would act before the new banners were
    // requested, and they could then appear without a show call.
    HideAllBannerAds();
}

REFLECT_DEFINE(PluvoAdsHelper)
