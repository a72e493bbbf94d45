// Shared fixture of the game's ad tests: fixed test-network options, ad ids from a small settings document,
// a captured log, a fresh engine and the persistent ad plugin.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/io/settings.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "game/ads/pluvo_ads_helper.h"
#include "packages/ads/ads.h"
#include "support/test_support.h"

namespace ads_game_test {

inline constexpr const char* kSettings = R"({"ads": {
  "first": {"appId": "app",
            "smartBanner": ["smart-1", "smart-2", "smart-3"],
            "mediumRect": ["rect-1", "rect-2", "rect-3"],
            "interstitial": ["inter-1", "inter-2", "inter-3"],
            "rewarded": ["rew-1", "rew-2", "rew-3"]},
  "second": {"gameIdAndroid": "kivo-android", "gameIdIOS": "kivo-ios",
             "rewarded": "rewardedVideo", "interstitial": "video", "banner": "banner"}}})";

inline pkg::AdsOptions TestOptions() {
    pkg::AdsOptions o;
    o.loadDelaySeconds = 1.5f;
    o.fillRate = 1.0f;
    o.autoCloseSeconds = 3.0f;
    o.rewardSeconds = 5.0f;
    return o;
}

// Settings and network options are process-wide: set before the engine, restored after it.
struct GlobalAdState {
    GlobalAdState() {
        engine::Settings::LoadFromString(kSettings);
        pkg::AdsConfig::SetOverride(TestOptions());
    }
    ~GlobalAdState() {
        pkg::AdsConfig::ClearOverride();
        pkg::AdsConfig::SetEnabled(true);
        engine::Settings::Reset();
    }
};

class AdsGameFixture : public ::testing::Test {
protected:
    void Run(float seconds) { engine.RunFor(seconds); }
    pkg::AdsSystem& system() { return pkg::AdsSystem::Get(); }
    void SetFillRate(float rate) {
        pkg::AdsOptions o = TestOptions();
        o.fillRate = rate;
        pkg::AdsConfig::SetOverride(o);
    }
    // Unit ids of the journal entries of one network and action, in order.
    std::vector<std::string> Journal(pkg::AdNetwork network, pkg::AdAction action,
                                     const std::string& kind = "") {
        std::vector<std::string> ids;
        for (auto& e : system().journal())
            if (e.network == network && e.action == action && (kind.empty() || e.kind == kind))
                ids.push_back(e.unitId);
        return ids;
    }
    // Every logged line that starts with "Pluvo: ", in order.
    std::vector<std::string> PluvoLines() const {
        std::vector<std::string> out;
        for (auto& l : log.lines())
            if (l.rfind("Pluvo: ", 0) == 0) out.push_back(l);
        return out;
    }
    const std::string& ShownUnit() {
        static const std::string none;
        return system().shownAd() ? system().shownAd()->unitId : none;
    }

    testing_support::LogCapture log;
    GlobalAdState global;
    engine::Engine engine;
};

}  // namespace ads_game_test
