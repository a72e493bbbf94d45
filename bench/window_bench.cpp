// The windowed frame and its memory: the GamePlay scene in a window on SDL's offscreen driver (no display
// needed), on the wall clock and drawing every frame as a windowed run does, beside a bare GL program (the
// same kind of window and context drawing instanced boxes). Each runs in a child process of its own, so the
// resident memory of one does not count in the other; the parent prints both and their ratio.
// Run with LP_NUM_THREADS=2 (set here when missing) so figures compare across machines.
//
//   window_bench [seconds]     both measurements, 20 s of wall clock each by default
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "bench/bare_boxes.h"
#include "engine/core.h"
#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "packages/joystick/control_bindings.h"
#include "scenes/scene_catalog.h"

#ifndef ROBOCITY_SOURCE_DATA_DIR
#define ROBOCITY_SOURCE_DATA_DIR "data"
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
    double frameMs = 0;  // median wall time of one frame (engine frame plus present)
    double cpuMs = 0;    // CPU of the whole process (the driver's threads too) per frame, second half
    double rssMb = 0;    // resident memory at the end
    double peakMb = 0;   // peak resident memory
    int frames = 0;
};

double StatusMb(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(f, line))
        if (line.compare(0, n, key) == 0) return std::atof(line.c_str() + n + 1) / 1024.0;
    return 0;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Process CPU per frame over the second half of the frames, from the CPU clock read after each frame.
double SteadyCpu(const std::vector<double>& cpu) {
    const size_t half = cpu.size() / 2;
    if (cpu.size() < 4) return 0;
    return (cpu.back() - cpu[half]) / static_cast<double>(cpu.size() - 1 - half);
}

// The game's scene in a window, the way a windowed run drives it.
Result RunGamePlay(double seconds) {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "robocity-window-bench";
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    engine::Debug::SetEcho(false);
    engine::Settings::Load(save / "settings.json");
    engine::Application::Config config;
    config.dataPath = ROBOCITY_SOURCE_DATA_DIR;
    config.savePath = save;
    config.offline = true;
    config.headless = false;
    engine::Application::Configure(config);
    engine::Prefs::Open(save);
    engine::Random::InitState(1);
    engine::Engine engine;
    engine::Screen::SetSize(1280, 720);
    app::RuntimeOptions runtime;
    runtime.noAds = true;
    runtime.headless = true;  // no sound device: the bare program opens none either
    app::InstallRuntime(engine, runtime);
    pkg::ControlBindings::Install();
    scenes::RegisterAllScenes();
    engine::WindowConfig wc;
    wc.vsync = false;
    auto window = engine::Window::Open(wc);
    if (!window) return {};
    scenes::PrepareDirectStart("GamePlay");
    engine.LoadSceneNow("GamePlay");
    std::vector<double> frames, cpu;
    const auto start = Clock::now();
    auto last = start;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        if (!window->PumpEvents()) break;
        const auto now = Clock::now();
        const float dt = std::min(0.25f, std::chrono::duration<float>(now - last).count());
        last = now;
        engine.RunFrame(dt);
        window->Present();
        glFinish();  // as the bare loop: a real window's swap waits for the frame
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
        cpu.push_back(ProcessCpuMs());
    }
    Result r;
    r.cpuMs = SteadyCpu(cpu);
    r.frames = static_cast<int>(frames.size());
    // The first seconds load and warm up: the steady frame is the second half.
    frames.erase(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2));
    r.frameMs = Median(frames);
    r.rssMb = StatusMb("VmRSS:");
    r.peakMb = StatusMb("VmHWM:");
    return r;
}

const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 offset;
uniform mat4 viewProj;
out vec3 n;
void main() { n = normal; gl_Position = viewProj * vec4(pos + offset, 1.0); })";
const char* kFs = R"(#version 330 core
in vec3 n;
out vec4 color;
void main() { color = vec4(vec3(0.8, 0.4, 0.3) * (0.4 + 0.6 * max(dot(n, normalize(vec3(0.3, 1.0, -0.5))), 0.0)), 1.0); })";

// A bare SDL window and GL 3.3 context drawing 3000 instanced boxes each frame.
Result RunBare(double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return {};
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_OPENGL);
    if (!w) return {};
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) return {};
    SDL_GL_SetSwapInterval(0);
    std::vector<float> verts;
    std::vector<unsigned> idx;
    const float nrm[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        glm::vec3 nn(nrm[f][0], nrm[f][1], nrm[f][2]);
        glm::vec3 u = std::abs(nn.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(nn, u);
        unsigned base = static_cast<unsigned>(verts.size() / 6);
        for (int k = 0; k < 4; ++k) {
            glm::vec3 p = nn * 0.5f + u * ((k & 1) ? 0.5f : -0.5f) + v * ((k & 2) ? 0.5f : -0.5f);
            verts.insert(verts.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z});
        }
        idx.insert(idx.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
    std::vector<float> offsets;
    for (int i = 0; i < 3000; ++i)
        offsets.insert(offsets.end(), {(i % 55 - 27) * 2.0f, 0.5f, (i / 55) * 2.0f + 5});
    auto compile = [](GLenum kind, const char* src) {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, kVs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, kFs));
    glLinkProgram(prog);
    BareBoxes boxes = UploadBareBoxes(verts, offsets, idx);
    const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f) *
                         glm::lookAtLH(glm::vec3(0, 40, -20), glm::vec3(0, 0, 50), glm::vec3(0, 1, 0));
    glViewport(0, 0, 1280, 720);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    std::vector<double> frames, cpu;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const auto t0 = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(prog);
        glUniformMatrix4fv(glGetUniformLocation(prog, "viewProj"), 1, GL_FALSE, &vp[0][0]);
        glBindBuffer(GL_ARRAY_BUFFER, boxes.offsets());
        glBufferSubData(GL_ARRAY_BUFFER, 0, offsets.size() * 4, offsets.data());
        glBindVertexArray(boxes.vao);
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr, 3000);
        SDL_GL_SwapWindow(w);
        glFinish();  // the offscreen driver's swap does not wait: without this, frames queue up unbounded
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        cpu.push_back(ProcessCpuMs());
    }
    Result r;
    r.cpuMs = SteadyCpu(cpu);
    r.frames = static_cast<int>(frames.size());
    r.frameMs = Median(frames);
    r.rssMb = StatusMb("VmRSS:");
    r.peakMb = StatusMb("VmHWM:");
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return r;
}

// Runs `run` in a child process and reads its result back through a pipe.
template <class F>
Result InChild(F&& run) {
    int fd[2];
    if (pipe(fd) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        const Result r = run();
        if (write(fd[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
        _exit(0);
    }
    close(fd[1]);
    Result r;
    if (read(fd[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = {};
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const double seconds = argc > 1 ? std::max(2.0, std::atof(argv[1])) : 20.0;
    const Result bare = InChild([&] { return RunBare(seconds); });
    const Result game = InChild([&] { return RunGamePlay(seconds); });
    std::printf("bare GL window: %d frames, %.1f ms a frame (%.1f ms CPU), resident %.0f MB (peak %.0f MB)\n",
                bare.frames, bare.frameMs, bare.cpuMs, bare.rssMb, bare.peakMb);
    std::printf(
        "GamePlay window: %d frames, %.1f ms a frame (%.1f ms CPU), resident %.0f MB (peak %.0f MB)\n",
        game.frames, game.frameMs, game.cpuMs, game.rssMb, game.peakMb);
    if (bare.rssMb > 0 && game.rssMb > 0)
        std::printf("resident memory GamePlay / bare: %.2f (peak %.2f)\n", game.rssMb / bare.rssMb,
                    game.peakMb / bare.peakMb);
    return bare.frames > 0 && game.frames > 0 ? 0 : 1;
}
