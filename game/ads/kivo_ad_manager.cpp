// Kivo_adManager: set-up, placement loads, readiness flags and shows of the second network.
#include "game/ads/kivo_ad_manager.h"

#include "engine/core/debug.h"
#include "engine/io/settings.h"
#include "game/ads/mediation_settings.h"

// Runs one ad network from set-up to repeated shows. Awake copies the platform's ids into the
// fields and initialises the network, and a delayed call then requests the three placements using
// those fields, so the ids must be filled before a load or show. The object passes itself as
// listener, and the notifications keep the two readiness flags: a finished load sets one, the
// start of a show clears it and requests the next ad. Shows do not consult the flags.
Kivo_adManager::Kivo_adManager() : testMode(engine::Settings::GetBool("ads.testMode", true)) {}

void Kivo_adManager::Awake() {
    // A later manager leaves a live `instance` alone but still initialises the network and
    // schedules its own loads.
    if (!instance) instance = this;
    Initialize_Kivo_Ads();
    // This delay starts the loads, not OnInitializationComplete, which only logs. The method is
    // named by a string, so a rename must change it here too.
    Invoke("Load_All_Kivo_Ads", 3.0f);
}

void Kivo_adManager::Initialize_Kivo_Ads() {
    const MediationSettings::KivoIds ids = MediationSettings::KivoIdsForPlatform();
    Kivo_gameId = ids.gameId;
    Kivo_Top_banner_Id = ids.banner;
    Kivo_Interstitial_ad_Id = ids.interstitial;
    Kivo_Rewarded_Ad_Id = ids.rewarded;
    engine::Debug::Log("game_Id: " + Kivo_gameId);
    pkg::KivoAds::Banner::SetPosition(bannerPosition);
    pkg::KivoAds::Initialize(Kivo_gameId, testMode, this);
}

void Kivo_adManager::Load_All_Kivo_Ads() {
    Load_Kivo_Top_Banner();
    Load_Kivo_Interstitial_Ad();
    Load_Kivo_Rewarded_Ad();
}

// No listener is passed here and no readiness flag exists for the banner.
void Kivo_adManager::Load_Kivo_Top_Banner() { pkg::KivoAds::Banner::Load(Kivo_Top_banner_Id); }

void Kivo_adManager::Load_Kivo_Interstitial_Ad() {
    engine::Debug::Log("Load_Kivo_Interstitial_Ad: " + Kivo_Interstitial_ad_Id);
    pkg::KivoAds::Load(Kivo_Interstitial_ad_Id, this);
}

void Kivo_adManager::Load_Kivo_Rewarded_Ad() {
    engine::Debug::Log("Load_Kivo_Rewarded_Ad: " + Kivo_Rewarded_Ad_Id);
    pkg::KivoAds::Load(Kivo_Rewarded_Ad_Id, this);
}

void Kivo_adManager::Show_Kivo_Top_Banner() { pkg::KivoAds::Banner::Show(Kivo_Top_banner_Id); }

void Kivo_adManager::Hide_Kivo_Top_Banner() { pkg::KivoAds::Banner::Hide(); }

void Kivo_adManager::Show_Kivo_Interstitial_Ad() {
    engine::Debug::Log("Show_Kivo_Interstitial_Ad: " + Kivo_Interstitial_ad_Id);
    pkg::KivoAds::Show(Kivo_Interstitial_ad_Id, this);
}

void Kivo_adManager::Show_Kivo_Rewarded_Ad() {
    engine::Debug::Log("Show_Kivo_Rewarded_Ad: " + Kivo_Rewarded_Ad_Id);
    pkg::KivoAds::Show(Kivo_Rewarded_Ad_Id, this);
}

bool Kivo_adManager::Is_Kivo_Interstitial_Ad(std::string placementId) {
    // Another placement's id, the rewarded one included, gives false without a log line.
    if (placementId != Kivo_Interstitial_ad_Id) return false;
    engine::Debug::Log("Kivo InterStitial_Loaded");
    return IS_Interstital_Available;
}

void Kivo_adManager::OnInitializationComplete() { engine::Debug::Log("Kivo Ads initialization complete."); }

void Kivo_adManager::OnInitializationFailed(pkg::KivoInitializationError error, const std::string& message) {
    engine::Debug::LogWarning("Kivo Ads Initialization Failed: {} - {}", pkg::ToString(error), message);
}

// Ids that match neither placement, such as the banner's, change nothing.
void Kivo_adManager::OnAdLoaded(const std::string& placementId) {
    if (placementId == Kivo_Interstitial_ad_Id) {
        IS_Interstital_Available = true;
        engine::Debug::Log("Kivo InterStitial_Loaded");
    } else if (placementId == Kivo_Rewarded_Ad_Id) {
        Is_rewarded_Available = true;
        engine::Debug::Log("Kivo rewarded_Loaded");
    }
}

void Kivo_adManager::OnShowStart(const std::string& placementId) {
    if (placementId == Kivo_Rewarded_Ad_Id) {
        // Cleared before the reload below: if the load reported back at once, clearing afterwards
        // would wipe out the fresh true. Reloading at the start of a show lets the next ad load
        // while this one plays.
        Is_rewarded_Available = false;
        engine::Debug::Log("Kivo rewarded Ads showing");
        Load_Kivo_Rewarded_Ad();
    } else if (placementId == Kivo_Interstitial_ad_Id) {
        IS_Interstital_Available = false;
        engine::Debug::Log("Kivo interstitial Ads showing");
        Load_Kivo_Interstitial_Ad();
    }
}

REFLECT_DEFINE(Kivo_adManager)
