// The level's answer to the app's life: sent to the background while the HUD shows, the pause panel shows,
// game time stops and every sound source is held; back in the foreground the sources are let go but the
// level stays paused. A result on the screen is left as it is, and a manager that is gone hears nothing.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core.h"
#include "engine/io/application.h"
#include "game/ui/ui_manager.h"
#include "support/test_support.h"

namespace {

using engine::Application;

class UIManagerLifeTest : public ::testing::Test {
protected:
    UIManagerLifeTest() {
        Application::Reset();
        engine::AudioListener::pause = false;
        engine.BeginBatch();
        ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        for (auto [field, name] : {std::pair{&ui->pause, "Pause"},
                                   {&ui->gamePlay, "HUD"},
                                   {&ui->levelComplete, "Result"},
                                   {&ui->levelFail, "Fail"}}) {
            *field = engine::GameObject::Create(name);
            (*field)->SetActive(false);
        }
        ui->gamePlay->SetActive(true);
        engine.EndBatch();
        engine::Time::SetTimeScale(1.0f);
    }
    ~UIManagerLifeTest() override {
        Application::Reset();
        engine::AudioListener::pause = false;
        engine::Time::SetTimeScale(1.0f);
    }

    testing_support::LogCapture log;
    engine::Engine engine;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerLifeTest, TheBackgroundPausesThePlayedLevelAndTheForegroundKeepsItPaused) {
    Application::OnBackground();
    EXPECT_TRUE(ui->pause->activeSelf());
    EXPECT_FALSE(ui->gamePlay->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause);
    engine.Step(1.0f / 60.0f);
    Application::OnForeground();
    EXPECT_TRUE(ui->pause->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();  // no global manager here: no save, no error
}

TEST_F(UIManagerLifeTest, AResultOnTheScreenIsLeftAsItIs) {
    ui->UIHandler(UIState::levelComplete);
    engine::Time::SetTimeScale(0.5f);
    Application::OnBackground();
    EXPECT_TRUE(ui->levelComplete->activeSelf());
    EXPECT_FALSE(ui->pause->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // A listener paused by the pause menu before stays paused after the trip.
    Application::OnForeground();
    engine::AudioListener::pause = true;
    Application::OnBackground();
    Application::OnForeground();
    EXPECT_TRUE(engine::AudioListener::pause);
}

TEST_F(UIManagerLifeTest, AManagerThatIsGoneHearsNothing) {
    engine::Destroy(ui->gameObject());
    engine.Step(1.0f / 60.0f);
    engine::GameObject* hud = engine::GameObject::Find("HUD");
    ASSERT_NE(hud, nullptr);
    Application::OnBackground();
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
