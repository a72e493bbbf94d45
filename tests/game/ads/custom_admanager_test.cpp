// The scene's ad manager: the interstitial and rewarded fallback chains over the first network's three slots
// and the second network, the banner choices, the second network's set-up and notifications, and the
// button and panel components that forward to it.
#include <algorithm>

#include "ads_game_fixture.h"
#include "engine/io/prefs.h"
#include "game/ads/custom_admanager.h"
#include "game/ads/enable_disable_banner.h"
#include "game/ads/enable_disable_cp.h"
#include "game/ads/interstitial_ad_show.h"
#include "game/ads/kivo_ad_manager.h"
#include "game/ads/rewarded_panel_handler.h"

using namespace ads_game_test;
using pkg::AdAction;
using pkg::AdNetwork;
using Lines = std::vector<std::string>;

namespace {

// The fixtures run the real manager, plugin and panel components against simulated ad networks and
// read the outcome from AdsSystem: the ad on screen, the visible banner strips, the journal of
// requests and the captured log. The base fixture's settings and options are in place before the
// constructor here creates the plugin and the manager, and loads answer only once a test runs the
// clock. With a load delay of 1.5 s, LoadEverything's 2 s is enough, so a test loads first, then
// takes ads away or asks for a show, then checks. Tests that need no manager, or create their own,
// start from AdsGameFixture instead.
class CustomAdmanagerTest : public AdsGameFixture {
protected:
    CustomAdmanagerTest() {
        plugin = CreateAdsPluginObject()->GetComponent<AdsPlugin>();
        manager = engine::GameObject::Create("AdManager")->AddComponent<CustomAdmanager>();
    }
    // Runs until every ad of both networks has loaded.
    void LoadEverything() { Run(2.0f); }
    // The unit of the ad on screen and its network ("" when none).
    std::string Shown() {
        const pkg::FullScreenAd* ad = system().shownAd();
        if (!ad) return "";
        // The parentheses let the unit id join either prefix. Without them the + would bind to
        // "second:" alone, and inter-1 on screen would come back as just "first:".
        return (ad->network == AdNetwork::First ? "first:" : "second:") + ad->unitId;
    }

    // Kept so that KeepOnly can destroy single ads behind the manager's back.
    AdsPlugin* plugin = nullptr;
    CustomAdmanager* manager = nullptr;
};

// Which first-network slots still hold a loaded ad, and what the request then shows.
struct ChainCase {
    const char* name;
    // Index i stands for the unit ids ending in i + 1, so slot[0] covers both inter-1 and rew-1.
    bool slot[3];
    const char* interstitial;
    const char* rewarded;
};

// The base already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FallbackChainTest : public CustomAdmanagerTest, public ::testing::WithParamInterface<ChainCase> {
protected:
    // Destroys the interstitial and the rewarded ad of each slot marked false, and leaves the
    // second network alone so that it can still answer. {false, true, true} destroys inter-1 and
    // rew-1. It belongs after LoadEverything, so that the slots kept are really loaded. The array
    // reference accepts exactly three entries.
    void KeepOnly(const bool (&slot)[3]) {
        for (int i = 0; i < 3; ++i) {
            if (slot[i]) continue;
            plugin->destroyInterstitialAd("inter-" + std::to_string(i + 1));
            plugin->destroyRewardedAd("rew-" + std::to_string(i + 1));
        }
    }
};

// The manager is asked once and has to find the slot itself. In TwoAndThree inter-1 is gone, so
// the expected text is "first:inter-2"; with all three gone it is "second:video".
TEST_P(FallbackChainTest, InterstitialTakesTheFirstLoadedSlotElseTheSecondNetwork) {
    LoadEverything();
    KeepOnly(GetParam().slot);
    manager->ShowAvailable_ad();
    EXPECT_EQ(Shown(), GetParam().interstitial);
}

// Same table as the interstitial test, read through the rewarded column, so both chains must fall
// back in the same order.
TEST_P(FallbackChainTest, RewardedTakesTheFirstLoadedSlotElseTheSecondNetwork) {
    LoadEverything();
    KeepOnly(GetParam().slot);
    manager->ShowAvailableRewardAds();
    EXPECT_EQ(Shown(), GetParam().rewarded);
}

// The last argument names each instance after its case, so a failure reads OnlyThree rather than
// an index. Such names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Slots, FallbackChainTest,
    ::testing::Values(ChainCase{"AllLoaded", {true, true, true}, "first:inter-1", "first:rew-1"},
                      ChainCase{"OneAndTwo", {true, true, false}, "first:inter-1", "first:rew-1"},
                      ChainCase{"TwoAndThree", {false, true, true}, "first:inter-2", "first:rew-2"},
                      ChainCase{"OnlyThree", {false, false, true}, "first:inter-3", "first:rew-3"},
                      ChainCase{
                          "NoneOfTheFirst", {false, false, false}, "second:video", "second:rewardedVideo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomAdmanagerTest, WithNothingLoadedAnywhereTheSecondNetworkIsAskedAndFailsQuietly) {
    // Set before any time runs: no load has answered yet, so none of them can fill.
    SetFillRate(0.0f);
    LoadEverything();
    manager->ShowAvailableRewardAds();
    manager->ShowAvailable_ad();
    // Gives the two show requests a frame to fail in before the screen and the log are read.
    engine.Step(0.0f);
    EXPECT_EQ(Shown(), "");
    // These two lines prove that both chains reached the second network; the empty screen alone
    // would look the same if they had stopped earlier.
    EXPECT_TRUE(log.Has("Show_Kivo_Rewarded_Ad: rewardedVideo"));
    EXPECT_TRUE(log.Has("Show_Kivo_Interstitial_Ad: video"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CustomAdmanagerTest, CreationRequestsEveryFirstNetworkAdWithBannersHidden) {
    // Three smart banners and three rectangles make six. The sizes are read before the clock
    // moves, so the entries must exist from creation and not from the moment a load answers.
    EXPECT_EQ(AdsPlugin::bannerPluginsDict.size(), 6u);
    EXPECT_EQ(AdsPlugin::interstitialPluginsDict.size(), 3u);
    EXPECT_EQ(AdsPlugin::rewardedPluginsDict.size(), 3u);
    LoadEverything();
    EXPECT_TRUE(system().VisibleBanners().empty());
    EXPECT_EQ(CustomAdmanager::instance.get(), manager);
}

// The choice depends on the entry in the plugin's dictionary: once rect-1 is missing there, rect-2
// is next in line, and exactly one strip may show.
TEST_F(CustomAdmanagerTest, RectangleBannerShowsTheFirstRequestedSlot) {
    LoadEverything();
    AdsPlugin::bannerPluginsDict.erase("rect-1");  // slot 1 never requested
    manager->Show_Available_RectBanner();
    auto strips = system().VisibleBanners();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].unitId, "rect-2");
    manager->Hide_All_Available_RectBanners();
    EXPECT_TRUE(system().VisibleBanners().empty());
}

TEST_F(CustomAdmanagerTest, SmartBannerShowsSlotOneAtTheTop) {
    LoadEverything();
    manager->Show_Available_SmartBanner();
    auto strips = system().VisibleBanners();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].unitId, "smart-1");
    // The strip's y counts from the bottom of a screen 720 high, so its upper edge touches the top
    // when y plus height is 720; a strip 50 high would sit at y = 670.
    EXPECT_FLOAT_EQ(strips[0].rect.y + strips[0].rect.height, 720.0f);
    manager->Hide_All_Available_topBanners();
    EXPECT_TRUE(system().VisibleBanners().empty());
}

// The ids, the game id log line, the banner position and test mode are checked before the clock
// moves, the loads only after it. Of the two game ids in the settings, the Android one is
// expected.
TEST_F(CustomAdmanagerTest, TheSecondNetworkIsSetUpFromTheSettingsAndLoadsAfterInitialisation) {
    EXPECT_EQ(manager->Kivo_gameId, "kivo-android");
    EXPECT_EQ(manager->Kivo_Interstitial_ad_Id, "video");
    EXPECT_EQ(manager->Kivo_Rewarded_Ad_Id, "rewardedVideo");
    EXPECT_EQ(manager->Kivo_Top_banner_Id, "banner");
    EXPECT_TRUE(log.Has("game_Id: kivo-android"));
    EXPECT_EQ(pkg::KivoAds::Banner::position(), pkg::KivoBannerPosition::TOP_CENTER);
    EXPECT_TRUE(pkg::KivoAds::testMode());
    LoadEverything();
    EXPECT_TRUE(log.Has("Kivo Ads initialization complete."));
    EXPECT_TRUE(log.Has("Load_Kivo_Interstitial_Ad: video"));
    EXPECT_TRUE(log.Has("Load_Kivo_Rewarded_Ad: rewardedVideo"));
    // Without a kind filter the journal also lists the banner, which comes first; the order of the
    // three loads is part of the check.
    EXPECT_EQ(Journal(AdNetwork::Second, AdAction::Load), (Lines{"banner", "video", "rewardedVideo"}));
    EXPECT_TRUE(pkg::KivoAds::IsReady("video"));
    EXPECT_TRUE(pkg::KivoAds::Banner::isLoaded());
    manager->Show_Kivo_Top_Banner();
    EXPECT_EQ(system().VisibleBanners().size(), 1u);
    manager->Hide_Kivo_Top_Banner();
    EXPECT_TRUE(system().VisibleBanners().empty());
}

// The reload is checked with no step after the show, so the start notification and the new load
// both have to happen inside the show call. The "placement" filter leaves the banner out: video
// and rewardedVideo come from initialisation, the second rewardedVideo from the show.
TEST_F(CustomAdmanagerTest, ASecondNetworkShowStartLoadsThatPlacementAgain) {
    LoadEverything();
    manager->Show_Kivo_Rewarded_Ad();
    EXPECT_TRUE(log.Has("Kivo rewarded Ads showing"));
    EXPECT_EQ(Journal(AdNetwork::Second, AdAction::Load, "placement"),
              (Lines{"video", "rewardedVideo", "rewardedVideo"}));
    // A rewarded ad runs for 5 s in these options, so 6 s takes it off the screen before the
    // interstitial is asked for.
    Run(6.0f);
    manager->Show_Kivo_Interstitial_Ad();
    EXPECT_TRUE(log.Has("Kivo interstitial Ads showing"));
    EXPECT_EQ(Journal(AdNetwork::Second, AdAction::Load, "placement").back(), "video");
}

TEST_F(CustomAdmanagerTest, AFailedInitialisationIsLoggedByItsErrorName) {
    manager->OnInitializationFailed(pkg::KivoInitializationError::INVALID_ARGUMENT,
                                    "The game identifier is empty.");
    EXPECT_TRUE(log.Has("Kivo Ads Initialization Failed: INVALID_ARGUMENT - The game identifier is empty."));
}

// A manager claims the instance only when it is created and finds none. The second one is still
// alive when the first goes, yet the instance reads null and stays free until the third is
// created.
TEST_F(CustomAdmanagerTest, TheFirstManagerStaysTheInstanceUntilItIsGone) {
    auto* second = engine::GameObject::Create("AdManager2")->AddComponent<CustomAdmanager>();
    EXPECT_EQ(CustomAdmanager::instance.get(), manager);
    engine::Destroy(manager->gameObject());
    // Destroy takes effect on the step, so the instance is read only after it.
    engine.Step(0.0f);
    EXPECT_EQ(CustomAdmanager::instance.get(), nullptr);
    auto* third = engine::GameObject::Create("AdManager3")->AddComponent<CustomAdmanager>();
    EXPECT_EQ(CustomAdmanager::instance.get(), third);
    (void)second;
}

TEST_F(CustomAdmanagerTest, ADestroyedManagerHearsNoLateNotification) {
    auto* late = engine::GameObject::Create("Late")->AddComponent<CustomAdmanager>();
    engine::Destroy(late->gameObject());
    engine.Step(0.0f);  // destroyed before its initialisation and loads answer
    LoadEverything();
    // The run above must get through the late answers without touching the destroyed manager, and
    // the network must still end up loaded for the one that remains.
    EXPECT_TRUE(pkg::KivoAds::IsReady("video"));
}

// ---- the button and panel components
// ------------------------------------------------------------------------

TEST_F(CustomAdmanagerTest, ButtonOperationsForwardByName) {
    LoadEverything();
    auto* caller = engine::GameObject::Create("Buttons")->AddComponent<interstitialAd_ShowKivoAD_Caller>();
    auto* show = caller->gameObject()->AddComponent<interstitialAd_Show>();
    // Calls an operation by its registered name instead of through C++, and reports whether the
    // call gave a value back.
    auto call = [](engine::Component* c, const char* op) {
        return engine::Registry::Call(engine::Value::FromObject(c), op, {}).has_value();
    };
    ASSERT_TRUE(call(caller, "ShowRewardedAd"));
    EXPECT_EQ(Shown(), "first:rew-1");
    // The system tracks one shown ad at a time, so the rewarded ad has to leave before the
    // interstitial can take its place.
    system().CloseFullScreen();
    engine.Step(0.0f);
    ASSERT_TRUE(call(show, "ShowInterstitialAd"));
    EXPECT_EQ(Shown(), "first:inter-1");
    ASSERT_TRUE(call(show, "ShowRectBanner"));
    EXPECT_EQ(system().VisibleBanners().size(), 1u);
    // Puts a smart banner next to the rectangle, so the hide below has one strip to remove and one
    // to leave. The count goes from 2 to 1, and the ShowbannerAd call after it does not raise it
    // again.
    PluvoAdsHelper::ShowSmartBanner_1();
    EXPECT_EQ(system().VisibleBanners().size(), 2u);
    ASSERT_TRUE(call(caller, "hidebannerAd"));
    ASSERT_TRUE(call(caller, "ShowbannerAd"));
    ASSERT_EQ(system().VisibleBanners().size(), 1u) << "only the smart banners were hidden";
    EXPECT_EQ(system().VisibleBanners()[0].unitId, "rect-1");
}

// This fixture creates no manager. Each call has to notice that, name its own class and method in
// the error, and return.
TEST_F(AdsGameFixture, ButtonsWithoutAnAdManagerLogAnErrorAndDoNothing) {
    auto* caller = engine::GameObject::Create("Buttons")->AddComponent<interstitialAd_ShowKivoAD_Caller>();
    caller->ShowInterstitialAd();
    caller->gameObject()->AddComponent<interstitialAd_Show>()->ShowRectBanner();
    EXPECT_TRUE(log.HasError("interstitialAd_ShowKivoAD_Caller.ShowInterstitialAd: no CustomAdmanager"));
    EXPECT_TRUE(log.HasError("interstitialAd_Show.ShowRectBanner: no CustomAdmanager"));
}

template <class T>
class BannerPanelTest : public CustomAdmanagerTest {};
using BannerPanels = ::testing::Types<EnableDisableBanner, ShowRectBanner>;
// Runs the test once for each panel type, so both components are held to the same behaviour.
TYPED_TEST_SUITE(BannerPanelTest, BannerPanels);

// Members are reached through this-> because the base class depends on the template parameter. The
// panel is switched off before the component is added, so that opening it is what shows the
// rectangle; the first check confirms that adding alone shows nothing.
TYPED_TEST(BannerPanelTest, ARectangleShowsWhileThePanelIsOpen) {
    this->LoadEverything();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    panel->AddComponent<TypeParam>();
    EXPECT_TRUE(this->system().VisibleBanners().empty());
    panel->SetActive(true);
    ASSERT_EQ(this->system().VisibleBanners().size(), 1u);
    EXPECT_EQ(this->system().VisibleBanners()[0].unitId, "rect-1");
    panel->SetActive(false);
    EXPECT_TRUE(this->system().VisibleBanners().empty());
}

TEST_F(CustomAdmanagerTest, TheInertBannerComponentsShowNothing) {
    LoadEverything();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<EnableDisableRectBanner>();
    panel->AddComponent<ShowRect>();
    // The components were added to an active panel; switching it off and on takes them through
    // both directions once more.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(system().VisibleBanners().empty());
}

TEST_F(AdsGameFixture, TheCrossPromotionIconHidesWhileThePanelIsOpen) {
    engine::GameObject* icon = engine::GameObject::Create("CpIcon");
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    // Off before the component is added, so CpIcon is already set when the panel opens and the
    // component has to hide it.
    panel->SetActive(false);
    panel->AddComponent<EnableDisableCP>()->CpIcon = icon;
    panel->SetActive(true);
    EXPECT_FALSE(icon->activeSelf());
    panel->SetActive(false);
    EXPECT_TRUE(icon->activeSelf());
}

// The revive offer's home button by stored mode.
TEST_F(AdsGameFixture, TheReviveOffersHomeButtonShowsOnlyInTheOpenWorld) {
    struct Case {
        int mode;
        bool shown;
    };
    // Every round builds a new button and panel and stores the mode before the panel opens. The
    // button starts hidden, so mode 1 has to switch it on, while 0 and 2 must leave it off.
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.mode);
        engine::Prefs::SetInt("SelectedMode", c.mode);
        engine::GameObject* home = engine::GameObject::Create("Home");
        home->SetActive(false);
        engine::GameObject* panel = engine::GameObject::Create("RevivePanel");
        panel->SetActive(false);
        panel->AddComponent<RewardedPanelHandler>()->homeButton = home;
        panel->SetActive(true);
        EXPECT_EQ(home->activeSelf(), c.shown);
    }
    // The fixture restores settings and ad options but not stored preferences, so the key is
    // removed by hand.
    engine::Prefs::DeleteKey("SelectedMode");
}

TEST_F(AdsGameFixture, TheHomeButtonLoadsTheMainMenu) {
    // Registered only when no scene of that name exists yet, so a MainMenu that is already there
    // is not replaced.
    if (!engine::SceneManager::HasScene("MainMenu"))
        engine::SceneManager::RegisterScene("MainMenu", 2, [](engine::Scene&) {});
    auto* handler = engine::GameObject::Create("RevivePanel")->AddComponent<RewardedPanelHandler>();
    handler->OnHomeButtonPressed();
    engine.Step(0.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

// ---- the second network's stand-alone manager
// --------------------------------------------------------------

class KivoAdManagerTest : public AdsGameFixture {
protected:
    KivoAdManagerTest() { kivo = engine::GameObject::Create("KivoAds")->AddComponent<Kivo_adManager>(); }
    Kivo_adManager* kivo = nullptr;
};

// Loads start 3 s after creation and take 1.5 s, so the flags turn true at about 4.5 s. The checks
// sit on both sides: no load at 2.9 s, three loads but no flag at 3.1 s, flags set at 4.6 s.
TEST_F(KivoAdManagerTest, LoadsEveryPlacementThreeSecondsAfterCreation) {
    engine.Step(0.0f);
    EXPECT_TRUE(log.Has("Kivo Ads initialization complete."));
    EXPECT_TRUE(Journal(AdNetwork::Second, AdAction::Load).empty()) << "initialisation alone loads nothing";
    Run(2.9f);
    EXPECT_TRUE(Journal(AdNetwork::Second, AdAction::Load).empty());
    Run(0.2f);
    EXPECT_EQ(Journal(AdNetwork::Second, AdAction::Load), (Lines{"banner", "video", "rewardedVideo"}));
    EXPECT_FALSE(kivo->IS_Interstital_Available);
    Run(1.5f);
    EXPECT_TRUE(kivo->IS_Interstital_Available);
    EXPECT_TRUE(kivo->Is_rewarded_Available);
    EXPECT_TRUE(log.Has("Kivo InterStitial_Loaded"));
    EXPECT_TRUE(log.Has("Kivo rewarded_Loaded"));
    EXPECT_EQ(Kivo_adManager::instance.get(), kivo);
}

// At 5 s everything is loaded. The show must clear the interstitial's flag alone and leave the
// rewarded one set. The reload needs 1.5 s and the ad closes itself after 3 s, so 6 s covers both.
TEST_F(KivoAdManagerTest, AShowClearsTheReadyFlagAndLoadsThePlacementAgain) {
    Run(5.0f);
    kivo->Show_Kivo_Interstitial_Ad();
    EXPECT_FALSE(kivo->IS_Interstital_Available);
    EXPECT_TRUE(log.Has("Kivo interstitial Ads showing"));
    EXPECT_EQ(Journal(AdNetwork::Second, AdAction::Load, "placement").back(), "video");
    EXPECT_TRUE(kivo->Is_rewarded_Available);
    Run(6.0f);
    EXPECT_TRUE(kivo->IS_Interstital_Available) << "loaded again while the first one showed";
}

TEST_F(KivoAdManagerTest, TheInterstitialCheckLogsOnlyForItsPlacement) {
    Run(5.0f);
    // Counts exact matches over the whole log, because loading has already written the same line;
    // only the difference from before tells what the check itself logged.
    auto count = [&] {
        return std::count(log.lines().begin(), log.lines().end(), "Kivo InterStitial_Loaded");
    };
    const auto before = count();
    EXPECT_FALSE(kivo->Is_Kivo_Interstitial_Ad("banner"));
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(kivo->Is_Kivo_Interstitial_Ad("video")) << "loaded";
    EXPECT_EQ(count(), before + 1);
}

// ---- switched off
// ------------------------------------------------------------------------------------------

TEST_F(AdsGameFixture, SwitchedOffNoRequestOfTheManagerReachesAnyNetwork) {
    // Switched off before anything is created, since creation itself sends requests. The fixture's
    // GlobalAdState switches ads on again afterwards.
    pkg::AdsConfig::SetEnabled(false);
    CreateAdsPluginObject();
    auto* manager = engine::GameObject::Create("AdManager")->AddComponent<CustomAdmanager>();
    engine::GameObject::Create("KivoAds")->AddComponent<Kivo_adManager>();
    // Long enough to pass the stand-alone manager's delayed load at 3 s, so that request is
    // covered too.
    Run(5.0f);
    manager->ShowAvailable_ad();
    manager->ShowAvailableRewardAds();
    manager->Show_Available_RectBanner();
    manager->Show_Kivo_Top_Banner();
    Run(1.0f);
    EXPECT_TRUE(system().journal().empty());
    EXPECT_FALSE(system().isShowingFullScreen());
    EXPECT_TRUE(system().VisibleBanners().empty());
}

}  // namespace
