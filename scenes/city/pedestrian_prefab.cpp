// The pooled pedestrian's object tree.
#include "scenes/city/pedestrian_prefab.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/city/pedestrian_animator_controller.h"
#include "game/city/pedestrian_walker.h"
#include "scenes/sandbox/sandbox_audio.h"

namespace scenes {

namespace {
constexpr int kNpcLayer = 10;      // "NPC"
constexpr int kTriggerLayer = 16;  // "Trigger"
constexpr int kPedestrianArea = 3;
constexpr float kLift = 0.3f;  // metres between the soles and the bottom of the body's trigger
}  // namespace

engine::GameObject* MakePooledPedestrian(const PedestrianDef& def, engine::GameObject* parent) {
    using engine::Vector3;
    UseMeshRenderersForRigParts();  // the rig's parts get meshes (idempotent)
    UseCameraCullingForRigs();
    engine::GameObject* root = engine::GameObject::Create("Pedestrian", parent);
    root->SetTag("NPC");
    root->SetLayer(kTriggerLayer);
    // Body contacts and weapon hits: a trigger, so cars and the hero pass through and report the touch. It
    // starts a little above the soles, clear of the pavement, and rides on a kinematic body that the agent
    // moves (one box for the broadphase per pedestrian, whatever its colliders).
    auto* body = root->AddComponent<engine::CapsuleCollider>();
    body->SetRadius(def.radius);
    body->SetHeight(def.height - kLift);
    body->SetCenter(Vector3(0.0f, (def.height + kLift) * 0.5f, 0.0f));
    body->SetIsTrigger(true);
    auto* rigid = root->AddComponent<engine::Rigidbody>();
    rigid->SetIsKinematic(true);
    rigid->SetUseGravity(false);

    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->speed = def.walkSpeed;
    agent->acceleration = 6.0f;
    agent->angularSpeed = 360.0f;
    agent->radius = def.radius;
    agent->height = def.height;
    agent->stoppingDistance = 0.4f;
    agent->areaMask = 1 << kPedestrianArea;
    agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance;

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(PedestrianAnimatorController());
    engine::BuildHumanoidRig(*root, engine::PedestrianRigStyle(def.variant))->poseWhenUnseen = false;

    auto* scream = root->AddComponent<engine::AudioSource>();
    scream->playOnAwake = false;
    scream->spatialBlend = 1.0f;
    scream->minDistance = 4.0f;
    scream->SetClip(engine::AudioLibrary::Get("scream"));

    // The body that punches, bullets and the spawner's free-spot test find: a solid on the "NPC" layer,
    // which touches nothing physically (see IgnoreNpcLayerContacts), so queries see it and nothing bumps it.
    engine::GameObject* mark = engine::GameObject::Create("HumanMark", root);
    mark->SetTag("Human");
    mark->SetLayer(kNpcLayer);
    auto* markCollider = mark->AddComponent<engine::CapsuleCollider>();
    markCollider->SetRadius(def.radius * 0.8f);
    markCollider->SetHeight(def.height - kLift);
    markCollider->SetCenter(Vector3(0.0f, (def.height + kLift) * 0.5f, 0.0f));

    auto* walker = root->AddComponent<PedestrianWalker>();
    walker->walkSpeed = def.walkSpeed;
    walker->runSpeed = def.runSpeed;
    walker->agent = agent;
    walker->animator = animator;

    auto* pedestrian = root->AddComponent<DestroyablePedestrian>();
    pedestrian->myRoot = root;
    pedestrian->myBody = root->GetComponentInChildren<engine::Renderer>(true);
    pedestrian->animator = animator;
    pedestrian->human = true;

    root->SetActive(false);
    return root;
}

namespace {
// The views of the enabled cameras, gathered once a frame.
struct CameraViews {
    struct View {
        engine::Plane planes[6];
        engine::Vector3 eye{0.0f};
        int cullingMask = ~0;
    };
    std::vector<View> views;
    uint64_t frame = ~uint64_t{0};

    void Gather() {
        const uint64_t now = engine::Time::frameCount();
        if (now == frame) return;
        frame = now;
        views.clear();
        for (engine::Camera* c : engine::Camera::allCameras()) {
            View& v = views.emplace_back();
            c->GetFrustumPlanes(v.planes);
            v.eye = c->transform()->position();
            v.cullingMask = c->cullingMask;
        }
    }
};

bool SeenByACamera(const engine::Vector3& centre, float radius, int layer) {
    static CameraViews cameras;
    cameras.Gather();
    if (cameras.views.empty()) return true;  // nothing to judge by (tools and tests without a camera)
    for (const CameraViews::View& v : cameras.views) {
        if (!(v.cullingMask & (1 << (layer & 31)))) continue;
        // Widened by a tenth of the distance: a camera turning up to about 6 degrees in the frame still
        // finds the rig posed once it draws.
        const float r = radius + 0.1f * engine::Distance(centre, v.eye);
        bool inside = true;
        for (const engine::Plane& p : v.planes)
            if (p.GetDistanceToPoint(centre) < -r) {
                inside = false;
                break;
            }
        if (inside) return true;
    }
    return false;
}
}  // namespace

void UseCameraCullingForRigs() { engine::RigPoser::SetVisibilityTest(&SeenByACamera); }

void IgnoreNpcLayerContacts() {
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(kNpcLayer, layer, true);
}

}  // namespace scenes
