// TestAdUnit: the load cycle every ad of the first test network shares: the request goes into the journal,
// its result arrives on the main thread after the configured delay of real time (filled at the fill rate),
// a newer load or a destroy drops the older result, and nothing happens while ads are switched off.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "packages/ads/ads_system.h"
#include "packages/ads/pluvo_ad_types.h"

namespace pkg {

class TestAdUnit {
public:
    explicit TestAdUnit(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~TestAdUnit();
    TestAdUnit(const TestAdUnit&) = delete;
    TestAdUnit& operator=(const TestAdUnit&) = delete;

    const std::string& adUnitId() const { return adUnitId_; }
    bool isLoaded() const { return loaded_ && !destroyed_; }  // the network's "is loaded" flag
    bool isLoading() const { return timer_ != 0; }
    bool isDestroyed() const { return destroyed_; }
    // The request of the latest load (empty before the first).
    const PluvoAdRequest& lastRequest() const { return lastRequest_; }

protected:
    // Starts a load of this unit. `self` is the owning shared pointer's weak twin: the result is dropped
    // when the ad is gone. `finished(filled)` runs on the main thread after the load delay. Returns false
    // (and does nothing) while ads are off or after Destroy.
    bool BeginLoad(std::weak_ptr<void> self, const char* kind, const PluvoAdRequest& request,
                   std::function<void(bool filled)> finished);
    // A shown ad is used up: it reports not loaded until it loads again.
    void Consume() { loaded_ = false; }
    void MarkDestroyed(const char* kind);
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    void CancelLoad();

    std::string adUnitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
    AdsSystem::TimerId timer_ = 0;
    PluvoAdRequest lastRequest_;
};

}  // namespace pkg
