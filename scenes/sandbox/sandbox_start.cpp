// "Sandbox.Start": a ring of spinning markers and a component that logs once per simulated second, so a run
// has something alive before the game's scenes exist.
#include "scenes/sandbox/sandbox_start.h"

#include <cmath>

#include "engine/core.h"

namespace scenes {
namespace {

class Spinner : public engine::Component {
public:
    float degreesPerSecond = 90.0f;
    void Update() override { transform()->Rotate(engine::Vector3(0, degreesPerSecond * engine::Time::deltaTime(), 0)); }
};
REFLECT(Spinner, FIELD(degreesPerSecond))

class Heartbeat : public engine::Component {
public:
    int beats = 0;
    void Start() override { InvokeRepeating("Beat", 1.0f, 1.0f); }
    void Beat() { ++beats; }
};
REFLECT(Heartbeat, FIELD(beats), OP(Beat))

}  // namespace

void RegisterSandboxStartScene() {
    engine::SceneManager::RegisterScene("Sandbox.Start", -1, [](engine::Scene&) {
        using namespace engine;
        GameObject* root = GameObject::Create("Markers");
        for (int i = 0; i < 8; ++i) {
            GameObject* m = GameObject::Create("Marker" + std::to_string(i), root);
            float a = i * Mathf::PI / 4.0f;
            m->transform()->SetLocalPosition(Vector3(std::cos(a) * 5.0f, 0.0f, std::sin(a) * 5.0f));
            m->AddComponent<Spinner>()->degreesPerSecond = 45.0f * (i + 1);
        }
        GameObject::Create("Clock")->AddComponent<Heartbeat>();
    });
}

}  // namespace scenes
