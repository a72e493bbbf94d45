// One run of the game (see game_app.h).
#include "app/game_app.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/form_log.h"
#include "app/object_paths.h"
#include "app/pilot/pilot.h"
#include "app/run_report.h"
#include "app/runtime.h"
#include "app/scenario.h"
#include "engine/core.h"
#include "engine/core/stats.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_context.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "packages/joystick/control_bindings.h"
#include "scenes/scene_catalog.h"

#ifndef ROBOCITY_SOURCE_DATA_DIR
// Used when the build does not define the folder itself; being relative, it is then looked up from
// the working directory.
#define ROBOCITY_SOURCE_DATA_DIR "data"
#endif

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
// The fixed step of a run without a window. Game time then depends on the frame count alone: 600
// frames are 10 seconds however fast the machine draws them.
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// The first match wins: the --data-dir option, the package's own assets, a data folder in the
// working directory that holds settings.json, then the folder set at build time. On a platform
// that packs its data, the last two are not considered.
std::filesystem::path DataFolder(const RunOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if constexpr (engine::platform::kDataInPackage)
        return engine::platform::kDefaultDataFolder;  // the assets
    if (std::filesystem::exists("data/settings.json")) return "data";
    return ROBOCITY_SOURCE_DATA_DIR;
}

// Prints one line such as "[    12s] scene=GamePlay form=car pos=(10, 0, -35) speed=12.5m/s
// coins=...". The form part relies on FormLog::AfterFrame having run for this frame.
void PrintStatus(const engine::Engine& engine, double wallSeconds, const FormLog& forms) {
    auto& e = const_cast<engine::Engine&>(engine);
    const auto& c = e.clock();
    std::string player = "form=none";
    if (forms.hasPlayer()) {
        const engine::Vector3 p = forms.position();
        player = fmt::format("form={} pos=({:.0f}, {:.0f}, {:.0f}) speed={:.1f}m/s", forms.form(), p.x, p.y,
                             p.z, forms.speed());
    }
    // Looked up by text on each call, so a scene without that object gives an unresolved result,
    // printed as "-", and the status line still comes out.
    const Resolved coins = Resolve("GlobalGameManager.gameStateController.getCurrentCoins");
    std::printf("[%6.0fs] scene=%s %s coins=%s frames=%llu objects=%zu time_scale=%.5g wall=%.1fs\n",
                c.unscaledTime, e.activeScene().name().c_str(), player.c_str(),
                coins.ok() ? coins.value.ToString().c_str() : "-",
                static_cast<unsigned long long>(c.frameCount), e.objectCount(), c.timeScale, wallSeconds);
    // Flushed at once, so that a reader on a pipe sees the line now and not when the buffer fills.
    std::fflush(stdout);
}

// The last line of a run with status lines: where it got to, what the player did, and whether anything
// went wrong.
void PrintSummary(const engine::Engine& engine, const DemoPilot* pilot) {
    auto& e = const_cast<engine::Engine&>(engine);
    std::string forms;
    for (const std::string& f : engine::Stats::List("player.forms_used"))
        forms += (forms.empty() ? "" : ", ") + f;
    const std::vector<std::string>& errors = engine::Debug::Errors();
    // One logged error reads "1 error (first: ...)" and two read "2 errors (first: ...)"; just the
    // earliest is quoted.
    const std::string problems = errors.empty() ? "no errors"
                                                : fmt::format("{} error{} (first: {})", errors.size(),
                                                              errors.size() == 1 ? "" : "s", errors.front());
    // The pilot's least headway: the least the player got in any minute the pilot moved them.
    const std::string headway = pilot && pilot->headway().measured()
                                    ? fmt::format("; pilot's least headway in a minute {:.0f} m (to {:.0f}s)",
                                                  pilot->headway().least(), pilot->headway().leastAt())
                                    : "";
    std::printf("Run over after %.0fs: scene %s; forms used: %s; distance %.0f m%s; %s\n",
                e.clock().unscaledTime, e.activeScene().name().c_str(),
                forms.empty() ? "none" : forms.c_str(), engine::Stats::Get("player.distance_m"),
                headway.c_str(), problems.c_str());
    std::fflush(stdout);
}

}  // namespace

// Set-up goes from what others depend on to what depends on them: settings, scenario, application
// folders, seed, engine, scenes, window, display, first scene. The loop then runs a frame and lets
// the observers look at it, until the window closes, the scenario ends, the game asks to quit or a
// limit is reached. Bad input found during set-up returns 2 before the loop starts.
int RunGame(const RunOptions& options) {
    const auto wallStart = Clock::now();
    auto wallSeconds = [&] { return std::chrono::duration<double>(Clock::now() - wallStart).count(); };

    // ---- folders, settings and the settings store
    std::filesystem::path dataDir = DataFolder(options);
    engine::Settings::Load(dataDir / "settings.json");
    // Loaded this early because the offline switch, the seed and the start scene below may all
    // come from the scenario. It stays null when none was asked for, hence the null tests
    // throughout.
    std::unique_ptr<ScenarioRunner> scenario;
    if (!options.scenario.empty()) {
        std::string error;
        scenario = ScenarioRunner::Load(options.scenario, error);
        if (!scenario) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    // Without a display the run turns headless even if the option was not given. The seed, the
    // runtime options and the window step below read this value, not the option.
    bool headless = options.headless || !engine::Window::DisplayAvailable();
    const bool unlimited = !options.limited();
    if (headless && unlimited) {
        std::printf(
            "robocity: this run has no limit and goes on until stopped (Ctrl+C); --seconds S or --frames N "
            "sets one. One status line per wall second.\n");
        std::fflush(stdout);
    }
    engine::Application::Config config;
    config.dataPath = dataDir;
    config.offline = options.offline || (scenario && scenario->offline().value_or(false));
    config.headless = headless;
    if (!options.saveDir.empty()) config.savePath = options.saveDir;
    engine::Application::Configure(config);
    // Read back after Configure, so that a --save-dir given above is taken into account.
    std::filesystem::path saveDir = engine::Application::persistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    engine::Prefs::Open(saveDir);

    // ---- random seed: the option, the scenario's, or a fixed one for repeatable headless runs
    unsigned seed = options.seed.value_or(scenario && scenario->seed() ? *scenario->seed()
                                          : headless                   ? 1u
                                                                       : std::random_device{}());
    // Seeded before the engine exists and before a scene is loaded, so random numbers drawn during
    // loading follow the seed too.
    engine::Random::InitState(seed);

    engine::Engine engine;
    engine::Screen::SetSize(options.width, options.height);
    RuntimeOptions runtime;
    runtime.noAds = options.noAds;
    runtime.headless = headless;
    InstallRuntime(engine, runtime);
    pkg::ControlBindings::Install();  // default keys, then the player's saved rebindings
    scenes::RegisterAllScenes();

    // The command line wins over the scenario, and the scenario over the catalog's default.
    std::string start = !options.scene.empty()                          ? options.scene
                        : (scenario && !scenario->startScene().empty()) ? scenario->startScene()
                                                                        : scenes::DefaultStartScene();
    // Needs the registration above. Testing here ends a run with a mistyped name before a window
    // opens, and lists the names that would have worked.
    if (!engine::SceneManager::HasScene(start)) {
        std::fprintf(stderr, "robocity: no scene named \"%s\" (known: ", start.c_str());
        for (auto& n : engine::SceneManager::RegisteredScenes()) std::fprintf(stderr, "\"%s\" ", n.c_str());
        std::fprintf(stderr, ")\n");
        return 2;
    }
    // Runs once the save folder is settled and before the start scene loads, so the scene starts
    // with the presets in place.
    if (scenario && !scenario->ApplyPresets(saveDir, dataDir)) return 2;

    // ---- window (a windowed run follows the wall clock); --gles or window.gles: OpenGL ES 3.0 contexts
    engine::GraphicsContext::RequestGles(options.gles || engine::platform::kGlesOnly ||
                                         engine::Settings::GetBool("window.gles", false));
    std::unique_ptr<engine::Window> window;
    if (!headless) {
        // The defaults 1280 and 720 count as "not given" and leave the choice to the settings.
        // With --size 1600x720, the width is 1600 and the height comes from window.height, or is
        // 720 without that setting.
        engine::WindowConfig wc;
        wc.width =
            options.width != 1280 ? options.width : engine::Settings::GetInt("window.width", options.width);
        wc.height = options.height != 720 ? options.height
                                          : engine::Settings::GetInt("window.height", options.height);
        wc.fullscreen = engine::Settings::GetBool("window.fullscreen", false);
        wc.vsync = engine::Settings::GetBool("window.vsync", true);
        wc.gles = engine::GraphicsContext::gles();
        window = engine::Window::Open(wc);
        if (!window) {
            // With window left null, the loop below takes fixed steps and skips event handling and
            // presenting, and statusLines, worked out later, sees the new value.
            engine::Debug::LogWarning("No window could be opened; running headless");
            headless = true;
        }
    }

    // ---- the display: its density and the safe area's insets (a phone's notch), from the options, the
    // settings or the window; offscreen nothing tells, and the canvas falls back to a desktop's density.
    float dpi = options.dpi > 0 ? options.dpi : engine::Settings::GetFloat("display.dpi", 0.0f);
    // Written as a negated comparison so that a NaN counts as "not told", just like zero or a
    // negative number.
    if (!(dpi > 0.0f) && window) dpi = window->displayDpi();
    engine::Canvas::SetDisplayDpi(dpi);
    std::vector<float> insets(options.safeArea, options.safeArea + 4);
    if (insets == std::vector<float>(4, 0.0f))
        insets = engine::Settings::GetFloatList("display.safeArea", {0.0f, 0.0f, 0.0f, 0.0f});
    // The list from the settings can have any length, and the code below indexes four entries, so
    // another length is replaced by zeros.
    if (insets.size() != 4) {
        engine::Debug::LogError(
            "Settings: display.safeArea must be four pixel counts (left, top, right, "
            "bottom); no insets used");
        insets.assign(4, 0.0f);
    }
    engine::Canvas::SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
    engine::Debug::Log("Display: {:.0f} dots per inch{}, safe-area insets {:.0f},{:.0f},{:.0f},{:.0f}",
                       engine::Canvas::displayDpi(), dpi > 0.0f ? "" : " (not told; the fallback)", insets[0],
                       insets[1], insets[2], insets[3]);

    scenes::PrepareDirectStart(start);
    engine.LoadSceneNow(start);

    RunReport report(saveDir, !options.report.empty());
    FormLog forms;
    std::unique_ptr<DemoPilot> pilot = options.pilot ? std::make_unique<DemoPilot>() : nullptr;
    // Starts out true when no file was named, which switches off both the timed request in the
    // loop and the one after it.
    bool screenshotTaken = options.screenshot.empty();
    // Status lines: one per simulated second. A run without a limit can go on for ever, and its virtual clock
    // runs far ahead of the wall clock, so it prints one per wall second instead.
    const bool statusLines = headless && !scenario;
    double nextStatus = 1.0;
    auto lastFrame = Clock::now();
    std::string limitReached;
    bool closed = false;

    for (;;) {
        // Kept as it is without a window; a windowed run replaces it with measured time.
        float frameSeconds = kHeadlessFrame;
        if (window) {
            if (!window->PumpEvents()) {
                closed = true;
                break;
            }
            auto now = Clock::now();
            // Capped so that a long stall does not become one huge step: after a 2 second hang the
            // game moves on by 0.25 seconds.
            frameSeconds = std::min(0.25f, std::chrono::duration<float>(now - lastFrame).count());
            lastFrame = now;
        }
        if (scenario) scenario->BeforeFrame(frameSeconds);
        // The timing covers RunFrame alone and ends before Present, so time spent waiting for the
        // display is not counted as frame work.
        auto t0 = Clock::now();
        engine.RunFrame(frameSeconds);
        report.OnFrame(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (window) window->Present();
        if (engine.clock().frameCount == 1) report.OnFirstFrame();

        // Must come before the status line and the pilot, which both read this frame's form,
        // position and speed from it.
        forms.AfterFrame();
        const auto& c = engine.clock();
        // The tiny addition makes up for rounding in the summed frame times: sixty steps of 1/60
        // may end just under 1.0, and the line would come a frame late.
        if (statusLines && (unlimited ? wallSeconds() : c.unscaledTime + 1e-9) >= nextStatus) {
            const double wall = wallSeconds();
            PrintStatus(engine, wall, forms);
            // By the wall clock, a slow frame skips the seconds it missed: at 3.4 the next line is
            // due at 4. By game time the mark moves on by exactly one.
            nextStatus = unlimited ? std::floor(wall) + 1.0 : nextStatus + 1.0;
        }
        // A screenshot at its time (the PNG is written when the next frame is drawn).
        if (!screenshotTaken && options.screenshotAt >= 0 && c.unscaledTime + 1e-9 >= options.screenshotAt) {
            engine::Renderer::RequestScreenshot(options.screenshot);
            screenshotTaken = true;
        }
        // Runs after the frame, so the input it sets is first seen by the next RunFrame.
        if (pilot) pilot->AfterFrame(forms);
        if (scenario && scenario->AfterFrame() != ScenarioRunner::Status::Running) break;
        if (engine::Application::quitRequested()) break;
        // Tested after the frame has run, so even a limit of 0 gives one frame.
        if (options.frames && static_cast<long>(c.frameCount) >= *options.frames) {
            limitReached = "--frames " + std::to_string(*options.frames);
            break;
        }
        if (options.seconds && c.unscaledTime + 1e-9 >= *options.seconds) {
            limitReached = "--seconds " + std::to_string(*options.seconds);
            break;
        }
    }
    (void)closed;
    // A scenario that finished by itself has left the Running state and is skipped; one cut short
    // is told what stopped it, such as "--frames 300".
    if (scenario && scenario->status() == ScenarioRunner::Status::Running)
        scenario->RunEnded(limitReached.empty() ? "the window was closed" : limitReached);

    // ---- normal end: quit notifications, the settings store reaches the disk, then the report
    engine::Application::NotifyQuit();
    if (!options.report.empty()) report.Write(options.report, wallSeconds());
    // A screenshot still to be drawn (asked for the end, or in the last frame): one more frame, after the
    // report so the report counts only the frames that were asked for.
    if (!screenshotTaken) engine::Renderer::RequestScreenshot(options.screenshot);
    // With a window the extra frame passes zero seconds, so it draws without advancing the clock.
    if (engine::RenderSystem::Get().screenshotPending()) engine.RunFrame(window ? 0.0f : kHeadlessFrame);
    // Printed before Shutdown because it still reads the engine's clock and active scene.
    if (statusLines) PrintSummary(engine, pilot.get());
    engine.Shutdown();

    if (scenario) {
        if (scenario->status() == ScenarioRunner::Status::Failed) return 2;  // the failure is logged already
        std::printf("Scenario \"%s\" passed\n", scenario->name().c_str());
    }
    return 0;
}

}  // namespace app
