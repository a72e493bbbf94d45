// The car unlock offer: the car shown alone with its name and bars, an unlock that equips, spends without
// checking the coins and marks the car bought, the back button, and an unknown key.
#include <gtest/gtest.h>

#include <vector>

#include "../core/game_data_fixture.h"
#include "engine/ui/ui.h"
#include "game/pickups/unlock_item_manager.h"

using namespace game_test;

namespace {

// Opens the car unlock offer by key and checks what the player sees and what is stored. `SetUp`
// loads a run and wires an UnlockItemManager to placeholder panels, three cars, two robots and
// four bars. `showCarPanelWithModel` then shows one car and keeps the caller's callback until the
// unlock or back button ends the offer and reports true or false. An unlock also changes the
// equipped car, the bought state and the coins of the shared game data, so the tests read those as
// well.
constexpr float kFrame = 1.0f / 60.0f;

class UnlockTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_TRUE(StartRunAndLoad());
        auto* root = engine::CreateUIObject("UnlockItemManager", nullptr);
        offer = root->AddComponent<UnlockItemManager>();
        // Unlike a hidden part, these begin switched on, so the first frame has to close the offer
        // itself.
        auto part = [&](const char* name) { return engine::CreateUIObject(name, root); };
        offer->allItemsPanel = part("AllItems");
        offer->rootPanel = part("Root");
        offer->carPanel = part("Cars");
        offer->robotPanel = part("Robots");
        offer->windowTitle = part("Title")->AddComponent<engine::Text>();
        // The position in the list picks the model: "car_1" shows the second entry, since the list
        // counts from 0.
        for (int i = 0; i < 3; ++i) offer->allCars.emplace_back(part("Car"));
        for (int i = 0; i < 2; ++i) offer->allRobots.emplace_back(part("Robot"));
        offer->carFillBarA = part("A")->AddComponent<engine::Image>();
        offer->carFillBarB = part("B")->AddComponent<engine::Image>();
        offer->carFillBarC = part("C")->AddComponent<engine::Image>();
        offer->carFillBarD = part("D")->AddComponent<engine::Image>();
        // Full bars of 10 make each fill the car's figure divided by ten, so a speed of 7 ends at
        // 0.7.
        offer->maxNumbers = {10, 10, 10, 10, 10};
        // Runs once the parts are assigned; adding the component came before them, so it could not
        // have hidden them.
        engine().Step(kFrame);
    }
    // Steps until at least `seconds` have passed, so a time that falls between two frames runs on
    // to the later one.
    void RunReal(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine().Step(kFrame);
    }
    // Keeps the order of `allCars`, so one comparison checks both which car is shown and that the
    // others are hidden.
    std::vector<bool> ShownCars() const {
        std::vector<bool> shown;
        for (const auto& car : offer->allCars) shown.push_back(car->activeSelf());
        return shown;
    }

    UnlockItemManager* offer = nullptr;
    std::vector<bool> results;
};

TEST_F(UnlockTest, StartsClosedAndShowsTheOfferedCarAloneWithItsBars) {
    EXPECT_EQ(UnlockItemManager::instance.get(), offer);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_FALSE(offer->rootPanel->activeSelf());
    offer->showCarPanelWithModel("car_1", [this](bool unlocked) { results.push_back(unlocked); });
    EXPECT_TRUE(offer->isOpen());
    EXPECT_TRUE(offer->carPanel->activeSelf());
    EXPECT_EQ(offer->windowTitle->text, "Cruiser");
    EXPECT_EQ(ShownCars(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(offer->allRobots[0]->activeSelf());
    EXPECT_EQ(offer->panelState, UnlockItemManager::PanelState::bike);
    // Half way through the fill. The loose bounds only ask that the bar has moved and is not yet
    // at its final 0.7, whatever the curve between.
    RunReal(1.0f);
    EXPECT_GT(offer->carFillBarB->fillAmount, 0.1f);
    EXPECT_LT(offer->carFillBarB->fillAmount, 0.7f) << "the bars fill over 2 s";
    // 2.1 s in all, just past the end of the fill.
    RunReal(1.1f);
    // Cruiser: speed 7 (engine and speed), grip 6, acceleration 5, against full bars of 10.
    EXPECT_NEAR(offer->carFillBarA->fillAmount, 0.7f, 1e-4f);
    EXPECT_NEAR(offer->carFillBarB->fillAmount, 0.7f, 1e-4f);
    EXPECT_NEAR(offer->carFillBarC->fillAmount, 0.6f, 1e-4f);
    EXPECT_NEAR(offer->carFillBarD->fillAmount, 0.5f, 1e-4f);
}

// Whoever opens the offer must check the price first, because the unlock takes it regardless: 500
// coins less 3000 leaves -2500, and that balance is saved too. The equipped key is stored as "2",
// while the bought check takes the full "car_2".
TEST_F(UnlockTest, UnlockingEquipsTheCarAndSpendsItsPriceWithoutCheckingTheCoins) {
    ASSERT_EQ(state().getCurrentCoins(), 500);
    offer->showCarPanelWithModel("car_2", [this](bool unlocked) { results.push_back(unlocked); });
    offer->unlockButtonPressed();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(state().getEquippedCarKey(true), "2");
    EXPECT_EQ(state().getCurrentCoins(), 500 - 3000) << "the opener checks the coins, the offer does not";
    EXPECT_TRUE(gameManager->carFactory->getIfCarIsBought("car_2"));
    EXPECT_EQ(Saved().find("money")->asInt(), -2500);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(offer->currentItemKey, "");
    EXPECT_EQ(offer->carFillBarA->fillAmount, 0.0f);
    // Closing has cleared the item key, so this press finds nothing to unlock. Taking it again
    // would bring the coins to -5500 and add a second report.
    offer->unlockButtonPressed();  // a stale press once closed
    EXPECT_EQ(state().getCurrentCoins(), -2500);
    EXPECT_EQ(results.size(), 1u);
}

// Leaving by the back button also hides the models and the panel round them, so the next offer
// starts from an empty screen.
TEST_F(UnlockTest, BackReportsFalseAndBuysNothing) {
    offer->showCarPanelWithModel("car_1", [this](bool unlocked) { results.push_back(unlocked); });
    offer->backButtonPressed();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(state().getCurrentCoins(), 500);
    EXPECT_FALSE(gameManager->carFactory->getIfCarIsBought("car_1"));
    EXPECT_EQ(ShownCars(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(offer->allItemsPanel->activeSelf());
}

// The caller hears false inside the call itself, so it is not left waiting for an offer that did
// not open, and the log names the key that failed.
TEST_F(UnlockTest, AnUnknownCarOpensNothingWithOneErrorLine) {
    offer->showCarPanelWithModel("car_9", [this](bool unlocked) { results.push_back(unlocked); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(offer->isOpen());
    EXPECT_TRUE(log.HasError("car_9"));
}

TEST_F(UnlockTest, TurningOnARobotHidesEveryCar) {
    // Puts a car on show first, so that hiding it is a real change. Both calls work without an
    // open offer.
    offer->turnOnCar(0);
    offer->turnOnRobot(1);
    EXPECT_EQ(ShownCars(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(offer->allRobots[0]->activeSelf());
    EXPECT_TRUE(offer->allRobots[1]->activeSelf());
}

}  // namespace
