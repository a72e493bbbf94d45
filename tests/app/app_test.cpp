// The robocity run as a whole: command line, headless frame and time limits, run report, and the scenario
// runner's steps and checks against the built-in demonstration scene.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/options.h"
#include "engine/core/debug.h"
#include "engine/io/files.h"
#include "support/test_support.h"

namespace {

// Runs the whole game inside the test process: an argument list is parsed, the resulting options
// are run, and the exit code, JSON report, captured stdout and captured log are checked. The
// AppTest fixture supplies temporary folders and turns step text into a scenario file whose path
// goes back in as an argument. One test starts the built executable through a shell instead, and
// two parameterised suites run a table of small scenarios and the scenario files kept on disk. The
// data folder is found from this source file's own path, three parents up.
const std::filesystem::path kDataDir =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";

class AppTest : public ::testing::Test {
protected:
    // Runs robocity with the arguments (plus a fresh save folder and the source data folder).
    int Run(std::vector<std::string> args) {
        // Every run within one test shares the same save folder, so prefs and files left by the
        // first run are there for the second.
        args.insert(args.end(), {"--headless", "--save-dir", save.str(), "--data-dir", kDataDir.string()});
        int code = 0;
        auto options = app::ParseOptions(args, code);
        // Empty options mean the parser has already chosen the exit code, so a refused command
        // line and a failed run reach the test through the same number.
        if (!options) return code;
        return app::RunGame(*options);
    }
    // Builds a scenario from steps given as comma-separated JSON objects without the surrounding
    // brackets. The extra text is pasted in before "steps" as it stands, so it must end with its
    // own comma.
    std::string Scenario(const std::string& steps, const std::string& extra = "") {
        // The counter gives s0.json, s1.json and so on, so a second scenario in the same test does
        // not overwrite the first.
        std::string file = (dir.path() / ("s" + std::to_string(counter++) + ".json")).string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed to a run.
        std::ofstream(file) << "{ \"name\": \"test\", \"scene\": \"Sandbox.Start\", " << extra
                            << " \"steps\": [" << steps << "] }";
        return file;
    }
    // Lives as long as the fixture, so it holds the errors of every run the test has made, not
    // just the latest.
    testing_support::LogCapture log;
    // Test inputs and outputs go in dir and the game's own files in save. GoogleTest builds a new
    // fixture for each test, so neither folder carries over to another test.
    testing_support::TempDir dir, save;
    int counter = 0;
};

TEST_F(AppTest, FramesLimitAndReport) {
    std::string report = (dir.path() / "r.json").string();
    ASSERT_EQ(Run({"--scene", "Sandbox.Start", "--frames", "120", "--report", report}), 0);
    auto r = nlohmann::json::parse(*engine::Files::ReadAll(report));
    EXPECT_EQ(r["frames"], 120);
    // Headless time follows the frame count and not the wall clock: 120 frames at 60 a second are
    // exactly 2.0 seconds.
    EXPECT_DOUBLE_EQ(r["simulated_seconds"].get<double>(), 2.0);
    EXPECT_EQ(r["scenes"], nlohmann::json::array({"Sandbox.Start"}));
    EXPECT_TRUE(r["errors"].empty());
    for (const char* key :
         {"tags", "coins_start", "coins_end", "player", "traversal", "police", "missions", "frame_ms"})
        EXPECT_TRUE(r.contains(key)) << key;
    EXPECT_EQ(r["traversal"]["flights"], 0);
}

// The demo pilot plays as a person would: from a fresh install it accepts the terms, passes the splash,
// plays the first level from the level list, and in the city tours every form and drives the streets
// without an error. (The tutorial is marked done, so the level list's PLAY goes straight to the level.)
TEST_F(AppTest, ThePilotPlaysFromTheTermsIntoTheCityAndToursEveryForm) {
    std::string report = (dir.path() / "pilot.json").string();
    std::ofstream(save.path() / "prefs.json") << R"({"TutorialDone": 1})";
    testing::internal::CaptureStdout();
    const int code = Run({"--pilot", "--seconds", "120", "--seed", "1", "--report", report});
    // The capture is ended before the first assertion that can leave the test; otherwise stdout
    // would stay redirected after a failure.
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    // The summary line: every minute the pilot drove, the player got somewhere.
    const size_t summary =
        printed.rfind("Run over after 120s: scene GamePlay; forms used: robot, bike, car, tank, flyingcar;");
    // Shows at most the last 400 characters. The size check is needed because the subtraction is
    // unsigned: 100 - 400 would wrap to a huge offset and substr would throw.
    ASSERT_NE(summary, std::string::npos) << printed.substr(printed.size() > 400 ? printed.size() - 400 : 0);
    const std::string headway = "least headway in a minute ";
    // The search starts at the summary so that similar text printed earlier in the run cannot
    // match.
    const size_t at = printed.find(headway, summary);
    ASSERT_NE(at, std::string::npos) << printed.substr(summary);
    // stod stops at the first character that is not part of the number, so whatever follows the
    // figure does no harm.
    EXPECT_GE(std::stod(printed.substr(at + headway.size())), 5.0) << printed.substr(summary);
    EXPECT_NE(printed.find("no errors", summary), std::string::npos) << printed.substr(summary);
    auto r = nlohmann::json::parse(*engine::Files::ReadAll(report));
    EXPECT_EQ(r["scenes"], nlohmann::json::array({"Consent", "Splash", "MainMenu", "GamePlay"}));
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
    EXPECT_EQ(r["player"]["forms_used"],
              nlohmann::json::array({"robot", "bike", "car", "tank", "flyingcar"}));
    EXPECT_GT(r["player"]["distance_m"].get<double>(), 700.0);
}

TEST_F(AppTest, BadCommandLinesExitWithTwo) {
    EXPECT_EQ(Run({"--size", "huge"}), 2);
    EXPECT_EQ(Run({"--scene", "NoSuchScene", "--frames", "1"}), 2);
    std::string broken = (dir.path() / "broken.json").string();
    // The array and the outer object are left open, so the file exists but is not valid JSON; the
    // last case covers a file that does not exist.
    std::ofstream(broken) << "{ \"steps\": [ {\"wait\": 1} ";
    EXPECT_EQ(Run({"--scenario", broken, "--seconds", "5"}), 2);
    EXPECT_EQ(Run({"--scenario", (dir.path() / "missing.json").string()}), 2);
}

// The executable itself, as a user starts it: a bad option exits 2 with one line; a headless run without a
// limit says so on its first line and prints about one status line per wall second, not one per simulated
// second (its virtual clock runs far ahead of the wall clock).
TEST_F(AppTest, TheExecutableRefusesBadOptionsAndAnUnlimitedRunPrintsAFewLinesAWallSecond) {
    // The executable is looked for one folder above the test binary's own: a test at
    // /b/tests/app_test looks for /b/robocity. The /proc link makes this Linux only.
    const std::filesystem::path exe =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "robocity";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "no " << exe;
    const std::string out = (dir.path() / "out.txt").string(), err = (dir.path() / "err.txt").string();
    // Each command truncates both output files, so a line count taken afterwards belongs to the
    // latest command alone.
    auto run = [&](const std::string& args) {
        const int status = std::system((exe.string() + " " + args + " >" + out + " 2>" + err).c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit of 2 arrives as
        // 512. A process ended by a signal gives -1, which matches no expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto lines = [](const std::string& file) {
        std::vector<std::string> all;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    };
    EXPECT_EQ(run("--no-such-option"), 2);
    EXPECT_EQ(lines(err).size(), 1u);
    EXPECT_EQ(run("--seconds"), 2);
    EXPECT_EQ(lines(err).size(), 1u);

    // Stopped after 3 wall seconds.
    const std::string unlimited = exe.string() + " --headless --scene Sandbox.Start --save-dir " +
                                  save.str() + " --data-dir " + kDataDir.string() + " >" + out + " 2>" + err +
                                  " & pid=$!; sleep 3; kill $pid; wait $pid; exit 0";
    // The closing "exit 0" hides the status of the killed game, so this checks only that the shell
    // ran. The wait before it ensures the game has ended before its output is read.
    ASSERT_EQ(std::system(unlimited.c_str()), 0);
    const std::vector<std::string> printed = lines(out);
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed.front().find("no limit"), std::string::npos) << printed.front();
    EXPECT_NE(printed.front().find("--seconds"), std::string::npos) << printed.front();
    EXPECT_LE(printed.size(), 8u) << printed.back();  // the first line and about one a wall second
}

TEST_F(AppTest, PresetPrefsKeyPassesAndAWrongValueFails) {
    // A printf template: only %d is replaced, and the JSON braces pass through unchanged.
    const char* steps = R"({"wait": 1.0}, {"expect": {"prefs": "TermsShown", "equals": %d}})";
    char ok[256], wrong[256];
    std::snprintf(ok, sizeof ok, steps, 1);
    std::snprintf(wrong, sizeof wrong, steps, 2);
    EXPECT_EQ(Run({"--scenario", Scenario(ok, R"("prefs": {"TermsShown": 1},)"), "--seconds", "5"}), 0);
    EXPECT_EQ(Run({"--scenario", Scenario(wrong, R"("prefs": {"TermsShown": 1},)"), "--seconds", "5"}), 2);
    // Steps are numbered from one: the wait is step 1, the failing check step 2.
    EXPECT_TRUE(log.HasError("step 2 failed: expected prefs TermsShown equals 2, found 1"));
}

TEST_F(AppTest, RunEndingBeforeTheLastStepFails) {
    // The wait needs 10 seconds but the run stops after 1, and a scenario cut short counts as a
    // failure, not as a pass with nothing wrong so far.
    EXPECT_EQ(Run({"--scenario", Scenario(R"({"wait": 10})"), "--seconds", "1"}), 2);
    EXPECT_TRUE(log.HasError("before step 1 of 1"));
}

// Each scenario runs on the demonstration scene; `passes` says whether the run must succeed.
struct StepCase {
    // Also becomes the test's name, so it must stay unique once its punctuation and spaces are
    // replaced.
    const char* what;
    const char* steps;
    bool passes;
};

// AppTest is a plain fixture, so the parameter interface is added beside it to provide GetParam
// while Run and Scenario stay available.
class ScenarioSteps : public AppTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ScenarioSteps, RunsAsExpected) {
    const StepCase& c = GetParam();
    // The 20 second limit is well above the longest wait or timeout in the table, 5 seconds, so a
    // case ends by its own steps.
    int code = Run({"--scenario", Scenario(c.steps), "--seconds", "20"});
    EXPECT_EQ(code, c.passes ? 0 : 2) << c.what;
}

// Timings sit off the boundary on purpose: a wait of 2.05 lands just after the second beat and
// well before a third. Set or called values are read with no wait between, so no timed beat should
// disturb the 40 or the 2. A missing object reads as null and can pass, while a missing member on
// an existing object fails.
INSTANTIATE_TEST_SUITE_P(
    App, ScenarioSteps,
    ::testing::Values(
        StepCase{"field read by type and member",
                 R"({"wait": 2.05}, {"expect": {"field": "Heartbeat.beats", "equals": 2}})", true},
        StepCase{"set then read a field", R"({"set": "Heartbeat.beats", "value": 40},
                  {"expect": {"field": "Heartbeat.beats", "at_least": 40, "at_most": 40}})",
                 true},
        StepCase{"call an operation by name", R"({"call": "Heartbeat.Beat"}, {"call": "Heartbeat.Beat"},
                  {"expect": {"field": "Heartbeat.beats", "equals": 2}})",
                 true},
        StepCase{"call check with a result",
                 R"({"expect": {"call": "Heartbeat.IsInvoking", "equals": true}})",
                 false},  // IsInvoking is not reflected on the heartbeat: an unknown operation fails
        StepCase{"object path with ** and a component",
                 R"({"expect": {"field": "**/Marker3:Spinner.degreesPerSecond", "near": 180}})", true},
        StepCase{
            "object path names the object",
            R"({"expect": {"active": "Markers/Marker0", "equals": true}}, {"expect": {"active": "Markers/Nope", "equals": false}})",
            true},
        StepCase{
            "vector near",
            R"({"expect": {"field": "Markers/Marker0:Transform.localPosition", "near": [5, 0.75, 0], "tolerance": 0.001}})",
            true},
        StepCase{"wait_until holds",
                 R"({"wait_until": {"field": "Heartbeat.beats", "at_least": 3}, "timeout": 5})", true},
        StepCase{"wait_until times out",
                 R"({"wait_until": {"field": "Heartbeat.beats", "at_least": 99}, "timeout": 2})", false},
        StepCase{"frames and real time",
                 R"({"wait_frames": 10}, {"wait_real": 0.5}, {"expect": {"time_scale": 1}})", true},
        StepCase{"log check", R"({"expect": {"log": "no such line ever"}})", false},
        StepCase{"count by tag", R"({"expect": {"count": "Player", "equals": 0}})", true},
        StepCase{"input steps finish",
                 R"({"press": "Jump"}, {"hold": "Fire", "seconds": 0.5}, {"key": "Escape"},
                  {"axis": "Vertical", "value": 1.0, "seconds": 0.25})",
                 true},
        StepCase{"click needs a button", R"({"click": "Clock"})", false},
        StepCase{"load an unknown scene", R"({"load": "Nowhere"})", false},
        StepCase{"load a scene", R"({"load": "Sandbox.Start"}, {"expect": {"scene": "Sandbox.Start"}})",
                 true},
        StepCase{"unknown member", R"({"expect": {"field": "Heartbeat.nothing", "equals": 1}})", false},
        StepCase{"missing object reads as null", R"({"expect": {"field": "NoSuchThing.x", "equals": null}})",
                 true},
        StepCase{"unknown step", R"({"dance": 1})", false}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "wait_until times out"
        // becomes wait_until_times_out.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(AppTest, FilePresetsLandInTheSaveFolder) {
    // A plain value is written as the file's text, while one starting with "data:" copies the
    // named file from the data folder.
    std::string extra = R"("files": {"note.txt": "hello", "copy.json": "data:settings.json"},)";
    ASSERT_EQ(Run({"--scenario", Scenario(R"({"wait_frames": 1})", extra), "--seconds", "5"}), 0);
    EXPECT_EQ(*engine::Files::ReadAll(save.path() / "note.txt"), "hello");
    EXPECT_EQ(*engine::Files::ReadAll(save.path() / "copy.json"),
              *engine::Files::ReadAll(kDataDir / "settings.json"));
    // A preset may not leave the save folder.
    EXPECT_EQ(Run({"--scenario", Scenario(R"({"wait_frames": 1})", R"("files": {"../x": "no"},)"),
                   "--seconds", "5"}),
              2);
}

}  // namespace

namespace {

// Every scenario kept beside the tests passes from a fresh save folder.
class KeptScenarios : public ::testing::TestWithParam<std::string> {};

// Called when the suite's tests are registered, so a new .json file directly in the folder becomes
// a test without any edit here. Subfolders are not searched. Directory order is unspecified, hence
// the sort, which keeps the test order stable.
std::vector<std::string> ScenarioFiles() {
    std::vector<std::string> files;
    for (auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(__FILE__).parent_path() / "scenarios"))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_P(KeptScenarios, Passes) {
    testing_support::LogCapture log;
    testing_support::TempDir save;
    // The arguments are spelled out because this suite does not derive from AppTest. The 300
    // second limit stops a scenario that never finishes.
    std::vector<std::string> args = {"--headless", "--seconds",       "300",        "--save-dir", save.str(),
                                     "--data-dir", kDataDir.string(), "--scenario", GetParam()};
    int code = 0;
    auto options = app::ParseOptions(args, code);
    ASSERT_TRUE(options);
    // The last logged error is shown on failure; the empty check matters because back() on an
    // empty list is undefined.
    EXPECT_EQ(app::RunGame(*options), 0) << (log.errors().empty() ? "" : log.errors().back());
}

INSTANTIATE_TEST_SUITE_P(App, KeptScenarios, ::testing::ValuesIn(ScenarioFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Only the file name without its extension is used, so a file
                             // a-b.json gives a_b; two files differing only in punctuation would
                             // clash.
                             std::string name = std::filesystem::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
