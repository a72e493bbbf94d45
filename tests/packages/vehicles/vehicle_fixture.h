// Shared fixture of the vehicle tests: a captured log, a fresh engine, a large flat ground, frame stepping
// with a per-frame check, and a damage probe that records the "TakeDamage" messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "support/test_support.h"

namespace vehicles_test {

using namespace engine;

// Counts the damage messages an object receives.
class DamageProbe : public Component {
public:
    int total = 0;
    int hits = 0;
    std::vector<int> amounts;
    void TakeDamage(int amount) {
        total += amount;
        ++hits;
        amounts.push_back(amount);
    }
};
REFLECT(DamageProbe, FIELD(total), FIELD(hits), OP(TakeDamage))

// Heading of a transform in degrees about the vertical (0 along +Z, 90 along +X).
inline float HeadingOf(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

class VehicleFixture : public ::testing::Test {
protected:
    VehicleFixture() {
        Input::Reset();  // input state is global: no bindings or held controls from an earlier test
        Random::InitState(7);
        // Flat ground from x -600 to 1400 and z -200 to 2600: a triangle mesh in 100 m cells. (Boxes would do
        // for the bodies, but a wheel's ray that lands within a few centimetres of a box's edge comes back
        // with the rounded edge's normal, and on boxes much larger than a kilometre it loses precision.)
        std::vector<Vector3> vertices;
        std::vector<uint32_t> indices;
        const int nx = 20, nz = 28;
        for (int k = 0; k <= nz; ++k)
            for (int i = 0; i <= nx; ++i)
                vertices.emplace_back(-600.0f + 100.0f * i, 0.0f, -200.0f + 100.0f * k);
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) {
                const uint32_t a = k * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, d, a, d, b});
            }
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(13);
        ground->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
    }

    ~VehicleFixture() override { Input::Reset(); }

    // Frames of 1/60 s for `seconds`, calling `each` after every frame.
    void Run(float seconds, const std::function<void()>& each = nullptr) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
            if (each) each();
        }
    }

    // A static box (a wall, a target) on the ground.
    GameObject* Block(const Vector3& center, const Vector3& size, const char* name = "Block") {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(12);
        g->transform()->SetPosition(center);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }

    // A loose crate with a damage probe.
    DamageProbe* Crate(const Vector3& center, float mass = 50.0f, const char* name = "Crate") {
        GameObject* g = Block(center, Vector3(1.0f), name);
        g->AddComponent<Rigidbody>()->SetMass(mass);
        return g->AddComponent<DamageProbe>();
    }

    testing_support::LogCapture log;
    Engine engine;
};

}  // namespace vehicles_test
