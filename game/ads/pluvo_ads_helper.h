// PluvoAdsHelper: the static facade over the first ad network's plugin: it knows the configured ad unit ids
// (three per ad kind, always the Android ones) and offers one operation per kind and slot, plus the group
// loads and hides. Every call goes to AdsPlugin::Instance(); without a plugin it logs one error and does
// nothing.
#pragma once

#include <string>

#include "engine/core/reflection.h"
#include "packages/ads/ads.h"

class AdsPlugin;

class PluvoAdsHelper {
public:
    PluvoAdsHelper() = delete;

    // ---- fields, filled from MediationSettings on first use
    static inline pkg::AdPosition smartBanner_Position = pkg::AdPosition::Top;
    static inline pkg::AdPosition RectBanner_Position = pkg::AdPosition::BottomRight;
    static inline std::string applicationId;
    static inline std::string smartBannerAdUnitId_1, smartBannerAdUnitId_2, smartBannerAdUnitId_3;
    static inline std::string MediumRectAdUnitId_1, MediumRectAdUnitId_2, MediumRectAdUnitId_3;
    static inline std::string Interstial_ad1, Interstial_ad2, Interstial_ad3;
    static inline std::string rewardedAdUnitId1, rewardedAdUnitId2, rewardedAdUnitId3;

    // ---- smart banners (top) and medium rectangles (bottom right)
    static void LoadSmartBanner_1();
    static void LoadSmartBanner_2();
    static void LoadSmartBanner_3();
    static void LoadRectBanner_1();
    static void LoadRectBanner_2();
    static void LoadRectBanner_3();
    static void ShowSmartBanner_1();
    static void ShowSmartBanner_2();
    static void ShowSmartBanner_3();
    static void ShowRectBanner_1();
    static void ShowRectBanner_2();
    static void ShowRectBanner_3();
    static bool Is_SmartBanner_1_Available();
    static bool Is_SmartBanner_2_Available();
    static bool Is_SmartBanner_3_Available();
    static bool Is_RectBanner_1_Available();
    static bool Is_RectBanner_2_Available();
    static bool Is_RectBanner_3_Available();

    // ---- interstitials
    static void Show_interStitialAd_1();
    static void Show_interStitialAd_2();
    static void Show_interStitialAd_3();
    static bool is_Interstitial_ad_1_Available();
    static bool is_Interstitial_ad_2_Available();
    static bool is_Interstitial_ad_3_Available();

    // ---- rewarded videos
    static void LoadRewardedVideo1();
    static void LoadRewardedVideo2();
    static void LoadRewardedVideo3();
    static bool IsRewardedAvailable_ad1();
    static bool IsRewardedAvailable_ad2();
    static bool IsRewardedAvailable_ad3();
    static void ShowRewardedVideoAd_1();
    static void ShowRewardedVideoAd_2();
    static void ShowRewardedVideoAd_3();

    // ---- groups
    static void LoadAll_SmartBannerAds();
    static void LoadAll_RectBannerAds();
    static void Load_All_interstital_Ads();
    static void Load_All_Rewarded_Ads();
    static void Hide_allRect_Banner();
    static void Hide_allSmartBanner();
    static void HideAllBannerAds();  // rectangles, then smart banners
    // Every banner, interstitial and rewarded ad of the three slots, then hides every banner so that none
    // stays visible after loading.
    static void LoadAllAds();

    // Fills the fields from MediationSettings once ("class initialisation"); every operation calls it.
    static void EnsureInitialised();
    // Forgets the fields (runs when an engine ends).
    static void Forget();

private:
    static AdsPlugin* Plugin();  // the plugin, or nullptr with one error line
    static inline bool initialised_ = false;
};

REFLECT_OUT_OF_LINE(PluvoAdsHelper, STATIC_FIELD(smartBanner_Position), STATIC_FIELD(RectBanner_Position),
                    STATIC_FIELD(applicationId), STATIC_FIELD(smartBannerAdUnitId_1),
                    STATIC_FIELD(smartBannerAdUnitId_2), STATIC_FIELD(smartBannerAdUnitId_3),
                    STATIC_FIELD(MediumRectAdUnitId_1), STATIC_FIELD(MediumRectAdUnitId_2),
                    STATIC_FIELD(MediumRectAdUnitId_3), STATIC_FIELD(Interstial_ad1),
                    STATIC_FIELD(Interstial_ad2), STATIC_FIELD(Interstial_ad3),
                    STATIC_FIELD(rewardedAdUnitId1), STATIC_FIELD(rewardedAdUnitId2),
                    STATIC_FIELD(rewardedAdUnitId3), OP(LoadAllAds), OP(HideAllBannerAds),
                    OP(Load_All_interstital_Ads), OP(Load_All_Rewarded_Ads), OP(LoadAll_SmartBannerAds),
                    OP(LoadAll_RectBannerAds), OP(Hide_allRect_Banner), OP(Hide_allSmartBanner),
                    OP(Show_interStitialAd_1), OP(Show_interStitialAd_2), OP(Show_interStitialAd_3),
                    OP(is_Interstitial_ad_1_Available), OP(is_Interstitial_ad_2_Available),
                    OP(is_Interstitial_ad_3_Available), OP(ShowRewardedVideoAd_1), OP(ShowRewardedVideoAd_2),
                    OP(ShowRewardedVideoAd_3), OP(IsRewardedAvailable_ad1), OP(IsRewardedAvailable_ad2),
                    OP(IsRewardedAvailable_ad3))
