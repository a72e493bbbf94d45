// TestAdOverlay: what the test ad networks put on screen, on a canvas above every other: the full-screen
// test ad (a card marked "TEST AD" naming the ad's kind, network and unit, a countdown to its reward or its
// self-closing, and a close button) and a marked strip for every drawn banner while no full-screen ad shows.
// The objects are made the first time something shows and live across scene loads.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "packages/ads/ads_system.h"

namespace pkg {

class TestAdOverlay final : public AdsSystem::Visuals {
public:
    static constexpr int kSortingOrder = 30000;  // above every game canvas
    static constexpr const char* kRootName = "TestAds";

    void Update(AdsSystem& system) override;

    // The overlay's root object (null until something was shown).
    engine::GameObject* root() const { return root_.get(); }

private:
    void Build();
    void UpdateScreen(AdsSystem& system);
    void UpdateBanners(const std::vector<BannerStrip>& strips);
    engine::GameObject* MakeStrip();

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> screen_;
    engine::Ref<engine::Text> kind_, detail_, status_;
    std::vector<engine::Ref<engine::GameObject>> strips_;
};

}  // namespace pkg
