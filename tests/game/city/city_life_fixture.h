// Shared set-up of the city-life tests: an engine with a level stand-in that counts points, a square of
// pedestrian ground with its navigation mesh, the population budget and spawner on a "MinimapPlayer" host,
// and pedestrians built as the city's pool builds them (trigger body tagged "NPC", agent, animator, the
// visible body the clearing looks at).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/io/prefs.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source_tag.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "game/city/ai_contoller.h"
#include "game/city/create_ai.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/city/pedestrian_animator_controller.h"
#include "game/core/i_level_flow.h"
#include "game/core/pref_keys.h"
#include "support/test_support.h"

namespace city_life_test {

using engine::GameObject;
using engine::Vector3;

// The running level as the city sees it: only the points matter here.
class PointsLevel : public engine::Component, public ILevelFlow {
public:
    int points = 0;
    int pointCalls = 0;
    void Awake() override { Publish(this, this); }
    void OnDestroy() override { Withdraw(this); }
    void Fail(LevelFailReason) override {}
    void AddPoints(int i) override {
        points += i;
        ++pointCalls;
    }
    bool IsLevelFailed() const override { return false; }
    float GetTime() override { return 0.0f; }
    void OnBack() override {}
    void Reset() override {}
    void ChangeCurrentSelectedLevel() override {}
    void ShowQuestManager(bool) override {}
};
REFLECT(PointsLevel, FIELD(points), FIELD(pointCalls))

class CityLifeTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kPedestrianArea = 3;

    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Prefs::SetInt(PrefKeys::SelectedMode, 1);
        level = GameObject::Create("Level")->AddComponent<PointsLevel>();
    }
    void TearDown() override { engine::Prefs::DeleteKey(PrefKeys::SelectedMode); }

    // A square of pedestrian ground, `half` metres each way round `center`, and its mesh.
    void PedestrianGround(const Vector3& center = Vector3(0.0f), float half = 20.0f) {
        GameObject* g = GameObject::Create("Sidewalk");
        g->transform()->SetPosition(center - Vector3(0.0f, 0.25f, 0.0f));
        auto* src = g->AddComponent<engine::NavMeshSourceTag>();
        src->SetBox(Vector3(half * 2.0f, 0.5f, half * 2.0f));
        src->area = kPedestrianArea;
        ASSERT_GT(engine::NavMesh::Build(), 0);
    }

    // The budget and spawner on the object the pedestrians find by name, at `at`.
    void Population(const Vector3& at = Vector3(0.0f)) {
        host = GameObject::Create("MinimapPlayer");
        host->transform()->SetPosition(at);
        budget = host->AddComponent<AIContoller>();
        spawner = host->AddComponent<CreateAI>();
        budget->createAI = spawner;
    }

    // A pedestrian at `at`, built as the city's pool builds one (active unless told otherwise).
    DestroyablePedestrian* Pedestrian(const Vector3& at, bool active = true) {
        GameObject* root = GameObject::Create("Pedestrian");
        root->SetTag("NPC");
        root->SetLayer(16);
        root->transform()->SetPosition(at);
        auto* body = root->AddComponent<engine::CapsuleCollider>();
        body->SetHeight(1.8f);
        body->SetRadius(0.35f);
        body->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
        body->SetIsTrigger(true);
        root->AddComponent<engine::NavMeshAgent>()->areaMask = 1 << kPedestrianArea;
        auto* animator = root->AddComponent<engine::Animator>();
        animator->SetController(PedestrianAnimatorController());
        GameObject* look = GameObject::Create("Body", root);
        look->transform()->SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
        auto* r = look->AddComponent<engine::MeshRenderer>();
        r->SetMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
        GameObject* mark = GameObject::Create("HumanMark", root);
        mark->SetTag("Human");
        mark->SetLayer(10);
        mark->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
        mark->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* p = root->AddComponent<DestroyablePedestrian>();
        p->myRoot = root;
        p->myBody = r;
        p->human = true;
        if (!active) root->SetActive(false);
        return p;
    }

    // A camera at `at` looking at `target`.
    engine::Camera* Camera(const Vector3& at, const Vector3& target) {
        GameObject* g = GameObject::Create("Camera");
        g->transform()->SetPosition(at);
        g->transform()->LookAt(target);
        auto* c = g->AddComponent<engine::Camera>();
        c->farClipPlane = 1000.0f;
        return c;
    }

    void Run(float seconds) { engine.RunFor(seconds, kFrame); }

    testing_support::LogCapture log;
    engine::Engine engine;
    PointsLevel* level = nullptr;
    GameObject* host = nullptr;
    AIContoller* budget = nullptr;
    CreateAI* spawner = nullptr;
};

}  // namespace city_life_test
