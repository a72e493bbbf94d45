// Drawing cost: 3000 instanced boxes at 1280x720 offscreen through the engine's renderer, beside the same
// boxes drawn by a bare instanced GL loop in the same context. The ratio engine/bare reads as the render
// layer's overhead. Run with LP_NUM_THREADS=2 (set here when missing) so figures compare across machines.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#include "bench/bare_boxes.h"
#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace {

// How long each benchmark runs: at least 2 s, or exactly BENCH_ITERATIONS frames when that is set (two
// runs of different lengths under `perf stat -e instructions` give the instructions of one frame over all
// threads, the driver's too: steadier than any timing on a loaded machine).
void Timing(benchmark::internal::Benchmark* b) {
    const char* n = std::getenv("BENCH_ITERATIONS");
    if (n && std::atoi(n) > 0)
        b->Iterations(std::atoi(n));
    else
        b->MinTime(2.0);
}

constexpr int kBoxes = 3000;
constexpr int kSide = 55;  // 55 x 55 grid, a little more than 3000

engine::Vector3 BoxPosition(int i) {
    return {(i % kSide - kSide / 2) * 2.0f, 0.5f, (i / kSide) * 2.0f + 5.0f};
}

void BM_EngineInstancedBoxes(benchmark::State& state) {
    using namespace engine;
    Debug::SetEcho(false);
    Engine engine;
    Screen::SetSize(1280, 720);
    if (!RenderSystem::Get().CreateOffscreenContext(1280, 720)) {
        state.SkipWithError("no GL context");
        return;
    }
    auto material = std::make_shared<Material>("Standard", Color(0.8f, 0.4f, 0.3f, 1.0f));
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* g = CreatePrimitive(PrimitiveType::Cube, "box");
        g->transform()->SetPosition(BoxPosition(i));
        g->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    GameObject* cam = GameObject::Create("camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    cam->transform()->SetPosition(Vector3(0, 40, -20));
    cam->transform()->LookAt(Vector3(0, 0, 50));
    RenderSettings::shadows = state.range(0) == 1;
    if (state.range(0) == 2) {  // the bare loop's plain background instead of the sky
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.5f, 0.7f, 0.9f, 1.0f);
    }
    engine.Step(1.0f / 60.0f);
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        glFinish();
    }
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = RenderSystem::Get().stats().drawCalls;
    state.counters["visible"] = RenderSystem::Get().stats().visibleRenderers;
}

// The attribute locations must match the indices passed to glVertexAttribPointer below. Boxes are
// only translated, so the normal needs no transform.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 offset;
uniform mat4 viewProj;
out vec3 n;
void main() { n = normal; gl_Position = viewProj * vec4(pos + offset, 1.0); })";
// Light is 0.4 ambient plus up to 0.6 diffuse. A normal of (0, 1, 0) has a dot product of about
// 0.864, giving a factor of 0.918 and a red value near 0.73.
const char* kFs = R"(#version 330 core
in vec3 n;
out vec4 color;
void main() { color = vec4(vec3(0.8, 0.4, 0.3) * (0.4 + 0.6 * max(dot(n, normalize(vec3(0.3, 1.0, -0.5))), 0.0)), 1.0); })";

// The same boxes lit as the engine lights them with its default settings: the sun (direction and colour) and
// the sky and ground ambient by the normal's height; no fog, as the engine's default.
const char* kLitFs = R"(#version 330 core
in vec3 n;
out vec4 color;
uniform vec3 sunDir, sunColor, ambientSky, ambientGround;
void main() {
    vec3 nn = normalize(n);
    vec3 ambient = mix(ambientGround, ambientSky, nn.y * 0.5 + 0.5);
    color = vec4(vec3(0.8, 0.4, 0.3) * (ambient + sunColor * max(dot(nn, -sunDir), 0.0)), 1.0);
})";

GLuint Compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// Argument: 0 the flat-lit bare loop, 1 with the engine's lighting.
void BM_BareInstancedBoxes(benchmark::State& state) {
    using namespace engine;
    Debug::SetEcho(false);
    Engine engine;  // only for the offscreen context
    if (!RenderSystem::Get().CreateOffscreenContext(1280, 720)) {
        state.SkipWithError("no GL context");
        return;
    }
    // A unit cube: 24 vertices (flat normals), 36 indices.
    std::vector<float> verts;
    std::vector<unsigned> idx;
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        glm::vec3 nn(n[f][0], n[f][1], n[f][2]);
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
    for (int i = 0; i < kBoxes; ++i) {
        Vector3 p = BoxPosition(i);
        offsets.insert(offsets.end(), {p.x, p.y, p.z});
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, Compile(GL_VERTEX_SHADER, kVs));
    const bool lit = state.range(0) != 0;
    glAttachShader(prog, Compile(GL_FRAGMENT_SHADER, lit ? kLitFs : kFs));
    glLinkProgram(prog);
    glUseProgram(prog);
    if (lit) {
        const Vector3 sun = Normalized(RenderSettings::defaultSunDirection);
        const Vector3 sunColor =
            Vector3(RenderSettings::defaultSunColor) * RenderSettings::defaultSunIntensity;
        glUniform3fv(glGetUniformLocation(prog, "sunDir"), 1, &sun.x);
        glUniform3fv(glGetUniformLocation(prog, "sunColor"), 1, &sunColor.x);
        const Vector3 sky = Vector3(RenderSettings::ambientSkyColor) * RenderSettings::ambientIntensity;
        const Vector3 ground = Vector3(RenderSettings::ambientGroundColor) * RenderSettings::ambientIntensity;
        glUniform3fv(glGetUniformLocation(prog, "ambientSky"), 1, &sky.x);
        glUniform3fv(glGetUniformLocation(prog, "ambientGround"), 1, &ground.x);
    }
    BareBoxes boxes = UploadBareBoxes(verts, offsets, idx);
    glm::mat4 view = glm::lookAtLH(glm::vec3(0, 40, -20), glm::vec3(0, 0, 50), glm::vec3(0, 1, 0));
    glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f);
    glm::mat4 vp = proj * view;
    glViewport(0, 0, 1280, 720);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(prog);
        glUniformMatrix4fv(glGetUniformLocation(prog, "viewProj"), 1, GL_FALSE, &vp[0][0]);
        // The instance data is re-sent every frame, as a renderer of moving objects must.
        glBindBuffer(GL_ARRAY_BUFFER, boxes.offsets());
        glBufferSubData(GL_ARRAY_BUFFER, 0, offsets.size() * 4, offsets.data());
        glBindVertexArray(boxes.vao);
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr, kBoxes);
        glFinish();
    }
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    DeleteBareBoxes(boxes);
    glDeleteProgram(prog);
}

}  // namespace

// Argument: 0 without the sun's shadow pass (the same boxes and lighting as the bare loop, under the sky),
// 1 with it, 2 without shadows and with the bare loop's plain background in place of the sky (the same
// picture as the bare loop).
BENCHMARK(BM_EngineInstancedBoxes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Apply(Timing);
BENCHMARK(BM_BareInstancedBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(Timing);

int main(int argc, char** argv) {
    // The final 0 keeps a value already set by the user. Both variables must be in place before a
    // benchmark creates its context, which is why this program has its own main.
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
