// The robocity command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct RunOptions {
    bool headless = false;
    std::optional<long> frames;     // quit after this many frames
    std::optional<double> seconds;  // quit after this many seconds of unscaled time
    std::string scene;              // start scene ("" = build index 0)
    std::optional<unsigned> seed;
    int width = 1280, height = 720;
    std::string dataDir;  // "" = the data folder beside the executable's source tree
    std::string saveDir;  // "" = $XDG_DATA_HOME/robocity
    bool offline = false;
    bool noAds = false;
    bool pilot = false;
    bool gles = false;  // an OpenGL ES 3.0 context (or the setting window.gles)
    float dpi = 0;      // the screen's density, dots per inch (0: the display's, or display.dpi, or 96)
    int safeArea[4] = {0, 0, 0, 0};  // insets in pixels: left, top, right, bottom (or display.safeArea)
    std::string scenario;
    std::string report;
    std::string screenshot;
    double screenshotAt = -1;  // seconds of unscaled time; < 0 = at the end

    // A run that ends by itself: a frame or time limit, or a scenario (which ends with its last step).
    bool limited() const { return frames || seconds || !scenario.empty(); }
};

// Parses argv. Returns nullopt when the program should exit at once with `exitCode`: 0 after --help, 2 after
// one line on stderr about an unknown option, a missing or bad value, or a report or screenshot file whose
// folder's parent does not exist.
std::optional<RunOptions> ParseOptions(int argc, char** argv, int& exitCode);
std::optional<RunOptions> ParseOptions(const std::vector<std::string>& args, int& exitCode);

}  // namespace app
