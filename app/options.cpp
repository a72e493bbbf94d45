// Command-line parsing with CLI11. CLI11 splits the words and knows the option names; the values are read
// here, so every bad value gets one line that says what was expected (and exit code 2, as for any other bad
// input) rather than the library's own codes and ranges.
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "engine/core/scene.h"
#include "scenes/scene_catalog.h"

namespace app {

namespace {

// The same code RunGame returns for bad input, so a caller sees one value wherever the mistake is
// found.
constexpr int kBadInput = 2;

// A whole number from 0 to `most`, written as plain digits (no sign, no spaces, no exponent).
std::optional<unsigned long long> WholeNumber(const std::string& text, unsigned long long most,
                                              std::string& why) {
    // from_chars takes no leading space or sign for an unsigned type, and stops at the first
    // character that does not fit. So "-1" fails outright, while "12x" and "1e3" stop before the
    // end and are refused.
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || stop != end) {
        why = "expected a whole number (0 or more), got '" + text + "'";
        return std::nullopt;
    }
    // Digits too many for the type are still read to the end, so they pass the test above and land
    // here with value unset. That is why the error code is tested before value. A seed of
    // 4294967296 fits the type but exceeds UINT_MAX, and gets the same message.
    if (ec == std::errc::result_out_of_range || value > most) {
        why = "'" + text + "' is too large (at most " + std::to_string(most) + ")";
        return std::nullopt;
    }
    return value;
}

// A finite number of seconds, 0 or more.
std::optional<double> Seconds(const std::string& text, std::string& why) {
    char* stop = nullptr;
    // strtod is more lenient than wanted, so the test below narrows it: the end pointer catches
    // "5s", isfinite catches "inf", "nan" and an overflowing "1e999", and the look at the first
    // character catches leading blanks, which strtod skips. Empty text is tested first, as it has
    // no end pointer and no first character.
    const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &stop);
    if (text.empty() || stop != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
        std::isspace(static_cast<unsigned char>(text.front()))) {
        why = "expected a number of seconds (0 or more), got '" + text + "'";
        return std::nullopt;
    }
    return value;
}

// A file the run writes: its folder may be new (it is made), but that folder's parent must be there, so a
// mistyped path does not grow a chain of folders.
bool WritablePlace(const std::string& file, std::string& why) {
    namespace fs = std::filesystem;
    // Passing an error code keeps these queries from throwing; a path that cannot be examined
    // simply counts as not being a folder.
    std::error_code ec;
    const fs::path path(file);
    if (file.empty()) {
        why = "expected a file name";
        return false;
    }
    if (fs::is_directory(path, ec)) {
        why = "'" + file + "' is a folder; expected a file name";
        return false;
    }
    // Nothing is created here. For "out/new/run.json" the folder is "out/new"; if that is missing,
    // "out" must exist. A bare "run.json" has an empty folder part, meaning the working directory,
    // and passes.
    const fs::path folder = path.parent_path();
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    if (fs::exists(folder, ec)) {
        why = "'" + folder.string() + "' is not a folder";
        return false;
    }
    const fs::path parent = folder.parent_path();
    // For "new/run.json" the parent of "new" is empty, again the working directory, so the new
    // folder is accepted.
    if (parent.empty() || fs::is_directory(parent, ec)) return true;
    why = "the folder '" + parent.string() + "' does not exist";
    return false;
}

std::string SceneList() {
    // The help text can be asked for before RunGame has registered the scenes, and the list would
    // then be empty.
    scenes::RegisterAllScenes();
    std::string text = "\nScenes (for --scene; the game starts at the first):\n ";
    size_t column = 1;
    for (const std::string& name : engine::SceneManager::RegisteredScenes()) {
        // Breaks the line before a name that would pass column 100: at column 95, a name of 8
        // letters makes 104 and starts a new line. The column restarts at 1 for the leading space.
        if (column + name.size() + 1 > 100) {
            text += "\n ";
            column = 1;
        }
        text += " " + name;
        column += name.size() + 1;
    }
    return text + "\n";
}

}  // namespace

std::optional<RunOptions> ParseOptions(int argc, char** argv, int& exitCode) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args, exitCode);
}

// Works in two passes: CLI11 fills the flags and the plain texts, then the numbers, sizes and
// paths are checked one by one. The first bad value ends the parsing, and the partly filled
// options are dropped. Each way out sets exitCode.
std::optional<RunOptions> ParseOptions(const std::vector<std::string>& argsIn, int& exitCode) {
    RunOptions o;
    CLI::App cli{"robocity: a hero robot in an open-world city", "robocity"};
    // Kept as text so that CLI11 does not convert them; the checks after parsing do, with their
    // own messages.
    std::string frames, seconds, seed, screenshotAt;
    std::string size = "1280x720";
    std::string dpi, safeArea;
    cli.add_flag("--headless", o.headless, "No window; virtual clock (also when no display is present)");
    auto* framesOption = cli.add_option("--frames", frames, "Quit after N frames");
    auto* secondsOption = cli.add_option("--seconds", seconds, "Quit after S seconds of unscaled time");
    auto* sceneOption = cli.add_option("--scene", o.scene, "Start in this scene (see the list below)");
    auto* seedOption =
        cli.add_option("--seed", seed, "Random seed, 0 to 4294967295 (headless runs default to 1)");
    cli.add_option("--size", size, "Window or offscreen size, WxH (default 1280x720)");
    cli.add_option("--data-dir", o.dataDir, "Packaged data folder");
    cli.add_option("--save-dir", o.saveDir, "Writable save folder");
    cli.add_flag("--offline", o.offline, "Behave as if no network were reachable");
    cli.add_flag("--no-ads", o.noAds, "Make every ad request a no-op");
    cli.add_flag("--pilot", o.pilot, "The demo pilot plays the game");
    cli.add_flag("--gles", o.gles, "Draw with an OpenGL ES 3.0 context (as phones do)");
    auto* dpiOption = cli.add_option(
        "--dpi", dpi,
        "Pixel density of the screen, dots per inch (as a phone's; default: the display's, or 96)");
    auto* safeAreaOption = cli.add_option(
        "--safe-area", safeArea, "Insets the HUD keeps clear of, pixels: LEFT,TOP,RIGHT,BOTTOM (a notch)");
    cli.add_option("--scenario", o.scenario, "Run a scenario file");
    auto* reportOption = cli.add_option("--report", o.report, "Write a JSON run report");
    auto* screenshotOption = cli.add_option("--screenshot", o.screenshot, "Write a PNG of a frame");
    auto* screenshotAtOption = cli.add_option("--screenshot-at", screenshotAt,
                                              "Seconds of unscaled time at which to take the screenshot");
    // Given as a function, so the scene list is built when the help text is, and not on an
    // ordinary start.
    cli.footer([] { return SceneList(); });

    std::vector<std::string> args(argsIn.rbegin(), argsIn.rend());  // CLI11 takes them reversed
    try {
        // CLI11 reports a help request by throwing as well. The help and mismatch types derive
        // from ParseError, so they must be caught before it, or --help would end as an error with
        // code 2.
        cli.parse(args);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::CallForAllHelp&) {
        std::printf("%s", cli.help().c_str());
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ArgumentMismatch& e) {
        // "--seconds: 1 required TEXT missing": the option given without its value.
        const std::string what = e.what();
        // Keeps the part before the first colon, so the example above becomes "robocity:
        // --seconds: expected a value after it".
        if (what.find("missing") != std::string::npos)
            std::fprintf(stderr, "robocity: %s: expected a value after it\n",
                         what.substr(0, what.find(':')).c_str());
        else
            std::fprintf(stderr, "robocity: %s (robocity --help lists the options)\n", what.c_str());
        exitCode = kBadInput;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "robocity: %s (robocity --help lists the options)\n", e.what());
        exitCode = kBadInput;
        return std::nullopt;
    }

    // Prints the line, sets the exit code and hands back nullopt, so each check can report and
    // leave in a single return statement.
    auto refuse = [&](const char* option, const std::string& why) {
        std::fprintf(stderr, "robocity: %s: %s\n", option, why.c_str());
        exitCode = kBadInput;
        return std::nullopt;
    };
    std::string why;
    // The option object tests true when the option was given, whatever its text. An empty value
    // therefore reaches the check and is refused, instead of passing for an absent option.
    if (*framesOption) {
        const auto n = WholeNumber(frames, LONG_MAX, why);
        if (!n) return refuse("--frames", why);
        o.frames = static_cast<long>(*n);
    }
    if (*secondsOption) {
        const auto s = Seconds(seconds, why);
        if (!s) return refuse("--seconds", why);
        o.seconds = *s;
    }
    if (*seedOption) {
        const auto n = WholeNumber(seed, UINT_MAX, why);
        if (!n) return refuse("--seed", why);
        o.seed = static_cast<unsigned>(*n);
    }
    if (*screenshotAtOption) {
        const auto s = Seconds(screenshotAt, why);
        if (!s) return refuse("--screenshot-at", why);
        o.screenshotAt = *s;
    }
    if (*dpiOption) {
        const auto d = Seconds(dpi, why);  // the same shape: a finite number, 0 or more
        // The missing value is tested first, since the comparisons read it. A plain 0 is a number
        // but is refused here, because 0 in RunOptions means that no density was given.
        if (!d || *d < 20.0 || *d > 2000.0)
            return refuse("--dpi", "expected dots per inch from 20 to 2000, got '" + dpi + "'");
        o.dpi = static_cast<float>(*d);
    }
    if (*safeAreaOption) {
        // At most four digits each, so stoi below cannot overflow, and signs, blanks and fractions
        // do not match.
        static const std::regex insetsRe(R"((\d{1,4}),(\d{1,4}),(\d{1,4}),(\d{1,4}))");
        std::smatch im;
        if (!std::regex_match(safeArea, im, insetsRe))
            return refuse("--safe-area",
                          "expected four whole pixel counts LEFT,TOP,RIGHT,BOTTOM such as "
                          "0,0,88,0, got '" +
                              safeArea + "'");
        // Entry 0 of the match is the whole text, so the groups start at 1: "0,0,88,0" puts 88
        // into the right inset.
        for (int k = 0; k < 4; ++k) o.safeArea[k] = std::stoi(im[k + 1]);
    }
    // An empty name must not go through, as RunGame would take it for "no scene given" and start
    // elsewhere.
    if (*sceneOption && o.scene.empty()) return refuse("--scene", "expected a scene name");
    // The output paths are checked now, so a mistyped one stops the program at once and not after
    // a long run.
    if (*reportOption && !WritablePlace(o.report, why)) return refuse("--report", why);
    if (*screenshotOption && !WritablePlace(o.screenshot, why)) return refuse("--screenshot", why);

    static const std::regex sizeRe(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    // The default text goes through the same match, so width and height are set here whether or
    // not --size was given.
    if (!std::regex_match(size, m, sizeRe))
        return refuse("--size", "expected WxH such as 1280x720, got '" + size + "'");
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
    // The pattern lets two-digit sides such as 10 through, and this limit refuses them; "5x720"
    // already fails the pattern.
    if (o.width < 16 || o.height < 16)
        return refuse("--size", "each side is at least 16 pixels, got '" + size + "'");
    exitCode = 0;
    return o;
}

}  // namespace app
