// KivoClient: set-up, loads, shows and the reload after a show of the second network's placements.
#include "game/ads/kivo_client.h"

#include "engine/core/debug.h"
#include "game/ads/mediation_settings.h"

// Holds the Kivo calls that both managers share, working on ids that stay empty until
// InitializeKivo copies them in, so that call has to precede loads, shows and id comparisons.
// Full-screen loads and shows pass listener_, the owning manager, which receives the notifications
// and hands a show start back to ReloadShown. Initialize comes last because its completion may
// lead straight to loads, as in CustomAdmanager, and these need the ids.
void KivoClient::InitializeKivo(pkg::KivoBannerPosition bannerPosition, bool testMode) {
    const MediationSettings::KivoIds ids = MediationSettings::KivoIdsForPlatform();
    Kivo_gameId = ids.gameId;
    Kivo_Top_banner_Id = ids.banner;
    Kivo_Interstitial_ad_Id = ids.interstitial;
    Kivo_Rewarded_Ad_Id = ids.rewarded;
    engine::Debug::Log("game_Id: " + Kivo_gameId);
    pkg::KivoAds::Banner::SetPosition(bannerPosition);
    pkg::KivoAds::Initialize(Kivo_gameId, testMode, &listener_);
}

void KivoClient::Load_All_Kivo_Ads() {
    Load_Kivo_Top_Banner();
    Load_Kivo_Interstitial_Ad();
    Load_Kivo_Rewarded_Ad();
}

// Unlike the full-screen loads, this passes no listener, so the call itself gives the manager no
// way to hear the result.
void KivoClient::Load_Kivo_Top_Banner() { pkg::KivoAds::Banner::Load(Kivo_Top_banner_Id); }

void KivoClient::Load_Kivo_Interstitial_Ad() {
    engine::Debug::Log("Load_Kivo_Interstitial_Ad: " + Kivo_Interstitial_ad_Id);
    pkg::KivoAds::Load(Kivo_Interstitial_ad_Id, &listener_);
}

void KivoClient::Load_Kivo_Rewarded_Ad() {
    engine::Debug::Log("Load_Kivo_Rewarded_Ad: " + Kivo_Rewarded_Ad_Id);
    pkg::KivoAds::Load(Kivo_Rewarded_Ad_Id, &listener_);
}

void KivoClient::Show_Kivo_Top_Banner() { pkg::KivoAds::Banner::Show(Kivo_Top_banner_Id); }

void KivoClient::Hide_Kivo_Top_Banner() { pkg::KivoAds::Banner::Hide(); }

void KivoClient::Show_Kivo_Interstitial_Ad() {
    // No readiness check happens here; a caller that needs one must keep its own flag, as
    // Kivo_adManager does.
    engine::Debug::Log("Show_Kivo_Interstitial_Ad: " + Kivo_Interstitial_ad_Id);
    pkg::KivoAds::Show(Kivo_Interstitial_ad_Id, &listener_);
}

void KivoClient::Show_Kivo_Rewarded_Ad() {
    engine::Debug::Log("Show_Kivo_Rewarded_Ad: " + Kivo_Rewarded_Ad_Id);
    pkg::KivoAds::Show(Kivo_Rewarded_Ad_Id, &listener_);
}

KivoClient::Placement KivoClient::PlacementOf(const std::string& placementId) const {
    // The rewarded id is compared first, so if both placements were configured with the same id,
    // it would count as rewarded.
    if (placementId == Kivo_Rewarded_Ad_Id) return Placement::rewarded;
    if (placementId == Kivo_Interstitial_ad_Id) return Placement::interstitial;
    return Placement::other;
}

void KivoClient::ReloadShown(const std::string& placementId) {
    switch (PlacementOf(placementId)) {
        case Placement::rewarded:
            engine::Debug::Log("Kivo rewarded Ads showing");
            // Only the placement that started showing is requested again, so an ad for the next
            // request can load while this one plays.
            Load_Kivo_Rewarded_Ad();
            break;
        case Placement::interstitial:
            engine::Debug::Log("Kivo interstitial Ads showing");
            Load_Kivo_Interstitial_Ad();
            break;
        // The banner's id and unknown ids end here, with no log line and no load.
        case Placement::other:
            break;
    }
}

void KivoClient::LogInitializationComplete() { engine::Debug::Log("Kivo Ads initialization complete."); }

void KivoClient::LogInitializationFailed(pkg::KivoInitializationError error, const std::string& message) {
    engine::Debug::LogWarning("Kivo Ads Initialization Failed: {} - {}", pkg::ToString(error), message);
}
