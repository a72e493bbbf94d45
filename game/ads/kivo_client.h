// KivoClient: the second ad network's client as both of its managers use it (CustomAdmanager, which every ad
// request goes through, and the stand-alone Kivo_adManager): the placement ids of the platform, the network's
// set-up, the loads and shows of the banner, interstitial and rewarded placements, and the reload of a
// placement once it starts showing. The manager that owns it hears the network's notifications.
#pragma once

#include <string>

#include "packages/ads/ads.h"

class KivoClient {
public:
    std::string Kivo_gameId;              // the second network's game id for the platform
    std::string Kivo_Interstitial_ad_Id;  // its interstitial placement
    std::string Kivo_Top_banner_Id;       // its banner placement
    std::string Kivo_Rewarded_Ad_Id;      // its rewarded placement

    void Load_All_Kivo_Ads();  // banner, interstitial, rewarded
    void Load_Kivo_Top_Banner();
    void Load_Kivo_Interstitial_Ad();
    void Load_Kivo_Rewarded_Ad();
    void Show_Kivo_Top_Banner();
    void Hide_Kivo_Top_Banner();
    void Show_Kivo_Interstitial_Ad();  // asks to show whether or not the placement loaded
    void Show_Kivo_Rewarded_Ad();

protected:
    enum class Placement { other, interstitial, rewarded };

    // `listener` hears the network's notifications for this client's loads and shows (its owner).
    explicit KivoClient(pkg::KivoListener& listener) : listener_(listener) {}
    ~KivoClient() = default;

    // Takes the platform's ids from the settings, logs the game id, places the banner and initialises the
    // network in `testMode`.
    void InitializeKivo(pkg::KivoBannerPosition bannerPosition, bool testMode);
    Placement PlacementOf(const std::string& placementId) const;
    // A placement started showing: logs it and loads it again.
    void ReloadShown(const std::string& placementId);
    static void LogInitializationComplete();
    static void LogInitializationFailed(pkg::KivoInitializationError error, const std::string& message);

private:
    pkg::KivoListener& listener_;
};
