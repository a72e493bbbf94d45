// Shared set-up of the navigation tests: an engine, a log capture, and helpers that lay out ground, obstacles
// and area strips as NavMeshSourceTag boxes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source_tag.h"
#include "support/test_support.h"

namespace nav_test {

using namespace engine;

inline constexpr int kWalkable = 0, kNotWalkable = 1, kPedestrian = 3, kRoad = 4;

// An axis-aligned footprint on the ground (x, z), for "never crosses" checks.
struct Rect {
    float minX, minZ, maxX, maxZ;
    bool Contains(const Vector3& p, float margin = 0.0f) const {
        return p.x > minX - margin && p.x < maxX + margin && p.z > minZ - margin && p.z < maxZ + margin;
    }
};

// True when the segment a-b passes through the rectangle (in x, z).
inline bool SegmentCrosses(const Vector3& a, const Vector3& b, const Rect& r) {
    float t0 = 0.0f, t1 = 1.0f;
    const float d[2] = {b.x - a.x, b.z - a.z}, o[2] = {a.x, a.z};
    const float lo[2] = {r.minX, r.minZ}, hi[2] = {r.maxX, r.maxZ};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] <= lo[i] || o[i] >= hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - o[i]) / d[i], tb = (hi[i] - o[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1) return false;
    }
    return true;
}

class NavTest : public ::testing::Test {
protected:
    // A box source whose top face is at `top` (a slab of `thickness` below it).
    GameObject* Slab(const std::string& name, const Rect& r, float top, int area, float thickness = 0.5f) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(
            Vector3((r.minX + r.maxX) * 0.5f, top - thickness * 0.5f, (r.minZ + r.maxZ) * 0.5f));
        auto* src = g->AddComponent<NavMeshSourceTag>();
        src->SetBox(Vector3(r.maxX - r.minX, thickness, r.maxZ - r.minZ));
        src->area = area;
        return g;
    }
    // A solid obstacle standing on the ground at y = 0.
    GameObject* Wall(const std::string& name, const Rect& r, float height = 3.0f) {
        return Slab(name, r, height, kNotWalkable, height + 0.5f);
    }
    NavMeshAgent* Agent(const std::string& name, const Vector3& at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        return g->AddComponent<NavMeshAgent>();
    }

    testing_support::LogCapture log;
    Engine engine;
};

}  // namespace nav_test
