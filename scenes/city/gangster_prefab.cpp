// The enemy on foot's object tree, and the canvas its health bar goes in.
#include "scenes/city/gangster_prefab.h"

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "engine/ui/world_anchor.h"
#include "game/combat/destroy_enemy.h"
#include "game/combat/enemy_animator_controller.h"
#include "game/combat/humanoid_ai.h"
#include "scenes/city/pedestrian_prefab.h"
#include "scenes/sandbox/sandbox_audio.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Builds an enemy on foot as a prefab: a function that receives an empty root and adds colliders,
// navigation, rig, pistol, sound and AI to it. Gangster and policeman share the whole tree and
// differ in name, colours and the AI's isCop flag, apart from the numbers in the definition. The
// AI component comes late because it is handed the parts made before it. The health bar reads its
// values from the AI and so follows it. Bars live outside the enemy's tree, in one canvas shared
// by all enemies.
constexpr int kEnemyLayer = 11;      // "Enemy"
constexpr int kTriggerLayer = 16;    // "Trigger"
constexpr float kLift = 0.3f;        // metres between the soles and the bottom of the touch trigger
constexpr float kBarHeight = 0.45f;  // metres above the head the bar floats
constexpr int kBarCanvasOrder = -5;  // under the HUD and the panels

// Starts from the gangster's style and replaces only the name and colours, so any other change to
// that style reaches the policeman too.
engine::RigStyle PolicemanRigStyle() {
    engine::RigStyle s = engine::GangsterRigStyle();
    s.name = "PolicemanRig";
    s.body = s.arms = {0.12f, 0.2f, 0.5f, 1.0f};  // uniform shirt
    s.limbs = {0.08f, 0.1f, 0.25f, 1.0f};         // trousers
    s.accent = {0.95f, 0.8f, 0.2f, 1.0f};         // badge and belt
    return s;
}

// Makes a new material on each call, so a caller that wants to share one must keep the result. The
// default black glow means no emission.
std::shared_ptr<engine::Material> Paint(const Color& c, const Color& glow = Color(0.0f, 0.0f, 0.0f, 1.0f)) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    m->SetEmissionColor(glow);
    return m;
}

// The layer is read from the parent once, here, so the parent needs its layer beforehand and must
// not be null. The size becomes the local scale, so anything placed under the box is measured in
// multiples of that size.
GameObject* Box(const char* name, GameObject* parent, const Vector3& at, const Vector3& size,
                const std::shared_ptr<engine::Material>& paint) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetLayer(parent->layer());
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalScale(size);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    r->SetSharedMaterial(paint);
    return g;
}

// A short spray of red drops that removes itself.
engine::Prefab BloodPrefab() {
    return engine::Prefab("Blood", [](GameObject& root) {
        root.SetLayer(2);  // "Ignore Raycast": a look only
        auto* p = root.AddComponent<engine::ParticleSystem>();
        p->loop = false;
        p->duration = 0.2f;
        // No steady stream: the 14 drops come from the burst alone.
        p->emissionRate = 0.0f;
        p->bursts.push_back(engine::ParticleBurst{});
        p->bursts.back().count = 14;
        p->startLifetime = 0.5f;
        p->startLifetimeRandom = 0.3f;
        p->startSpeed = 2.5f;
        p->startSpeedRandom = 1.5f;
        p->startSize = 0.09f;
        p->startSizeRandom = 0.06f;
        p->startColor = Color(0.7f, 0.02f, 0.02f, 1.0f);
        p->gravityModifier = 1.0f;
        p->shape = engine::ParticleShape::Sphere;
        p->shapeRadius = 0.1f;
        // Drops already in the air keep their own path in the world if the emitter moves.
        p->simulationSpace = engine::ParticleSimulationSpace::World;
        // Works together with loop = false: a looping system would not come to a stop and so would
        // not remove itself.
        p->stopAction = engine::ParticleStopAction::Destroy;
        p->colorAtEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
    });
}

// The bar: a dark frame and a red fill driven by a slider, over `head`, in the shared canvas.
void BuildHealthBar(HumanoidAi& ai, engine::Transform& root, float height) {
    // Call it after ai.isCop and ai.totalHealth are set: the fill colour and the slider's range
    // are read from them once, here.
    GameObject* canvas = HealthBarCanvas();
    GameObject* anchorObject = engine::CreateUIObject("HealthBar", canvas);
    auto* anchorRect = static_cast<engine::RectTransform*>(anchorObject->transform());
    anchorRect->SetSizeDelta(Vector2(64.0f, 9.0f));
    auto* anchor = anchorObject->AddComponent<engine::WorldAnchor>();
    anchor->target = &root;
    // Measured from the root at the soles: an enemy 1.8 m tall has its bar 2.25 m up.
    anchor->offset = Vector3(0.0f, height + kBarHeight, 0.0f);
    anchor->maxDistance = 60.0f;
    // The bar is not a child of the enemy, so it would otherwise stay behind when the enemy is
    // destroyed.
    anchor->destroyWithTarget = true;

    GameObject* barObject = engine::CreateUIObject("Bar", anchorObject);
    auto* barRect = static_cast<engine::RectTransform*>(barObject->transform());
    barRect->Stretch();
    auto* frame = barObject->AddComponent<engine::Image>();
    frame->color = Color(0.05f, 0.05f, 0.05f, 0.85f);
    frame->raycastTarget = false;
    GameObject* fillObject = engine::CreateUIObject("Fill", barObject);
    auto* fillRect = static_cast<engine::RectTransform*>(fillObject->transform());
    fillRect->Stretch();
    // Leaves a 1.5 unit rim of the frame on each side, so the fill has 61 by 6 of the 64 by 9
    // units.
    fillRect->SetOffsetMin(Vector2(1.5f, 1.5f));
    fillRect->SetOffsetMax(Vector2(-1.5f, -1.5f));
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->color = ai.isCop ? Color(0.3f, 0.55f, 1.0f, 1.0f) : Color(0.9f, 0.12f, 0.1f, 1.0f);
    fill->raycastTarget = false;
    auto* slider = barObject->AddComponent<engine::Slider>();
    // For display only; with raycastTarget off on both images the bar doesn't catch the pointer
    // either.
    slider->interactable = false;
    slider->fillRect = fillRect;
    // The maximum goes first, since a slider clamps its value to its range. The bar starts full,
    // and no listener hears of this first value.
    slider->SetMaxValue(static_cast<float>(ai.totalHealth));
    slider->SetValueWithoutNotify(static_cast<float>(ai.totalHealth));

    anchor->content = barObject;
    ai.healthSlider = slider;
    ai.bar = anchorObject;
}

}  // namespace

// Keeps a reference between calls and makes a new canvas whenever that reference no longer yields
// an object, so callers should ask again rather than store the pointer.
engine::GameObject* HealthBarCanvas() {
    static engine::Ref<GameObject> canvas;
    if (GameObject* existing = canvas.get()) return existing;
    GameObject* g = engine::CreateUIObject("HealthBarCanvas", nullptr);
    g->AddComponent<engine::Canvas>()->sortingOrder = kBarCanvasOrder;
    canvas = g;
    return g;
}

// The definition is copied into the build function, so changing def afterwards doesn't affect a
// prefab already made.
engine::Prefab MakeGangsterPrefab(const GangsterDef& def) {
    return engine::Prefab(def.isCop ? "Policeman" : "Gangster", [def](GameObject& root) {
        UseMeshRenderersForRigParts();  // the rig's parts get meshes (idempotent)
        root.SetName(def.isCop ? "Policeman" : "Gangster");
        root.SetTag("Enemy");
        root.SetLayer(kTriggerLayer);
        // What the player's body touches: a trigger a little wider than the solid body.
        auto* touch = root.AddComponent<engine::CapsuleCollider>();
        // The capsule runs from kLift up to the top of the head. For a height of 1.8 it is 1.5
        // tall with its centre at 1.05, so it spans 0.3 to 1.8. Being 0.12 wider than the solid
        // body, it is reached first from the side.
        touch->SetRadius(def.radius + 0.12f);
        touch->SetHeight(def.height - kLift);
        touch->SetCenter(Vector3(0.0f, (def.height + kLift) * 0.5f, 0.0f));
        touch->SetIsTrigger(true);
        auto* rigid = root.AddComponent<engine::Rigidbody>();
        // The NavMeshAgent moves the root, so forces and gravity must not act on it as well.
        rigid->SetIsKinematic(true);
        rigid->SetUseGravity(false);

        auto* agent = root.AddComponent<engine::NavMeshAgent>();
        agent->speed = def.walkSpeed;
        agent->acceleration = 8.0f;
        agent->angularSpeed = 360.0f;
        agent->radius = def.radius;
        agent->height = def.height;
        agent->stoppingDistance = def.stoppingDistance;
        agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance;

        auto* animator = root.AddComponent<engine::Animator>();
        animator->SetController(EnemyAnimatorController());
        engine::RigPoser* poser =
            engine::BuildHumanoidRig(root, def.isCop ? PolicemanRigStyle() : engine::GangsterRigStyle());
        UseCameraCullingForRigs();
        poser->poseWhenUnseen = false;

        // The body punches, bullets, rams and the police's own queries find.
        GameObject* body = GameObject::Create("EnemyBody", &root);
        body->SetTag("Enemy");
        body->SetLayer(kEnemyLayer);
        // Stands on the soles and spans the full height, unlike the touch trigger, and sits on its
        // own layer so that queries can tell the two apart.
        auto* solid = body->AddComponent<engine::CapsuleCollider>();
        solid->SetRadius(def.radius);
        solid->SetHeight(def.height);
        solid->SetCenter(Vector3(0.0f, def.height * 0.5f, 0.0f));

        // A fixed point under the root, not attached to a bone, so it doesn't nod with the
        // animation: 1.65 m up for a height of 1.8.
        GameObject* head = GameObject::Create("Head", &root);
        head->transform()->SetLocalPosition(Vector3(0.0f, def.height - 0.15f, 0.1f));

        // The pistol in the right hand, with its flash at the muzzle.
        engine::Transform* hand = poser->bone(engine::HumanBodyBones::RightHand);
        // A rig without a right hand bone still gets a pistol, placed at the root instead.
        GameObject* gunParent = hand ? hand->gameObject() : &root;
        // Static, so all enemies share these two materials; changing one at run time changes every
        // pistol or flash.
        static const auto steel = Paint(Color(0.08f, 0.08f, 0.09f, 1.0f));
        static const auto flashPaint = Paint(Color(1.0f, 0.85f, 0.3f, 1.0f), Color(1.0f, 0.7f, 0.2f, 1.0f));
        GameObject* gun =
            Box("Pistol", gunParent, Vector3(0.0f, -0.06f, 0.08f), Vector3(0.05f, 0.1f, 0.24f), steel);
        // Position and size are in multiples of the pistol's scale. On an unscaled hand z 0.65 is
        // 0.156 m ahead of the pistol's centre, and the flash measures about 0.11 by 0.12 by 0.12
        // m.
        GameObject* muzzle =
            Box("MuzzleFlash", gun, Vector3(0.0f, 0.1f, 0.65f), Vector3(2.2f, 1.2f, 0.5f), flashPaint);
        muzzle->SetActive(false);
        // The pistol's front face is at z 0.5, so 0.6 starts the bullet 0.024 m in front of it.
        GameObject* spawnPoint = GameObject::Create("BulletSpawn", gun);
        spawnPoint->transform()->SetLocalPosition(Vector3(0.0f, 0.1f, 0.6f));

        GameObject* tracerObject = GameObject::Create("Tracer", &root);
        tracerObject->SetLayer(2);
        auto* tracer = tracerObject->AddComponent<engine::LineRenderer>();
        tracer->SetPositionCount(2);
        // Both points are world positions, so the line doesn't swing along with the enemy although
        // it hangs under the root.
        tracer->useWorldSpace = true;
        tracer->startWidth = 0.035f;
        tracer->endWidth = 0.02f;
        tracer->startColor = Color(1.0f, 0.9f, 0.5f, 1.0f);
        tracer->endColor = Color(1.0f, 0.8f, 0.3f, 0.6f);
        tracerObject->SetActive(false);

        auto* gunshot = root.AddComponent<engine::AudioSource>();
        // Otherwise a shot would sound as soon as the enemy appears.
        gunshot->playOnAwake = false;
        gunshot->spatialBlend = 1.0f;
        gunshot->minDistance = 5.0f;
        gunshot->SetClip(engine::AudioLibrary::Get("enemy_gunshot"));

        auto* ai = root.AddComponent<HumanoidAi>();
        ai->isCop = def.isCop;
        ai->totalHealth = def.totalHealth;
        ai->attackDistance = def.attackDistance;
        ai->detectDistance = def.detectDistance;
        ai->fireRate = def.fireRate;
        ai->agent = agent;
        ai->animMechanim = animator;
        ai->audS = gunshot;
        ai->head = head;
        ai->bulletSpwnPoint = {spawnPoint};
        ai->muzzleFlash = {muzzle};
        ai->tracer = tracer;
        ai->bloodParticle = BloodPrefab();
        // At 0.7 of the height, about chest level: 1.26 m for an enemy of 1.8 m.
        GameObject* bloodAt = GameObject::Create("BloodPoint", &root);
        bloodAt->transform()->SetLocalPosition(Vector3(0.0f, def.height * 0.7f, 0.0f));
        ai->bloodParticlePosition = bloodAt->transform();
        if (def.healthBar) BuildHealthBar(*ai, *root.transform(), def.height);

        if (def.clearWhenFar) {
            auto* clearing = root.AddComponent<DestroyEnemy>();
            clearing->myRoot = &root;
            // Has to run after the rig is built, or there might be no renderer to find; true
            // includes inactive objects in the search.
            clearing->myBody = root.GetComponentInChildren<engine::Renderer>(true);
            clearing->human = true;
        }
    });
}

}  // namespace scenes
