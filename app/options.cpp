// Command-line parsing with CLI11.
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

namespace app {

std::optional<RunOptions> ParseOptions(int argc, char** argv, int& exitCode) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name, which the other overload does not expect.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args, exitCode);
}

std::optional<RunOptions> ParseOptions(const std::vector<std::string>& argsIn, int& exitCode) {
    RunOptions o;
    CLI::App cli{"Robocity: a hero robot in an open-world city"};
    // -1 marks an option as not given; the NonNegativeNumber checks keep users from entering it
    // themselves.
    long frames = -1;
    double seconds = -1;
    long long seed = -1;
    // Taken as text and checked after parsing, so a malformed size gets its own message and exit
    // code 2.
    std::string size = "1280x720";
    cli.add_flag("--headless", o.headless, "No window; virtual clock (also when no display is present)");
    cli.add_option("--frames", frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", seconds, "Quit after S seconds of unscaled time")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "Start in this scene");
    cli.add_option("--seed", seed, "Random seed")->check(CLI::NonNegativeNumber);
    cli.add_option("--size", size, "Window or offscreen size, WxH");
    cli.add_option("--data-dir", o.dataDir, "Packaged data folder");
    cli.add_option("--save-dir", o.saveDir, "Writable save folder");
    cli.add_flag("--offline", o.offline, "Behave as if no network were reachable");
    cli.add_flag("--no-ads", o.noAds, "Make every ad request a no-op");
    cli.add_flag("--pilot", o.pilot, "The demo pilot plays the game");
    cli.add_option("--scenario", o.scenario, "Run a scenario file");
    cli.add_option("--report", o.report, "Write a JSON run report");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of a frame");
    cli.add_option("--screenshot-at", o.screenshotAt, "Seconds of unscaled time at which to take the screenshot");

    std::vector<std::string> args(argsIn.rbegin(), argsIn.rend());  // CLI11 takes them reversed
    try {
        cli.parse(args);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help requests as a ParseError too; exit prints the help or the error and
        // returns the matching code, 0 for help.
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    static const std::regex sizeRe(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    // The whole text must match, so "1280x720px" fails. Two to five digits a side refuse "9x720"
    // and keep the largest value, 99999, within what stoi can hold.
    if (!std::regex_match(size, m, sizeRe)) {
        std::fprintf(stderr, "--size: expected WxH such as 1280x720, got '%s'\n", size.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
    // Zero is a real limit, not "none": with --frames 0 the run loop stops after its first frame,
    // since it tests the limit once a frame has run.
    if (frames >= 0) o.frames = frames;
    if (seconds >= 0) o.seconds = seconds;
    if (seed >= 0) o.seed = static_cast<unsigned>(seed);
    exitCode = 0;
    return o;
}

}  // namespace app
