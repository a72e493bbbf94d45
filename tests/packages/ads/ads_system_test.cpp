// The test networks' subsystem: real-time timers while paused, main-thread delivery, the shown full-screen ad
// (reward, self-closing, close button) and banner placement on screen.
#include <thread>

#include "ads_fixture.h"

using namespace pkg;
using ads_test::AdsFixture;

namespace {

class AdsSystemTest : public AdsFixture {};

// With a time scale of zero only real time moves. The timer is due at 1.5 s: 1.4 s is too early,
// and the next 0.1 s reaches it. The further 2 s show that it fires once and leaves the pending
// list.
TEST_F(AdsSystemTest, TimersRunOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    int fired = 0;
    system().After(1.5, [&] { ++fired; });
    Run(1.4f);
    EXPECT_EQ(fired, 0);
    Run(0.1f);
    EXPECT_EQ(fired, 1);
    Run(2.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(system().pendingTimers(), 0u);
}

TEST_F(AdsSystemTest, CancelledTimerNeverRuns) {
    int fired = 0;
    auto id = system().After(0.5, [&] { ++fired; });
    system().Cancel(id);
    Run(1.0f);
    EXPECT_EQ(fired, 0);
}

// Joining the worker first guarantees that the post has happened and that reading runs here does
// not race with it. The posted work holds locals by reference, so it has to be delivered before
// the test returns.
TEST_F(AdsSystemTest, PostedWorkRunsOnTheMainThreadInTheFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] {
        system().Post([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    worker.join();
    EXPECT_EQ(runs, 0) << "posting never runs the work right away";
    // A step of zero seconds still delivers posted work, so these tests can pump the queue without
    // moving any timer.
    engine.Step(0.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread);
}

// A frame delivers only what was queued before delivery began. Work that posts itself again
// therefore runs once a frame and cannot keep a single frame from ending.
TEST_F(AdsSystemTest, WorkPostedWhileDeliveringWaitsForTheNextFrame) {
    std::vector<int> order;
    system().Post([&] {
        order.push_back(1);
        system().Post([&] { order.push_back(2); });
    });
    engine.Step(0.0f);
    EXPECT_EQ(order, (std::vector<int>{1}));
    engine.Step(0.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// How a shown ad ends, by its settings and by when the close button is used (-1: never).
struct ShownCase {
    const char* name;
    bool rewarded;
    float autoClose;
    float closeAt;
    float closedAfter;  // real seconds until onClosed, checked within a frame
    bool rewardGiven;
    // The expected argument of onClosed. In the cases below it is true exactly when the reward was
    // given, so an interstitial that runs to its own end still reports false.
    bool watchedToEnd;
};

class ShownAdTest : public AdsSystemTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownAdTest, ClosesAndRewardsOnRealTime) {
    const ShownCase& c = GetParam();
    AdsOptions o = ads_test::TestOptions();
    o.autoCloseSeconds = c.autoClose;
    Configure(o);
    engine::Time::SetTimeScale(0.0f);
    int rewards = 0, closes = 0;
    bool watched = false;
    double closedAt = -1;
    FullScreenAd ad;
    ad.rewarded = c.rewarded;
    ad.onReward = [&] { ++rewards; };
    ad.onClosed = [&](bool w) {
        ++closes;
        watched = w;
        closedAt = engine::Time::realtimeSinceStartup();
    };
    const double start = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(system().ShowFullScreen(ad));
    // 720 frames make 12 s, well past the latest expected close at 8 s, so a second close or a
    // second reward would also be counted.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // delay the close by a frame. The condition stays true afterwards, so CloseFullScreen is
        // called again in each later frame and must do nothing once the ad is gone.
        if (c.closeAt >= 0 && engine::Time::realtimeSinceStartup() - start >= c.closeAt - 1e-4)
            system().CloseFullScreen();
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(closes, 1);
    EXPECT_NEAR(closedAt - start, c.closedAfter, 1.0 / 30.0);
    EXPECT_EQ(rewards, c.rewardGiven ? 1 : 0);
    EXPECT_EQ(watched, c.watchedToEnd);
    EXPECT_FALSE(system().isShowingFullScreen());
}

// A self-closing time of 0 means that only the button closes the ad. A rewarded ad left alone
// closes at the later of the two times: 3 s against the 5 s reward gives 5, and 8 s against 5
// gives 8. Closing at 4 s loses the reward, while closing at 6 s keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownAdTest,
    ::testing::Values(ShownCase{"InterstitialClosesItself", false, 3.0f, -1, 3.0f, false, false},
                      ShownCase{"InterstitialClosedByButton", false, 0.0f, 1.0f, 1.0f, false, false},
                      ShownCase{"RewardedLeftAlonePlaysToItsReward", true, 3.0f, -1, 5.0f, true, true},
                      ShownCase{"RewardedClosedEarlyForfeitsTheReward", true, 0.0f, 4.0f, 4.0f, false, false},
                      ShownCase{"RewardedClosedAfterTheReward", true, 0.0f, 6.0f, 6.0f, true, true},
                      ShownCase{"RewardedWithLongSelfClosing", true, 8.0f, -1, 8.0f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsSystemTest, OnlyOneFullScreenAdAtATime) {
    EXPECT_TRUE(system().ShowFullScreen(FullScreenAd{}));
    EXPECT_FALSE(system().ShowFullScreen(FullScreenAd{}));
    system().CloseFullScreen();
    engine.Step(0.0f);
    EXPECT_TRUE(system().ShowFullScreen(FullScreenAd{}));
}

struct RectCase {
    AdPosition position;
    engine::Vector2 size;
    engine::Rect expected;
};

// The origin is the bottom left corner, so a 50 high banner at the top starts at 720 - 50 = 670. A
// width of 0 stretches over the full 1280. Centring halves what is left over: (1280 - 300) / 2 =
// 490 and (720 - 250) / 2 = 235.
TEST(BannerScreenRect, PlacesBannersAtTheirPositionOnA720Screen) {
    const RectCase cases[] = {
        {AdPosition::Top, {0, 50}, {0, 670, 1280, 50}},
        {AdPosition::Bottom, {320, 50}, {480, 0, 320, 50}},
        {AdPosition::BottomRight, {300, 250}, {980, 0, 300, 250}},
        {AdPosition::TopLeft, {300, 250}, {0, 470, 300, 250}},
        {AdPosition::TopRight, {320, 50}, {960, 670, 320, 50}},
        {AdPosition::BottomLeft, {320, 50}, {0, 0, 320, 50}},
        {AdPosition::Center, {300, 250}, {490, 235, 300, 250}},
    };
    for (const RectCase& c : cases) {
        engine::Rect r = BannerScreenRect(c.size, c.position, 1280, 720);
        SCOPED_TRACE(static_cast<int>(c.position));
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

// Sizes are given for a 720 high screen, so 1440 doubles them: 300 by 250 becomes 600 by 500, and
// the right edge puts x at 2560 - 600 = 1960.
TEST(BannerScreenRect, ScalesWithTheScreenHeight) {
    engine::Rect r = BannerScreenRect({300, 250}, AdPosition::BottomRight, 2560, 1440);
    EXPECT_FLOAT_EQ(r.width, 600);
    EXPECT_FLOAT_EQ(r.height, 500);
    EXPECT_FLOAT_EQ(r.x, 1960);
}

TEST_F(AdsSystemTest, OutOfRangeSettingsFallBackWithOneErrorLine) {
    // The fixture's override would hide the settings, so it has to go before they are read.
    pkg::AdsConfig::ClearOverride();
    engine::Settings::LoadFromString(R"({"ads": {"fillRate": 2.5, "loadDelaySeconds": -1}})");
    AdsOptions o = AdsConfig::Current();
    // The second read finds the same bad values and must not log them again, which the count of
    // fillErrors checks.
    AdsConfig::Current();
    engine::Settings::Reset();
    EXPECT_FLOAT_EQ(o.fillRate, 1.0f);
    EXPECT_FLOAT_EQ(o.loadDelaySeconds, 1.5f);
    EXPECT_TRUE(log.HasError("'ads.fillRate'"));
    EXPECT_TRUE(log.HasError("'ads.loadDelaySeconds'"));
    int fillErrors = 0;
    for (auto& e : log.errors()) fillErrors += e.find("ads.fillRate") != std::string::npos;
    EXPECT_EQ(fillErrors, 1);
}

// A self-closing time of 0 is a valid value and must come through as 0, not be replaced by a
// default.
TEST_F(AdsSystemTest, SettingsFileValuesAreRead) {
    pkg::AdsConfig::ClearOverride();
    engine::Settings::LoadFromString(
        R"({"ads": {"enabled": false, "loadDelaySeconds": 0.5, "fillRate": 0.25, "autoCloseSeconds": 0}})");
    AdsOptions o = AdsConfig::Current();
    engine::Settings::Reset();
    EXPECT_FALSE(o.enabled);
    EXPECT_FLOAT_EQ(o.loadDelaySeconds, 0.5f);
    EXPECT_FLOAT_EQ(o.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(o.autoCloseSeconds, 0.0f);
}

// The switch is static state that outlives a test, which is why the fixture's destructor turns it
// on again.
TEST_F(AdsSystemTest, TheApplicationSwitchWinsOverTheSettings) {
    AdsConfig::SetEnabled(false);
    EXPECT_FALSE(AdsConfig::enabled());
    AdsConfig::SetEnabled(true);
    EXPECT_TRUE(AdsConfig::enabled());
}

}  // namespace
