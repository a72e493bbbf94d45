// CustomAdmanager: the fallback chains over the two networks, the banner choices and the second network's
// set-up.
#include "game/ads/custom_admanager.h"

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "game/ads/pluvo_ads_helper.h"

// Routes a scene's ad requests to at most one ad per call. Each Show_Available chain asks
// PluvoAdsHelper about slots 1, 2 and 3 in turn; the full-screen chains end in a Kivo show, the
// banner chains in nothing. Awake has to come first, since it requests the slots' ads and sets the
// Kivo ids. From there the Kivo side runs on notifications: finished initialisation starts the
// loads, and a show start triggers a reload.
CustomAdmanager::CustomAdmanager()
    : KivoClient(static_cast<pkg::KivoListener&>(*this)),
      testMode(engine::Settings::GetBool("ads.testMode", true)) {}

void CustomAdmanager::Awake() {
    // A later manager leaves instance alone but still runs both calls below, so it requests the
    // ads and initialises Kivo as well.
    if (!instance) instance = this;
    PluvoAdsHelper::LoadAllAds();
    Initialize_Kivo_Ads();
}

// ---- requests
// -----------------------------------------------------------------------------------------------

void CustomAdmanager::ShowAvailable_ad() {
    // With slot 1 unavailable and slot 2 available, slot 2 shows and slot 3 is not asked. The last
    // branch has no readiness test, as this class keeps no loaded flag for Kivo placements.
    if (PluvoAdsHelper::is_Interstitial_ad_1_Available())
        PluvoAdsHelper::Show_interStitialAd_1();
    else if (PluvoAdsHelper::is_Interstitial_ad_2_Available())
        PluvoAdsHelper::Show_interStitialAd_2();
    else if (PluvoAdsHelper::is_Interstitial_ad_3_Available())
        PluvoAdsHelper::Show_interStitialAd_3();
    else
        Show_Kivo_Interstitial_Ad();
}

void CustomAdmanager::ShowAvailableRewardAds() {
    if (PluvoAdsHelper::IsRewardedAvailable_ad1())
        PluvoAdsHelper::ShowRewardedVideoAd_1();
    else if (PluvoAdsHelper::IsRewardedAvailable_ad2())
        PluvoAdsHelper::ShowRewardedVideoAd_2();
    else if (PluvoAdsHelper::IsRewardedAvailable_ad3())
        PluvoAdsHelper::ShowRewardedVideoAd_3();
    else
        Show_Kivo_Rewarded_Ad();
}

void CustomAdmanager::Show_Available_RectBanner() {
    // There is no final else: when no slot answers yes, the call does nothing.
    if (PluvoAdsHelper::Is_RectBanner_1_Available())
        PluvoAdsHelper::ShowRectBanner_1();
    else if (PluvoAdsHelper::Is_RectBanner_2_Available())
        PluvoAdsHelper::ShowRectBanner_2();
    else if (PluvoAdsHelper::Is_RectBanner_3_Available())
        PluvoAdsHelper::ShowRectBanner_3();
}

void CustomAdmanager::Hide_All_Available_RectBanners() { PluvoAdsHelper::Hide_allRect_Banner(); }

void CustomAdmanager::Show_Available_SmartBanner() {
    if (PluvoAdsHelper::Is_SmartBanner_1_Available())
        PluvoAdsHelper::ShowSmartBanner_1();
    else if (PluvoAdsHelper::Is_SmartBanner_2_Available())
        PluvoAdsHelper::ShowSmartBanner_2();
    else if (PluvoAdsHelper::Is_SmartBanner_3_Available())
        PluvoAdsHelper::ShowSmartBanner_3();
}

void CustomAdmanager::Hide_All_Available_topBanners() { PluvoAdsHelper::Hide_allSmartBanner(); }

// ---- the second network
// -------------------------------------------------------------------------------------

void CustomAdmanager::Initialize_Kivo_Ads() { InitializeKivo(KivoTop_BannerPosition, testMode); }

void CustomAdmanager::LoadNExtScene(std::string SceneName) { engine::SceneManager::LoadScene(SceneName); }

// ---- notifications
// ------------------------------------------------------------------------------------------

void CustomAdmanager::OnInitializationComplete() {
    LogInitializationComplete();
    // The loads wait for this notification; after a failed initialisation this class starts none.
    Load_All_Kivo_Ads();
}

void CustomAdmanager::OnInitializationFailed(pkg::KivoInitializationError error, const std::string& message) {
    LogInitializationFailed(error, message);
}

void CustomAdmanager::OnShowStart(const std::string& placementId) { ReloadShown(placementId); }

REFLECT_DEFINE(CustomAdmanager)
