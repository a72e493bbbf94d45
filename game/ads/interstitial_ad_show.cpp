// The ad button components: forward their button's request to the scene's ad manager.
#include "game/ads/interstitial_ad_show.h"

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "game/ads/custom_admanager.h"

namespace {

// The scene's ad manager, or nullptr with an error line naming the button's request.
CustomAdmanager* Manager(const char* request) {
    // Looked up again for each request, so a button follows whichever manager `instance` holds at
    // that moment.
    CustomAdmanager* ads = CustomAdmanager::instance.get();
    // Logged for each ignored press, not just the first, unlike the banner components, which skip
    // a null manager silently.
    if (!ads) engine::Debug::LogError("{}: no CustomAdmanager in the scene; the request is ignored", request);
    return ads;
}

}  // namespace

// The manager pointer lives only inside the if, so with no manager the press ends after the error
// line.
void interstitialAd_Show::ShowInterstitialAd() {
    if (CustomAdmanager* ads = Manager("interstitialAd_Show.ShowInterstitialAd")) ads->ShowAvailable_ad();
}

void interstitialAd_Show::ShowRectBanner() {
    if (CustomAdmanager* ads = Manager("interstitialAd_Show.ShowRectBanner"))
        ads->Show_Available_RectBanner();
}

// Same request as interstitialAd_Show makes; only the name in the error line differs, which tells
// which component's button was pressed.
void interstitialAd_ShowKivoAD_Caller::ShowInterstitialAd() {
    if (CustomAdmanager* ads = Manager("interstitialAd_ShowKivoAD_Caller.ShowInterstitialAd"))
        ads->ShowAvailable_ad();
}

void interstitialAd_ShowKivoAD_Caller::ShowRewardedAd() {
    if (CustomAdmanager* ads = Manager("interstitialAd_ShowKivoAD_Caller.ShowRewardedAd"))
        ads->ShowAvailableRewardAds();
}

void interstitialAd_ShowKivoAD_Caller::hidebannerAd() {
    if (CustomAdmanager* ads = Manager("interstitialAd_ShowKivoAD_Caller.hidebannerAd"))
        ads->Hide_All_Available_topBanners();
}

// Does not go through Manager, so scene buttons work even where no ad manager exists.
void interstitialAd_ShowKivoAD_Caller::LoadNext_Scene(std::string Scenename) {
    engine::SceneManager::LoadScene(Scenename);
}

REFLECT_DEFINE(interstitialAd_Show)
REFLECT_DEFINE(interstitialAd_ShowKivoAD_Caller)
