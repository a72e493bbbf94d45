// The global game manager: what it makes at creation, the stored mode and tutorial flags, the tuning record
// from settings.json, the one-manager rule across scene loads, and its members by name.
#include "game/core/global_game_manager.h"

#include <gtest/gtest.h>

#include "game/core/game_data_fixture.h"
#include "game/core/pref_keys.h"

using namespace game_test;

namespace {
// The manager is checked in two states: right after StartRun(), when its controller and factories
// exist but the catalogues are empty, and after StartRunAndLoad(), when they are filled. Stored
// preferences and settings that it has to pick up at creation must therefore be written before
// StartRun(). The last test reaches the same values by member name through the registry, with
// Path() walking from the manager down to nested objects.
class GlobalGameManagerTest : public GameDataTest {};

// Each name is looked up on the value found by the one before, and the first unknown name ends the
// walk with nullopt. {"gameStateController", "getCurrentCoins"} yields the controller and then its
// total, so methods without arguments are read the same way as fields.
std::optional<engine::Value> Path(engine::Value v, std::initializer_list<const char*> members) {
    for (const char* m : members) {
        std::optional<engine::Value> next = engine::Registry::Get(v, m);
        if (!next) return std::nullopt;
        v = *next;
    }
    return v;
}
}  // namespace

TEST_F(GlobalGameManagerTest, AFirstStartIsCareerWithTheTutorialAhead) {
    StartRun();
    EXPECT_EQ(gameManager->GetCurrentMode(), CurrentMode::CAREER);
    EXPECT_FALSE(gameManager->getIfTutorialDone());
    EXPECT_TRUE(gameManager->isTutorialLevel);
    EXPECT_TRUE(gameManager->isFirstOpen);
    EXPECT_EQ(gameManager->selectedLevel, "0-0");
    EXPECT_EQ(gameManager->difficultyLevel, DifficultyLevel::easy);
    ASSERT_NE(gameManager->gameStateController, nullptr);
    EXPECT_TRUE(gameManager->carFactory->allCarModelControllers.empty());
    EXPECT_TRUE(gameManager->robotFactory->allRobotsModelControllers.empty());
    EXPECT_TRUE(gameManager->levelFactory->allLevelModelControllers.empty());
    EXPECT_EQ(GlobalGameManager::Instance(), gameManager);
}

TEST_F(GlobalGameManagerTest, StoredModeAndTutorialKeysAreRead) {
    engine::Prefs::SetInt(PrefKeys::SelectedMode, kTankModeValue);
    engine::Prefs::SetInt(PrefKeys::Tutorial, 0);  // presence is what counts
    StartRun();
    EXPECT_EQ(static_cast<int>(gameManager->GetCurrentMode()), 2);
    EXPECT_TRUE(gameManager->getIfTutorialDone());
    EXPECT_FALSE(gameManager->isTutorialLevel);
    // The mode is changed while the manager is already running and the next call returns it, so it
    // is not fixed at creation.
    engine::Prefs::SetInt(PrefKeys::SelectedMode, 1);
    EXPECT_EQ(gameManager->GetCurrentMode(), CurrentMode::OPENWORLD);
}

TEST_F(GlobalGameManagerTest, CompletingTheTutorialIsStoredAndFlushedAtOnce) {
    StartRun();
    gameManager->tutorialCompleted();
    EXPECT_FALSE(gameManager->isTutorialLevel);
    EXPECT_TRUE(gameManager->getIfTutorialDone());
    // The file is read directly because the preferences could answer from memory; finding the key
    // in the text proves that it was flushed.
    std::optional<std::string> file = engine::Files::ReadAll(saveDir.path() / "prefs.json");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("\"Tutorial\""), std::string::npos);
}

TEST_F(GlobalGameManagerTest, TheTuningRecordComesFromSettingsWithDefaultsForWhatIsMissingOrWrong) {
    // The record is built when the manager is created, so the settings have to be loaded before
    // StartRun(). The text mixes the cases: usable numbers, a string where a number belongs, and
    // EnemyHitAmount left out.
    ASSERT_TRUE(engine::Settings::LoadFromString(
        R"({"tuning": {"weaponIndex": 3, "waitBeforeShowingAdInSeconds": 90, "waitBeforeStartingWantedLevel": 1.5,
                       "waitBeforeCoolDown": "soon", "IsDestroyOn_Collision": 0}})"));
    StartRun();
    const JsonGameData& data = gameManager->m_JsonData;
    EXPECT_EQ(data.weaponIndex, 3);
    EXPECT_EQ(data.waitBeforeShowingAdInSeconds, 90);
    EXPECT_FLOAT_EQ(data.waitBeforeStartingWantedLevel, 1.5f);
    EXPECT_FLOAT_EQ(data.waitBeforeCoolDown, 2.0f);
    // Zero is a value like any other here and is not replaced by a default.
    EXPECT_EQ(data.IsDestroyOn_Collision, 0);
    EXPECT_EQ(data.EnemyHitAmount, 10);
    EXPECT_TRUE(log.Has("tuning key 'waitBeforeCoolDown' should be a number but is string; using 2"));
    EXPECT_TRUE(log.Has("tuning key 'EnemyHitAmount' is missing; using 10"));
    // The record's JSON is logged at creation.
    EXPECT_TRUE(
        log.Has(R"({"weaponIndex":3,"waitBeforeShowingAdInSeconds":90,"waitBeforeStartingWantedLevel":1.5,)"
                R"("waitBeforeCoolDown":2.0,"IsDestroyOn_Collision":0,"EnemyHitAmount":10})"));
}

TEST_F(GlobalGameManagerTest, SetJsonDataReplacesTheRecordOrKeepsItOnBadText) {
    StartRun();
    gameManager->SetJsonData(R"({"EnemyHitAmount": 25})");
    EXPECT_EQ(gameManager->m_JsonData.EnemyHitAmount, 25);
    EXPECT_EQ(gameManager->m_JsonData.waitBeforeShowingAdInSeconds, 200);  // a new record's default
    // The array is never closed, so parsing fails and the record set above, with its 25, stays in
    // force.
    gameManager->SetJsonData("[1, 2");
    EXPECT_EQ(gameManager->m_JsonData.EnemyHitAmount, 25);
    EXPECT_TRUE(log.HasError("SetJsonData: the tuning record is not a JSON object"));
}

TEST_F(GlobalGameManagerTest, ASecondManagerIsDestroyedAndTheFirstKeepsItsCatalogues) {
    ASSERT_TRUE(StartRunAndLoad());
    engine::GameObject* copyObject = engine::GameObject::Create("GlobalGameManager");
    GlobalGameManager* copy = copyObject->AddComponent<GlobalGameManager>();
    // The object is watched through a Ref, which reads as null once the object is destroyed. The
    // raw pointers dangle after the step and must not be followed.
    engine::Ref<engine::GameObject> copyRef(copyObject);
    // The first manager is still the instance before the copy has gone, so code that asks during
    // that frame gets the one with the loaded catalogues.
    EXPECT_EQ(GlobalGameManager::Instance(), gameManager);
    engine().Step(1.0f / 60.0f);
    EXPECT_EQ(copyRef, nullptr);
    (void)copy;
    EXPECT_EQ(GlobalGameManager::Instance(), gameManager);
    EXPECT_EQ(gameManager->carFactory->allCarModelControllers.size(), 3u);
    EXPECT_EQ(state().getCurrentCoins(), 500);
    // The surviving manager sits in the engine's don't-destroy scene, which keeps it through scene
    // loads.
    EXPECT_EQ(gameManager->gameObject()->scene(), &engine().dontDestroyScene());
}

TEST_F(GlobalGameManagerTest, MembersReadByNameAlongPaths) {
    ASSERT_TRUE(StartRunAndLoad());
    engine::Value manager = engine::Value::FromObject(gameManager);
    EXPECT_EQ(Path(manager, {"gameStateController", "getCurrentCoins"})->AsInt(), 500);
    EXPECT_EQ(Path(manager, {"m_JsonData", "EnemyHitAmount"})->AsInt(), 10);
    // Section 0 of the small catalogue has levels 0, 1, 2 and 10, which makes four.
    EXPECT_EQ(Path(manager, {"levelFactory", "allLevelModelControllers"})->count(), 4u);
    EXPECT_EQ(Path(manager, {"selectedLevel"})->AsString(), "0-0");
    EXPECT_EQ(Path(manager, {"GetCurrentMode"})->ToString(), "CAREER");
    // The two bought keys are the starting tree's robot_0 and car_0.
    EXPECT_EQ(Path(manager, {"gameStateController", "stateModel", "boughtItemKeys"})->AsInt(), 2);
    // This field is static, yet it can be read by name through an instance. It outlives the
    // engine, so it is set back to 0 for the tests that follow.
    GlobalGameManager::RobotIndex = 2;
    EXPECT_EQ(Path(manager, {"RobotIndex"})->AsInt(), 2);
    GlobalGameManager::RobotIndex = 0;
    // A method with an argument goes through Call rather than Path. It acts on the real
    // controller: 500 + 5 = 505 is then read back through the ordinary getter.
    std::optional<engine::Value> added = engine::Registry::Call(*Path(manager, {"gameStateController"}),
                                                                "addToCoins", {engine::Value::Int(5)});
    ASSERT_TRUE(added);
    EXPECT_EQ(state().getCurrentCoins(), 505);
    EXPECT_EQ(Path(engine::Value::FromObject(dataHandler), {"isReady"})->AsBool(), true);
}
