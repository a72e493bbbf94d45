// The on-screen test ad and banner strips: made only once something shows, marked and labelled, closed by
// their button through the normal pointer routing, placed where the banner is, and kept across scene loads.
#include "packages/ads/test_ad_overlay.h"
#include "ads_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace pkg;
using ads_test::AdsFixture;

namespace {

class TestAdOverlayTest : public AdsFixture {
protected:
    engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    // A missing object or text component gives a marker with its path and not a crash, so a failed
    // comparison says which part of the overlay was not found.
    std::string TextAt(const std::string& path) {
        engine::GameObject* g = Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }
    // The caller must keep the returned pointer, because a dropped ad disappears. The run lasts
    // exactly the fixture's loading delay of 1.5 s.
    std::shared_ptr<PluvoInterstitialAd> LoadedInterstitial() {
        auto ad = PluvoInterstitialAd::Create("test-interstitial-1");
        ad->LoadAd(PluvoAdRequest::Builder().AddKeyword("game").Build());
        Run(1.5f);
        return ad;
    }
};

// A finished load is not enough to build the overlay, so even its root object must be absent.
TEST_F(TestAdOverlayTest, NothingIsMadeUntilSomethingShows) {
    auto ad = PluvoInterstitialAd::Create("i");
    ad->LoadAd(PluvoAdRequest{});
    Run(2.0f);
    EXPECT_EQ(Find(TestAdOverlay::kRootName), nullptr);
}

TEST_F(TestAdOverlayTest, AShownAdCoversTheScreenMarkedAsATestAd) {
    auto ad = LoadedInterstitial();
    ad->Show();
    // The overlay follows the ad state during the frame, so it can be inspected only after a step.
    // Zero seconds leave the countdown at its full 3 s.
    engine.Step(0.0f);
    engine::GameObject* screen = Find("TestAds/TestAdScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeInHierarchy());
    EXPECT_EQ(TextAt("TestAds/TestAdScreen/Frame/Card/Badge/Title"), "TEST AD");
    EXPECT_EQ(TextAt("TestAds/TestAdScreen/Frame/Card/Body/KindRow/Kind"), "Interstitial");
    // Only the unit identifier is searched for, which leaves the rest of the wording free to
    // change.
    EXPECT_NE(TextAt("TestAds/TestAdScreen/Frame/Card/Body/DetailRow/Detail").find("test-interstitial-1"),
              std::string::npos);
    EXPECT_EQ(TextAt("TestAds/TestAdScreen/Frame/Card/Body/StatusRow/Status"), "Closes by itself in 3 s");
    auto* rect = static_cast<engine::RectTransform*>(screen->transform());
    EXPECT_FLOAT_EQ(rect->WorldRect().width, 1280.0f);
    EXPECT_FLOAT_EQ(rect->WorldRect().height, 720.0f);
    // The screen object is switched off and not destroyed, so the pointer taken earlier can still
    // be used here.
    Run(3.1f);
    EXPECT_FALSE(screen->activeInHierarchy()) << "gone once the ad closed itself";
}

// Self-closing is set to 0 so that nothing but the button can end the ad; this also changes the
// status text, as there is no time to count down.
TEST_F(TestAdOverlayTest, TheCloseButtonClosesTheAdThroughPointerRouting) {
    AdsOptions o = ads_test::TestOptions();
    o.autoCloseSeconds = 0;
    Configure(o);
    auto ad = LoadedInterstitial();
    int closed = 0;
    ad->OnAdClosed += [&] { ++closed; };
    ad->Show();
    engine.Step(0.0f);
    EXPECT_EQ(TextAt("TestAds/TestAdScreen/Frame/Card/Body/StatusRow/Status"), "Close when ready");
    auto* button = Find("TestAds/TestAdScreen/CloseButton")->GetComponent<engine::Button>();
    // A false result means that the click did not reach the button, for example because something
    // covered it, and the checks below would then prove nothing.
    ASSERT_TRUE(button->SimulateClick());
    engine.Step(0.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(system().isShowingFullScreen());
}

// The remaining time is rounded up to whole seconds: after 4.5 s of the 5, half a second is left
// and the text says 1.
TEST_F(TestAdOverlayTest, ARewardedAdCountsDownToItsReward) {
    auto ad = PluvoRewardedAd::Create("r");
    ad->LoadAd(PluvoAdRequest{});
    Run(1.5f);
    ad->Show();
    engine.Step(0.0f);
    const std::string status = "TestAds/TestAdScreen/Frame/Card/Body/StatusRow/Status";
    EXPECT_EQ(TextAt("TestAds/TestAdScreen/Frame/Card/Body/KindRow/Kind"), "Rewarded video");
    EXPECT_EQ(TextAt(status), "Reward in 5 s");
    Run(4.5f);
    EXPECT_EQ(TextAt(status), "Reward in 1 s");
}

// The strip is compared with the banner's own rectangle and not with fixed numbers, within one
// unit on each side. The run is slightly longer than the loading delay, so frames remain for the
// strip to appear.
TEST_F(TestAdOverlayTest, ABannerStripSitsWhereTheBannerIs) {
    auto banner =
        PluvoBannerView::Create("test-medium-rect-1", AdSize::MediumRectangle(), AdPosition::BottomRight);
    banner->LoadAd(PluvoAdRequest{});
    Run(1.6f);
    engine::GameObject* strip = Find("TestAds/TestBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());
    const engine::Rect r = static_cast<engine::RectTransform*>(strip->transform())->WorldRect();
    const engine::Rect expected = banner->ScreenRect();
    EXPECT_NEAR(r.x, expected.x, 1.0f);
    EXPECT_NEAR(r.y, expected.y, 1.0f);
    EXPECT_NEAR(r.width, expected.width, 1.0f);
    EXPECT_NEAR(r.height, expected.height, 1.0f);
    EXPECT_NE(TextAt("TestAds/TestBanner/Face/Label").find("TEST AD"), std::string::npos);
    banner->Hide();
    engine.Step(0.0f);
    // Hiding the banner switches its strip off but keeps the object.
    EXPECT_FALSE(strip->activeSelf());
}

TEST_F(TestAdOverlayTest, AFullScreenAdCoversTheBanners) {
    auto banner = PluvoBannerView::Create("b", AdSize::SmartBanner(), AdPosition::Top);
    banner->LoadAd(PluvoAdRequest{});
    // The banner's load was started just before, so the helper's 1.5 s complete both loads.
    auto ad = LoadedInterstitial();
    engine::GameObject* strip = Find("TestAds/TestBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeSelf());
    ad->Show();
    engine.Step(0.0f);
    // Only the strip is switched off while the ad is up; the banner is still loaded and shown, so
    // the strip returns without a new request.
    EXPECT_FALSE(strip->activeSelf());
    Run(3.1f);
    EXPECT_TRUE(strip->activeSelf()) << "back once the ad closed";
}

// The new scene's builder creates nothing, so an overlay found after the switch must have survived
// from before it. The steps take no time, so the ad is still within its 3 s.
TEST_F(TestAdOverlayTest, TheOverlayLivesAcrossSceneLoads) {
    engine::SceneManager::RegisterScene("Sandbox.AdsOverlayScene", -1, [](engine::Scene&) {});
    auto ad = LoadedInterstitial();
    ad->Show();
    engine.Step(0.0f);
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox.AdsOverlayScene"));
    engine.Step(0.0f);
    // The object is looked up again after the load, which proves that it can still be found by its
    // path.
    ASSERT_NE(Find("TestAds/TestAdScreen"), nullptr);
    EXPECT_TRUE(Find("TestAds/TestAdScreen")->activeInHierarchy());
}

}  // namespace
