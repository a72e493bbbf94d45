// The sandbox chase: a runner going up and down a street and the chase car after it.
#include "scenes/city/sandbox_chase.h"

#include <vector>

#include "engine/core.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/ismart.h"
#include "scenes/city/chase_car_prefab.h"

namespace scenes {
namespace {

using engine::Vector3;

// Runs laps through its corners at a steady speed, on the ground.
class LapRunner : public engine::Component {
public:
    std::vector<Vector3> corners;
    float speed = 6.0f;  // m/s
    int next = 1;        // the corner it runs to

    void Update() override {
        if (corners.size() < 2) return;
        float step = speed * engine::Time::deltaTime();
        Vector3 p = transform()->position();
        while (step > 0.0f) {
            const Vector3 to = corners[next];
            const float d = engine::Distance(p, to);
            if (d > step) {
                p += (to - p) * (step / d);
                break;
            }
            p = to;
            step -= d;
            next = (next + 1) % static_cast<int>(corners.size());
        }
        transform()->SetPosition(p);
    }
};
REFLECT(LapRunner, FIELD(corners), FIELD(speed), FIELD(next))

}  // namespace

engine::GameObject* AddSandboxChase(const CityLayout& layout) {
    // Up and down one street across the middle of the grid, three blocks each way.
    const int c0 = layout.def.blocksX / 2 - 2, r0 = layout.def.blocksZ / 2;
    const int loop[2][2] = {{c0, r0}, {c0 + 3, r0}};
    std::vector<Vector3> corners;
    for (const auto& cr : loop) {
        Vector3 p = layout.junctions[layout.JunctionIndex(cr[0], cr[1])].centre;
        p.y = 0.6f;
        corners.push_back(p);
    }
    engine::GameObject* target = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "ChaseTarget");
    target->transform()->SetPosition(corners[0]);
    target->transform()->SetLocalScale(Vector3(1.2f));
    auto glow = engine::Material::Create(engine::Material::kStandard, engine::Color(1.0f, 0.8f, 0.1f, 1));
    glow->SetEmissionColor(engine::Color(0.8f, 0.6f, 0.0f, 1));
    target->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(glow);
    auto* runner = target->AddComponent<LapRunner>();
    runner->corners = corners;

    // The car starts 30 m behind the runner, on the lap's first street, facing along it.
    const Vector3 along = engine::Normalized(corners[1] - corners[0]);
    const Vector3 start = corners[0] - along * 30.0f + Vector3(0.0f, -0.5f, 0.0f);
    engine::GameObject* car =
        engine::Instantiate(MakeChaseCarPrefab(), start, engine::LookRotation(along, engine::kVec3Up));
    if (auto* driver = car->GetComponent<ISMART>()) driver->policeAddons.Target = target;
    return car;
}

}  // namespace scenes
