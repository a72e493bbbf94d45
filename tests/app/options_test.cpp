// The robocity command line: good lines give the options asked for; every bad one exits 2 with one short line
// that names the option, never the option library's own exit codes or its huge number ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/options.h"
#include "support/test_support.h"

namespace {

struct Parsed {
    std::optional<app::RunOptions> options;
    int code = -1;
    std::string err, out;
};

Parsed Parse(const std::vector<std::string>& args) {
    Parsed p;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    p.options = app::ParseOptions(args, p.code);
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(Options, GoodValuesAreRead) {
    const Parsed p =
        Parse({"--headless", "--frames", "9223372036854775807", "--seconds", "1.5", "--seed", "4294967295",
               "--scene", "GamePlay", "--size", "640x360", "--screenshot-at", "0"});
    ASSERT_TRUE(p.options) << p.err;
    EXPECT_EQ(p.code, 0);
    EXPECT_TRUE(p.options->headless);
    EXPECT_EQ(*p.options->frames, 9223372036854775807L);
    EXPECT_DOUBLE_EQ(*p.options->seconds, 1.5);
    EXPECT_EQ(*p.options->seed, 4294967295u);
    EXPECT_EQ(p.options->scene, "GamePlay");
    EXPECT_EQ(p.options->width, 640);
    EXPECT_EQ(p.options->height, 360);
    EXPECT_DOUBLE_EQ(p.options->screenshotAt, 0.0);
    EXPECT_TRUE(p.options->limited());
    EXPECT_TRUE(p.err.empty()) << p.err;

    const Parsed bare = Parse({"--headless", "--pilot"});
    ASSERT_TRUE(bare.options);
    EXPECT_FALSE(bare.options->frames || bare.options->seconds || bare.options->seed);
    EXPECT_FALSE(bare.options->limited());  // the pilot alone plays for ever
}

TEST(Options, BadLinesExitTwoWithOneShortLine) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;  // the line names what is wrong
    };
    const Case cases[] = {
        {{"--no-such-option"}, "--no-such-option"},  // the library's 109
        {{"stray"}, "stray"},
        {{"--seconds"}, "--seconds"},  // a missing value: the library's 114
        {{"--scene"}, "--scene"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "inf"}, "inf"},
        {{"--seconds", "-1"}, "--seconds"},  // the library's 105 came from its range check
        {{"--seconds", "2s"}, "2s"},
        {{"--seconds", " 2"}, "--seconds"},
        {{"--frames", "9223372036854775808"}, "too large"},
        {{"--frames", "1e400"}, "1e400"},
        {{"--frames", "-5"}, "-5"},
        {{"--frames", "2.5"}, "2.5"},
        {{"--seed", "4294967296"}, "too large"},  // refused, not cut down to 32 bits
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--scene", ""}, "scene name"},
        {{"--screenshot-at", "nan"}, "--screenshot-at"},
        {{"--size", "huge"}, "--size"},
        {{"--size", "1x1"}, "--size"},
        {{"--size", "00x720"}, "--size"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        const std::string line = c.args.front() + (c.args.size() > 1 ? " '" + c.args[1] + "'" : "");
        EXPECT_FALSE(p.options) << line;
        EXPECT_EQ(p.code, 2) << line;
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << line << ": " << p.err;
        EXPECT_NE(p.err.find(c.mentions), std::string::npos) << line << ": " << p.err;
        EXPECT_LT(p.err.size(), 200u) << line << ": " << p.err;
    }
}

// A report or screenshot may go into a new folder, but not into a chain of them: a mistyped path is refused
// before the run rather than silently grown on disk.
TEST(Options, FilesTheRunWritesNeedTheirFoldersParent) {
    testing_support::TempDir dir;
    const std::string here = (dir.path() / "r.json").string();
    const std::string newFolder = (dir.path() / "new" / "r.json").string();
    const std::string chain = (dir.path() / "no" / "such" / "r.json").string();
    for (const char* option : {"--report", "--screenshot"}) {
        EXPECT_TRUE(Parse({option, here}).options) << option;
        EXPECT_TRUE(Parse({option, "relative.json"}).options) << option;
        EXPECT_TRUE(Parse({option, newFolder}).options) << option;
        for (const std::string& bad : {chain, dir.str(), std::string()}) {
            const Parsed p = Parse({option, bad});
            EXPECT_FALSE(p.options) << option << " " << bad;
            EXPECT_EQ(p.code, 2) << option << " " << bad;
            EXPECT_NE(p.err.find(option), std::string::npos) << p.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));  // nothing was made
}

TEST(Options, HelpNamesTheProgramAndListsTheScenes) {
    for (const char* flag : {"--help", "-h"}) {
        const Parsed p = Parse({flag});
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.code, 0);
        EXPECT_NE(p.out.find("robocity"), std::string::npos) << p.out;
        EXPECT_NE(p.out.find("Usage: robocity"), std::string::npos) << p.out;
        for (const char* scene : {"Consent", "Splash", "MainMenu", "GamePlay", "Sandbox.Start"})
            EXPECT_NE(p.out.find(scene), std::string::npos) << scene;
        for (const char* option : {"--headless", "--seconds", "--pilot", "--scenario", "--report"})
            EXPECT_NE(p.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
