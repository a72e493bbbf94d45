// TestAdUnit: the shared load cycle of the first test network's ads.
#include "packages/ads/test_ad_unit.h"

#include "engine/core/engine.h"
#include "packages/ads/ads_config.h"

namespace pkg {

TestAdUnit::~TestAdUnit() {
    // The timer's callback checks the weak owner, so a unit dying with a load pending needs no clean-up (and
    // may die after its engine).
}

bool TestAdUnit::BeginLoad(std::weak_ptr<void> self, const char* kind, const PluvoAdRequest& request,
                           std::function<void(bool)> finished) {
    if (destroyed_) return false;
    if (!AdsConfig::enabled()) {
        AdsConfig::NoteIgnoredRequest(std::string("loading ") + kind + " " + adUnitId_);
        return false;
    }
    AdsSystem& system = AdsSystem::Get();
    AdJournalEntry entry;
    entry.network = AdNetwork::First;
    entry.action = AdAction::Load;
    entry.kind = kind;
    entry.unitId = adUnitId_;
    entry.keywords = request.keywords();
    entry.extras = request.extras();
    system.Record(std::move(entry));

    CancelLoad();
    loaded_ = false;
    lastRequest_ = request;
    timer_ =
        system.After(AdsConfig::Current().loadDelaySeconds, [self, this, finished = std::move(finished)] {
            auto keep = self.lock();  // handlers may drop the last owner while they run
            if (!keep) return;
            timer_ = 0;
            if (destroyed_) return;
            // An empty ad unit id is an invalid request: it never fills.
            const bool filled = !adUnitId_.empty() && AdsSystem::Get().DrawFill();
            loaded_ = filled;
            finished(filled);
        });
    return true;
}

void TestAdUnit::CancelLoad() {
    if (AdsSystem* system = timer_ ? AdsSystem::Find() : nullptr) system->Cancel(timer_);
    timer_ = 0;
}

void TestAdUnit::MarkDestroyed(const char* kind) {
    if (destroyed_) return;
    CancelLoad();
    destroyed_ = true;
    loaded_ = false;
    if (engine::Engine::Exists()) {
        AdJournalEntry entry;
        entry.network = AdNetwork::First;
        entry.action = AdAction::Destroy;
        entry.kind = kind;
        entry.unitId = adUnitId_;
        AdsSystem::Get().Record(std::move(entry));
    }
}

}  // namespace pkg
