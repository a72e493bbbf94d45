// Shared set-up of the enemy tests: the small level of the in-level tests (game data, coins, the level
// manager) in the open world, a square of walkable ground with its navigation mesh, a player form tagged
// "Player" with the robot's character health, a stand-in for the player manager that names the current form,
// and enemies on foot built as the enemy template builds them (agent, animator, head, muzzle, solid body on
// the "Enemy" layer, a blood template that names itself).
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source_tag.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/enemy_animator_controller.h"
#include "game/combat/humanoid_ai.h"
#include "game/core/i_active_player.h"
#include "game/level/level_fixture.h"
#include "packages/character/character_health.h"

namespace combat_test {

using engine::GameObject;
using engine::Vector3;

// The player manager as the enemies see it: the current form only.
class ActivePlayer : public engine::Component, public IActivePlayer {
public:
    engine::Ref<engine::Transform> form;
    void Awake() override { Publish(this, this); }
    void OnDestroy() override { Withdraw(this); }
    engine::Transform* CurrentForm() const override { return form.get(); }
    engine::Transform* ChasePoint() const override { return form.get(); }
    engine::Camera* ActiveCamera() const override { return nullptr; }
};
REFLECT(ActivePlayer, FIELD(form))

// Every hit the player's form took, with the game time it landed.
struct HitLog {
    std::vector<float> times;
    std::vector<float> damages;
};

class CombatTest : public game_test::LevelTest {
protected:
    static constexpr int kWalkableArea = 3;  // "Pedestrian": where the spawner places its enemies

    void SetUp() override {
        LevelTest::SetUp();
        engine::Random::InitState(11);
        BuildLevel(1);
        engine().BeginBatch();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition(Vector3(0.0f, -0.25f, 0.0f));
        auto* src = ground->AddComponent<engine::NavMeshSourceTag>();
        src->SetBox(Vector3(120.0f, 0.5f, 120.0f));
        src->area = kWalkableArea;
        players = GameObject::Create("PlayerManager")->AddComponent<ActivePlayer>();
        robot = Form("Robot", Vector3(0.0f, 0.0f, 15.0f));
        players->form = robot->transform();
        engine().EndBatch();
        ASSERT_GT(engine::NavMesh::Build(), 0);
        engine().Step(kFrame);
    }

    // A player form tagged "Player" standing at `at`, with plenty of health.
    GameObject* Form(const std::string& name, const Vector3& at) {
        GameObject* g = GameObject::Create(name);
        g->SetTag("Player");
        g->SetLayer(8);
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.8f, 2.0f, 0.8f));
        box->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* health = g->AddComponent<pkg::CharacterHealth>();
        health->maxHealth = health->health = 1000.0f;
        return g;
    }
    // Records the hits `form` takes into `log`.
    void Record(GameObject* form, HitLog& log) {
        form->GetComponent<pkg::CharacterHealth>()->onDamaged += [&log](const pkg::HitRecord& hit) {
            log.times.push_back(engine::Time::time());
            log.damages.push_back(hit.damage);
        };
    }
    float Health(GameObject* form) { return form->GetComponent<pkg::CharacterHealth>()->health; }

    // An enemy on foot at `at` facing +Z, as the template builds one.
    static engine::Prefab EnemyPrefab(bool cop = false) {
        return engine::Prefab(cop ? "Policeman" : "Gangster", [cop](GameObject& root) {
            root.SetName(cop ? "Policeman" : "Gangster");
            root.SetTag("Enemy");
            root.SetLayer(11);
            auto* solid = root.AddComponent<engine::CapsuleCollider>();
            solid->SetRadius(0.35f);
            solid->SetHeight(1.8f);
            solid->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
            root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            auto* agent = root.AddComponent<engine::NavMeshAgent>();
            agent->speed = 2.2f;
            agent->acceleration = 20.0f;
            agent->stoppingDistance = 2.0f;
            agent->radius = 0.35f;
            auto* animator = root.AddComponent<engine::Animator>();
            animator->SetController(EnemyAnimatorController());
            GameObject* head = GameObject::Create("Head", &root);
            head->transform()->SetLocalPosition(Vector3(0.0f, 1.65f, 0.1f));
            GameObject* muzzle = GameObject::Create("Muzzle", &root);
            muzzle->transform()->SetLocalPosition(Vector3(0.25f, 1.35f, 0.5f));
            muzzle->SetActive(false);
            auto* ai = root.AddComponent<HumanoidAi>();
            ai->isCop = cop;
            ai->agent = agent;
            ai->animMechanim = animator;
            ai->head = head;
            ai->muzzleFlash = {muzzle};
            ai->bulletSpwnPoint = {muzzle};
            ai->bloodParticle = engine::Prefab("Blood", [](GameObject& g) { g.SetName("Blood"); });
        });
    }
    HumanoidAi* Enemy(const Vector3& at, bool cop = false) {
        GameObject* g = engine::Instantiate(EnemyPrefab(cop), at, engine::kQuatIdentity);
        return g->GetComponent<HumanoidAi>();
    }
    // A wall of the "Buildings" layer, standing on the ground, centred at `at`.
    GameObject* Wall(const Vector3& at, const Vector3& size) {
        GameObject* g = GameObject::Create("Wall");
        g->SetLayer(12);
        g->transform()->SetPosition(at + Vector3(0.0f, size.y * 0.5f, 0.0f));
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        return g;
    }
    int Count(const std::string& name) {
        int n = 0;
        for (GameObject* g : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            n += g->name() == name && !g->destroyRequested();
        return n;
    }
    void Run(float seconds) { engine().RunFor(seconds, kFrame); }
    static float FlatDistance(const engine::Transform* a, const engine::Transform* b) {
        Vector3 d = a->position() - b->position();
        d.y = 0.0f;
        return engine::Magnitude(d);
    }

    ActivePlayer* players = nullptr;
    GameObject* robot = nullptr;
};

}  // namespace combat_test
