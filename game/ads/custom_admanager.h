// CustomAdmanager: the one place every ad request of a scene goes. Interstitials and rewarded videos try the
// first network's three slots in order and fall back to the second network; medium-rectangle and smart
// banners show the first requested slot. It also initialises the second network, loads its placements and
// hears its notifications. Callers never learn whether an ad was shown or watched.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/ads/kivo_client.h"
#include "packages/ads/ads.h"

class CustomAdmanager : public engine::Component, public pkg::KivoListener, public KivoClient {
public:
    CustomAdmanager();

    bool testMode = true;  // "_testMode": the second network runs in test mode (the "ads.testMode" setting)
    // Kivo_gameId and the placement ids Kivo_Interstitial_ad_Id, Kivo_Top_banner_Id, Kivo_Rewarded_Ad_Id:
    // KivoClient's.
    static inline engine::Ref<CustomAdmanager> instance;  // the first manager created (null once it is gone)
    pkg::KivoBannerPosition KivoTop_BannerPosition = pkg::KivoBannerPosition::TOP_CENTER;

    // At creation: become `instance` if none is set, request every first-network ad (banners hidden), and
    // initialise the second network.
    void Awake() override;

    // ---- requests of the game
    void ShowAvailable_ad();           // interstitial slot 1, 2, 3, else the second network's interstitial
    void ShowAvailableRewardAds();     // rewarded slot 1, 2, 3, else the second network's rewarded placement
    void Show_Available_RectBanner();  // the first requested medium rectangle of slots 1, 2, 3
    void Hide_All_Available_RectBanners();
    void Show_Available_SmartBanner();  // the first requested smart banner of slots 1, 2, 3
    void Hide_All_Available_topBanners();

    // ---- the second network (its loads and shows are KivoClient's)
    void Initialize_Kivo_Ads();

    void LoadNExtScene(std::string SceneName);

    // ---- the second network's notifications (loaded, load failure, show failure, click and completion are
    // not handled)
    void OnInitializationComplete() override;
    void OnInitializationFailed(pkg::KivoInitializationError error, const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
};

REFLECT_OUT_OF_LINE(CustomAdmanager, FIELD_NAMED("_testMode", testMode), FIELD(Kivo_gameId),
                    FIELD(Kivo_Interstitial_ad_Id), FIELD(Kivo_Top_banner_Id), FIELD(Kivo_Rewarded_Ad_Id),
                    STATIC_FIELD(instance), FIELD(KivoTop_BannerPosition), OP(ShowAvailable_ad),
                    OP(ShowAvailableRewardAds), OP(Show_Available_RectBanner),
                    OP(Hide_All_Available_RectBanners), OP(Show_Available_SmartBanner),
                    OP(Hide_All_Available_topBanners), OP(Initialize_Kivo_Ads), OP(Load_All_Kivo_Ads),
                    OP(Load_Kivo_Top_Banner), OP(Load_Kivo_Interstitial_Ad), OP(Load_Kivo_Rewarded_Ad),
                    OP(Show_Kivo_Top_Banner), OP(Hide_Kivo_Top_Banner), OP(Show_Kivo_Interstitial_Ad),
                    OP(Show_Kivo_Rewarded_Ad), OP(LoadNExtScene), OP(OnInitializationComplete),
                    OP(OnShowStart))
