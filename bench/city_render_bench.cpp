// Drawing the city: a full view of the default city (seed 1, about 400 x 400 m) from above at 1280x720
// offscreen, beside as many plain boxes as the city has renderers, drawn in the same view through the engine
// and by a bare instanced GL loop, laid out two ways: unit boxes in a grid over the city (the render bench's
// boxes), and boxes the size of the city's pieces (the same screen coverage as the city). The ratios of the
// city to each are printed at the end. Also the navigation bake of the same city. Run with LP_NUM_THREADS=2
// (set here when missing) so figures compare across machines.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/bare_boxes.h"
#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/city_generator.h"
#include "scenes/city/gameplay_city.h"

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

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;

// Milliseconds per frame of the last run of each benchmark: [shadows 0/1], boxes also [layout 0 grid, 1
// pieces]. Wall time, and the CPU time of the whole process (the driver's rasteriser threads too).
double g_cityMs[2] = {0, 0}, g_boxesMs[2][2] = {{0, 0}, {0, 0}}, g_bareMs[2] = {0, 0};
double g_cityCpu[2] = {0, 0}, g_boxesCpu[2][2] = {{0, 0}, {0, 0}}, g_bareCpu[2] = {0, 0};
std::vector<Bounds> g_pieces;  // world bounds of every renderer of the city, filled by the city benchmark

// The overview: high above the south-west corner, looking at the middle of the city.
struct View {
    Vector3 eye, centre;
};

View CityView(const scenes::CityLayout& layout) {
    const Vector3 c = layout.bounds.Centre();
    return {c + Vector3(-190.0f, 230.0f, -190.0f), c};
}

void AddCamera(const View& v) {
    GameObject* cam = GameObject::Create("camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    camera->fieldOfView = 60.0f;
    cam->transform()->SetPosition(v.eye);
    cam->transform()->LookAt(v.centre);
}

scenes::CityLayout DefaultCity() {
    scenes::CityDef def = scenes::DefaultCityDef();
    def.seed = 1;
    return scenes::GenerateCityLayout(def);
}

// As many boxes as the city has renderers. Layout 0: unit boxes in a grid over the city's ground; layout 1:
// each box the world bounds of one city piece.
std::vector<Bounds> Boxes(const scenes::CityLayout& layout, int which) {
    if (which == 1) return g_pieces;
    const int count = static_cast<int>(g_pieces.size());
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float w = layout.bounds.Width(), d = layout.bounds.Depth();
    std::vector<Bounds> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(Vector3(layout.bounds.minX + (i % side + 0.5f) * w / side, 0.5f,
                                 layout.bounds.minZ + (i / side + 0.5f) * d / side),
                         Vector3(1.0f));
    return out;
}

// Runs the frames; returns the wall ms per frame and sets `cpuMs` (and the "cpu_ms" counter) to the
// process CPU per frame.
template <class F>
double TimeFrames(benchmark::State& state, double& cpuMs, F&& frame) {
    double total = 0;
    int64_t n = 0;
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        glFinish();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    cpuMs = n ? (ProcessCpuMs() - cpu0) / static_cast<double>(n) : 0;
    state.counters["cpu_ms"] = cpuMs;
    return n ? total / n : 0;
}

void BM_CityFullView(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    Screen::SetSize(kWidth, kHeight);
    if (!RenderSystem::Get().CreateOffscreenContext(kWidth, kHeight)) {
        state.SkipWithError("no GL context");
        return;
    }
    const scenes::CityLayout layout = DefaultCity();
    scenes::BuildCity(layout);
    scenes::SetCitySkyAndSun();
    RenderSettings::shadows = state.range(0) != 0;
    AddCamera(CityView(layout));
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    g_cityMs[state.range(0)] =
        TimeFrames(state, g_cityCpu[state.range(0)], [&] { engine.Step(1.0f / 60.0f); });
    g_pieces.clear();
    // CITY_BENCH_MESHES=1: where the city's triangles are, by mesh (renderers, seen ones, triangles seen).
    struct Use {
        int renderers = 0, seen = 0;
        long triangles = 0;
    };
    std::map<std::string, Use> uses;
    for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>()) {
        g_pieces.push_back(r->bounds());
        if (!r->mesh()) continue;
        Use& u = uses[r->mesh()->name];
        ++u.renderers;
        if (r->isVisible()) ++u.seen, u.triangles += r->mesh()->triangleCount();
    }
    if (std::getenv("CITY_BENCH_MESHES") && state.range(0) == 0)
        for (const auto& [name, u] : uses)
            std::printf("mesh %-24s %5d renderers, %5d seen, %7ld triangles seen\n", name.c_str(),
                        u.renderers, u.seen, u.triangles);
    const RenderStats& s = RenderSystem::Get().stats();
    state.counters["renderers"] = s.renderers;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
}

void BM_EngineBoxesSameCount(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    Screen::SetSize(kWidth, kHeight);
    if (!RenderSystem::Get().CreateOffscreenContext(kWidth, kHeight)) {
        state.SkipWithError("no GL context");
        return;
    }
    const scenes::CityLayout layout = DefaultCity();
    auto material = std::make_shared<Material>("Standard", Color(0.8f, 0.4f, 0.3f, 1.0f));
    for (const Bounds& b : Boxes(layout, static_cast<int>(state.range(1)))) {
        GameObject* g = CreatePrimitive(PrimitiveType::Cube, "box");
        g->transform()->SetPosition(b.center);
        g->transform()->SetLocalScale(b.extents * 2.0f);
        g->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    RenderSettings::shadows = state.range(0) != 0;
    AddCamera(CityView(layout));
    engine.Step(1.0f / 60.0f);
    g_boxesMs[state.range(0)][state.range(1)] =
        TimeFrames(state, g_boxesCpu[state.range(0)][state.range(1)], [&] { engine.Step(1.0f / 60.0f); });
    state.counters["renderers"] = RenderSystem::Get().stats().renderers;
    state.counters["draw_calls"] = RenderSystem::Get().stats().drawCalls;
}

const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 offset;
layout(location = 3) in vec3 size;
uniform mat4 viewProj;
out vec3 n;
void main() { n = normal; gl_Position = viewProj * vec4(pos * size + offset, 1.0); })";
const char* kFs = R"(#version 330 core
in vec3 n;
out vec4 color;
void main() { color = vec4(vec3(0.8, 0.4, 0.3) * (0.4 + 0.6 * max(dot(n, normalize(vec3(0.3, 1.0, -0.5))), 0.0)), 1.0); })";

GLuint Compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

void BM_BareBoxesSameCount(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;  // only for the offscreen context
    if (!RenderSystem::Get().CreateOffscreenContext(kWidth, kHeight)) {
        state.SkipWithError("no GL context");
        return;
    }
    const scenes::CityLayout layout = DefaultCity();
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
    // Per box: centre and size.
    std::vector<float> offsets;
    for (const Bounds& b : Boxes(layout, static_cast<int>(state.range(0))))
        offsets.insert(offsets.end(), {b.center.x, b.center.y, b.center.z, b.extents.x * 2.0f,
                                       b.extents.y * 2.0f, b.extents.z * 2.0f});
    const GLsizei count = static_cast<GLsizei>(offsets.size() / 6);
    GLuint prog = glCreateProgram();
    glAttachShader(prog, Compile(GL_VERTEX_SHADER, kVs));
    glAttachShader(prog, Compile(GL_FRAGMENT_SHADER, kFs));
    glLinkProgram(prog);
    GLuint vao, vbo[3];
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(3, vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * 4, verts.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, vbo[1]);
    glBufferData(GL_ARRAY_BUFFER, offsets.size() * 4, offsets.data(), GL_DYNAMIC_DRAW);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribDivisor(2, 1);
    glVertexAttribDivisor(3, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
    const View view = CityView(layout);
    glm::mat4 v = glm::lookAtLH(view.eye, view.centre, glm::vec3(0, 1, 0));
    glm::mat4 proj =
        glm::perspectiveLH_NO(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 1500.0f);
    glm::mat4 vp = proj * v;
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    g_bareMs[state.range(0)] = TimeFrames(state, g_bareCpu[state.range(0)], [&] {
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(prog);
        glUniformMatrix4fv(glGetUniformLocation(prog, "viewProj"), 1, GL_FALSE, &vp[0][0]);
        // The instance data is re-sent every frame, as a renderer of moving objects must.
        glBindBuffer(GL_ARRAY_BUFFER, vbo[1]);
        glBufferSubData(GL_ARRAY_BUFFER, 0, offsets.size() * 4, offsets.data());
        glBindVertexArray(vao);
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr, count);
    });
    state.counters["boxes"] = count;
    glDeleteBuffers(3, vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(prog);
}

// The navigation bake of the built city, as the scene load runs it.
void BM_CityNavMeshBake(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    scenes::BuildCity(DefaultCity());
    engine.Step(0.0f);  // wake the sources
    int polygons = 0;
    for (auto _ : state) polygons = NavMesh::Build();
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = NavMesh::tileCount();
}

}  // namespace

// Arguments: shadows (0 without the sun's shadow pass, 1 with it), then for the boxes the layout (0 unit
// boxes in a grid, 1 boxes of the city's pieces). The city runs first: the boxes copy its pieces.
BENCHMARK(BM_CityFullView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(Timing);
BENCHMARK(BM_EngineBoxesSameCount)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"shadows", "pieces"})
    ->Unit(benchmark::kMillisecond)
    ->Apply(Timing);
BENCHMARK(BM_BareBoxesSameCount)
    ->ArgName("pieces")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(Timing);
BENCHMARK(BM_CityNavMeshBake)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_cityMs[0] > 0 && g_boxesMs[0][0] > 0 && g_bareMs[0] > 0) {
        std::printf("city full view, %zu renderers: %.1f ms (%.1f ms with shadows)\n", g_pieces.size(),
                    g_cityMs[0], g_cityMs[1]);
        const char* layouts[2] = {"unit boxes in a grid", "boxes of the city's pieces"};
        for (int k = 0; k < 2; ++k) {
            if (g_boxesMs[0][k] <= 0 || g_bareMs[k] <= 0) continue;
            std::printf(
                "%s: engine %.1f ms (%.1f with shadows), bare GL %.1f ms; city / engine %.2f (%.2f with "
                "shadows), city / bare %.2f\n",
                layouts[k], g_boxesMs[0][k], g_boxesMs[1][k], g_bareMs[k], g_cityMs[0] / g_boxesMs[0][k],
                g_boxesMs[1][k] > 0 ? g_cityMs[1] / g_boxesMs[1][k] : 0.0, g_cityMs[0] / g_bareMs[k]);
            if (g_bareCpu[k] > 0)
                std::printf(
                    "  in process CPU per frame: city %.1f ms (%.1f with shadows), bare GL %.1f ms; city / "
                    "bare %.2f (%.2f with shadows)\n",
                    g_cityCpu[0], g_cityCpu[1], g_bareCpu[k], g_cityCpu[0] / g_bareCpu[k],
                    g_cityCpu[1] / g_bareCpu[k]);
        }
    }
    return 0;
}
