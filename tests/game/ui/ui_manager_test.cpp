// The game-play state panels: one panel per state, resume shows the HUD, an unknown state changes nothing,
// the no-connection notice, the no-video notice and the power-up offer.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/io/application.h"
#include "game/ui/ui_manager.h"
#include "support/test_support.h"

namespace {

// One step at 60 frames per second.
constexpr float kFrame = 1.0f / 60.0f;

// Builds a UIManager whose panels are plain named objects, so a test can call a handler and read
// back which of them are active. The state panels are compared through Shown, while the
// connection, video and power-up notices are checked one by one. Only the game-play panel is
// active at the start.
class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() {
        // The offline setting belongs to the application and not to the engine, so it is cleared
        // both before and after each test.
        engine::Application::Reset();
        engine.BeginBatch();
        ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        // Each manager field is paired with the name its object gets, and those names are what
        // Shown reports.
        for (auto [field, name] : {std::pair{&ui->pause, "Pause"},
                                   {&ui->gamePlay, "HUD"},
                                   {&ui->levelComplete, "Result"},
                                   {&ui->levelFail, "Fail"},
                                   {&ui->rewardedVideo, "Revive"},
                                   {&ui->levelCompleteVideoPane, "VideoPane"},
                                   {&ui->rateUsPanel, "RateUs"},
                                   {&ui->VideoNotAvailable, "NoVideo"},
                                   {&ui->inititalPowerUpPanel, "PowerUp"},
                                   {&ui->InternetPanel, "Internet"}}) {
            *field = engine::GameObject::Create(name);
            (*field)->SetActive(false);
        }
        ui->gamePlay->SetActive(true);
        engine.EndBatch();
    }
    ~UIManagerTest() override { engine::Application::Reset(); }

    // Joins the names of the active state panels with "+". If pause failed to close the game-play
    // panel the result would be "Pause+HUD", so comparing with a single name also proves that the
    // others are closed.
    std::string Shown() {
        std::string shown;
        for (auto* p : {&ui->pause, &ui->gamePlay, &ui->levelComplete, &ui->levelFail, &ui->rewardedVideo,
                        &ui->levelCompleteVideoPane, &ui->rateUsPanel})
            if ((*p)->activeSelf()) shown += (shown.empty() ? "" : "+") + (*p)->name();
        return shown;
    }

    // Declared before the engine, so it is built first and still exists while the engine is torn
    // down.
    testing_support::LogCapture log;
    engine::Engine engine;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, EachStateShowsItsOnePanel) {
    EXPECT_EQ(UIManager::instance.get(), ui);
    // The order matters, because each state starts from the panel the previous one left open.
    // Pause comes again before resume so that resume has to switch from "Pause" to "HUD" instead
    // of finding the HUD already up.
    const std::pair<UIState, const char*> cases[] = {
        {UIState::pause, "Pause"},    {UIState::levelComplete, "Result"},
        {UIState::levelFail, "Fail"}, {UIState::rewardedVideo, "Revive"},
        {UIState::rateUS, "RateUs"},  {UIState::gamePlay, "HUD"},
        {UIState::pause, "Pause"},    {UIState::resume, "HUD"}};
    for (auto [state, panel] : cases) {
        ui->UIHandler(state);
        EXPECT_EQ(Shown(), panel) << static_cast<int>(state);
    }
}

TEST_F(UIManagerTest, AValueOutsideTheStatesChangesNoPanel) {
    ui->UIHandler(UIState::pause);
    // No enumerator has the value 42. The handler must not close the open panel for it, or the
    // screen would be left with none.
    ui->UIHandler(static_cast<UIState>(42));
    EXPECT_EQ(Shown(), "Pause");
    // Two panels are now active, Pause and VideoPane, and ResetAll has to close both.
    ui->levelCompleteVideoPane->SetActive(true);
    ui->ResetAll();
    EXPECT_EQ(Shown(), "");
}

TEST_F(UIManagerTest, TheNoConnectionNoticeShowsOnlyWithoutANetwork) {
    engine.Step(kFrame);
    EXPECT_FALSE(ui->InternetPanel->activeSelf());
    // A scene started offline.
    engine::Application::SetOffline(true);
    // The first manager has already run its first step online, so a second one is made to go
    // through its start without a network.
    auto* offline = engine::GameObject::Create("OfflineUI")->AddComponent<UIManager>();
    // The panel is assigned before the step in which the manager shows it.
    offline->InternetPanel = engine::GameObject::Create("Internet2");
    offline->InternetPanel->SetActive(false);
    engine.Step(kFrame);
    EXPECT_TRUE(offline->InternetPanel->activeSelf());
    EXPECT_EQ(UIManager::instance.get(), offline) << "the latest manager";
}

TEST_F(UIManagerTest, TheNoVideoNoticeClosesAFrameAfterItsAnimationStarts) {
    ui->VideoNotAvailablePanelShow();
    EXPECT_TRUE(ui->VideoNotAvailable->activeSelf());
    // With game time stopped, the close can't depend on scaled seconds. It still has to happen in
    // the next step.
    engine::Time::SetTimeScale(0.0f);  // also while paused
    ui->OnRewardedVideoClose();
    EXPECT_TRUE(ui->VideoNotAvailable->activeSelf());
    engine.Step(kFrame);
    EXPECT_FALSE(ui->VideoNotAvailable->activeSelf());
    EXPECT_EQ(ui->VideoNotAvailable->transform()->localScale(), engine::Vector3(1.0f))
        << "ready to show again";
}

TEST_F(UIManagerTest, BothPowerUpAnswersCloseTheOfferAndRunTheGame) {
    // Both handlers go through the same checks by member pointer. The offer is reopened and the
    // time scale set back to 0 for each, so the second can't pass on what the first one did.
    for (void (UIManager::*answer)() : {&UIManager::powerUpClosePressed, &UIManager::powerupYesPressed}) {
        ui->inititalPowerUpPanel->SetActive(true);
        engine::Time::SetTimeScale(0.0f);
        (ui->*answer)();
        EXPECT_FALSE(ui->inititalPowerUpPanel->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace
