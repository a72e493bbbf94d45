// Shared set-up for the physics tests: an engine with a ground slab, helpers to build bodies and walls, and a
// component that records every collision and trigger callback it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics/physics.h"
#include "support/test_support.h"

namespace physics_test {

using namespace engine;

// Records callbacks as "Enter"/"Stay"/"Exit" (collisions) and "TriggerEnter"/... with the other object.
class ContactLog : public Component {
public:
    // Trigger callbacks fill in just the two names, so the zero normal, velocity and contact count
    // of such an entry are defaults, not measurements.
    struct Entry {
        std::string what;
        std::string other;
        Vector3 normal{0.0f};
        Vector3 relativeVelocity{0.0f};
        int contacts = 0;
    };
    // Kept in the order the callbacks arrive and not cleared here, so counts cover the component's
    // whole life.
    std::vector<Entry> entries;

    void OnCollisionEnter(const Collision& c) override { Add("Enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("Stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("Exit", c); }
    void OnTriggerEnter(Collider& other) override { entries.push_back({"TriggerEnter", other.name()}); }
    void OnTriggerStay(Collider& other) override { entries.push_back({"TriggerStay", other.name()}); }
    void OnTriggerExit(Collider& other) override { entries.push_back({"TriggerExit", other.name()}); }

    // Matches the whole word: "Enter" does not count "TriggerEnter".
    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }
    // Points into the vector, so a later callback that grows it can leave the pointer dangling;
    // read it before running more frames. Null when nothing matches.
    const Entry* First(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }

private:
    // Copies the values out during the callback, so a test can read them long after the contact
    // has ended.
    void Add(const char* what, const Collision& c) {
        Entry e{what, c.gameObject() ? c.gameObject()->name() : std::string("?")};
        e.relativeVelocity = c.relativeVelocity;
        e.contacts = c.contactCount();
        // Without contact points the normal stays zero; with several, the first one stands for
        // all.
        if (!c.contacts.empty()) e.normal = c.contacts[0].normal;
        entries.push_back(e);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is built first and destroyed last, and spans the engine's
    // start-up and shutdown.
    testing_support::LogCapture log;
    Engine engine;

    static constexpr float kFrame = 1.0f / 50.0f;  // one fixed step per frame

    // A static slab whose top face is at y = top.
    GameObject* Ground(float top = 0.0f, float halfSize = 50.0f) {
        GameObject* g = GameObject::Create("Ground");
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize({halfSize * 2.0f, 1.0f, halfSize * 2.0f});
        // The slab is 1 thick, so its centre sits half a unit under the top: top = 0 puts it at y
        // = -0.5.
        g->transform()->SetPosition({0.0f, top - 0.5f, 0.0f});
        return g;
    }
    // Has no Rigidbody, which is what makes it static.
    GameObject* StaticBox(const std::string& name, const Vector3& pos, const Vector3& size, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->AddComponent<BoxCollider>()->SetSize(size);
        g->transform()->SetPosition(pos);
        return g;
    }
    GameObject* DynamicBox(const std::string& name, const Vector3& pos, const Vector3& size = Vector3(1.0f),
                           float mass = 1.0f) {
        GameObject* g = GameObject::Create(name);
        // Placed before the collider and the Rigidbody are added, so the body starts at pos rather
        // than at the origin.
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider>()->SetSize(size);
        g->AddComponent<Rigidbody>()->SetMass(mass);
        return g;
    }
    GameObject* DynamicSphere(const std::string& name, const Vector3& pos, float radius = 0.5f,
                              float mass = 1.0f) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<SphereCollider>()->SetRadius(radius);
        g->AddComponent<Rigidbody>()->SetMass(mass);
        return g;
    }
    // Steps of 0.02 s, so Run(0.5f) is about 25 frames.
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }
};

}  // namespace physics_test
