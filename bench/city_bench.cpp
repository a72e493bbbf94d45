// City costs: generating the layout of the default city (about 400 x 400 m), building its scene objects, and
// baking its navigation mesh from those objects' sources; plus the layout and navigation bake of a larger
// 12 x 12 city for the trend. Counters give the object, polygon and tile counts behind each figure.
#include <benchmark/benchmark.h>

#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/city_generator.h"

namespace {

using namespace scenes;

CityDef BenchCity(int blocks) {
    CityDef d;
    d.blocksX = d.blocksZ = blocks;
    return d;
}

int CountObjects(engine::Transform* t) {
    int n = 1;
    for (int i = 0; i < t->childCount(); ++i) n += CountObjects(t->GetChild(i));
    return n;
}

void BM_CityLayout(benchmark::State& state) {
    const CityDef def = BenchCity(static_cast<int>(state.range(0)));
    size_t buildings = 0;
    for (auto _ : state) {
        CityLayout c = GenerateCityLayout(def);
        buildings = c.buildings.size();
        benchmark::DoNotOptimize(c.nodes.data());
    }
    state.counters["buildings"] = static_cast<double>(buildings);
}
BENCHMARK(BM_CityLayout)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

// BuildCity alone (the objects' wake-up and the bake are not in it); the city is destroyed between runs.
void BM_CityBuild(benchmark::State& state) {
    engine::Engine engine;
    const CityLayout layout = GenerateCityLayout(BenchCity(8));
    int objects = 0;
    for (auto _ : state) {
        CityObjects city = BuildCity(layout);
        state.PauseTiming();
        objects = CountObjects(city.root->transform());
        engine::Destroy(city.root.get());
        engine.Step(0.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_CityBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// The navigation bake of a built city, as a scene load runs it.
void BM_CityNavMesh(benchmark::State& state) {
    engine::Engine engine;
    const CityLayout layout = GenerateCityLayout(BenchCity(static_cast<int>(state.range(0))));
    BuildCity(layout);
    engine.Step(0.0f);  // wake the sources
    int polygons = 0;
    for (auto _ : state) polygons = engine::NavMesh::Build();
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = engine::NavMesh::tileCount();
}
BENCHMARK(BM_CityNavMesh)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
