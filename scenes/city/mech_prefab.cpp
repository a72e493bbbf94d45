// The mech's and the turret's object trees, their shells, and the scene glue that aims them and fells them.
#include "scenes/city/mech_prefab.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/rig.h"
#include "engine/core/stats.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "engine/ui/world_anchor.h"
#include "game/core/i_active_player.h"
#include "packages/vehicles/low_poly_kit.h"
#include "packages/vehicles/missile.h"
#include "scenes/city/gangster_prefab.h"
#include "scenes/sandbox/sandbox_audio.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using pkg::LowPolyKit;

namespace scenes {

// [SECTION] scene glue

void MechTargetFeed::Start() {
    // Works when the feed sits on the same object as its MechEnemyAi, which is why the turret's
    // feed goes on the head and not on the root.
    if (!ai) ai = GetComponent<MechEnemyAi>();
    // The handler captures this component, so the handle is kept for OnDestroy to take it off the
    // static event again.
    handle_ = IActivePlayer::formChanged.Add(this, [this](engine::Transform* form) { Aim(form); });
    subscribed_ = true;
    // A form the player already has is taken here at once, without waiting for the next
    // formChanged.
    if (const IActivePlayer* player = IActivePlayer::Current()) Aim(player->CurrentForm());
}

// An object can be destroyed before its Start has run; handle_ then belongs to no subscription,
// and the flag keeps it from being removed. Without the removal the event would call Aim on a
// destroyed component.
void MechTargetFeed::OnDestroy() {
    if (subscribed_) IActivePlayer::formChanged -= handle_;
}

// Reached both from Start and from formChanged. A null form is passed on as a null target, and an
// enemy that is no longer alive keeps whatever target it had.
void MechTargetFeed::Aim(engine::Transform* form) {
    MechEnemyAi* a = ai.get();
    if (!a || !a->isAlive) return;
    a->Target(form ? form->gameObject() : nullptr);
}

// On the mech this runs beside MechEnemyAi's own TakeDamage on the same object; on the turret it
// sits on the root and has to pass the hit to the head. After that both take the same path: bar,
// check for zero, death, count, removal of the bar.
void MechKillCounter::TakeDamage(int damage) {
    MechEnemyAi* a = ai ? ai.get() : GetComponent<MechEnemyAi>();
    // A hit on an enemy that is no longer alive stops here, before the kill could be counted a
    // second time.
    if (!a || !a->isAlive) return;
    // Only for an AI on another object. On the mech the call would apply the same hit twice.
    if (a->gameObject() != gameObject()) a->TakeDamage(damage);  // the turret's head carries its health
    // The clamp keeps an overkill off the bar: with health at -30 the slider gets 0.
    if (engine::Slider* b = bar.get())
        b->SetValueWithoutNotify(static_cast<float>(std::max(0, a->health.currentHealth)));
    // Exactly zero already counts as dead; 1 point left does not.
    if (a->health.currentHealth > 0) return;
    a->OnDead();
    engine::Stats::Add("combat.enemies_killed");
    // barRoot is the anchor element, so the frame and the fill below it go with it.
    if (GameObject* g = barRoot.get()) engine::Destroy(g);
}

// Looks for the change of isShooting from false to true, so a cycle gives one burst however many
// frames it lasts. For false, true, true, false, true in five frames, the barrels fire in the
// second and the fifth, six tracers each.
void TurretFlak::Update() {
    const MechEnemyAi* a = ai.get();
    const bool shooting = a && a->isShooting;
    if (shooting && !wasShooting_)
        for (const auto& barrel : barrels)
            if (engine::ParticleSystem* p = barrel.get()) p->Emit(6);
    // Stored in every frame, also when the AI is gone and shooting reads false; otherwise the next
    // cycle would not show up as a change.
    wasShooting_ = shooting;
}

namespace {

constexpr int kEnemyLayer = 11;  // "Enemy"
constexpr int kIgnoreLayer = 2;  // "Ignore Raycast"
// Clears bit 11 (0x800) from the default layers, so a shell starting at a muzzle does not burst on
// the mech's own hull.
constexpr int kShellMask = engine::LayerMask::kDefaultRaycastLayers & ~(1 << kEnemyLayer);

// Builds a silent emitter: no play on awake, no loop and a rate of zero, so its particles come
// from the Emit call in TurretFlak::Update.
engine::ParticleSystem* Tracers(GameObject& parent, const Vector3& at) {
    GameObject* g = GameObject::Create("Tracers", &parent);
    g->SetLayer(kIgnoreLayer);
    g->transform()->SetLocalPosition(at);
    auto* p = g->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->emissionRate = 0.0f;
    // In world space, tracers already in the air keep their line while the head turns on.
    p->simulationSpace = engine::ParticleSimulationSpace::World;
    p->shape = engine::ParticleShape::Cone;
    p->shapeAngle = 3.0f;
    // At 90 m/s for 0.9 s a tracer covers about 81 m before it has faded out.
    p->startSpeed = 90.0f;
    p->startLifetime = 0.9f;
    p->startSize = 0.35f;
    p->startColor = Color(1.0f, 0.85f, 0.4f, 1.0f);
    p->colorAtEnd = Color(1.0f, 0.4f, 0.1f, 0.0f);
    p->castShadows = false;
    return p;
}

// A wide bar over the enemy's top, in the enemies' shared health-bar canvas, following it on screen.
void HealthBar(GameObject& root, MechKillCounter& counter, int totalHealth, float height, float width) {
    // The bar is made of two levels: this anchor element holds the place on screen, and the "Bar"
    // below it holds what is drawn. The anchor gets the lower one as its content.
    GameObject* anchorObject = engine::CreateUIObject("MechHealthBar", HealthBarCanvas());
    static_cast<engine::RectTransform*>(anchorObject->transform())
        ->SetSizeDelta(engine::Vector2(width, 11.0f));
    auto* anchor = anchorObject->AddComponent<engine::WorldAnchor>();
    anchor->target = root.transform();
    anchor->offset = Vector3(0.0f, height, 0.0f);
    anchor->maxDistance = 70.0f;
    // The bar lives in the shared canvas and not under the enemy, so an enemy removed by some way
    // other than MechKillCounter would otherwise leave it behind.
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
    // Leaves 1.5 of the dark frame showing on each side: a bar of 110 by 11 has a fill area of 107
    // by 8.
    fillRect->SetOffsetMin(engine::Vector2(1.5f, 1.5f));
    fillRect->SetOffsetMax(engine::Vector2(-1.5f, -1.5f));
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->color = Color(1.0f, 0.5f, 0.1f, 1.0f);
    fill->raycastTarget = false;
    auto* slider = barObject->AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillRect = fillRect;
    // The maximum comes before the value, so that the full health lies within the slider's range
    // when it is set.
    slider->SetMaxValue(static_cast<float>(totalHealth));
    slider->SetValueWithoutNotify(static_cast<float>(totalHealth));
    anchor->content = barObject;
    // Hands the slider and its anchor to the counter, which from now on moves the one and destroys
    // the other.
    counter.bar = slider;
    counter.barRoot = anchorObject;
}

// Puts the same clip objects into the AI's set and into the Animation component, so that a clip
// the AI picks is one the component holds. A new clip has to go into both.
void Clips(engine::Animation& anim, AnimationClass& clips) {
    clips.idle = engine::AnimationClip::Create("idle", 2.0f, engine::WrapMode::Loop);
    clips.walk = engine::AnimationClip::Create("walk", 1.6f, engine::WrapMode::Loop);
    clips.run = engine::AnimationClip::Create("run", 1.0f, engine::WrapMode::Loop);
    clips.shootCanon = engine::AnimationClip::Create("shootCanon", 1.0f, engine::WrapMode::Loop);
    clips.shootRocket = engine::AnimationClip::Create("shootRocket", 1.0f, engine::WrapMode::Loop);
    // ClampForever holds the last pose, so the fallen mech stays down instead of starting again as
    // the looping clips do.
    clips.death = engine::AnimationClip::Create("death", 1.4f, engine::WrapMode::ClampForever);
    for (const auto& c :
         {clips.idle, clips.walk, clips.run, clips.shootCanon, clips.shootRocket, clips.death})
        anim.AddClip(c);
    anim.clip = clips.idle;
    anim.playAutomatically = true;
}

}  // namespace

engine::Prefab MakeMechShellPrefab(int damage, float speed) {
    // Damage and speed are captured by value, because the builder runs later, for each shell made.
    return engine::Prefab("MechShell", [damage, speed](GameObject& root) {
        root.SetLayer(kIgnoreLayer);
        // Built with the first shell and shared by all later ones.
        static const auto glow = LowPolyKit::Glow("MechShell", Color(1.0f, 0.45f, 0.1f, 1.0f));
        GameObject* slug = LowPolyKit::Primitive(root, "Slug", PrimitiveType::Sphere, Vector3(0.0f),
                                                 Vector3(0.35f, 0.35f, 0.8f), glow);
        if (auto* r = slug->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
        auto* shell = root.AddComponent<pkg::Missile>();
        shell->spec.speed = speed;
        shell->spec.damage = damage;
        shell->spec.radius = 3.0f;
        shell->spec.force = 3000.0f;
        shell->spec.range = 110.0f;
        shell->spec.hitMask = kShellMask;  // shells pass their own side
    });
}

engine::Prefab MakeMechPrefab(const MechDef& def) {
    return engine::Prefab("Mech", [def](GameObject& root) {
        // Has to come before BuildMechRig below, so that the rig's parts get their meshes.
        UseMeshRenderersForRigParts();
        root.SetTag("Enemy");
        root.SetLayer(kEnemyLayer);
        auto* hull = root.AddComponent<engine::BoxCollider>();
        // With its centre at 2.3 m the box reaches from 0.6 m to 4.0 m, matching the agent's
        // height of 4 m, and its half width of 1.2 m is the agent's radius.
        hull->SetSize(Vector3(2.4f, 3.4f, 1.8f));
        hull->SetCenter(Vector3(0.0f, 2.3f, 0.0f));
        auto* body = root.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so the agent moves the mech and the physics does not push
        // it about.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* agent = root.AddComponent<engine::NavMeshAgent>();
        agent->speed = def.walkSpeed;
        agent->acceleration = 4.0f;
        agent->angularSpeed = 90.0f;
        agent->radius = 1.2f;
        agent->height = 4.0f;
        agent->stoppingDistance = 2.0f;
        auto* anim = root.AddComponent<engine::Animation>();
        auto* ai = root.AddComponent<MechEnemyAi>();
        Clips(*anim, ai->animClipClass);
        engine::RigPoser* rig = engine::BuildMechRig(root, engine::MechRigStyle());
        ai->anim = anim;
        ai->modelType = ModelType::mech;
        ai->aiType = AiType::FollowPlayer;
        ai->player = CurrentPlayer::robot;
        ai->shootType = def.shootType;
        ai->detectDiastance = def.detectDistance;
        ai->attackDistance = def.attackDistance;
        ai->health.totalHealth = ai->health.currentHealth = def.totalHealth;
        // Each mech carries a shell template with the damage and speed of its own definition.
        ai->bullet = MakeMechShellPrefab(def.shellDamage, def.shellSpeed);
        // One weapon point at each cannon's muzzle, shooting along the barrel (the bone's -Y).
        for (engine::HumanBodyBones b :
             {engine::HumanBodyBones::LeftHand, engine::HumanBodyBones::RightHand}) {
            // Without a rig or the bone the point hangs on the root, so spawnPoints still gets its
            // two entries.
            engine::Transform* muzzle = rig ? rig->bone(b) : nullptr;
            GameObject* point = GameObject::Create("WeaponPoint", muzzle ? muzzle->gameObject() : &root);
            point->transform()->SetLocalPosition(Vector3(0.0f, -0.3f, 0.0f));
            // A quarter turn about X brings the point's +Z, the way a shell flies, onto the bone's
            // -Y.
            point->transform()->SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
            ai->spawnPoints.emplace_back(point->transform());
        }
        // The charge glowing at both muzzles while a volley is readied.
        engine::Transform* chest = rig ? rig->bone(engine::HumanBodyBones::Chest) : nullptr;
        GameObject* flash = GameObject::Create("MuzzleFlash", chest ? chest->gameObject() : &root);
        flash->SetLayer(kIgnoreLayer);
        static const auto charge = LowPolyKit::Glow("MechCharge", Color(1.0f, 0.6f, 0.15f, 1.0f));
        for (float x : {-0.95f, 0.95f}) {
            GameObject* g = LowPolyKit::Primitive(*flash, "Charge", PrimitiveType::Sphere,
                                                  Vector3(x, 0.45f, 1.35f), Vector3(0.45f), charge);
            if (auto* r = g->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
        }
        // Starts hidden; both charges hang under this one object, so a single switch shows or
        // hides them together.
        flash->SetActive(false);
        ai->muzzleFlash = flash;
        // Must stay after the AI is added above: the counter expects to read health the AI has
        // already lowered.
        auto* counter = root.AddComponent<MechKillCounter>();
        counter->ai = ai;
        // 4.6 m puts the bar 0.6 m over the top of the hull's box.
        HealthBar(root, *counter, def.totalHealth, 4.6f, 110.0f);
        root.AddComponent<MechTargetFeed>()->ai = ai;
    });
}

engine::Prefab MakeTurretPrefab(const TurretDef& def) {
    // The turret is split over two objects: the root holds the collider, the counter and the flak,
    // the head holds the AI and its target feed. Hits land on the root and are passed up, while
    // aiming works on the head and leaves the base standing still.
    return engine::Prefab("Turret", [def](GameObject& root) {
        root.SetTag("Enemy");
        root.SetLayer(kEnemyLayer);
        static const auto steel = LowPolyKit::Paint("TurretSteel", Color(0.32f, 0.36f, 0.3f, 1.0f));
        static const auto dark = LowPolyKit::Paint("TurretDark", Color(0.12f, 0.12f, 0.13f, 1.0f));
        static const auto lamp = LowPolyKit::Glow("TurretLamp", Color(1.0f, 0.25f, 0.15f, 1.0f));
        LowPolyKit::Primitive(root, "Base", PrimitiveType::Cylinder, Vector3(0.0f, 0.5f, 0.0f),
                              Vector3(3.2f, 1.0f, 3.2f), steel);
        LowPolyKit::Primitive(root, "Column", PrimitiveType::Cylinder, Vector3(0.0f, 1.4f, 0.0f),
                              Vector3(1.4f, 0.8f, 1.4f), dark);
        auto* collider = root.AddComponent<engine::BoxCollider>();
        collider->SetSize(Vector3(3.2f, 3.4f, 3.2f));
        // The box runs from the ground to 3.4 m, so it also covers the housing, whose top is at
        // 2.9 m.
        collider->SetCenter(Vector3(0.0f, 1.7f, 0.0f));
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);

        GameObject* head = GameObject::Create("Head", &root);
        head->SetLayer(kEnemyLayer);
        head->transform()->SetLocalPosition(Vector3(0.0f, 2.4f, 0.0f));
        LowPolyKit::Primitive(*head, "Housing", PrimitiveType::Cube, Vector3(0.0f), Vector3(1.8f, 1.0f, 1.6f),
                              steel);
        // The housing's front face is at 0.8, so the lamp at 0.81 stands slightly out of it.
        LowPolyKit::Primitive(*head, "Lamp", PrimitiveType::Cube, Vector3(0.0f, 0.3f, 0.81f),
                              Vector3(0.9f, 0.12f, 0.05f), lamp);
        // Added before the loop so that each barrel can register its tracers; its AI follows once
        // the head has one.
        auto* flak = root.AddComponent<TurretFlak>();
        const engine::Quaternion alongZ = engine::Euler(90.0f, 0.0f, 0.0f);
        for (float x : {-0.45f, 0.45f}) {
            LowPolyKit::Primitive(*head, "Barrel", PrimitiveType::Cylinder, Vector3(x, 0.0f, 1.6f),
                                  Vector3(0.22f, 2.0f, 0.22f), dark, alongZ);
            flak->barrels.emplace_back(Tracers(*head, Vector3(x, 0.0f, 2.7f)));
        }
        auto* ai = head->AddComponent<MechEnemyAi>();
        ai->modelType = ModelType::antiAircraft;
        ai->aiType = AiType::Stationary;
        ai->player = CurrentPlayer::jet;
        // The turret's range goes into mechTypeProp, not into the field the mech's builder fills.
        ai->mechTypeProp.distanceToDetect = def.detectDistance;
        ai->health.totalHealth = ai->health.currentHealth = def.totalHealth;
        flak->ai = ai;
        auto* counter = root.AddComponent<MechKillCounter>();
        // Has to be set by hand: the counter's own search looks only on the root, and the AI is on
        // the head.
        counter->ai = ai;
        HealthBar(root, *counter, def.totalHealth, 3.8f, 90.0f);
        head->AddComponent<MechTargetFeed>()->ai = ai;
    });
}

// Each line belongs to a REFLECT_OUT_OF_LINE in the header; a new component here needs both.
REFLECT_DEFINE(MechTargetFeed)
REFLECT_DEFINE(MechKillCounter)
REFLECT_DEFINE(TurretFlak)

}  // namespace scenes
