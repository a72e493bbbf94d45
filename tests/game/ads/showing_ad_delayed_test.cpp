// The open-world countdown overlay: 3, 2, 1 on real time while the game is paused, the interstitial request
// 3.3 s after it opens, the resume button, and a resume button placed inside the overlay or missing.
#include "game/ads/showing_ad_delayed.h"
#include "ads_game_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/custom_admanager.h"

using namespace ads_game_test;

namespace {

// Opening the overlay starts everything: it pauses the game, counts down in its label on real
// time, then asks the scene's ad manager for the interstitial and hands over to the resume button.
// The fixture builds the overlay switched off, so the countdown waits until a test activates it,
// and runs 2 s first so that a loaded ad is ready. The tests then step the engine and compare
// label, ad, overlay and time scale.
class ShowingAdDelayedTest : public AdsGameFixture {
protected:
    ShowingAdDelayedTest() {
        CreateAdsPluginObject();
        engine::GameObject::Create("AdManager")->AddComponent<CustomAdmanager>();
        overlay = engine::CreateUIObject("AdOverlay", nullptr);
        overlay->SetActive(false);
        countdown = overlay->AddComponent<ShowingAdDelayed>();
        countdown->text = engine::CreateUIObject("Label", overlay)->AddComponent<engine::Text>();
        resume = engine::CreateUIObject("TapToStart", nullptr);
        resume->SetActive(false);
        countdown->tapToStart = resume;
        Run(2.0f);  // every ad loaded
    }
    const std::string& Label() { return countdown->text->text; }

    engine::GameObject* overlay = nullptr;
    ShowingAdDelayed* countdown = nullptr;
    engine::GameObject* resume = nullptr;
};

TEST_F(ShowingAdDelayedTest, CountsDownOnRealTimeWhilePausedThenRequestsTheInterstitial) {
    engine::Time::SetTimeScale(1.0f);
    // Game time is noted beside real time to prove at the end that the whole countdown ran without
    // advancing it.
    const double gameTime = engine::Time::time();
    const double opened = engine::Time::realtimeSinceStartup();
    overlay->SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The real time at which each label first shows, and when the ad appears.
    std::vector<std::pair<std::string, double>> seen{{Label(), 0.0}};
    double adAt = -1;
    // Five seconds reach past the request at 3.3 s but end before the ad would close itself 3 s
    // later, at 6.3 s, so shownAd can still be read below.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        engine.Step(1.0f / 60.0f);
        const double t = engine::Time::realtimeSinceStartup() - opened;
        // Only a change of label is recorded, so a label that flickered or came back would add an
        // entry and break the count.
        if (Label() != seen.back().first) seen.emplace_back(Label(), t);
        if (adAt < 0 && system().isShowingFullScreen()) adAt = t;
    }
    const std::pair<std::string, double> expected[] = {{"SHOWING AD IN : 3", 0.0},
                                                       {"SHOWING AD IN : 2", 1.0},
                                                       {"SHOWING AD IN : 1", 2.0},
                                                       {"SHOWING AD", 3.0}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first);
        // A change is noticed on the first frame after it happens, so it may be one frame late;
        // the tiny extra absorbs rounding.
        EXPECT_NEAR(seen[i].second, expected[i].second, 1.0 / 60.0 + 1e-6) << seen[i].first;
    }
    EXPECT_NEAR(adAt, 3.3, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(system().shownAd()->unitId, "inter-1");
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(resume->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "paused until the resume button is used";
    EXPECT_EQ(engine::Time::time(), gameTime);
}

// The two runs stop at 3.25 s and 3.35 s, just either side of the request, while the label has
// shown its last text since 3 s.
TEST_F(ShowingAdDelayedTest, NoAdIsRequestedBeforeThreePointThreeSeconds) {
    overlay->SetActive(true);
    Run(3.25f);
    EXPECT_FALSE(system().isShowingFullScreen());
    EXPECT_EQ(Label(), "SHOWING AD");
    Run(0.1f);
    EXPECT_TRUE(system().isShowingFullScreen());
}

TEST_F(ShowingAdDelayedTest, SwitchedOnAgainItCountsFromThreeAgain) {
    overlay->SetActive(true);
    Run(4.0f);
    system().CloseFullScreen();
    Run(1.0f);
    // Back to normal speed, so the final check proves that the second opening pauses the game by
    // itself.
    engine::Time::SetTimeScale(1.0f);
    overlay->SetActive(true);
    EXPECT_EQ(Label(), "SHOWING AD IN : 3");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// Hiding the overlay would hide the button inside it as well, so the overlay stays on and only the
// label goes.
TEST_F(ShowingAdDelayedTest, AResumeButtonInsideTheOverlayStaysReachable) {
    engine::GameObject* inner = engine::CreateUIObject("InnerTapToStart", overlay);
    inner->SetActive(false);
    countdown->tapToStart = inner;
    overlay->SetActive(true);
    Run(3.5f);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(inner->activeInHierarchy());
    EXPECT_FALSE(countdown->text->gameObject()->activeSelf());
}

// With no button to end the pause, the countdown has to restore the time scale itself, or the game
// would stand still for good.
TEST_F(ShowingAdDelayedTest, WithoutAResumeButtonTheGameResumesWithAnError) {
    countdown->tapToStart = nullptr;
    overlay->SetActive(true);
    Run(3.5f);
    EXPECT_TRUE(log.HasError("tapToStart is not set"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
