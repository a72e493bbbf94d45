// The start-up scenes played as a player meets them: the consent screen, the splash with its lines, timings
// and progress bar, the main menu's play button, damaged data files on the splash, a second splash in one
// run, and the bootstrap of a directly started scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core.h"
#include "engine/data/plist.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "engine/ui/ui.h"
#include "game/ads/ubex_analytics_manager.h"
#include "game/ads/user_consent_manager.h"
#include "game/audio/global_sound_manager.h"
#include "game/core/global_data_handler.h"
#include "game/core/global_game_manager.h"
#include "game/core/pref_keys.h"
#include "game/level/splash_script.h"
#include "game/ui/game_ui_style_manager.h"
#include "game/ui/style_applier.h"
#include "scenes/game_scenes.h"
#include "scenes/splash/cross_scene_managers.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Four parent steps lead from this source file through scenes, game and tests to the project root.
// The path comes from the build, so the source tree must still be there when the tests run.
const fs::path kShippedData =
    fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data";

// Each test works on its own copy of the data files and its own empty save directory, so it may
// damage or overwrite either. NewRun starts the game on them, and calling it again in one test
// acts as a restart with the same saves.
class StartScenesTest : public ::testing::Test {
protected:
    // Scene registration is done once for the suite. GamePlay gets an empty builder here, so the
    // play button can be followed into that scene without building a level.
    static void SetUpTestSuite() {
        scenes::RegisterGameScenes();
        engine::SceneManager::RegisterScene("GamePlay", -1, [](engine::Scene&) {});
        // A later scene holding the consent component: only its background goes.
        engine::SceneManager::RegisterScene("Sandbox.ConsentElsewhere", -1, [](engine::Scene&) {
            auto* consent = GameObject::Create("UserConsentManager")->AddComponent<UserConsentManager>();
            consent->Background = GameObject::Create("Background");
        });
    }
    // Application, settings, prefs and input are shared by the whole process, so what an earlier
    // test left is cleared first. The paths are configured before a run starts, and the prefs are
    // emptied before they are opened on this test's save directory.
    void SetUp() override {
        engine::Application::Reset();
        dataDir_ = dataCopy.path();
        for (const char* file : {"StaticData.plist", "GameStateData.plist", "settings.json"})
            fs::copy_file(kShippedData / file, dataDir_ / file);
        engine::Application::Config config;
        config.dataPath = dataDir_;
        config.savePath = saveDir.path();
        engine::Application::Configure(config);
        engine::Settings::Load(dataDir_ / "settings.json");
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Prefs::Open(saveDir.path());
        engine::Input::Reset();
        engine::Canvas::SetScreenSize(1280, 720);
    }
    // The engine goes first, so anything its objects do while shutting down still finds the prefs,
    // settings and application paths in place.
    void TearDown() override {
        engine_.reset();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Settings::Reset();
        engine::Application::Reset();
        engine::Input::Reset();
    }

    engine::Engine& NewRun(const std::string& firstScene) {
        // The old engine is destroyed before the new one is made; assigning alone would construct
        // the second while the first is still alive. References and object pointers from the
        // earlier run are invalid from here on.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        EXPECT_TRUE(engine_->LoadSceneNow(firstScene));
        // The first frame has already run when this returns, which tests that measure time must
        // take into account.
        engine_->Step(kFrame);
        return *engine_;
    }
    std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    // The object at a path of names from a root, active or not.
    GameObject* Find(const std::string& path) {
        // "Canvas/TermsPanel/YesButton" splits into the root name "Canvas" and the child path
        // "TermsPanel/YesButton". Without a slash the whole string is the root name.
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        GameObject* found = nullptr;
        // Returning true continues the search. A root of the right name that lacks the child does
        // not end it, so another root of that name is still tried; the result is null if none
        // fits.
        GameObject::ForEachObject([&](GameObject& g) {
            if (g.parent() || g.name() != rootName) return true;
            found = slash == std::string::npos ? &g : g.FindChild(path.substr(slash + 1));
            return found == nullptr;
        });
        return found;
    }
    // False covers a missing object, an object without a button and a click the button does not
    // take, such as one covered by another panel.
    bool Click(const std::string& path) {
        GameObject* g = Find(path);
        engine::Button* button = g ? g->GetComponent<engine::Button>() : nullptr;
        return button && button->SimulateClick();
    }
    // Runs frames until the active scene is `name` or `seconds` pass; true when it got there.
    bool RunUntilScene(const std::string& name, float seconds) {
        // The scene is compared before each step, so nothing runs if it is already active. A limit
        // of 0.2 s allows about 12 frames.
        for (float t = 0; t < seconds && Scene() != name; t += kFrame) engine_->Step(kFrame);
        return Scene() == name;
    }
    // Reads the progress file on disk, not the running controller, so it shows what was really
    // saved. An unreadable file or one without the entry gives -1.
    int SavedMoney() {
        std::optional<engine::PlistValue> tree =
            engine::Plist::ReadFile(saveDir.path() / "GameStateData.plist");
        const engine::PlistValue* money = tree ? tree->find("money") : nullptr;
        return money ? money->asInt() : -1;
    }

    // Members are destroyed in reverse order, so the engine would go before the directories it
    // uses and before the log capture.
    testing_support::LogCapture log;
    testing_support::TempDir dataCopy;
    testing_support::TempDir saveDir;
    fs::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(StartScenesTest, AFreshInstallationWaitsForTheTermsThenRunsThroughTheSplashToTheMenu) {
    engine::Engine& engine = NewRun("Consent");
    // Five seconds is well past the 2 s after which the scene moves on by itself once the terms
    // are accepted, so staying here shows that it waits for the answer.
    engine.RunFor(5.0f);
    EXPECT_EQ(Scene(), "Consent");
    EXPECT_TRUE(Find("Canvas/TermsPanel")->activeInHierarchy());
    EXPECT_FALSE(Find("Canvas/InternetPanel")->activeSelf());
    ASSERT_NE(UbexAnalyticsManager::Instance(), nullptr);
    EXPECT_TRUE(UbexAnalyticsManager::Instance()->isAnalyticsReady);

    ASSERT_TRUE(Click("Canvas/TermsPanel/YesButton"));
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::TermsShown), 1);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::userConsent), 1);
    // Reading the file proves the answer reached the disk at the click and not just the values in
    // memory.
    EXPECT_NE(engine::Files::ReadAll(saveDir.path() / "prefs.json")->find("TermsShown"), std::string::npos);
    EXPECT_FALSE(Find("Canvas/TermsPanel")->activeSelf());
    // The change of scene must fall between 0.4 and 0.6 s after the click: still here after 0.4 s,
    // gone within the next 0.2 s.
    engine.RunFor(0.4f);
    EXPECT_EQ(Scene(), "Consent");
    ASSERT_TRUE(RunUntilScene("Splash", 0.2f));

    // The splash takes a little over 6 s, so 12 s leaves room without hiding a splash that never
    // ends.
    ASSERT_TRUE(RunUntilScene("MainMenu", 12.0f));
    EXPECT_EQ(engine.sceneHistory(), (std::vector<std::string>{"Consent", "Splash", "MainMenu"}));
    // The save directory began empty, so finding 500 there shows that the start-up wrote a
    // progress file with the opening balance.
    EXPECT_EQ(SavedMoney(), 500);
    EXPECT_NE(GlobalGameManager::Instance(), nullptr);
    EXPECT_EQ(GlobalGameManager::Instance()->carFactory->allCarModelControllers.size(), 5u);
    // The message after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    ASSERT_TRUE(Click("Canvas/MainPanel/PlayButton"));
    engine.Step(kFrame);
    EXPECT_EQ(Scene(), "GamePlay");
}

TEST_F(StartScenesTest, AfterTheTermsWereAcceptedTheConsentSceneMovesOnByItselfAfterTwoSeconds) {
    // Stored before the scene starts, as on a later launch of the game.
    engine::Prefs::SetInt(PrefKeys::TermsShown, 1);
    engine::Engine& engine = NewRun("Consent");
    // The automatic change is due at 2 s: not yet at 1.9 s, done by about 2.1 s.
    engine.RunFor(1.9f);
    EXPECT_EQ(Scene(), "Consent");
    EXPECT_TRUE(RunUntilScene("Splash", 0.2f));
}

TEST_F(StartScenesTest, DecliningOpensThePrivacyPageAndKeepsTheTerms) {
    // This replaces the link loaded in SetUp before the scene runs, so the address checked below
    // belongs to the test and does not depend on the shipped settings.
    ASSERT_TRUE(
        engine::Settings::LoadFromString(R"({"links": {"privacyPolicy": "https://policy.test/privacy"}})"));
    engine::Engine& engine = NewRun("Consent");
    ASSERT_TRUE(Click("Canvas/TermsPanel/NoButton"));
    EXPECT_TRUE(log.Has("OpenURL: https://policy.test/privacy"));
    engine.RunFor(3.0f);
    EXPECT_EQ(Scene(), "Consent");
    EXPECT_TRUE(Find("Canvas/TermsPanel")->activeInHierarchy());
    // The key must be absent altogether, so declining leaves nothing behind that could pass for an
    // answer.
    EXPECT_FALSE(engine::Prefs::HasKey(PrefKeys::TermsShown));
}

TEST_F(StartScenesTest, WithoutANetworkOnlyTheNoConnectionPanelShowsAndTheGameGoesNoFurther) {
    // With the terms already accepted, the scene would normally move on after 2 s; only the
    // missing network can hold it here.
    engine::Prefs::SetInt(PrefKeys::TermsShown, 1);
    engine::Application::SetOffline(true);
    engine::Engine& engine = NewRun("Consent");
    EXPECT_TRUE(Find("Canvas/InternetPanel")->activeInHierarchy());
    EXPECT_FALSE(Click("Canvas/TermsPanel/YesButton"));  // the no-connection panel lies over it
    engine.RunFor(5.0f);
    EXPECT_EQ(Scene(), "Consent");
    ASSERT_TRUE(Click("Canvas/InternetPanel/QuitButton"));
    // Quitting only raises a request flag, which is why the test can go on and read it.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(StartScenesTest, TheConsentComponentInALaterSceneOnlyHidesItsBackground) {
    NewRun("Sandbox.ConsentElsewhere");
    // Find also returns inactive objects, so the hidden background can still be checked.
    EXPECT_FALSE(Find("Background")->activeSelf());
    engine_->RunFor(3.0f);
    EXPECT_EQ(Scene(), "Sandbox.ConsentElsewhere");
}

// The timeline hangs on the moment the data is ready. If that is 0.05 s, the second line is due at
// 5.35 s, the third at 6.35 s and the menu within 0.1 s of that.
TEST_F(StartScenesTest, TheSplashShowsItsLinesOnTimeFillsTheBarAndEndsOnLoadingGameData) {
    engine::Engine& engine = NewRun("Splash");
    EXPECT_TRUE(GlobalSoundManager::Instance()->audioSource->isPlaying());  // the start-up sound
    EXPECT_EQ(GlobalSoundManager::Instance()->audioSource->clip()->name(), "startup");
    // These two belong to the splash scene and may be read only while it is active. The loop below
    // tests the scene before it touches them.
    engine::Text* lines = Find("Canvas/LoadingText")->GetComponent<engine::Text>();
    engine::Slider* bar = Find("Canvas/ProgressBar")->GetComponent<engine::Slider>();
    GlobalDataHandler* store = GlobalDataHandler::Instance();

    std::vector<std::pair<std::string, double>> shown;  // each new line and the time it appeared
    double readyAt = -1, menuAt = -1, barAtTwoAndAHalf = -1;
    std::string lastLine;
    // NewRun has already stepped once, so a frame is taken off to put time zero at the start of
    // the splash.
    const double start = engine::Time::time() - kFrame;  // the splash's first frame
    while (Scene() == "Splash" && engine::Time::time() - start < 15) {
        // A new entry is made only when the text differs from the last one, giving one entry and
        // one time per line instead of one per frame.
        if (shown.empty() || shown.back().first != lines->text)
            shown.emplace_back(lines->text, engine::Time::time() - start);
        // A negative value means "not seen yet", so only the first matching frame is recorded here
        // and in the next line.
        if (readyAt < 0 && store->isReady) readyAt = engine::Time::time() - start;
        if (barAtTwoAndAHalf < 0 && engine::Time::time() - start >= 2.5) barAtTwoAndAHalf = bar->value();
        // The text is copied every frame because the label cannot be read once the menu has
        // replaced the splash.
        lastLine = lines->text;
        engine.Step(kFrame);
    }
    menuAt = engine::Time::time() - start;
    ASSERT_EQ(Scene(), "MainMenu");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "ENEMIES ARE PLANNING TO ATTACK ");
    EXPECT_EQ(shown[1].first, "GET READY TO NEUTRALIZE THEM.");
    EXPECT_EQ(shown[2].first, "LOADING GAME DATA");  // "WEAPONS ARE READY" is replaced in the same frame
    EXPECT_EQ(lastLine, "LOADING GAME DATA");
    ASSERT_GT(readyAt, 0);
    EXPECT_LT(readyAt, 0.2);  // the files load within a few frames
    // The data load, its closing 5 s, then 0.3 s; then 1 s more until the next scene's load starts.
    EXPECT_NEAR(shown[1].second, readyAt + 5.0 + 0.3, 3 * kFrame);
    EXPECT_NEAR(shown[2].second, readyAt + 5.0 + 0.3 + 1.0, 3 * kFrame);
    EXPECT_NEAR(menuAt, shown[2].second, 6 * kFrame);  // the background load takes a few frames
    // The bar fills evenly over 5 s, so it stands at half after 2.5 s. The tolerance is what it
    // gains in two frames, about 0.007.
    EXPECT_NEAR(barAtTwoAndAHalf, 0.5, 2 * kFrame / 5);
}

// The splash holds the UI style manager, so a styled label of a later scene takes the shared look.
TEST_F(StartScenesTest, TheSplashCreatesTheStyleManagerThatStyledLabelsTakeTheirLookFrom) {
    NewRun("Splash");
    GameUIStyleManager* styles = GameUIStyleManager::Instance();
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(styles->styles.size(), 9u);
    GameObject* label = engine::CreateUIObject("Styled", nullptr);
    // Kept inactive until the style is chosen, since the style is applied when the label wakes and
    // would otherwise miss the choice.
    label->SetActive(false);
    auto* text = label->AddComponent<engine::Text>();
    // A starting size for the style to overwrite.
    text->fontSize = 3;
    label->AddComponent<StyleApplier>()->myStyle = TextStyles::HeadingStyleA;
    label->SetActive(true);  // the style applies as the label comes up
    const Style* heading = styles->GetStyle(TextStyles::HeadingStyleA);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(text->fontSize, heading->fontSize);
    EXPECT_EQ(text->color, heading->fontColor);
}

TEST_F(StartScenesTest, ASecondSplashInOneRunKeepsOneManagerWithItsCatalogues) {
    engine::Engine& engine = NewRun("Splash");
    ASSERT_TRUE(RunUntilScene("MainMenu", 12.0f));
    GlobalGameManager* manager = GlobalGameManager::Instance();
    // The pointer is kept to compare identity later: the second splash must leave this same object
    // in the catalogue, not an equal one built anew.
    CarModelController* firstCar = manager->carFactory->getCarModelByIndex(0);
    manager->gameStateController->addToCoins(77);

    // The scene is loaded into the same engine, not through NewRun, so the managers of the first
    // splash are still alive when the second brings its own.
    engine.LoadSceneNow("Splash");
    engine.Step(kFrame);
    EXPECT_EQ(GameObject::FindObjectsOfType<GlobalGameManager>(true).size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<GlobalDataHandler>(true).size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<GlobalSoundManager>(true).size(), 1u);
    EXPECT_EQ(GlobalGameManager::Instance(), manager);
    ASSERT_TRUE(RunUntilScene("MainMenu", 12.0f));
    EXPECT_EQ(manager->carFactory->getCarModelByIndex(0), firstCar);
    // A second load that appended to the catalogue would give 10 here.
    EXPECT_EQ(manager->carFactory->allCarModelControllers.size(), 5u);
    // 500 from the start plus the 77 added; falling back to the opening balance would show 500.
    EXPECT_EQ(manager->gameStateController->getCurrentCoins(), 577);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(StartScenesTest, ADamagedStaticDataFileStopsTheSplashWithOneLineAndAQuitButton) {
    // The text breaks off inside an open dictionary, so it cannot be parsed. It goes into the
    // test's copy before the run starts, leaving the shipped file alone.
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir_ / "StaticData.plist", "<plist><dict><key>Cars</key>"));
    engine::Engine& engine = NewRun("Splash");
    // A healthy splash would have reached the menu by now.
    engine.RunFor(10.0f);
    EXPECT_EQ(Scene(), "Splash");
    ASSERT_TRUE(Find("Canvas/ErrorPanel")->activeInHierarchy());
    const std::string message = Find("Canvas/ErrorPanel/ErrorText")->GetComponent<engine::Text>()->text;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(message.rfind("StaticData.plist: ", 0), 0u) << message;
    EXPECT_EQ(message, GlobalDataHandler::Instance()->loadError);
    EXPECT_EQ(Find("Canvas/LoadingText")->GetComponent<engine::Text>()->text,
              "ENEMIES ARE PLANNING TO ATTACK ");
    ASSERT_TRUE(Click("Canvas/ErrorPanel/QuitButton"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(StartScenesTest, ADamagedProgressFileIsRestoredWithANoticeAndTheMenuIsReached) {
    engine::Engine& engine = NewRun("Splash");
    ASSERT_TRUE(RunUntilScene("MainMenu", 12.0f));
    // 500 and 905 make the 1405 expected after the restart. That sum also shows the restore brings
    // back earned money, not the opening balance.
    GlobalGameManager::Instance()->gameStateController->addToCoins(905);
    ASSERT_TRUE(
        engine::Files::WriteAtomic(saveDir.path() / "GameStateData.plist", "garbage garbage garbage"));

    NewRun("Splash");
    // The reference `engine` names the run that NewRun has just destroyed, so from here on only
    // `second` may be used.
    engine::Engine& second = *engine_;
    (void)engine;
    engine::GameObject* notice = Find("Canvas/Notice");
    ASSERT_NE(notice, nullptr);
    second.RunFor(1.0f);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_NE(notice->GetComponent<engine::Text>()->text.find("restored"), std::string::npos);
    ASSERT_TRUE(RunUntilScene("MainMenu", 12.0f));
    EXPECT_EQ(SavedMoney(), 1405);
    EXPECT_EQ(GlobalGameManager::Instance()->gameStateController->getCurrentCoins(), 1405);
}

TEST_F(StartScenesTest, ADirectlyStartedSceneGetsTheManagersAndTheDataAtOnce) {
    // NewRun is avoided because it would load a scene and step a frame; the managers must be
    // complete with neither.
    engine_ = std::make_unique<engine::Engine>();
    ASSERT_TRUE(scenes::BootstrapCrossSceneManagers());
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    ASSERT_NE(store, nullptr);
    // No frame has been stepped yet, so the data was loaded within the call itself, without the
    // splash's timed wait.
    EXPECT_TRUE(store->isReady);
    EXPECT_FLOAT_EQ(store->loadingBarValue, 1.0f);
    EXPECT_EQ(GlobalGameManager::Instance()->gameStateController->getCurrentCoins(), 500);
    EXPECT_EQ(GlobalGameManager::Instance()->levelFactory->allLevelModelControllers.size(), 6u);
    EXPECT_NE(SoundManager::Instance(), nullptr);
    EXPECT_NE(GlobalSoundManager::Instance(), nullptr);
    ASSERT_NE(GameUIStyleManager::Instance(), nullptr);
    EXPECT_EQ(GameUIStyleManager::Instance()->styles.size(), 9u);
    // The managers must survive this load, which the counts of one below confirm after the second
    // call.
    ASSERT_TRUE(engine_->LoadSceneNow("MainMenu"));
    engine_->Step(kFrame);
    EXPECT_TRUE(scenes::BootstrapCrossSceneManagers());  // a second call adds nothing
    engine_->Step(kFrame);
    EXPECT_EQ(GameObject::FindObjectsOfType<GlobalGameManager>(true).size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<GameUIStyleManager>(true).size(), 1u);
    EXPECT_EQ(GlobalGameManager::Instance()->gameStateController->getCurrentCoins(), 500);
    // This has to come before the refused call below, which logs an error on purpose.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    // Inside a scene build the managers could not wake in time: refused with a message.
    engine_->BeginBatch();
    // The refusal is reported by the return value as well as in the log.
    EXPECT_FALSE(scenes::BootstrapCrossSceneManagers());
    engine_->EndBatch();
    EXPECT_TRUE(log.HasError("inside a scene build"));
}

TEST_F(StartScenesTest, FurtherManagersJoinTheSplashSet) {
    int built = 0;
    // The builder refers to the local counter but stays registered beyond this test, so it must be
    // replaced under the same name before the function ends; a later splash would otherwise write
    // to a dead variable.
    scenes::AddCrossSceneManagerBuilder("TestManager", [&] {
        ++built;
        GameObject::Create("TestManager");
    });
    // The builder has to be registered before this, as the splash builds its managers while it
    // loads.
    NewRun("Splash");
    EXPECT_EQ(built, 1);
    EXPECT_NE(Find("TestManager"), nullptr);
    scenes::AddCrossSceneManagerBuilder("TestManager",
                                        [] {});  // replaced, so later tests build nothing extra
}
