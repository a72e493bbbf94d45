// The second test ad network: initialisation with a game identifier, placement loads and shows with their
// listener notifications, listeners that die early, the banner, and the off switch.
#include "ads_fixture.h"

using namespace pkg;
using ads_test::AdsFixture;

namespace {

// Writes every notification as one readable line.
class Recorder : public KivoListener {
public:
    std::vector<std::string> lines;
    void OnInitializationComplete() override { lines.push_back("init complete"); }
    // The message text is dropped, so the expected lines depend on the error code and not on
    // wording.
    void OnInitializationFailed(KivoInitializationError e, const std::string&) override {
        lines.push_back(std::string("init failed ") + ToString(e));
    }
    void OnAdLoaded(const std::string& id) override { lines.push_back("loaded " + id); }
    void OnAdFailedToLoad(const std::string& id, KivoLoadError e, const std::string&) override {
        lines.push_back("load failed " + id + " " + ToString(e));
    }
    void OnShowFailure(const std::string& id, KivoShowError e, const std::string&) override {
        lines.push_back("show failed " + id + " " + ToString(e));
    }
    void OnShowStart(const std::string& id) override { lines.push_back("show start " + id); }
    void OnShowComplete(const std::string& id, KivoShowCompletionState s) override {
        // Every state other than COMPLETED is written as SKIPPED.
        lines.push_back("show complete " + id +
                        (s == KivoShowCompletionState::COMPLETED ? " COMPLETED" : " SKIPPED"));
    }
    // Hands over the lines and leaves the list empty, so each check sees only what arrived since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class KivoAdsTest : public AdsFixture {
protected:
    // Starts a test from an initialised network: the empty step delivers the completion, and Take
    // drops its line so that it does not show up in the first check.
    void Initialise() {
        KivoAds::Initialize("game-1", true, &listener);
        engine.Step(0.0f);
        listener.Take();
    }
    // It belongs to the derived fixture and is therefore destroyed before the base's engine, so a
    // notification still waiting for it then must be dropped.
    Recorder listener;
};

// The listener is not called from inside Initialize; the answer waits for the next frame, so
// callers can finish their own setup first.
TEST_F(KivoAdsTest, InitialisationCompletesInTheNextFrame) {
    KivoAds::Initialize("game-1", true, &listener);
    EXPECT_TRUE(listener.lines.empty());
    engine.Step(0.0f);
    EXPECT_EQ(listener.Take(), (Lines{"init complete"}));
    EXPECT_TRUE(KivoAds::isInitialized());
    EXPECT_EQ(KivoAds::gameId(), "game-1");
    EXPECT_TRUE(KivoAds::testMode());
}

TEST_F(KivoAdsTest, AnEmptyGameIdentifierFailsInitialisation) {
    KivoAds::Initialize("", true, &listener);
    engine.Step(0.0f);
    EXPECT_EQ(listener.Take(), (Lines{"init failed INVALID_ARGUMENT"}));
    EXPECT_FALSE(KivoAds::isInitialized());
}

// The failure takes the same route as a success: queued by the request and delivered in the next
// frame, without the loading delay.
TEST_F(KivoAdsTest, LoadingBeforeInitialisationFails) {
    KivoAds::Load("video", &listener);
    engine.Step(0.0f);
    EXPECT_EQ(listener.Take(), (Lines{"load failed video INITIALIZE_FAILED"}));
}

// The load starts at 0 s and is due at 1.5 s. The second listener joins at 0.5 s, nothing has
// arrived at 1.4 s, and both hear at 1.5 s. A separate load for the second one would have answered
// only at 2 s.
TEST_F(KivoAdsTest, LoadCompletesOnRealTimeWhilePausedAndTellsEveryWaitingListener) {
    Initialise();
    engine::Time::SetTimeScale(0.0f);
    Recorder second;
    KivoAds::Load("video", &listener);
    Run(0.5f);
    KivoAds::Load("video", &second);
    Run(0.9f);
    EXPECT_TRUE(listener.lines.empty());
    Run(0.1f);
    EXPECT_EQ(listener.Take(), (Lines{"loaded video"}));
    EXPECT_EQ(second.Take(), (Lines{"loaded video"})) << "one load, both listeners told";
    EXPECT_TRUE(KivoAds::IsReady("video"));
    // The placement is already loaded, so no new delay starts and a step of zero seconds is enough
    // for the answer.
    KivoAds::Load("video", &listener);
    engine.Step(0.0f);
    EXPECT_EQ(listener.Take(), (Lines{"loaded video"})) << "a loaded placement answers at once";
}

// The rate is changed before the request, and 2 s outlast the 1.5 s loading delay, so the outcome
// is known when the check runs.
TEST_F(KivoAdsTest, FillRateZeroFailsLoadsWithNoFill) {
    Initialise();
    AdsOptions o = ads_test::TestOptions();
    o.fillRate = 0;
    Configure(o);
    KivoAds::Load("video", &listener);
    Run(2.0f);
    EXPECT_EQ(listener.Take(), (Lines{"load failed video NO_FILL"}));
    EXPECT_FALSE(KivoAds::IsReady("video"));
}

// Show itself reports nothing; the failure is queued like the other answers, and no full-screen ad
// appears meanwhile.
TEST_F(KivoAdsTest, ShowingAnUnloadedPlacementFailsQuietlyInTheNextFrame) {
    Initialise();
    KivoAds::Show("video", &listener);
    EXPECT_TRUE(listener.lines.empty());
    engine.Step(0.0f);
    EXPECT_EQ(listener.Take(), (Lines{"show failed video NOT_READY"}));
    EXPECT_FALSE(system().isShowingFullScreen());
}

// How a shown placement ends: closed by its button at `closeAt` (-1: left alone).
struct CompletionCase {
    const char* name;
    float closeAt;
    // The only line expected after the start, so a repeated completion also fails the case.
    const char* expected;
};

class KivoCompletionTest : public KivoAdsTest, public ::testing::WithParamInterface<CompletionCase> {};

// Being told of the start needs no frame, unlike the other notifications, so the first Take comes
// directly after Show. The reward time of 5 s decides the ending: closing at 1 s gives SKIPPED.
TEST_P(KivoCompletionTest, ShowStartsAtOnceAndCompletesWhenItCloses) {
    Initialise();
    KivoAds::Load("rewardedVideo", &listener);
    Run(1.5f);
    listener.Take();
    KivoAds::Show("rewardedVideo", &listener);
    EXPECT_EQ(listener.Take(), (Lines{"show start rewardedVideo"}));
    EXPECT_FALSE(KivoAds::IsReady("rewardedVideo")) << "a shown placement must load again";
    // With self-closing after 3 s and the reward after 5 s, the ad has already ended by 5.5 s. In
    // ClosedLate the button therefore finds nothing showing and must not add a second line.
    if (GetParam().closeAt >= 0) {
        Run(GetParam().closeAt);
        system().CloseFullScreen();
    }
    Run(6.0f);
    EXPECT_EQ(listener.Take(), (Lines{GetParam().expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KivoCompletionTest,
    ::testing::Values(CompletionCase{"LeftAlone", -1, "show complete rewardedVideo COMPLETED"},
                      CompletionCase{"ClosedEarly", 1.0f, "show complete rewardedVideo SKIPPED"},
                      CompletionCase{"ClosedLate", 5.5f, "show complete rewardedVideo COMPLETED"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two answers are waiting when the listener dies, one for the load and one for the initialisation.
// Only the telling is dropped: the load itself goes on, and the placement becomes ready.
TEST_F(KivoAdsTest, ADestroyedListenerHearsNothing) {
    Initialise();
    auto doomed = std::make_unique<Recorder>();
    KivoAds::Load("video", doomed.get());
    KivoAds::Initialize("game-1", true, doomed.get());
    doomed.reset();
    Run(2.0f);  // would crash or corrupt memory if the dead listener were called
    EXPECT_TRUE(KivoAds::IsReady("video"));
}

// Being known to the network belongs to one object and is not copied along with its data. Only the
// copy was passed to Load, so the original must stay silent.
TEST_F(KivoAdsTest, ACopiedListenerIsANewListener) {
    Initialise();
    Recorder original;
    Recorder copy = original;
    KivoAds::Load("video", &copy);
    Run(1.5f);
    EXPECT_TRUE(original.lines.empty());
    EXPECT_EQ(copy.Take(), (Lines{"loaded video"}));
}

// Loading and showing are separate conditions, and both must hold before the banner is listed.
// Show and Hide act at once, with no frame between the call and the check.
TEST_F(KivoAdsTest, BannerDrawsAtItsPositionOnceLoadedAndShown) {
    Initialise();
    KivoAds::Banner::SetPosition(KivoBannerPosition::TOP_CENTER);
    KivoAds::Banner::Load("banner");
    Run(1.5f);
    EXPECT_TRUE(KivoAds::Banner::isLoaded());
    EXPECT_TRUE(system().VisibleBanners().empty()) << "loaded but not shown";
    KivoAds::Banner::Show("banner");
    auto strips = system().VisibleBanners();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].network, AdNetwork::Second);
    // The 320 by 50 banner hangs from the top of the 1280 by 720 screen, which puts it at y 670
    // and x 480.
    EXPECT_FLOAT_EQ(strips[0].rect.y, 720.0f - 50.0f);
    EXPECT_FLOAT_EQ(strips[0].rect.x, (1280.0f - 320.0f) / 2);
    KivoAds::Banner::Hide();
    EXPECT_TRUE(system().VisibleBanners().empty());
    KivoAds::Banner::Show("banner");
    EXPECT_EQ(system().VisibleBanners().size(), 1u) << "hiding keeps the banner loaded";
    // With true as its argument, Hide also gives up the loaded banner, so showing it again would
    // need a new load.
    KivoAds::Banner::Hide(true);
    EXPECT_FALSE(KivoAds::Banner::isLoaded());
}

TEST(KivoBannerPositions, MatchTheFirstNetworksPositions) {
    EXPECT_EQ(ToAdPosition(KivoBannerPosition::TOP_CENTER), AdPosition::Top);
    EXPECT_EQ(ToAdPosition(KivoBannerPosition::BOTTOM_CENTER), AdPosition::Bottom);
    EXPECT_EQ(ToAdPosition(KivoBannerPosition::TOP_LEFT), AdPosition::TopLeft);
    EXPECT_EQ(ToAdPosition(KivoBannerPosition::BOTTOM_RIGHT), AdPosition::BottomRight);
    EXPECT_EQ(ToAdPosition(KivoBannerPosition::CENTER), AdPosition::Center);
    // Pins the number as well as the name, so reordering the enumerators is noticed.
    EXPECT_EQ(static_cast<int>(KivoBannerPosition::CENTER), 6);
}

// The 6 s would be enough for a load and a whole ad. The empty journal shows that requests are
// dropped before they are recorded, and the silent listener shows that not even failures are
// reported.
TEST_F(KivoAdsTest, SwitchedOffEveryRequestIsANoOp) {
    AdsConfig::SetEnabled(false);
    KivoAds::Initialize("game-1", true, &listener);
    KivoAds::Load("video", &listener);
    KivoAds::Show("video", &listener);
    KivoAds::Banner::Show("banner");
    Run(6.0f);
    EXPECT_TRUE(listener.lines.empty());
    EXPECT_FALSE(KivoAds::isInitialized());
    EXPECT_TRUE(system().journal().empty());
    EXPECT_TRUE(system().VisibleBanners().empty());
}

}  // namespace
