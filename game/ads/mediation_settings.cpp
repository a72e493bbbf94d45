// MediationSettings: fills the shared advertising ids from the "ads" settings.
#include "game/ads/mediation_settings.h"

#include <vector>

#include "engine/core/debug.h"
#include "engine/io/application.h"
#include "engine/io/settings.h"
#include "game/util/singleton_lifetime.h"

namespace {

// Three ids of one kind from a settings list; a list of another length logs one error and keeps what it has.
void ReadThree(const std::string& key, std::string& a, std::string& b, std::string& c, bool required) {
    // An absent key reads as an empty list, so the three outputs are always assigned and no id
    // from an earlier load survives.
    std::vector<std::string> ids = engine::Settings::GetStringList(key, {});
    // An optional list is silent only when its key is absent; one that is present with the wrong
    // length is still reported.
    if (ids.size() != 3 && (required || engine::Settings::Has(key)))
        engine::Debug::LogError(
            "Ads settings: '{}' should list 3 ad unit ids but has {}; the missing ones stay empty", key,
            ids.size());
    // Makes the three index reads below valid. Two configured ids become those two plus an empty
    // third; five are cut to the first three. The error above has to come first, as it reports the
    // original count.
    ids.resize(3);
    a = ids[0], b = ids[1], c = ids[2];
}

void ReadString(const std::string& key, std::string& out) {
    if (!engine::Settings::Has(key))
        engine::Debug::LogError("Ads settings: '{}' is missing; it stays empty", key);
    // Assigned even when the key is missing, so the old value is replaced by an empty string.
    out = engine::Settings::GetString(key, "");
}

}  // namespace

// Reads in dependency order: the Android ids come first because the iOS ids may be copied from
// them.
void MediationSettings::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    // Forget clears loaded_, so the reset is registered once for each time the settings are read.
    SingletonLifetime::ResetWhenEngineEnds(&MediationSettings::Forget);
    using M = MediationSettings;
    ReadString("ads.first.appId", M::Android_AppId);
    ReadThree("ads.first.smartBanner", M::Android_SmartBanner_1, M::Android_SmartBanner_2,
              M::Android_SmartBanner_3, true);
    ReadThree("ads.first.mediumRect", M::Android_MediumRect_1, M::Android_MediumRect_2,
              M::Android_MediumRect_3, true);
    ReadThree("ads.first.interstitial", M::Android_Interstitial_1, M::Android_Interstitial_2,
              M::Android_Interstitial_3, true);
    ReadThree("ads.first.rewarded", M::Android_Rewarded_1, M::Android_Rewarded_2, M::Android_Rewarded_3,
              true);

    // The iOS account ids, when the settings carry them; else the same ids as Android.
    const bool ownIOS = engine::Settings::Has("ads.firstIOS");
    // The choice is made once for the whole iOS block, not id by id. If "ads.firstIOS" holds only
    // an appId, the 12 iOS ad unit ids end up empty rather than falling back to Android's, and no
    // error is logged because those lists are optional.
    M::IOS_AppId = ownIOS ? engine::Settings::GetString("ads.firstIOS.appId", "") : M::Android_AppId;
    if (ownIOS) {
        ReadThree("ads.firstIOS.smartBanner", M::IOS_SmartBanner_1, M::IOS_SmartBanner_2,
                  M::IOS_SmartBanner_3, false);
        ReadThree("ads.firstIOS.mediumRect", M::IOS_MediumRect_1, M::IOS_MediumRect_2, M::IOS_MediumRect_3,
                  false);
        ReadThree("ads.firstIOS.interstitial", M::IOS_Interstitial_1, M::IOS_Interstitial_2,
                  M::IOS_Interstitial_3, false);
        ReadThree("ads.firstIOS.rewarded", M::IOS_Rewarded_1, M::IOS_Rewarded_2, M::IOS_Rewarded_3, false);
    } else {
        M::IOS_SmartBanner_1 = M::Android_SmartBanner_1, M::IOS_SmartBanner_2 = M::Android_SmartBanner_2,
        M::IOS_SmartBanner_3 = M::Android_SmartBanner_3;
        M::IOS_MediumRect_1 = M::Android_MediumRect_1, M::IOS_MediumRect_2 = M::Android_MediumRect_2,
        M::IOS_MediumRect_3 = M::Android_MediumRect_3;
        M::IOS_Interstitial_1 = M::Android_Interstitial_1, M::IOS_Interstitial_2 = M::Android_Interstitial_2,
        M::IOS_Interstitial_3 = M::Android_Interstitial_3;
        M::IOS_Rewarded_1 = M::Android_Rewarded_1, M::IOS_Rewarded_2 = M::Android_Rewarded_2,
        M::IOS_Rewarded_3 = M::Android_Rewarded_3;
    }

    ReadString("ads.second.gameIdAndroid", M::Kivo_Android_AdsID);
    // Read without ReadString, so a missing iOS game id stays empty with no error line.
    M::Kivo_IOS_AdsID = engine::Settings::GetString("ads.second.gameIdIOS", "");
    ReadString("ads.second.rewarded", M::Android_rewardedPlacementId);
    ReadString("ads.second.interstitial", M::Android_interstitialPlacementId);
    ReadString("ads.second.banner", M::Android_bannerPlacementId);
    // The second network has one set of placement names for both platforms; only its game id
    // differs.
    M::IOS_rewardedPlacementId = M::Android_rewardedPlacementId;
    M::IOS_interstitialPlacementId = M::Android_interstitialPlacementId;
    M::IOS_bannerPlacementId = M::Android_bannerPlacementId;
}

// The id strings keep their text until the next EnsureLoaded, which overwrites every one. The
// consent flag is not read from the settings, so it has to be reset here.
void MediationSettings::Forget() {
    loaded_ = false;
    userConsent = false;
}

bool MediationSettings::IsIOS() { return engine::Application::platform() == "IPhonePlayer"; }

MediationSettings::KivoIds MediationSettings::KivoIdsForPlatform() {
    EnsureLoaded();
    // The values are matched to KivoIds by position: game id, banner, interstitial, rewarded. All
    // four are strings, so a swapped pair would still compile and send the wrong placement.
    if (IsIOS())
        return {Kivo_IOS_AdsID, IOS_bannerPlacementId, IOS_interstitialPlacementId, IOS_rewardedPlacementId};
    return {Kivo_Android_AdsID, Android_bannerPlacementId, Android_interstitialPlacementId,
            Android_rewardedPlacementId};
}

REFLECT_DEFINE(MediationSettings)
