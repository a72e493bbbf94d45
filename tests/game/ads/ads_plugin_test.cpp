// The first network's plugin and its static facade: one banner per id, reuse or replacement of
// interstitials and rewarded ads, the rewarded completion callback, the request's keyword and consent extra,
// the "Pluvo: " log lines of a show, the single persistent instance, and the slot ids of the facade.
#include "ads_game_fixture.h"

using namespace ads_game_test;
using pkg::AdAction;
using pkg::AdNetwork;
using Lines = std::vector<std::string>;

namespace {

// Drives the plugin directly and through its static facade, then checks the ad dictionaries, the
// ad system's journal and the captured log. A request puts an ad into a static dictionary under
// its unit id, and Run advances simulated time until it loads, shows, pays its reward or closes.
// The timings come from the fixture's options: 1.5 s to load, 3 s until an interstitial closes
// itself and 5 s until a reward. Tests that need a plugin use the fixture that creates one, while
// NoPluginTest leaves it out on purpose.
class AdsPluginTest : public AdsGameFixture {
protected:
    AdsPluginTest() { plugin = CreateAdsPluginObject()->GetComponent<AdsPlugin>(); }
    AdsPlugin* plugin = nullptr;
};

// The id alone decides whether a banner exists: the second request asks for another size and
// position, but the first banner stays as it was and no second Load is journalled.
TEST_F(AdsPluginTest, RequestingTheSameBannerTwiceMakesOneBanner) {
    plugin->requestBannerAd("rect-1", pkg::AdSize::MediumRectangle(), pkg::AdPosition::BottomRight);
    auto first = AdsPlugin::bannerPluginsDict.at("rect-1");
    plugin->requestBannerAd("rect-1", pkg::AdSize::SmartBanner(), pkg::AdPosition::Top);
    EXPECT_EQ(AdsPlugin::bannerPluginsDict.size(), 1u);
    EXPECT_EQ(AdsPlugin::bannerPluginsDict.at("rect-1"), first);
    EXPECT_EQ(first->position(), pkg::AdPosition::BottomRight);
    EXPECT_EQ(Journal(AdNetwork::First, AdAction::Load, "banner"), (Lines{"rect-1"}));
    EXPECT_TRUE(plugin->Is_BannerAd_Available("rect-1")) << "requested counts as available, loaded or not";
    // Exactly the configured load delay, so the loaded event has fired by the time the log is
    // read.
    Run(1.5f);
    EXPECT_TRUE(log.Has("Pluvo: Banner Ad is Loaded...................................."));
}

TEST_F(AdsPluginTest, ShowAndHideBannersByIdAndIgnoreUnknownIds) {
    plugin->requestBannerAd("smart-1", pkg::AdSize::SmartBanner(), pkg::AdPosition::Top);
    Run(1.5f);
    auto banner = AdsPlugin::bannerPluginsDict.at("smart-1");
    plugin->hideBannerAd("smart-1");
    EXPECT_FALSE(banner->isDrawn());
    plugin->showBannerAd("smart-1");
    EXPECT_TRUE(banner->isDrawn());
    // An unknown id must neither fail nor create an entry, hence the dictionary size check that
    // follows.
    plugin->showBannerAd("never-requested");
    plugin->hideBannerAd("never-requested");
    EXPECT_EQ(AdsPlugin::bannerPluginsDict.size(), 1u);
    EXPECT_FALSE(plugin->Is_BannerAd_Available("never-requested"));
    EXPECT_TRUE(log.Has("Pluvo: hideBanner called"));
}

// Waiting out the load delay is what separates this case from the next one: a request for a loaded
// ad keeps the same object, so no ready ad is thrown away.
TEST_F(AdsPluginTest, LoadInterstitialKeepsALoadedAdAndIssuesNoNewRequest) {
    plugin->LoadInterstitialAd("inter-1");
    Run(1.5f);
    auto loaded = AdsPlugin::interstitialPluginsDict.at("inter-1");
    ASSERT_TRUE(loaded->IsLoaded());
    plugin->LoadInterstitialAd("inter-1");
    EXPECT_EQ(AdsPlugin::interstitialPluginsDict.at("inter-1"), loaded);
    EXPECT_EQ(Journal(AdNetwork::First, AdAction::Load, "interstitial").size(), 1u);
    EXPECT_TRUE(log.Has("Pluvo: LoadInterstitialAd(): isLoaded True"));
}

TEST_F(AdsPluginTest, LoadInterstitialReplacesAnAdStillLoading) {
    plugin->LoadInterstitialAd("inter-1");
    // A third of the 1.5 s delay, so the ad is requested but not yet loaded when the second
    // request arrives.
    Run(0.5f);
    // This copy is taken before the entry is replaced, so the old ad can still be asked whether it
    // was destroyed.
    auto loading = AdsPlugin::interstitialPluginsDict.at("inter-1");
    plugin->LoadInterstitialAd("inter-1");
    auto replacement = AdsPlugin::interstitialPluginsDict.at("inter-1");
    EXPECT_NE(replacement, loading);
    EXPECT_TRUE(loading->isDestroyed());
    EXPECT_EQ(Journal(AdNetwork::First, AdAction::Load, "interstitial").size(), 2u);
    EXPECT_EQ(Journal(AdNetwork::First, AdAction::Destroy, "interstitial"), (Lines{"inter-1"}));
    EXPECT_TRUE(log.Has("Pluvo: LoadInterstitialAd(): isLoaded False"));
    // The replacement starts its own 1.5 s delay; the half second spent on the first ad does not
    // count towards it.
    Run(1.5f);
    EXPECT_TRUE(plugin->IsInterstialAvailable("inter-1"));
}

// A fill rate of 0 makes the load fail. The failed ad must not block its id, so the same request
// succeeds once the rate is back at 1.
TEST_F(AdsPluginTest, AFailedLoadIsReplacedByTheNextRequest) {
    SetFillRate(0.0f);
    plugin->LoadRewardedAd("rew-1");
    Run(2.0f);
    EXPECT_FALSE(plugin->IsRewardedAdAvailable("rew-1"));
    SetFillRate(1.0f);
    plugin->LoadRewardedAd("rew-1");
    Run(1.5f);
    EXPECT_TRUE(plugin->IsRewardedAdAvailable("rew-1"));
}

TEST_F(AdsPluginTest, AnInterstitialShowAndCloseLogsItsPluvoLinesAndLoadsTheNextAd) {
    plugin->LoadInterstitialAd("inter-2");
    Run(1.5f);
    plugin->showInterstitialAd("inter-2", false);
    EXPECT_EQ(plugin->tempInterId, "inter-2");
    EXPECT_EQ(ShownUnit(), "inter-2");
    // Just past the 3 s after which an interstitial closes itself.
    Run(3.1f);
    EXPECT_FALSE(system().isShowingFullScreen());
    // Compares the complete sequence, so an extra, missing or reordered line fails. The isLoaded
    // line is absent from the first request, which finds no earlier ad, and reads False in the
    // second, since the shown ad is spent. The next ad is requested inside the close handler,
    // before that handler logs its own line.
    EXPECT_EQ(PluvoLines(), (Lines{
                                "Pluvo: LoadInterstitialAd(): with AdUnit: inter-2",
                                "Pluvo: CreateInterstitialAd() with adUnit: inter-2",
                                "Pluvo: HandleInterstitialLoaded event received",
                                "Pluvo: HandleInterstitialOpened event received",
                                "Pluvo: LoadInterstitialAd(): isLoaded False",
                                "Pluvo: LoadInterstitialAd(): with AdUnit: inter-2",
                                "Pluvo: CreateInterstitialAd() with adUnit: inter-2",
                                "Pluvo: HandleInterstitialClosed event received",
                            }));
    // The next load began at the close, about 3 s after the show, and ends at about 4.5 s; this
    // run reaches 4.6 s.
    Run(1.5f);
    EXPECT_TRUE(plugin->IsInterstialAvailable("inter-2")) << "the closed ad's replacement loaded";
}

// Two ads are requested but given no time to load, and two ids were never requested. Both
// situations must take the same path: a log line and nothing on screen.
TEST_F(AdsPluginTest, ShowingAnAdThatIsNotReadyOnlyLogs) {
    plugin->LoadInterstitialAd("inter-1");
    plugin->LoadRewardedAd("rew-1");
    plugin->showInterstitialAd("inter-1", true);
    plugin->ShowRewardedVideo("rew-1");
    plugin->showInterstitialAd("never-requested", false);
    plugin->ShowRewardedVideo("never-requested");
    EXPECT_FALSE(system().isShowingFullScreen());
    EXPECT_TRUE(log.Has("Pluvo: Interstitial video ad is not ready yet"));
    EXPECT_TRUE(log.Has("Pluvo: Reward video ad is not ready yet"));
    EXPECT_EQ(plugin->tempInterId, "");
    EXPECT_EQ(plugin->tempRewardedId, "");
}

// A rewarded ad closed by its button `closeAt` seconds after it opened.
struct RewardCase {
    const char* name;
    float closeAt;
    // Either 0 or 1; the test also uses it to decide whether the reward line should be in the log.
    int completions;
};

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base next to the one from the fixture.
class RewardedCompletionTest : public AdsPluginTest, public ::testing::WithParamInterface<RewardCase> {};

// The reward falls due 5 s after the show, so closing at 3 s earns nothing and closing at 5.5 s
// earns one completion. In both cases the close clears the flag and requests the next ad.
TEST_P(RewardedCompletionTest, CompletionRunsOnlyAfterTheReward) {
    int completions = 0;
    plugin->onCompleteRewardedVideo = [&] { ++completions; };
    plugin->LoadRewardedAd("rew-1");
    Run(1.5f);
    plugin->ShowRewardedVideo("rew-1");
    EXPECT_FALSE(plugin->IsRewardedComplete);
    Run(GetParam().closeAt);
    system().CloseFullScreen();
    // Gives the plugin frames in which to handle the close before the callback count is read.
    Run(1.0f);
    EXPECT_EQ(completions, GetParam().completions);
    EXPECT_FALSE(plugin->IsRewardedComplete) << "cleared by the close";
    EXPECT_EQ(log.Has("Pluvo: HandleRewardedAdRewarded event received for 10 coins"),
              GetParam().completions == 1);
    EXPECT_TRUE(log.Has("Pluvo: HandleRewardedAdClosed event received"));
    // The closed step asks for the next video of the same unit.
    EXPECT_EQ(Journal(AdNetwork::First, AdAction::Load, "rewarded"), (Lines{"rew-1", "rew-1"}));
    // Long enough for the follow-up ad to load; neither that nor further frames may run the
    // callback again.
    Run(10.0f);
    EXPECT_EQ(completions, GetParam().completions) << "called at most once";
}

// The generator puts the case name into the test name, so names must be unique and contain only
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedCompletionTest,
                         ::testing::Values(RewardCase{"ClosedBeforeTheReward", 3.0f, 0},
                                           RewardCase{"ClosedAfterTheReward", 5.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsPluginTest, TheRewardLineNamesAmountAndType) {
    plugin->LoadRewardedAd("rew-2");
    Run(1.5f);
    plugin->ShowRewardedVideo("rew-2");
    // Just past the 5 s reward time. The ad is not closed here, so the line must come from the
    // reward itself.
    Run(5.1f);
    EXPECT_TRUE(log.Has("Pluvo: HandleRewardedAdRewarded event received for 10 coins"));
}

TEST_F(AdsPluginTest, DestroyRewardedForgetsTheAdAndItsFiveHandlers) {
    plugin->LoadRewardedAd("rew-1");
    // Kept so that the handler lists can still be counted after the dictionary has dropped the ad.
    // No time needs to pass, because the handlers are attached by the request.
    auto ad = AdsPlugin::rewardedPluginsDict.at("rew-1");
    EXPECT_EQ(ad->OnAdLoaded.size() + ad->OnAdOpening.size() + ad->OnAdFailedToShow.size() +
                  ad->OnUserEarnedReward.size() + ad->OnAdClosed.size(),
              5u);
    plugin->destroyRewardedAd("rew-1");
    EXPECT_EQ(AdsPlugin::rewardedPluginsDict.count("rew-1"), 0u);
    EXPECT_EQ(ad->OnAdLoaded.size() + ad->OnAdOpening.size() + ad->OnAdFailedToShow.size() +
                  ad->OnUserEarnedReward.size() + ad->OnAdClosed.size(),
              0u);
}

// An ad on screen is treated differently from one that is still loading: replacing it would lose
// the handlers that deliver its reward. The run of 6 s passes the 5 s reward time, and the
// completion has to arrive without an explicit close.
TEST_F(AdsPluginTest, ReloadingWhileAnAdIsOnScreenKeepsItAndItsReward) {
    int completions = 0;
    plugin->onCompleteRewardedVideo = [&] { ++completions; };
    plugin->LoadRewardedAd("rew-1");
    Run(1.5f);
    plugin->ShowRewardedVideo("rew-1");
    auto shown = AdsPlugin::rewardedPluginsDict.at("rew-1");
    PluvoAdsHelper::LoadAllAds();  // e.g. a new scene's ad manager while the video plays
    EXPECT_EQ(AdsPlugin::rewardedPluginsDict.at("rew-1"), shown);
    Run(6.0f);
    EXPECT_EQ(completions, 1);
}

// Every request carries the keyword "game"; "npa" is "1" without consent and "0" with it.
TEST_F(AdsPluginTest, EveryRequestCarriesTheGameKeywordAndTheConsentExtra) {
    struct Case {
        bool consent;
        const char* npa;
    };
    for (Case c : {Case{false, "1"}, Case{true, "0"}}) {
        SCOPED_TRACE(c.consent);
        // Leaves only the loads of this round in the journal, so the count below starts from zero.
        system().ClearJournal();
        // Banners requested in the first round would otherwise be kept without a new Load, and the
        // second round would fall short of 12.
        AdsPlugin::ResetStatics();
        // Must come before the loads, since the consent value travels in the requests they send.
        plugin->initiliazePlugin(c.consent);
        PluvoAdsHelper::LoadAllAds();
        size_t loads = 0;
        for (auto& e : system().journal()) {
            if (e.action != AdAction::Load) continue;
            ++loads;
            EXPECT_EQ(e.keywords, (Lines{"game"})) << e.unitId;
            // Stops the test unless there is exactly one extra, because the next line indexes it.
            ASSERT_EQ(e.extras.size(), 1u) << e.unitId;
            EXPECT_EQ(e.extras[0], (std::pair<std::string, std::string>{"npa", c.npa})) << e.unitId;
        }
        EXPECT_EQ(loads, 12u) << "three smart banners, rectangles, interstitials and rewarded ads";
        EXPECT_TRUE(
            log.Has(std::string("Pluvo: initiliazePlugin with consent: ") + (c.consent ? "True" : "False")));
    }
}

// A single step of zero length is enough for the initialisation to be reported as done.
TEST_F(AdsPluginTest, InitialisationKeepsTheAppRunningWhileAdsShow) {
    plugin->initiliazePlugin(false);
    engine.Step(0.0f);
    EXPECT_TRUE(pkg::PluvoMobileAds::isInitialized());
    EXPECT_FALSE(pkg::PluvoMobileAds::iOSAppPauseOnBackground());
}

TEST_F(AdsPluginTest, TheFirstPluginSurvivesSceneLoadsAndALaterOneDestroysItself) {
    // The scene builds a second plugin of its own, which sets up the conflict with the persistent
    // one from the fixture.
    engine::SceneManager::RegisterScene("Sandbox.AdsPluginScene", -1, [](engine::Scene&) {
        engine::GameObject::Create("AdsPlugin")->AddComponent<AdsPlugin>();
    });
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox.AdsPluginScene"));
    // Lets some frames pass so that the duplicate's removal has taken effect before the objects
    // are counted.
    Run(0.1f);
    EXPECT_EQ(AdsPlugin::Instance(), plugin);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AdsPlugin>().size(), 1u);
    EXPECT_EQ(CreateAdsPluginObject(), plugin->gameObject()) << "the bootstrap reuses the plugin";
}

// Clears the recorded instance while the object lives on. The lookup has to find that object again
// and also record it, which the second check confirms.
TEST_F(AdsPluginTest, InstanceFindsAPluginThatWasNotRecorded) {
    AdsPlugin::instance.reset();
    EXPECT_EQ(AdsPlugin::Instance(), plugin);
    EXPECT_EQ(AdsPlugin::instance.get(), plugin);
}

// The number in a facade method's name is the one-based place in the configured list, so
// LoadRectBanner_2 uses "rect-2". Size and position are fixed by the banner kind: rectangles at
// the bottom right, smart banners at the top.
TEST_F(AdsPluginTest, TheFacadeTakesEachSlotsConfiguredId) {
    PluvoAdsHelper::LoadRectBanner_2();
    PluvoAdsHelper::LoadSmartBanner_3();
    PluvoAdsHelper::LoadRewardedVideo1();
    auto rect = AdsPlugin::bannerPluginsDict.at("rect-2");
    EXPECT_EQ(rect->size(), pkg::AdSize::MediumRectangle());
    EXPECT_EQ(rect->position(), pkg::AdPosition::BottomRight);
    auto smart = AdsPlugin::bannerPluginsDict.at("smart-3");
    EXPECT_EQ(smart->size(), pkg::AdSize::SmartBanner());
    EXPECT_EQ(smart->position(), pkg::AdPosition::Top);
    EXPECT_EQ(AdsPlugin::rewardedPluginsDict.count("rew-1"), 1u);
    EXPECT_EQ(PluvoAdsHelper::Interstial_ad3, "inter-3");
    EXPECT_EQ(PluvoAdsHelper::applicationId, "app");
}

// Three smart banners and three rectangles make six. They are loaded but stay hidden until one is
// shown by its own call, which must reveal that banner alone.
TEST_F(AdsPluginTest, LoadAllAdsLeavesNoBannerVisible) {
    PluvoAdsHelper::LoadAllAds();
    Run(2.0f);
    EXPECT_EQ(AdsPlugin::bannerPluginsDict.size(), 6u);
    for (auto& [id, banner] : AdsPlugin::bannerPluginsDict) EXPECT_TRUE(banner->isLoaded()) << id;
    EXPECT_TRUE(system().VisibleBanners().empty());
    EXPECT_TRUE(PluvoAdsHelper::is_Interstitial_ad_1_Available());
    EXPECT_TRUE(PluvoAdsHelper::IsRewardedAvailable_ad3());
    PluvoAdsHelper::ShowRectBanner_1();
    ASSERT_EQ(system().VisibleBanners().size(), 1u);
    EXPECT_EQ(system().VisibleBanners()[0].unitId, "rect-1");
}

TEST_F(AdsPluginTest, SwitchedOffTheRequestsChangeNothingOnScreen) {
    // Set before anything is requested, so that the journal stays empty throughout. The switch is
    // process-wide; the fixture's GlobalAdState turns it on again when the test ends.
    pkg::AdsConfig::SetEnabled(false);
    plugin->initiliazePlugin(true);
    PluvoAdsHelper::LoadAllAds();
    Run(2.0f);
    PluvoAdsHelper::Show_interStitialAd_1();
    PluvoAdsHelper::ShowRewardedVideoAd_1();
    PluvoAdsHelper::ShowRectBanner_1();
    Run(1.0f);
    EXPECT_TRUE(system().journal().empty());
    EXPECT_FALSE(system().isShowingFullScreen());
    EXPECT_TRUE(system().VisibleBanners().empty());
    EXPECT_FALSE(PluvoAdsHelper::is_Interstitial_ad_1_Available());
}

// Derives from the base fixture directly, so no plugin object exists when the facade is called.
class NoPluginTest : public AdsGameFixture {};

// Three facade calls share one error line, so a game without the plugin does not fill its log.
// Availability queries answer false.
TEST_F(NoPluginTest, WithoutAPluginTheFacadeLogsOneErrorAndDoesNothing) {
    PluvoAdsHelper::LoadAllAds();
    PluvoAdsHelper::Show_interStitialAd_1();
    EXPECT_FALSE(PluvoAdsHelper::IsRewardedAvailable_ad1());
    int errors = 0;
    // The comparison counts as 1 for a matching line and 0 otherwise, so unrelated errors do not
    // affect the total.
    for (auto& e : log.errors()) errors += e.find("no AdsPlugin") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(system().journal().empty());
}

// A short list and an absent one give the same message under their own keys, while an absent
// single value is reported as missing. The one id that is present still reaches its slot.
TEST_F(NoPluginTest, AMalformedIdListIsReportedByItsKey) {
    engine::Settings::LoadFromString(R"({"ads": {"first": {"appId": "a", "smartBanner": ["only-one"]}}})");
    // Discards ids already taken from the fixture's settings, so that EnsureLoaded reads the new
    // document.
    MediationSettings::Forget();
    MediationSettings::EnsureLoaded();
    EXPECT_EQ(MediationSettings::Android_SmartBanner_1, "only-one");
    EXPECT_EQ(MediationSettings::Android_SmartBanner_2, "");
    EXPECT_TRUE(log.HasError("'ads.first.smartBanner' should list 3"));
    EXPECT_TRUE(log.HasError("'ads.first.interstitial' should list 3"));
    EXPECT_TRUE(log.HasError("'ads.second.gameIdAndroid' is missing"));
}

}  // namespace
