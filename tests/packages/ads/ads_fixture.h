// Shared fixture of the test ad network tests: fixed network options, a captured log and a fresh engine.
#pragma once

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/io/settings.h"
#include "packages/ads/ads.h"
#include "support/test_support.h"

namespace ads_test {

// Options with round numbers: loads take 1.5 s, ads close themselves after 3 s, rewards come after 5 s.
inline pkg::AdsOptions TestOptions() {
    pkg::AdsOptions o;
    o.loadDelaySeconds = 1.5f;
    o.fillRate = 1.0f;
    o.autoCloseSeconds = 3.0f;
    o.rewardSeconds = 5.0f;
    o.rewardType = "coins";
    o.rewardAmount = 10;
    return o;
}

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() { pkg::AdsConfig::SetOverride(TestOptions()); }
    ~AdsFixture() override {
        pkg::AdsConfig::ClearOverride();
        pkg::AdsConfig::SetEnabled(true);
    }
    void Configure(const pkg::AdsOptions& o) { pkg::AdsConfig::SetOverride(o); }
    pkg::AdsSystem& system() { return pkg::AdsSystem::Get(); }
    // Runs `seconds` of frames of 1/60 s.
    void Run(float seconds) { engine.RunFor(seconds); }

    testing_support::LogCapture log;
    engine::Engine engine;
};

}  // namespace ads_test
