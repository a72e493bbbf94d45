// GameApp: one run of the game from the command line: set-up of folders and settings, the window or headless
// loop, scenario, screenshot and run report.
#pragma once

#include "app/options.h"

namespace app {

// Runs the game; returns the process exit code (0 fine, 2 a failed scenario or bad input).
int RunGame(const RunOptions& options);

}  // namespace app
