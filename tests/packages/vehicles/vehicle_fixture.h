// Shared fixture of the vehicle tests: a captured log, a fresh engine, a large flat ground, frame stepping
// with a per-frame check, and a damage probe that records the "TakeDamage" messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core.h"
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
        Random::InitState(7);
        // Flat ground in 400 m tiles from x -600 to 1400 and z -200 to 2600, the seams away from the round
        // numbers the tests place things at. (One huge box would do for the bodies, but the wheels' rays lose
        // precision on boxes much larger than a kilometre.)
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 7; ++k) {
                GameObject* ground = GameObject::Create("Ground");
                ground->SetLayer(13);
                ground->transform()->SetPosition(Vector3(-400.0f + 400.0f * i, -0.5f, 400.0f * k));
                ground->AddComponent<BoxCollider>()->SetSize(Vector3(400, 1, 400));
            }
    }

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
