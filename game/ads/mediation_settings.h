// MediationSettings: the advertising settings both ad networks' managers share: per platform, the first
// network's application id and its three ad unit ids of each kind, the second network's game id and
// placement ids, and the consent flag used when ad requests are built. Every id comes from the "ads" object
// of settings.json; none is written here.
#pragma once

#include <string>

#include "engine/core/reflection.h"

struct MediationSettings {
    // ---- the first network, Android ("ads.first")
    static inline std::string Android_AppId;
    static inline std::string Android_SmartBanner_1, Android_SmartBanner_2, Android_SmartBanner_3;
    static inline std::string Android_MediumRect_1, Android_MediumRect_2, Android_MediumRect_3;
    static inline std::string Android_Interstitial_1, Android_Interstitial_2, Android_Interstitial_3;
    static inline std::string Android_Rewarded_1, Android_Rewarded_2, Android_Rewarded_3;
    // ---- the first network, iOS ("ads.firstIOS" when configured, else the Android ids)
    static inline std::string IOS_AppId;
    static inline std::string IOS_SmartBanner_1, IOS_SmartBanner_2, IOS_SmartBanner_3;
    static inline std::string IOS_MediumRect_1, IOS_MediumRect_2, IOS_MediumRect_3;
    static inline std::string IOS_Interstitial_1, IOS_Interstitial_2, IOS_Interstitial_3;
    static inline std::string IOS_Rewarded_1, IOS_Rewarded_2, IOS_Rewarded_3;
    // ---- the second network ("ads.second")
    static inline std::string Kivo_Android_AdsID;
    static inline std::string Kivo_IOS_AdsID;
    static inline std::string Android_rewardedPlacementId, Android_interstitialPlacementId,
        Android_bannerPlacementId;
    static inline std::string IOS_rewardedPlacementId, IOS_interstitialPlacementId, IOS_bannerPlacementId;

    // The consent flag: requests ask for non-personalised ads while it is false.
    static inline bool userConsent = false;

    // Fills the ids from the settings the first time it is called (every reader calls it first). A missing
    // or malformed id list logs one error line naming its key and leaves those ids empty.
    static void EnsureLoaded();
    // Forgets the ids and the consent flag, so the next reader reads the settings again (runs when an engine
    // ends, so every engine starts afresh).
    static void Forget();
    // True on the iOS build (never on this platform): the second network then takes the iOS ids.
    static bool IsIOS();

    // The second network's ids for this platform (loads the settings first).
    struct KivoIds {
        std::string gameId, banner, interstitial, rewarded;
    };
    static KivoIds KivoIdsForPlatform();

private:
    static inline bool loaded_ = false;
};

REFLECT_OUT_OF_LINE(MediationSettings, STATIC_FIELD(Android_AppId), STATIC_FIELD(Kivo_Android_AdsID),
                    STATIC_FIELD(Kivo_IOS_AdsID), STATIC_FIELD(Android_rewardedPlacementId),
                    STATIC_FIELD(Android_interstitialPlacementId), STATIC_FIELD(Android_bannerPlacementId),
                    STATIC_FIELD(IOS_rewardedPlacementId), STATIC_FIELD(IOS_interstitialPlacementId),
                    STATIC_FIELD(IOS_bannerPlacementId), STATIC_FIELD(userConsent))
