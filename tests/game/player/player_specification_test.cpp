// The garage rating displays: each label shows the rating × 100 with "%", each bar fills to it over 1 s, the
// index comes from the garage panel beside the display (or the display's own field without a panel); the ad
// buttons count down from five, one ad per press, then show the congratulation and select model 1.
#include "game/player/player_specification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_game_fixture.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/custom_admanager.h"
#include "game/ads/kivo_ad_manager.h"
#include "game/core/global_game_manager.h"
#include "game/player/spider_specification.h"
#include "game/player/vehicle_specification.h"
#include "support/test_support.h"

namespace {

using namespace engine;

// Stands in for the garage panels: the index they browse.
class FakeGaragePanel : public IGarageSelection {
public:
    int currentRobotIndex = 0;
    int currentIndex = 0;
    // The tests set one of the two indexes and leave the other at 0, so the sum is whichever index
    // was set. That lets one fake serve both the robot displays and the vehicle displays.
    int BrowsedIndex() const override { return currentRobotIndex + currentIndex; }
};
REFLECT(FakeGaragePanel, BASE(IGarageSelection), FIELD(currentRobotIndex), FIELD(currentIndex))

class SpecificationTest : public ::testing::Test {
protected:
    // Both selected indexes are static and outlive a test, so they are zeroed here and again in
    // the destructor. Otherwise a test that ends with index 1 selected would hand it to the next
    // one. The members exist before this body runs, so the canvas is created in a live engine.
    SpecificationTest() {
        GlobalGameManager::RobotIndex = 0;
        GlobalGameManager::carIndex = 0;
        canvas = CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
    }
    ~SpecificationTest() override {
        GlobalGameManager::RobotIndex = 0;
        GlobalGameManager::carIndex = 0;
    }
    // The bar starts empty, so a fill seen later can only come from the display under test.
    Image* Bar() {
        Image* image = CreateUIObject("Bar", canvas)->AddComponent<Image>();
        image->type = ImageType::Filled;
        image->fillAmount = 0.0f;
        return image;
    }
    Text* Label() { return CreateUIObject("Label", canvas)->AddComponent<Text>(); }
    // Hidden from the start, so finding it active later proves that a press showed it.
    GameObject* Panel() {
        GameObject* g = CreateUIObject("Congrats", canvas);
        g->SetActive(false);
        return g;
    }
    // A robot display, hidden until shown so its fields are set first (as a scene builder does).
    PlayerSpecification* Robots() {
        GameObject* g = CreateUIObject("RobotSpecs", canvas);
        g->SetActive(false);
        auto* s = g->AddComponent<PlayerSpecification>();
        // The four ratings stand in the order power, damage, range, reload. Entry 1 therefore
        // reads 100%, 0%, 33.3% and 90%.
        s->players = {{0.5f, 0.25f, 0.75f, 0.1f}, {1.0f, 0.0f, 0.333f, 0.9f}};
        s->powerBar = Bar();
        s->damageBar = Bar();
        s->rangeBar = Bar();
        s->reloadBar = Bar();
        s->powerText = Label();
        s->damageText = Label();
        s->rangeText = Label();
        s->reloadText = Label();
        s->countText = Label();
        s->congratsPanel = Panel();
        return s;
    }
    // Declared before the engine, so it is constructed first and destroyed last, and covers the
    // engine's whole life.
    testing_support::LogCapture log;
    Engine engine;
    GameObject* canvas = nullptr;
};

TEST(RatingLabelTest, ShowsTheRatingTimesAHundredWithPercent) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.333 must keep one decimal, while whole percentages show none. 0.7 and 0.29 have no exact
    // binary form, so their product with 100 must not show stray digits.
    const Case cases[] = {{0.75f, "75%"},    {1.0f, "100%"}, {0.0f, "0%"},
                          {0.333f, "33.3%"}, {0.7f, "70%"},  {0.29f, "29%"}};
    for (const Case& c : cases) EXPECT_EQ(rating_display::Percent(c.value), c.text) << c.value;
}

TEST_F(SpecificationTest, ShownTheRobotsRatingsFillTheirBarsOverOneSecond) {
    PlayerSpecification* s = Robots();
    FakeGaragePanel* garage = CreateUIObject("Garage", canvas)->AddComponent<FakeGaragePanel>();
    garage->currentRobotIndex = 1;
    s->garagePanelHandlerRobots = garage;
    s->gameObject()->SetActive(true);

    // No step has run since the object was shown, so the labels must be written during activation
    // itself; the bars alone need time.
    EXPECT_EQ(s->powerText->text, "100%");
    EXPECT_EQ(s->damageText->text, "0%");
    EXPECT_EQ(s->rangeText->text, "33.3%");
    EXPECT_EQ(s->reloadText->text, "90%");
    EXPECT_EQ(s->countText->text, "5");
    // The wide bounds ask only that the fill is under way at half time, without fixing the shape
    // of its curve.
    engine.RunFor(0.5f);
    EXPECT_GT(s->powerBar->fillAmount, 0.05f);
    EXPECT_LT(s->powerBar->fillAmount, 0.95f);
    // Together with the first half this makes 1.05 s, a little past the one-second fill, so the
    // bar must have landed on its rating.
    engine.RunFor(0.55f);
    EXPECT_FLOAT_EQ(s->powerBar->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(s->reloadBar->fillAmount, 0.9f);

    garage->currentRobotIndex = 0;  // browsing refreshes through the panel
    // Changing the panel's index does nothing to the display until this call. The power bar then
    // runs downwards, from 1.0 to 0.5.
    s->UpdatePlayerSpecsValues();
    engine.RunFor(1.05f);
    EXPECT_EQ(s->powerText->text, "50%");
    EXPECT_FLOAT_EQ(s->powerBar->fillAmount, 0.5f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SpecificationTest, ABadIndexIsReportedAndAPanelThatIsGoneLeavesTheDisplayOnItsOwnIndex) {
    PlayerSpecification* s = Robots();
    // The list holds two entries, so 7 is out of range: the error is logged and the label is left
    // unwritten.
    s->currentRobotIndex = 7;  // no panel: the display's own index
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(log.HasError("no ratings for robot 7"));
    EXPECT_EQ(s->powerText->text, "");

    // A panel that is gone (its menu unloaded) leaves the display on its own index.
    FakeGaragePanel* garage = CreateUIObject("Garage", canvas)->AddComponent<FakeGaragePanel>();
    s->garagePanelHandlerRobots = garage;
    // Differs from the index 0 that the panel browses: 100% below proves the display used its own
    // field, since the panel's index would give 50%.
    s->currentRobotIndex = 1;
    Destroy(garage->gameObject());
    // A step of zero length lets the destruction take effect without advancing game time.
    engine.Step(0.0f);
    s->UpdatePlayerSpecsValues();
    EXPECT_EQ(s->powerText->text, "100%");
}

TEST_F(SpecificationTest, SixRobotAdPressesCountDownThenCongratulateAndSelectRobotOne) {
    PlayerSpecification* s = Robots();
    s->gameObject()->SetActive(true);
    std::vector<std::string> shown;
    for (int press = 0; press < 6; ++press) {
        s->ShowRewardedVideoAdRobot();
        shown.push_back(s->countText->text);
        // The fifth press brings the count to 0 but does not congratulate yet; that takes a sixth
        // press, which finds the count already at 0 and leaves it there.
        if (press < 5) {
            EXPECT_FALSE(s->congratsPanel->activeSelf());
            EXPECT_EQ(GlobalGameManager::RobotIndex, 0);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0", "0"}));
    EXPECT_EQ(s->count, 0);
    EXPECT_TRUE(s->congratsPanel->activeSelf());
    EXPECT_EQ(GlobalGameManager::RobotIndex, 1);
    EXPECT_EQ(GlobalGameManager::carIndex, 0);
    // The countdown and the selection go through even when no ad can be asked for.
    EXPECT_TRUE(log.Has("no ad manager, the rewarded ad is skipped"));
}

TEST_F(SpecificationTest, TheCarDisplayCountsDownToCarOneAndTheSecondDisplayHasNoCounter) {
    GameObject* g = CreateUIObject("CarSpecs", canvas);
    g->SetActive(false);
    auto* cars = g->AddComponent<VehicleSpecification>();
    // Speed comes first and fuel last, hence 60% and 90%. The bars and labels not assigned below
    // stay unset, and the display has to work without them.
    cars->players = {{0.6f, 0.7f, 0.8f, 0.9f}};
    cars->speedBar = Bar();
    cars->speedText = Label();
    cars->fuelText = Label();
    cars->countText = Label();
    cars->congratsPanel = Panel();
    // Shortens the countdown: the first press goes from 1 to 0, the second congratulates and
    // selects car 1.
    cars->count = 1;
    g->SetActive(true);
    EXPECT_EQ(cars->speedText->text, "60%");
    EXPECT_EQ(cars->fuelText->text, "90%");
    cars->ShowRewardedVideoAdCar();
    EXPECT_EQ(cars->countText->text, "0");
    EXPECT_FALSE(cars->congratsPanel->activeSelf());
    cars->ShowRewardedVideoAdCar();
    EXPECT_TRUE(cars->congratsPanel->activeSelf());
    EXPECT_EQ(GlobalGameManager::carIndex, 1);
    EXPECT_EQ(GlobalGameManager::RobotIndex, 0);

    GameObject* h = CreateUIObject("SpiderSpecs", canvas);
    h->SetActive(false);
    auto* second = h->AddComponent<SpiderSpecification>();
    // Entry 0 would give 30% and a fill of 0.4, so the 70% and 1.0 expected below prove that the
    // index came from the panel.
    second->players = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 1.0f}};
    FakeGaragePanel* garage = CreateUIObject("Garage", canvas)->AddComponent<FakeGaragePanel>();
    garage->currentIndex = 1;
    second->garagePanelHandlerspider = garage;
    second->fuelBar = Bar();
    second->brakingText = Label();
    h->SetActive(true);
    engine.RunFor(1.05f);
    EXPECT_EQ(second->brakingText->text, "70%");
    EXPECT_FLOAT_EQ(second->fuelBar->fillAmount, 1.0f);
}

}  // namespace

namespace {

using namespace engine;

// With the ad manager present each counted press asks it for a rewarded ad (nothing is loaded yet, so the
// second network is asked); the press that congratulates asks for none.
TEST(SpecificationAdsTest, EachCountedPressAsksTheAdManagerForARewardedAd) {
    testing_support::LogCapture log;
    ads_game_test::GlobalAdState global;
    Engine engine;
    CreateAdsPluginObject();
    GameObject::Create("AdManager")->AddComponent<CustomAdmanager>();
    GameObject::Create("KivoAds")->AddComponent<Kivo_adManager>();
    engine.Step(0.0f);
    GameObject* g = GameObject::Create("CarSpecs");
    auto* cars = g->AddComponent<VehicleSpecification>();
    // Three presses follow: 2 to 1, 1 to 0, then the congratulation. Two of them are counted, so
    // two requests are expected.
    cars->count = 2;
    for (int press = 0; press < 3; ++press) cars->ShowRewardedVideoAdCar();
    // Requests are counted through the log: a line that names the call adds 1, any other adds 0.
    int asked = 0;
    for (const std::string& line : log.lines())
        asked += line.find("Show_Kivo_Rewarded_Ad") != std::string::npos;
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(log.Has("no ad manager"));
    EXPECT_EQ(GlobalGameManager::carIndex, 1);
    // This test has no fixture to reset the static index, so it puts back the value its last press
    // changed.
    GlobalGameManager::carIndex = 0;
}

}  // namespace
