// The first test ad network: loads on real time at the fill rate, show and close of interstitials and
// rewarded ads with their notifications, banners drawn only when loaded and shown, the journal of requests,
// and the off switch.
#include "ads_fixture.h"

using namespace pkg;
using ads_test::AdsFixture;

namespace {

// The plain request for tests that do not care about its contents: one keyword and one extra.
PluvoAdRequest GameRequest() {
    return PluvoAdRequest::Builder().AddKeyword("game").AddExtra("npa", "1").Build();
}

// Counts every notification of a full-screen ad.
struct Counts {
    int loaded = 0, failed = 0, opening = 0, closed = 0, paid = 0, failedToShow = 0, rewards = 0;
    // Holds the latest reward only; the number of rewards is in the counter.
    PluvoReward reward;
};

// The handlers keep n by reference, so the counts must stay alive for as long as the ad can raise
// an event.
template <class Ad>
void Watch(Ad& ad, Counts& n) {
    ad.OnAdLoaded += [&n] { ++n.loaded; };
    ad.OnAdFailedToLoad += [&n](const PluvoAdError&) { ++n.failed; };
    ad.OnAdOpening += [&n] { ++n.opening; };
    ad.OnAdClosed += [&n] { ++n.closed; };
    ad.OnPaidEvent += [&n](const PluvoAdValue&) { ++n.paid; };
    // The branch is discarded for other ad types, so the template also compiles for ads without
    // these two events. An ordinary if would require them of every type.
    if constexpr (std::is_same_v<Ad, PluvoRewardedAd>) {
        ad.OnAdFailedToShow += [&n](const PluvoAdError&) { ++n.failedToShow; };
        ad.OnUserEarnedReward += [&n](const PluvoReward& r) {
            ++n.rewards;
            n.reward = r;
        };
    }
}

class PluvoAdsTest : public AdsFixture {};

// Both the callback and the initialised state wait for the next frame, so code that runs straight
// after Initialize still sees the network as not ready.
TEST_F(PluvoAdsTest, InitialisationCompletesInTheNextFrame) {
    int completions = 0;
    PluvoMobileAds::Initialize([&](const PluvoInitializationStatus&) { ++completions; });
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(PluvoMobileAds::isInitialized());
    engine.Step(0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(PluvoMobileAds::isInitialized());
}

// All three kinds share the 1.5 s delay: at 1.4 s none is loaded, and 0.1 s later all are. The
// scale is set to zero before the first frame, so game time can be compared with exactly 0.
TEST_F(PluvoAdsTest, LoadsCompleteOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    auto banner = PluvoBannerView::Create("b", AdSize::SmartBanner(), AdPosition::Top);
    auto inter = PluvoInterstitialAd::Create("i");
    auto rewarded = PluvoRewardedAd::Create("r");
    Counts bi, ii, ri;
    banner->OnAdLoaded += [&] { ++bi.loaded; };
    Watch(*inter, ii);
    Watch(*rewarded, ri);
    banner->LoadAd(GameRequest());
    inter->LoadAd(GameRequest());
    rewarded->LoadAd(GameRequest());
    Run(1.4f);
    EXPECT_FALSE(banner->isLoaded() || inter->IsLoaded() || rewarded->IsLoaded());
    EXPECT_TRUE(inter->isLoading());
    Run(0.1f);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_TRUE(inter->IsLoaded());
    EXPECT_TRUE(rewarded->IsLoaded());
    EXPECT_EQ(bi.loaded + ii.loaded + ri.loaded, 3);
    EXPECT_EQ(engine::Time::time(), 0.0) << "game time stood still throughout";
}

// A failure ends the loading state too; otherwise the ad would seem to be loading for good. No
// frame of the banner is listed either, although it was never hidden.
TEST_F(PluvoAdsTest, FillRateZeroFailsEveryLoad) {
    AdsOptions o = ads_test::TestOptions();
    o.fillRate = 0.0f;
    Configure(o);
    auto banner = PluvoBannerView::Create("b", AdSize::Banner(), AdPosition::Bottom);
    auto inter = PluvoInterstitialAd::Create("i");
    auto rewarded = PluvoRewardedAd::Create("r");
    int bannerFailed = 0;
    banner->OnAdFailedToLoad += [&](const PluvoAdError&) { ++bannerFailed; };
    Counts ii, ri;
    Watch(*inter, ii);
    Watch(*rewarded, ri);
    banner->LoadAd(GameRequest());
    inter->LoadAd(GameRequest());
    rewarded->LoadAd(GameRequest());
    Run(2.0f);
    EXPECT_EQ(bannerFailed, 1);
    EXPECT_EQ(ii.failed, 1);
    EXPECT_EQ(ri.failed, 1);
    EXPECT_EQ(ii.loaded + ri.loaded, 0);
    EXPECT_FALSE(banner->isLoaded() || inter->IsLoaded() || rewarded->IsLoaded());
    EXPECT_FALSE(inter->isLoading());
    EXPECT_TRUE(system().VisibleBanners().empty());
}

// The fixture's fill rate is 1, so the empty identifier alone causes the failure. It is reported
// as a failed load and not ignored.
TEST_F(PluvoAdsTest, AnEmptyAdUnitIdNeverFills) {
    auto inter = PluvoInterstitialAd::Create("");
    Counts n;
    Watch(*inter, n);
    inter->LoadAd(GameRequest());
    Run(2.0f);
    EXPECT_EQ(n.failed, 1);
    EXPECT_FALSE(inter->IsLoaded());
}

// Each load must end in exactly one result, so the two counters add up to 40. About 20 of each are
// expected; with independent draws, five or fewer on one side happens less than once in a million
// runs, so the bounds are wide enough for a random source.
TEST_F(PluvoAdsTest, PartialFillRateFillsSomeLoadsAndFailsOthers) {
    AdsOptions o = ads_test::TestOptions();
    o.fillRate = 0.5f;
    Configure(o);
    Counts n;
    std::vector<std::shared_ptr<PluvoInterstitialAd>> ads;
    for (int i = 0; i < 40; ++i) {
        // The vector keeps each ad alive, because an ad that is dropped gets no result and would
        // be missing from the total.
        ads.push_back(PluvoInterstitialAd::Create("i" + std::to_string(i)));
        Watch(*ads.back(), n);
        ads.back()->LoadAd(GameRequest());
    }
    Run(2.0f);
    EXPECT_EQ(n.loaded + n.failed, 40);
    EXPECT_GT(n.loaded, 5);
    EXPECT_GT(n.failed, 5);
}

// The first load would finish at 1.5 s. The second starts at 1 s and restarts the full delay, so
// it is due at 2.5 s: nothing at 2 s, one result at 2.6 s. Letting both finish would count two.
TEST_F(PluvoAdsTest, ANewerLoadReplacesTheOneInFlight) {
    auto inter = PluvoInterstitialAd::Create("i");
    Counts n;
    Watch(*inter, n);
    inter->LoadAd(GameRequest());
    Run(1.0f);
    inter->LoadAd(GameRequest());
    Run(1.0f);
    EXPECT_EQ(n.loaded, 0) << "the first load's result is dropped";
    Run(0.6f);
    EXPECT_EQ(n.loaded, 1);
}

// Covers the two ways an ad can end during a load: Destroy, with the object still held, and
// release of the last pointer. Both must silence the pending result, failures included.
TEST_F(PluvoAdsTest, DestroyedOrDroppedAdsGetNoResult) {
    auto destroyed = PluvoInterstitialAd::Create("i");
    auto dropped = PluvoRewardedAd::Create("r");
    Counts d, r;
    Watch(*destroyed, d);
    Watch(*dropped, r);
    destroyed->LoadAd(GameRequest());
    dropped->LoadAd(GameRequest());
    destroyed->Destroy();
    dropped.reset();
    Run(2.0f);
    EXPECT_EQ(d.loaded + d.failed + r.loaded + r.failed, 0);
    EXPECT_FALSE(destroyed->IsLoaded());
    // Destroy is final: the object can still be called, but a new request on it has no effect.
    destroyed->LoadAd(GameRequest());
    Run(2.0f);
    EXPECT_FALSE(destroyed->IsLoaded()) << "a destroyed ad never loads again";
}

// The ad opens inside Show, without a frame, and lasts 3 s of real time: still open after 2.9 s,
// closed after 3.1 s. Showing uses up the load at once, not when the ad closes.
TEST_F(PluvoAdsTest, InterstitialOpensAtOnceClosesItselfAndIsUsedUp) {
    engine::Time::SetTimeScale(0.0f);
    auto inter = PluvoInterstitialAd::Create("i");
    Counts n;
    Watch(*inter, n);
    inter->LoadAd(GameRequest());
    Run(1.5f);
    inter->Show();
    EXPECT_EQ(n.opening, 1);
    EXPECT_TRUE(inter->isShowing());
    EXPECT_FALSE(inter->IsLoaded()) << "a shown ad must load again";
    // Checked with ASSERT because the next line dereferences the pointer.
    ASSERT_NE(system().shownAd(), nullptr);
    EXPECT_EQ(system().shownAd()->unitId, "i");
    Run(2.9f);
    EXPECT_EQ(n.closed, 0);
    Run(0.2f);
    EXPECT_EQ(n.closed, 1);
    EXPECT_EQ(n.paid, 1);
    EXPECT_FALSE(inter->isShowing());
    inter->Show();
    EXPECT_EQ(n.opening, 1) << "a used-up ad does not show again";
    EXPECT_TRUE(log.Has("is not loaded"));
}

// The first ad holds the screen, so the second is refused, and its failure arrives with the next
// frame. The step of zero seconds brings that frame without moving the first ad towards its end.
TEST_F(PluvoAdsTest, ShowingWhileAnotherAdShowsIsRefused) {
    auto a = PluvoInterstitialAd::Create("a");
    auto b = PluvoRewardedAd::Create("b");
    Counts na, nb;
    Watch(*a, na);
    Watch(*b, nb);
    a->LoadAd(GameRequest());
    b->LoadAd(GameRequest());
    Run(1.5f);
    a->Show();
    b->Show();
    engine.Step(0.0f);
    EXPECT_EQ(nb.opening, 0);
    EXPECT_EQ(nb.failedToShow, 1);
    EXPECT_TRUE(b->IsLoaded()) << "a refused ad stays loaded";
}

// No load was ever requested. The failure is not raised inside Show, so the counter is still 0
// before the step.
TEST_F(PluvoAdsTest, RewardedNotLoadedFailsToShowInTheNextFrame) {
    auto r = PluvoRewardedAd::Create("r");
    Counts n;
    Watch(*r, n);
    r->Show();
    EXPECT_EQ(n.failedToShow, 0);
    engine.Step(0.0f);
    EXPECT_EQ(n.failedToShow, 1);
    EXPECT_EQ(n.opening, 0);
    EXPECT_FALSE(system().isShowingFullScreen());
}

// The reward is due 5 s after showing: not yet at 4.9 s, given by 5.1 s. The self-closing time of
// 3 s is shorter than that, so it waits for the reward and the ad closes together with it.
TEST_F(PluvoAdsTest, RewardedEarnsItsTypedRewardAfterFiveSeconds) {
    auto r = PluvoRewardedAd::Create("r");
    Counts n;
    Watch(*r, n);
    r->LoadAd(GameRequest());
    Run(1.5f);
    r->Show();
    Run(4.9f);
    EXPECT_EQ(n.rewards, 0);
    Run(0.2f);
    EXPECT_EQ(n.rewards, 1);
    EXPECT_EQ(n.reward.type, "coins");
    EXPECT_DOUBLE_EQ(n.reward.amount, 10.0);
    EXPECT_EQ(n.closed, 1) << "left alone, it closes once the reward is earned";
}

// Closed at 2 s, three seconds short of the reward. The following 5 s carry the clock past the
// moment it was due, so a reward timer left running would be caught.
TEST_F(PluvoAdsTest, RewardedClosedBeforeItsRewardEarnsNothing) {
    auto r = PluvoRewardedAd::Create("r");
    Counts n;
    Watch(*r, n);
    r->LoadAd(GameRequest());
    Run(1.5f);
    r->Show();
    Run(2.0f);
    system().CloseFullScreen();
    Run(5.0f);
    EXPECT_EQ(n.closed, 1);
    EXPECT_EQ(n.rewards, 0);
}

// The handler is stored in the ad it releases. The ad must therefore stay alive until the
// notification has finished, or the running handler would be destroyed under itself.
TEST_F(PluvoAdsTest, DroppingTheAdInsideItsClosedHandlerIsSafe) {
    auto holder = PluvoInterstitialAd::Create("i");
    int closed = 0;
    holder->OnAdClosed += [&] {
        ++closed;
        holder.reset();  // the owner forgets the ad while it is being notified
    };
    holder->LoadAd(GameRequest());
    Run(1.5f);
    holder->Show();
    Run(3.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(holder, nullptr);
}

// Hide is remembered even before there is anything to draw, and the finished load does not undo
// it. Show then needs neither a new load nor a frame.
TEST_F(PluvoAdsTest, BannerIsDrawnOnlyWhenLoadedAndShown) {
    auto banner = PluvoBannerView::Create("rect", AdSize::MediumRectangle(), AdPosition::BottomRight);
    banner->LoadAd(GameRequest());
    banner->Hide();  // hidden before it loaded
    Run(2.0f);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_FALSE(banner->isDrawn()) << "a banner hidden while loading stays hidden once loaded";
    EXPECT_TRUE(system().VisibleBanners().empty());
    banner->Show();
    auto strips = system().VisibleBanners();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].unitId, "rect");
    EXPECT_FLOAT_EQ(strips[0].rect.width, 300.0f);
    // The 300 wide rectangle ends at the right edge of the 1280 wide screen, so it starts at 980.
    EXPECT_FLOAT_EQ(strips[0].rect.x, 1280.0f - 300.0f);
    banner->Hide();
    EXPECT_TRUE(system().VisibleBanners().empty());
    banner->Show();
    // The banner is still loaded and shown when its last pointer goes, so only its release can
    // take it off the list.
    banner.reset();
    EXPECT_TRUE(system().VisibleBanners().empty()) << "a dropped banner is not drawn";
}

// A tap is reported as an opening followed by a closing, both delivered by the end of the next
// frame. Before the load it raises neither.
TEST_F(PluvoAdsTest, BannerClickOpensAndClosesTheLandingPage) {
    auto banner = PluvoBannerView::Create("b", AdSize::Banner(), AdPosition::Bottom);
    std::vector<std::string> events;
    banner->OnAdOpening += [&] { events.push_back("opening"); };
    banner->OnAdClosed += [&] { events.push_back("closed"); };
    banner->Click();
    EXPECT_TRUE(events.empty()) << "an unloaded banner cannot be tapped";
    banner->LoadAd(GameRequest());
    Run(1.5f);
    banner->Click();
    engine.Step(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

// The entry is written as soon as LoadAd is called, with no frame and before the outcome is known.
TEST_F(PluvoAdsTest, TheJournalKeepsEachRequestWithItsKeywordsAndExtras) {
    auto inter = PluvoInterstitialAd::Create("unit-7");
    inter->LoadAd(
        PluvoAdRequest::Builder().AddKeyword("game").AddExtra("npa", "0").AddExtra("npa", "1").Build());
    ASSERT_EQ(system().journal().size(), 1u);
    const AdJournalEntry& e = system().journal()[0];
    EXPECT_EQ(e.network, AdNetwork::First);
    EXPECT_EQ(e.action, AdAction::Load);
    EXPECT_EQ(e.kind, "interstitial");
    EXPECT_EQ(e.unitId, "unit-7");
    EXPECT_EQ(e.keywords, (std::vector<std::string>{"game"}));
    // Extras are keyed by name: the second "npa" replaces "0" with "1" and does not add a second
    // entry. ASSERT guards the index on the next line.
    ASSERT_EQ(e.extras.size(), 1u) << "an extra set twice keeps its latest value";
    EXPECT_EQ(e.extras[0].second, "1");
    EXPECT_EQ(inter->lastRequest().Extra("npa"), "1");
}

// Showing an unloaded rewarded ad normally reports a failure, but here even failedToShow stays 0.
// The log line is the only sign that requests were ignored.
TEST_F(PluvoAdsTest, SwitchedOffEveryRequestIsANoOp) {
    AdsConfig::SetEnabled(false);
    int initialised = 0;
    PluvoMobileAds::Initialize([&](const PluvoInitializationStatus&) { ++initialised; });
    auto banner = PluvoBannerView::Create("b", AdSize::SmartBanner(), AdPosition::Top);
    auto inter = PluvoInterstitialAd::Create("i");
    auto rewarded = PluvoRewardedAd::Create("r");
    Counts ni, nr;
    Watch(*inter, ni);
    Watch(*rewarded, nr);
    banner->LoadAd(GameRequest());
    inter->LoadAd(GameRequest());
    rewarded->LoadAd(GameRequest());
    Run(2.0f);
    inter->Show();
    rewarded->Show();
    banner->Show();
    Run(6.0f);
    EXPECT_EQ(initialised, 0);
    EXPECT_EQ(ni.loaded + ni.failed + ni.opening + nr.loaded + nr.failed + nr.opening + nr.failedToShow, 0);
    EXPECT_FALSE(banner->isLoaded() || inter->IsLoaded() || rewarded->IsLoaded());
    EXPECT_TRUE(system().journal().empty());
    EXPECT_TRUE(system().VisibleBanners().empty());
    EXPECT_FALSE(system().isShowingFullScreen());
    EXPECT_TRUE(log.Has("Ads are switched off"));
}

}  // namespace
