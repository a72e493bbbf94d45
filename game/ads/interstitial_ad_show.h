// The ad button components: their operations are bound to buttons in the scenes. interstitialAd_Show asks
// for an interstitial or the medium rectangle; interstitialAd_ShowKivoAD_Caller asks for an interstitial or
// a rewarded video, hides the smart banners and loads scenes.
#pragma once

#include <string>

#include "engine/core/component.h"

class interstitialAd_Show : public engine::Component {
public:
    void ShowInterstitialAd();  // CustomAdmanager::ShowAvailable_ad
    void ShowRectBanner();      // CustomAdmanager::Show_Available_RectBanner
};
REFLECT_OUT_OF_LINE(interstitialAd_Show, OP(ShowInterstitialAd), OP(ShowRectBanner))

class interstitialAd_ShowKivoAD_Caller : public engine::Component {
public:
    void ShowInterstitialAd();  // CustomAdmanager::ShowAvailable_ad
    void ShowRewardedAd();      // CustomAdmanager::ShowAvailableRewardAds
    void hidebannerAd();        // CustomAdmanager::Hide_All_Available_topBanners
    void ShowbannerAd() {}      // no effect
    void LoadNext_Scene(std::string Scenename);
};
REFLECT_OUT_OF_LINE(interstitialAd_ShowKivoAD_Caller, OP(ShowInterstitialAd), OP(ShowRewardedAd),
                    OP(hidebannerAd), OP(ShowbannerAd), OP(LoadNext_Scene))
