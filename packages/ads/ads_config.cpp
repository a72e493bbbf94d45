// AdsConfig: reads the "ads" settings with range checks and holds the application's on/off switch.
#include "packages/ads/ads_config.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/debug.h"
#include "engine/io/settings.h"

namespace pkg {
namespace {

// Combines three sources into the options callers see: an override if one is set, otherwise the
// range-checked settings, and last the on/off switch, which can only turn ads off. Everything is
// worked out anew on each call of Current, so a change takes effect at the next call. All
// functions share one static state, guarded by its mutex.
struct ConfigState {
    std::mutex mutex;
    bool switchedOff = false;
    std::optional<AdsOptions> override;
    std::set<std::string> reported;  // keys already reported as out of range
    bool ignoredNoted = false;
};

ConfigState& State() {
    static ConfigState state;
    return state;
}

// A number setting that must lie in [low, high]; anything else logs once and gives the default.
float RangedSetting(ConfigState& s, const std::string& key, float fallback, float low, float high) {
    float v = engine::Settings::GetFloat(key, fallback);
    // The finite test turns away NaN and infinities. A fillRate of 1.5 lies outside 0..1, so the
    // default is used.
    if (std::isfinite(v) && v >= low && v <= high) return v;
    // insert reports true only for a new key, which limits the log to one line per key. The caller
    // must hold the mutex, since `reported` is shared.
    if (s.reported.insert(key).second)
        engine::Debug::LogError("Ads settings: '{}' = {} is outside {}..{}; using {}", key, v, low, high,
                                fallback);
    return fallback;
}

}  // namespace

AdsOptions AdsConfig::Current() {
    ConfigState& s = State();
    std::lock_guard<std::mutex> guard(s.mutex);
    AdsOptions o;
    if (s.override) {
        // An override is taken whole: neither the settings nor their range checks apply to it.
        o = *s.override;
    } else {
        const AdsOptions d;
        o.enabled = engine::Settings::GetBool("ads.enabled", d.enabled);
        o.testMode = engine::Settings::GetBool("ads.testMode", d.testMode);
        o.loadDelaySeconds = RangedSetting(s, "ads.loadDelaySeconds", d.loadDelaySeconds, 0.0f, 3600.0f);
        o.fillRate = RangedSetting(s, "ads.fillRate", d.fillRate, 0.0f, 1.0f);
        o.autoCloseSeconds = RangedSetting(s, "ads.autoCloseSeconds", d.autoCloseSeconds, 0.0f, 3600.0f);
        o.rewardSeconds = RangedSetting(s, "ads.rewardSeconds", d.rewardSeconds, 0.0f, 3600.0f);
        o.rewardType = engine::Settings::GetString("ads.rewardType", d.rewardType);
        o.rewardAmount = RangedSetting(s, "ads.rewardAmount", static_cast<float>(d.rewardAmount), 0.0f, 1e9f);
    }
    // SetEnabled(true) merely lifts the switch; ads that the settings or the override disable stay
    // disabled.
    if (s.switchedOff) o.enabled = false;
    return o;
}

void AdsConfig::SetEnabled(bool enabled) {
    ConfigState& s = State();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.switchedOff = !enabled;
    // Each change of switch or override rearms the notice, so the next ignored request is logged
    // again.
    s.ignoredNoted = false;
}

void AdsConfig::SetOverride(const AdsOptions& options) {
    ConfigState& s = State();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.override = options;
    s.ignoredNoted = false;
}

void AdsConfig::ClearOverride() {
    ConfigState& s = State();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.override.reset();
    s.ignoredNoted = false;
}

void AdsConfig::NoteIgnoredRequest(const std::string& what) {
    ConfigState& s = State();
    {
        // The inner scope releases the mutex before logging, so the log call runs without it.
        std::lock_guard<std::mutex> guard(s.mutex);
        if (s.ignoredNoted) return;
        s.ignoredNoted = true;
    }
    engine::Debug::Log("Ads are switched off: {} and every later ad request is ignored", what);
}

}  // namespace pkg
