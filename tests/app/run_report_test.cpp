// The run report: written even when the error lines quote bytes that are not UTF-8, and the save file is read
// only by a run that keeps a report.
#include "app/run_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core.h"
#include "engine/io/files.h"
#include "support/test_support.h"

namespace {

class RunReportTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::ClearHistory(); }
    void TearDown() override { engine::Debug::ClearHistory(); }
    testing_support::TempDir save, out;
};

}  // namespace

// A parse error quoting a damaged file's bytes made the report throw while it was serialised, and no report
// was written at all.
TEST_F(RunReportTest, ErrorLinesThatAreNotUtf8AreWrittenWithTheBadBytesReplaced) {
    engine::Engine engine;
    testing_support::LogCapture log;
    engine::Debug::LogError("GameStateData.plist: line 3: <integer> holds '\xff\xfe\xc3', not a number");
    engine::Debug::LogError(std::string("scene \x80 name"));
    app::RunReport report(save.path());
    const auto file = out.path() / "report.json";
    ASSERT_TRUE(report.Write(file, 0.5));
    nlohmann::json r = nlohmann::json::parse(engine::Files::ReadAll(file).value_or("null"));
    ASSERT_EQ(r["errors"].size(), 2u);
    const std::string first = r["errors"][0].get<std::string>();
    EXPECT_NE(first.find("holds '\xEF\xBF\xBD"), std::string::npos) << first;  // U+FFFD in place of each
    EXPECT_NE(first.find("not a number"), std::string::npos) << first;
    EXPECT_EQ(r["errors"][1], "scene \xEF\xBF\xBD name");
}

// Without --report the run must not read the save file on its first frame (a damaged one would log an error
// that has nothing to do with the run).
TEST_F(RunReportTest, SaveFileIsReadOnlyByARunThatReports) {
    engine::Engine engine;
    ASSERT_TRUE(engine::Files::WriteAtomic(save.path() / "GameStateData.plist", "<plist><dict><key>mo"));
    {
        testing_support::LogCapture log;
        app::RunReport quiet(save.path(), /*reporting=*/false);
        quiet.OnFirstFrame();
        quiet.OnFrame(3.0);
        EXPECT_TRUE(log.errors().empty());
    }
    testing_support::LogCapture log;
    app::RunReport report(save.path(), /*reporting=*/true);
    report.OnFirstFrame();
    EXPECT_TRUE(log.HasError("GameStateData.plist"));

    ASSERT_TRUE(
        engine::Files::WriteAtomic(save.path() / "GameStateData.plist",
                                   "<plist><dict><key>money</key><integer>750</integer></dict></plist>"));
    app::RunReport coins(save.path());
    coins.OnFirstFrame();
    nlohmann::json r = nlohmann::json::parse(coins.ToJson(1.0));
    EXPECT_EQ(r["coins_start"], 750);
}
