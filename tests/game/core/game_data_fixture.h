// A fresh installation for the game-data tests: a data folder and a save folder in temporary folders, the
// settings store bound to the save folder, and an engine with the game data store and the global game manager
// on their own objects, as the splash holds them. Restart() ends the run and starts a new one over the same
// folders, which is how "after a reload" is tested.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/data/plist.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "game/core/global_data_handler.h"
#include "game/core/global_game_manager.h"
#include "support/test_support.h"

namespace game_test {

using engine::PlistValue;

inline PlistValue CarDict(const std::string& key, const std::string& name, int price, int speed = 5,
                          int grip = 4, int acceleration = 3) {
    PlistValue car = PlistValue::MakeDict();
    car["name"] = name;
    car["key"] = key;
    car["price"] = price;
    car["speed"] = speed;
    car["grip"] = grip;
    car["acceleration"] = acceleration;
    return car;
}

inline PlistValue RobotDict(const std::string& key, const std::string& name, int price) {
    PlistValue robot = PlistValue::MakeDict();
    robot["name"] = name;
    robot["key"] = key;
    robot["price"] = price;
    robot["energy"] = 6;
    robot["ammo"] = 7;
    robot["fireRate"] = 8;
    robot["speed"] = 9;
    return robot;
}

inline PlistValue LevelDict(const std::string& name, const std::string& cost) {
    PlistValue level = PlistValue::MakeDict();
    level["levelName"] = name;
    level["levelCost"] = cost;
    level["levelReward"] = 300;
    level["levelAiNumber"] = 4;
    level["levelScoreRequired"] = 1200;
    return level;
}

// A small catalogue: three cars (car_1 listed before car_0), two robots, section "0" with levels 0, 1, 2, 10.
inline PlistValue SmallStaticData() {
    PlistValue root = PlistValue::MakeDict();
    root["Cars"]["allCars"] = PlistValue::MakeArray();
    root["Cars"]["allCars"].push_back(CarDict("car_1", "Cruiser", 1000, 7, 6, 5));
    root["Cars"]["allCars"].push_back(CarDict("car_0", "Runner", 0));
    root["Cars"]["allCars"].push_back(CarDict("car_2", "Coupe", 3000));
    root["Robots"]["allRobots"] = PlistValue::MakeArray();
    root["Robots"]["allRobots"].push_back(RobotDict("robot_0", "Guardian", 0));
    root["Robots"]["allRobots"].push_back(RobotDict("robot_1", "Striker", 2000));
    root["Levels"]["0"]["0"] = LevelDict("Yard", "0");
    root["Levels"]["0"]["1"] = LevelDict("Plaza", "500");
    root["Levels"]["0"]["2"] = LevelDict("Depot", "1000");
    root["Levels"]["0"]["10"] = LevelDict("Crown", "5000");
    return root;
}

// A starting progress tree with every branch the loader reads.
inline PlistValue StartingProgress(int money = 500) {
    PlistValue root = PlistValue::MakeDict();
    root["money"] = money;
    root["selectedLevel"] = "0-0";
    root["equippedCar"] = "vehicle_0";
    root["equippedRobot"] = "robot_0";
    root["isBought"]["robot_0"] = "robot_0";
    root["isBought"]["car_0"] = "car_0";
    root["upgradedCars"] = PlistValue::MakeDict();
    root["upgradedRobots"] = PlistValue::MakeDict();
    root["unlockedLevels"]["0-0"] = "true";
    return root;
}

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Application::Config config;
        config.dataPath = dataDir.path();
        config.savePath = saveDir.path();
        engine::Application::Configure(config);
        engine::Settings::Reset();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Prefs::Open(saveDir.path());
        WriteStatic(SmallStaticData());
        WriteStartingCopy(StartingProgress());
    }
    void TearDown() override {
        engine_.reset();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Settings::Reset();
        engine::Application::Reset();
    }

    void WriteStatic(const PlistValue& tree) {
        ASSERT_TRUE(engine::Plist::WriteFile(dataDir.path() / "StaticData.plist", tree));
    }
    void WriteStartingCopy(const PlistValue& tree) {
        ASSERT_TRUE(engine::Plist::WriteFile(dataDir.path() / "GameStateData.plist", tree));
    }
    void WriteSaved(const PlistValue& tree) {
        ASSERT_TRUE(engine::Plist::WriteFile(saveDir.path() / "GameStateData.plist", tree));
    }
    void WriteText(const std::filesystem::path& path, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(path, text));
    }
    std::filesystem::path SavedPath() const { return saveDir.path() / "GameStateData.plist"; }
    std::filesystem::path BackupPath() const { return saveDir.path() / "GameStateData.plist.bak"; }
    // The progress file as it is on disk now.
    PlistValue Saved() const {
        std::optional<PlistValue> tree = engine::Plist::ReadFile(SavedPath());
        return tree ? *tree : PlistValue();
    }

    // A new run: a new engine with the two managers, as the splash creates them.
    void StartRun() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine::GameObject* store = engine::GameObject::Create("DataStore");
        dataHandler = store->AddComponent<GlobalDataHandler>();
        engine::GameObject* manager = engine::GameObject::Create("GlobalGameManager");
        gameManager = manager->AddComponent<GlobalGameManager>();
    }
    // A new run whose data is loaded at once.
    bool StartRunAndLoad() {
        StartRun();
        return dataHandler->LoadAllNow();
    }
    void Restart() { StartRunAndLoad(); }

    engine::Engine& engine() { return *engine_; }
    GameStateController& state() { return *gameManager->gameStateController; }

    testing_support::LogCapture log;
    testing_support::TempDir dataDir;
    testing_support::TempDir saveDir;
    std::unique_ptr<engine::Engine> engine_;
    GlobalDataHandler* dataHandler = nullptr;
    GlobalGameManager* gameManager = nullptr;
};

}  // namespace game_test
