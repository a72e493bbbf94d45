// "Sandbox.Start": a ring of spinning markers on a floor, seen from above, and a component that counts the
// simulated seconds: the smallest scene that shows the engine's update loop, timers and drawing at work.
#include "scenes/sandbox/sandbox_start.h"

#include <algorithm>
#include <cmath>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/sandbox/sandbox_caption.h"

namespace scenes {
namespace {

// Builds a ring of eight coloured cubes that turn at different speeds, with a camera, a sun and a
// beat counter. The builder at the end creates the objects and sets each cube's speed; after that
// the components run by themselves. Spinner works in the frame update and scales its turn by the
// frame time, while Heartbeat relies on a repeating timer, so the scene exercises both ways of
// running code.
class Spinner : public engine::Component {
public:
    float degreesPerSecond = 90.0f;
    void Update() override {
        transform()->Rotate(engine::Vector3(0, degreesPerSecond * engine::Time::deltaTime(), 0));
    }
};
REFLECT(Spinner, FIELD(degreesPerSecond))

class Heartbeat : public engine::Component {
public:
    int beats = 0;
    // The first beat comes after one second, not at once, so the count equals the whole seconds
    // passed. Beat is found by name and must stay in the OP list.
    void Start() override { InvokeRepeating("Beat", 1.0f, 1.0f); }
    void Beat() { ++beats; }
};
REFLECT(Heartbeat, FIELD(beats), OP(Beat))

}  // namespace

void RegisterSandboxStartScene() {
    engine::SceneManager::RegisterScene("Sandbox.Start", -1, [](engine::Scene&) {
        using namespace engine;
        GameObject* floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
        floor->transform()->SetLocalScale(Vector3(2.0f));
        floor->GetComponent<MeshRenderer>()->SetSharedMaterial(
            Material::Create(Material::kStandard, Color(0.32f, 0.36f, 0.42f, 1.0f)));
        GameObject* root = GameObject::Create("Markers");
        for (int i = 0; i < 8; ++i) {
            GameObject* m = CreatePrimitive(PrimitiveType::Cube, "Marker" + std::to_string(i), root);
            // An eighth of a turn per marker, in radians, on a circle of radius 5. The height of
            // 0.75 below is half the cube's 1.5, so it stands on the floor.
            float a = i * Mathf::PI / 4.0f;
            m->transform()->SetLocalPosition(Vector3(std::cos(a) * 5.0f, 0.75f, std::sin(a) * 5.0f));
            m->transform()->SetLocalScale(Vector3(1.0f, 1.5f, 1.0f));
            // A hue round the ring, so each marker's own speed can be told apart.
            const float h = i / 8.0f * 6.0f;
            // h runs from 0 to 5.25 round a six-part colour wheel. Marker 0 has h = 0 and comes
            // out red (1, 0, 0); marker 4 has h = 3 and comes out cyan (0, 1, 1).
            const Color hue(std::clamp(std::fabs(h - 3.0f) - 1.0f, 0.0f, 1.0f),
                            std::clamp(2.0f - std::fabs(h - 2.0f), 0.0f, 1.0f),
                            std::clamp(2.0f - std::fabs(h - 4.0f), 0.0f, 1.0f), 1.0f);
            // Softens the pure hue: red becomes (0.95, 0.15, 0.15), and alpha stays at 0.8 + 0.2 =
            // 1.
            m->GetComponent<MeshRenderer>()->SetSharedMaterial(
                Material::Create(Material::kStandard, hue * 0.8f + Color(0.15f, 0.15f, 0.15f, 0.2f)));
            m->AddComponent<Spinner>()->degreesPerSecond = 45.0f * (i + 1);
        }
        GameObject::Create("Clock")->AddComponent<Heartbeat>();

        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0.0f, 9.0f, -12.0f));
        cam->transform()->LookAt(Vector3(0.0f, 0.5f, 0.0f));
        cam->AddComponent<Camera>();
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Euler(50.0f, -30.0f, 0.0f));
        sun->AddComponent<Light>();
        AddSandboxCaption(
            "SANDBOX.START  -  eight markers spinning at 45 to 360 degrees a second; a clock counts seconds");
    });
}

}  // namespace scenes
