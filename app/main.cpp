// robocity: the game's executable.
#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::ParseOptions(argc, argv, exitCode);
    // No options means the parser has set exitCode, zero for help included.
    if (!options) return exitCode;
    return app::RunGame(*options);
}
