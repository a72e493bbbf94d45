// Kivo_adManager: the second ad network's stand-alone manager for scenes that contain it: it initialises the
// network, loads its banner, interstitial and rewarded placements 3 s later, and keeps whether the
// interstitial and the rewarded placement are ready. Nothing in the game calls it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/ads/kivo_client.h"
#include "packages/ads/ads.h"

class Kivo_adManager : public engine::Component, public pkg::KivoListener, public KivoClient {
public:
    Kivo_adManager();

    bool testMode = true;  // "_testMode" (the "ads.testMode" setting)
    // Kivo_gameId, Kivo_Interstitial_ad_Id, Kivo_Top_banner_Id, Kivo_Rewarded_Ad_Id: KivoClient's.
    pkg::KivoBannerPosition bannerPosition = pkg::KivoBannerPosition::TOP_CENTER;  // "_bannerPosition"
    bool IS_Interstital_Available = false;  // the interstitial placement has loaded and not been shown since
    bool Is_rewarded_Available = false;     // the same for the rewarded placement
    static inline engine::Ref<Kivo_adManager> instance;

    // At creation: become `instance` if none is set, initialise the network, and load every placement 3 s
    // (game time) later.
    void Awake() override;

    void Initialize_Kivo_Ads();  // the loads and shows are KivoClient's
    // Logs "Kivo InterStitial_Loaded" for the interstitial placement; true when that placement is ready.
    bool Is_Kivo_Interstitial_Ad(std::string placementId);

    void OnInitializationComplete() override;
    void OnInitializationFailed(pkg::KivoInitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnShowStart(const std::string& placementId) override;
};

REFLECT_OUT_OF_LINE(Kivo_adManager, FIELD_NAMED("_testMode", testMode), FIELD(Kivo_gameId),
                    FIELD(Kivo_Interstitial_ad_Id), FIELD(Kivo_Top_banner_Id), FIELD(Kivo_Rewarded_Ad_Id),
                    FIELD_NAMED("_bannerPosition", bannerPosition), FIELD(IS_Interstital_Available),
                    FIELD(Is_rewarded_Available), STATIC_FIELD(instance), OP(Initialize_Kivo_Ads),
                    OP(Load_All_Kivo_Ads), OP(Load_Kivo_Top_Banner), OP(Load_Kivo_Interstitial_Ad),
                    OP(Load_Kivo_Rewarded_Ad), OP(Show_Kivo_Top_Banner), OP(Hide_Kivo_Top_Banner),
                    OP(Show_Kivo_Interstitial_Ad), OP(Show_Kivo_Rewarded_Ad), OP(Is_Kivo_Interstitial_Ad),
                    OP(OnInitializationComplete), OP(OnAdLoaded), OP(OnShowStart))
