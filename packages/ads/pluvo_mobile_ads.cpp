// PluvoMobileAds: initialisation of the first test ad network.
#include "packages/ads/pluvo_mobile_ads.h"

#include "packages/ads/ads_config.h"
#include "packages/ads/ads_system.h"

namespace pkg {

void PluvoMobileAds::Initialize(InitCompleteHandler onComplete) {
    // With ads switched off the handler is dropped without being called, so a game must not wait
    // for it in that case.
    if (!AdsConfig::enabled()) {
        AdsConfig::NoteIgnoredRequest("initialising the first ad network");
        return;
    }
    AdsSystem& system = AdsSystem::Get();
    AdJournalEntry entry;
    entry.network = AdNetwork::First;
    entry.action = AdAction::Initialize;
    entry.kind = "sdk";
    system.Record(std::move(entry));
    system.Post([onComplete = std::move(onComplete)] {
        // Set before the handler runs, so isInitialized already answers true inside it. Until this
        // posted call runs it answers false.
        AdsSystem::Get().State<PluvoNetworkState>().initialized = true;
        if (onComplete) onComplete(PluvoInitializationStatus{});
    });
}

bool PluvoMobileAds::isInitialized() {
    AdsSystem* system = AdsSystem::Find();
    // Without an ads system the answer is simply false.
    return system && system->State<PluvoNetworkState>().initialized;
}

void PluvoMobileAds::SetiOSAppPauseOnBackground(bool pause) {
    AdsSystem::Get().State<PluvoNetworkState>().iosPauseOnBackground = pause;
}

bool PluvoMobileAds::iOSAppPauseOnBackground() {
    AdsSystem* system = AdsSystem::Find();
    // The fallback must match the initial value in PluvoNetworkState, so the answer is the same
    // before and after the state exists.
    return system ? system->State<PluvoNetworkState>().iosPauseOnBackground : true;
}

}  // namespace pkg
