// The demo pilot's longer runs: the open world's fights with the rifle and the police chase to its
// cool-down, the beat-'em-up arena fought through its controls to the level-complete panel and back to the
// city, and a first launch played through the whole game, scene after scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/options.h"
#include "engine/core/stats.h"
#include "engine/io/files.h"
#include "support/test_support.h"

namespace {

const std::filesystem::path kDataDir =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";

class PilotRun : public ::testing::Test {
protected:
    // Runs robocity headless with the pilot and a fresh save folder; the report's JSON.
    nlohmann::json Run(std::vector<std::string> args) {
        const std::string report = (dir.path() / "report.json").string();
        args.insert(args.end(), {"--headless", "--pilot", "--report", report, "--save-dir", save.str(),
                                 "--data-dir", kDataDir.string()});
        engine::Stats::Reset();  // the counters are the process's: each run reports its own
        int code = 0;
        auto options = app::ParseOptions(args, code);
        EXPECT_TRUE(options);
        if (!options) return {};
        EXPECT_EQ(app::RunGame(*options), 0);
        auto text = engine::Files::ReadAll(report);
        EXPECT_TRUE(text);
        return text ? nlohmann::json::parse(*text) : nlohmann::json{};
    }
    testing_support::LogCapture log;
    testing_support::TempDir dir, save;
};

// Three minutes of the open world: the pilot takes the rifle from the weapon selection and shoots gangsters
// and policemen down, raises the wanted level to two stars, sees police cars come and loses them, and
// still uses every form and its traversal moves. One city per seed.
class PilotOpenWorld : public PilotRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(PilotOpenWorld, IsFoughtWithTheRifleAndThePoliceAreLost) {
    std::ofstream(save.path() / "prefs.json") << R"({"SelectedMode": 1})";
    const nlohmann::json r = Run({"--scene", "DuskwebGamePlay", "--seconds", "180", "--seed", GetParam()});
    EXPECT_GT(r["combat"]["shots_fired"], 0);
    EXPECT_GE(r["combat"]["enemies_killed"], 3);
    EXPECT_GE(r["police"]["wanted_level_max"], 2);
    EXPECT_GE(r["police"]["police_cars_spawned"], 2);
    EXPECT_GE(r["police"]["cooldowns"], 1);
    EXPECT_EQ(r["player"]["forms_used"].size(), 5u);
    for (const char* move : {"flights", "climbs", "roof_pulls", "drags", "webs"})
        EXPECT_GT(r["traversal"][move], 0) << move;
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PilotOpenWorld, ::testing::Values("1", "3"));

// Every wave falls to punches, kicks and the bull well inside a minute, on more than one seed, and the
// level-complete panel's CITY button takes the pilot to the open world.
TEST_F(PilotRun, TheArenaIsFoughtToItsEndAndLeftForTheCity) {
    for (const char* seed : {"1", "2"}) {
        SCOPED_TRACE(seed);
        const nlohmann::json r = Run({"--scene", "BeatumupGameplay", "--seconds", "60", "--seed", seed});
        EXPECT_EQ(r["scenes"], nlohmann::json::array({"BeatumupGameplay", "DuskwebGamePlay"}));
        EXPECT_EQ(r["combat"]["enemies_killed"], 12);  // 3 + 4 + 5
        EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
    }
    EXPECT_TRUE(log.Has("Beat-'em-up arena cleared: 3 waves"));
}

// From an empty save folder: the terms, the splash, the menu and its garage, the tutorial, a career level to
// its result, the fighting arena from the secret mode's button, the open world from the arena, and the arena
// city from the arena selection, in that order, without an error.
TEST_F(PilotRun, AFirstLaunchGoesRoundTheWholeGame) {
    const nlohmann::json r = Run({"--seconds", "600", "--seed", "1"});
    std::vector<std::string> scenes = r["scenes"];
    // A level played again (the next level, a retry) shows twice; the order is what counts.
    scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    const std::vector<std::string> expected = {"Consent",           "Splash",   "MainMenu",
                                               "TutorialOpenWorld", "GamePlay", "BeatumupGameplay",
                                               "DuskwebGamePlay",   "MainMenu", "GamePlay_Dask_New 2"};
    EXPECT_EQ(scenes, expected) << r["scenes"].dump();
    EXPECT_GE(r["missions"]["levels_completed"], 1);
    EXPECT_GE(r["garage"]["purchases"], 1);
    EXPECT_GE(r["combat"]["enemies_killed"], 12);
    EXPECT_EQ(r["player"]["forms_used"].size(), 5u);
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

}  // namespace
