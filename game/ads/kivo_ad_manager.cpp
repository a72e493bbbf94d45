// Kivo_adManager: set-up, placement loads, readiness flags and shows of the second network.
#include "game/ads/kivo_ad_manager.h"

#include "engine/core/debug.h"
#include "engine/io/settings.h"

// Runs the Kivo placements on its own and remembers which full-screen ones are ready. Awake
// initialises the network and sets a timer for the loads. After that each flag follows the
// notifications: OnAdLoaded raises it, OnShowStart lowers it and asks for a reload, and the next
// OnAdLoaded raises it again. The KivoListener base is constructed before KivoClient, so the
// reference passed here refers to a live object.
Kivo_adManager::Kivo_adManager()
    : KivoClient(static_cast<pkg::KivoListener&>(*this)),
      testMode(engine::Settings::GetBool("ads.testMode", true)) {}

void Kivo_adManager::Awake() {
    if (!instance) instance = this;
    Initialize_Kivo_Ads();
    // The method is named by a string, so a rename has to be made here too. The timer starts the
    // loads, not OnInitializationComplete, which only logs.
    Invoke("Load_All_Kivo_Ads", 3.0f);
}

void Kivo_adManager::Initialize_Kivo_Ads() { InitializeKivo(bannerPosition, testMode); }

bool Kivo_adManager::Is_Kivo_Interstitial_Ad(std::string placementId) {
    if (placementId != Kivo_Interstitial_ad_Id) return false;
    engine::Debug::Log("Kivo InterStitial_Loaded");
    return IS_Interstital_Available;
}

void Kivo_adManager::OnInitializationComplete() { LogInitializationComplete(); }

void Kivo_adManager::OnInitializationFailed(pkg::KivoInitializationError error, const std::string& message) {
    LogInitializationFailed(error, message);
}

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
    // The flag goes first: the reload may come back loaded at once.
    switch (PlacementOf(placementId)) {
        case Placement::rewarded:
            Is_rewarded_Available = false;
            break;
        case Placement::interstitial:
            IS_Interstital_Available = false;
            break;
        case Placement::other:
            break;
    }
    ReloadShown(placementId);
}

REFLECT_DEFINE(Kivo_adManager)
