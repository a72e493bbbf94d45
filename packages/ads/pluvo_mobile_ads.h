// PluvoMobileAds: the first test ad network's entry point: initialisation with a completion handler and the
// iOS switch that pauses the app while an ad shows. PluvoNetworkState is the network's per-engine state.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "packages/ads/pluvo_ad_types.h"

namespace pkg {

class PluvoBannerView;

class PluvoMobileAds {
public:
    using InitCompleteHandler = std::function<void(const PluvoInitializationStatus&)>;
    // Starts the network; `onComplete` (may be empty) runs on the main thread in the next frame. Ads may be
    // loaded before it completes. A no-op while ads are switched off.
    static void Initialize(InitCompleteHandler onComplete);
    static bool isInitialized();
    // iOS only: whether the app pauses while an ad covers the screen (recorded; nothing pauses here).
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();
};

// The first network's state within one engine.
struct PluvoNetworkState {
    bool initialized = false;
    bool iosPauseOnBackground = true;
    std::vector<std::weak_ptr<PluvoBannerView>> banners;  // every banner view made, for drawing
};

}  // namespace pkg
