// robocity: the game's entry. The desktop executable starts at main(); built as a shared library
// (ROBOCITY_SHARED_GAME), the same entry is SDL_main, which an Android package's Java side calls after
// loading the library, and which the desktop launcher (app/launcher/) calls the same way.
#include "app/game_app.h"
#include "app/options.h"

namespace {

int RunFromCommandLine(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return app::RunGame(*options);
}

}  // namespace

#if defined(ROBOCITY_SHARED_ENTRY)
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    return RunFromCommandLine(argc, argv);
}
#else
int main(int argc, char** argv) { return RunFromCommandLine(argc, argv); }
#endif
