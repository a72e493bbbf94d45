// Scene registry and the SceneManager facade over the current Engine.
#include "engine/core/scene.h"

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "scene_registry.h"

namespace engine {

namespace {
// Keeps one program-wide list of scene builders and turns load calls, by name or by build index,
// into requests to the current Engine. Registration and lookup share a function-local list created
// on first use, so a scene can be registered during static initialisation of another source file.
// Loads by index are first resolved to a name, and the async form hands the engine the same
// operation object that it returns to the caller.
std::vector<SceneRegistry::Entry>& Entries() {
    static std::vector<SceneRegistry::Entry> entries;
    return entries;
}
}  // namespace

void SceneRegistry::Add(const std::string& name, int buildIndex, SceneBuilder builder) {
    for (auto& e : Entries())
        if (e.name == name) {
            // Registering a known name again replaces its entry in place, so names stay unique and
            // the entry keeps its position in All().
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    // Growth can move the entries, so a pointer from Find or FindIndex must not be kept across a
    // registration.
    Entries().push_back({name, buildIndex, std::move(builder)});
}

const SceneRegistry::Entry* SceneRegistry::Find(const std::string& name) {
    for (auto& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::FindIndex(int buildIndex) {
    // Scenes registered with a negative index are reachable by name alone; without this check
    // FindIndex(-1) would return the first of them.
    if (buildIndex < 0) return nullptr;
    // Build indexes are not checked for duplicates when added; the entry registered first wins.
    for (auto& e : Entries())
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

const std::vector<SceneRegistry::Entry>& SceneRegistry::All() { return Entries(); }

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    // Dead roots can still sit in the list and are skipped. The scene keeps ownership of the
    // objects returned.
    for (auto& r : roots_)
        if (r->alive()) out.push_back(r.get());
    return out;
}

void SceneManager::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    SceneRegistry::Add(name, buildIndex, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) { return SceneRegistry::Find(name) != nullptr; }

std::string SceneManager::SceneNameAt(int buildIndex) {
    auto* e = SceneRegistry::FindIndex(buildIndex);
    return e ? e->name : "";
}

int SceneManager::sceneCountInBuildSettings() {
    int n = 0;
    for (auto& e : SceneRegistry::All())
        if (e.buildIndex >= 0) ++n;
    return n;
}

std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> out;
    for (auto& e : SceneRegistry::All()) out.push_back(e.name);
    return out;
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestLoad(name, nullptr); }

void SceneManager::LoadScene(int buildIndex) {
    auto* e = SceneRegistry::FindIndex(buildIndex);
    if (!e) {
        Debug::LogError("Scene with build index {} couldn't be loaded: none is registered", buildIndex);
        return;
    }
    LoadScene(e->name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneRegistry::Find(name)) {
        Debug::LogError("Scene '{}' couldn't be loaded: it is not registered", name);
        return op;  // never completes, like a failed load
    }
    // The engine and the caller share this operation, so the caller can watch the load it asked
    // for.
    Engine::Current().RequestLoad(name, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto* e = SceneRegistry::FindIndex(buildIndex);
    if (!e) {
        Debug::LogError("Scene with build index {} couldn't be loaded: none is registered", buildIndex);
        // Callers get a non-null operation even on failure, but this one is never passed to the
        // engine.
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(e->name);
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

Event<const std::string&, Scene&>& SceneManager::activeSceneChanged() {
    static Event<const std::string&, Scene&> e;
    return e;
}

Event<Scene&>& SceneManager::sceneLoaded() {
    static Event<Scene&> e;
    return e;
}

}  // namespace engine
