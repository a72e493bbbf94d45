// AdsConfig: how the two local test ad networks behave (switched on, load delay, fill rate, self-closing of a
// shown ad, the reward of a rewarded ad), read from the "ads" object of settings.json, plus the switch that
// turns every ad request into a no-op (--no-ads).
#pragma once

#include <string>

namespace pkg {

// One snapshot of the test networks' behaviour. Defaults match data/settings.json.
struct AdsOptions {
    bool enabled = true;            // false: every request of both networks does nothing
    bool testMode = true;           // recorded for the networks; they only ever serve test ads
    float loadDelaySeconds = 1.5f;  // real seconds from a load request to its result, usually 1.5
    float fillRate = 1.0f;          // 0..1: the share of loads that succeed (0 fails every load)
    float autoCloseSeconds =
        3.0f;                    // real seconds after which a shown ad closes itself; 0 = only by its button
    float rewardSeconds = 5.0f;  // real seconds of showing after which a rewarded ad earns its reward
    std::string rewardType = "coins";  // the reward a rewarded ad grants
    double rewardAmount = 10.0;
};

class AdsConfig {
public:
    // The options in force: the test override if one is set, else the "ads" settings; `enabled` is also
    // false after SetEnabled(false). A value out of range logs one error line (once per key) and reads as
    // its default.
    static AdsOptions Current();
    static bool enabled() { return Current().enabled; }

    // The application's switch (--no-ads): false makes every request a no-op whatever the settings say.
    static void SetEnabled(bool enabled);

    // Tests: replace the settings with fixed options until ClearOverride (SetEnabled still applies).
    static void SetOverride(const AdsOptions& options);
    static void ClearOverride();

    // Logs, once per run, that a request was ignored because ads are switched off.
    static void NoteIgnoredRequest(const std::string& what);
};

}  // namespace pkg
