// Scenes: a Scene owns its root objects; SceneManager knows the scene builders by name and build index, loads
// them (the switch happens at the start of the next frame) and reports the active scene. Scenes named
// "Sandbox.*" are registered outside the build order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 outside the build order
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A scene load in progress: `progress` climbs to 0.9 while loading and reaches 1 when the scene is active.
// With allowSceneActivation false the load waits at 0.9.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Registers a builder. buildIndex -1 keeps the scene outside the build order (the "Sandbox.*" scenes).
    static void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    static std::string SceneNameAt(int buildIndex);  // "" when none
    static int sceneCountInBuildSettings();
    static std::vector<std::string> RegisteredScenes();

    // Requests a load; the current scene is replaced at the start of the next frame. Unknown names log an
    // error and change nothing.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
    // Raised after a load completes: (previous active scene name, new scene).
    static Event<const std::string&, Scene&>& activeSceneChanged();
    static Event<Scene&>& sceneLoaded();
};

}  // namespace engine
