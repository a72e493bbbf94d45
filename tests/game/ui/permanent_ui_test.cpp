// The permanent panels: the coin counter follows the save state, the loading screen goes when "GamePlay"
// arrives (and only then), the first handler is the instance, and the holder survives scene loads.
#include <gtest/gtest.h>

#include "../core/game_data_fixture.h"
#include "game/ui/hud_panel_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"

using namespace game_test;

namespace {

// Hangs a small HUD and a loading screen under one permanent root, then drives them through coin
// changes, scene loads and switching on and off. SetUp needs its order: the save is loaded first,
// so the counter has 500 coins to show, and only then is the tree built and marked to outlive
// scene loads. Tests reach the save through state() and change scenes through Load().
class PermanentUITest : public GameDataTest {
protected:
    static void SetUpTestSuite() {
        engine::SceneManager::RegisterScene("Sandbox.Elsewhere", -1, [](engine::Scene&) {});
    }
    void SetUp() override {
        GameDataTest::SetUp();
        // A level scene of its own here: what matters is its name.
        engine::SceneManager::RegisterScene("GamePlay", -1, [](engine::Scene&) {});
        ASSERT_TRUE(StartRunAndLoad());
        // The fields are filled in before the batch closes. The first test reads "500" without
        // running a frame after SetUp, so the HUD must already have its coinText when EndBatch
        // returns.
        engine().BeginBatch();
        engine::GameObject* root = engine::GameObject::Create("PermanentUI");
        handler = root->AddComponent<PermenentUIPanelHandler>();
        engine::GameObject* hudObject = engine::GameObject::Create("HUD", root);
        hud = hudObject->AddComponent<HudPanelHandler>();
        hud->coinText = engine::GameObject::Create("Coins", hudObject)->AddComponent<engine::Text>();
        handler->hud = hud;
        handler->loadingScreen = engine::GameObject::Create("Loading", root);
        // Marking the root covers its children too. Without it the first Load() would take the
        // tree away and leave `handler` and `hud` dangling.
        engine::DontDestroyOnLoad(root);
        engine().EndBatch();
    }
    // The frame after LoadScene lets the change happen; the name check stops a test from passing
    // on the old scene.
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        engine().Step(1.0f / 60.0f);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    }

    PermenentUIPanelHandler* handler = nullptr;
    HudPanelHandler* hud = nullptr;
};

TEST_F(PermanentUITest, TheCoinCounterShowsTheSavedCoinsAndFollowsEveryChange) {
    EXPECT_EQ(hud->coinText->text, "500");
    // 500 + 1405 = 1905, read with no frame in between, so the counter is written during the call
    // itself.
    state().addToCoins(1405);
    EXPECT_EQ(hud->coinText->text, "1905");
    hud->gameObject()->SetActive(false);
    state().addToCoins(-905);
    EXPECT_EQ(hud->coinText->text, "1905") << "a hidden HUD is not written";
    hud->gameObject()->SetActive(true);
    EXPECT_EQ(hud->coinText->text, "1000") << "shown again, it reads the total";
}

TEST_F(PermanentUITest, OnlyTheGamePlaySceneHidesTheLoadingScreen) {
    Load("Sandbox.Elsewhere");
    EXPECT_TRUE(handler->loadingScreen->activeSelf());
    Load("GamePlay");
    EXPECT_FALSE(handler->loadingScreen->activeSelf());
    // Put back by hand, so the next load can show that leaving "GamePlay" does not hide it.
    handler->loadingScreen->SetActive(true);
    Load("Sandbox.Elsewhere");
    EXPECT_TRUE(handler->loadingScreen->activeSelf());
    EXPECT_EQ(PermenentUIPanelHandler::Instance.get(), handler) << "kept across the loads";
}

TEST_F(PermanentUITest, ASceneChangeRefreshesACounterThatCameUpBeforeTheSave) {
    hud->coinText->text = "0";  // as when the HUD woke before the data load
    Load("Sandbox.Elsewhere");
    EXPECT_EQ(hud->coinText->text, "500");
}

TEST_F(PermanentUITest, TheFirstHandlerStaysTheInstance) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<PermenentUIPanelHandler>();
    EXPECT_EQ(PermenentUIPanelHandler::Instance.get(), handler);
    engine::Destroy(handler->gameObject());
    engine().Step(1.0f / 60.0f);
    // The second handler does not step in when the first goes; the place stays empty until a
    // handler is enabled, which the off and on below brings about.
    EXPECT_EQ(PermenentUIPanelHandler::Instance.get(), nullptr);
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_EQ(PermenentUIPanelHandler::Instance.get(), second);
}

}  // namespace
