// The player's forms' extra behaviours (see form_behaviours.h).
#include "scenes/gameplay/form_behaviours.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/player/active_camera.h"
#include "game/player/enable_jet_particles_if_nos_on.h"
#include "game/player/fly_player_shooter.h"
#include "game/player/paraglider.h"
#include "game/player/reset_spider.h"
#include "game/player/root_motion_off.h"
#include "game/player/steer_helper_custom.h"
#include "game/player/underwater.h"
#include "game/player/update_camera_distance_during_boost.h"
#include "game/player/wind_effect.h"
#include "engine/input/input.h"
#include "packages/character/shooter_camera.h"
#include "packages/joystick/virtual_button.h"
#include "packages/vehicles/low_poly_kit.h"
#include "packages/vehicles/vehicle_camera.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/weapon_launcher.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// [SECTION] GliderWing, WindStreaksWhileFast

void GliderWing::Start() {
    // Update builds the wing's pose as an offset from this position, so it is read before the
    // first Update moves the wing. Read any later, it would already contain part of the lift.
    rest_ = transform()->localPosition();
    if (!animator) animator = GetComponent<engine::Animator>();
}

// `raised` moves towards 0 or 1 by `speed` per second, so at the default of 4 a full swing takes a
// quarter of a second. Lift and tilt both scale with it, so a flag that flips halfway turns the
// flap round from where it is instead of jumping. A missing animator counts as "lower the flap".
void GliderWing::Update() {
    const engine::Animator* a = animator.get();
    const float wanted = a && a->GetBool("Rise") ? 1.0f : 0.0f;
    raised = engine::Mathf::MoveTowards(raised, wanted, speed * engine::Time::deltaTime());
    // The pose is set from `rest_` and `raised` rather than added to the current one, so it cannot
    // drift over many frames: at `raised` 0.5 the flap sits 0.06 m up and 9 degrees open.
    transform()->SetLocalPosition(rest_ + Vector3(0.0f, raisedLift * raised, 0.0f));
    transform()->SetLocalRotation(engine::Euler(raisedAngle * raised, 0.0f, 0.0f));
}

// The ray starts 0.3 m above the body's position and reaches 1.2 m down, so ground up to 0.9 m
// below that position counts as standing on it and keeps the streaks off. Trigger volumes are
// ignored, or flying through a mission zone could hide them. The speed test comes first, so a slow
// body costs no raycast, and a missing body counts as not fast.
void WindStreaksWhileFast::Update() {
    GameObject* g = streaks.get();
    const engine::Rigidbody* b = body.get();
    if (!g) return;
    const bool fast =
        b && engine::Magnitude(b->velocity()) > speed &&
        !engine::Physics::Raycast(b->transform()->position() + Vector3(0.0f, 0.3f, 0.0f),
                                  Vector3(0.0f, -1.0f, 0.0f), 1.2f, engine::Physics::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore);
    // The object is switched only when the state changes, not each frame.
    if (g->activeSelf() != fast) g->SetActive(fast);
}

void AimWhileHeld::Start() {
    if (!camera) camera = GetComponent<pkg::ShooterCamera>();
}

// `aiming` is written each frame, so a value set elsewhere lasts until the next Update here.
// HasButton is asked first, as in GamePlayKeys, so an unbound button reads as released and leaves
// no error line each frame.
void AimWhileHeld::Update() {
    if (pkg::ShooterCamera* c = camera.get())
        c->aiming = engine::Input::HasButton(button) && engine::Input::GetButton(button);
}

// Update no longer runs once this is disabled, so without the reset a camera switched off in
// mid-aim would still be aiming when it comes back.
void AimWhileHeld::OnDisable() {
    if (pkg::ShooterCamera* c = camera.get()) c->aiming = false;
}

namespace scenes::gameplay {
namespace {

// [SECTION] camera rigs

void AddRigBehaviours(GameObject& rig, const FormObjects& forms) {
    rig.AddComponent<ActiveCamera>();
    if (forms.water) {
        // The scene's fog colour at this moment becomes the colour above water, so the fog must be
        // set up before AddFormBehaviours runs.
        auto* under = rig.AddComponent<Underwater>();
        under->waterHeight = forms.waterHeight;
        under->normalColor = engine::RenderSettings::fogColor;
        under->underwaterColor = Color(0.08f, 0.28f, 0.42f, 1.0f);
    }
}

// Wind streaks: thin bright bars around the edge of the view, close in front of the camera.
void AddWindStreaks(GameObject& rig, GameObject& robot) {
    GameObject* streaks = GameObject::Create("WindStreaks", &rig);
    auto glow = pkg::LowPolyKit::Glow("WindStreak", Color(1.0f, 1.0f, 1.0f, 0.55f));
    auto* effect = streaks->AddComponent<WindEffect>();
    constexpr int kStreaks = 8;
    for (int i = 0; i < kStreaks; ++i) {
        // The half step keeps the bars off the exact top, bottom and sides: with eight bars the
        // angles are 22.5, 67.5, 112.5 degrees and so on.
        const float a = engine::Mathf::PI * 2.0f * (static_cast<float>(i) + 0.5f) / kStreaks;
        // The ring is an ellipse, wider than it is high like the screen. Bar 0 lands at about x
        // 1.02, y 0.24, and the bars are long in Z so that they point along the view.
        const Vector3 at(std::cos(a) * 1.1f, std::sin(a) * 0.62f, 2.2f);
        GameObject* s = pkg::LowPolyKit::Primitive(*streaks, "Streak", engine::PrimitiveType::Cube, at,
                                                   Vector3(0.012f, 0.012f, 0.9f), glow);
        if (auto* r = s->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
        effect->windObjects.emplace_back(s);
    }
    streaks->SetActive(false);
    // The toggle sits on the rig and not on the streaks it switches, so hiding them does not stop
    // the check that shows them again.
    auto* toggle = rig.AddComponent<WindStreaksWhileFast>();
    toggle->body = robot.GetComponent<engine::Rigidbody>();
    toggle->streaks = streaks;
}

// [SECTION] the car's jets and wing

// Cruise jets (a soft glow in each exhaust) and boost cones (long bright ones), switched by the boost.
void AddJets(GameObject& car) {
    GameObject* jets = GameObject::Create("Jets", &car);
    jets->SetLayer(car.layer());
    auto* show = jets->AddComponent<EnableJetParticlesIfNosOn>();
    auto cruise = pkg::LowPolyKit::Glow("CruiseJet", Color(1.0f, 0.55f, 0.25f, 1.0f));
    auto boost = pkg::LowPolyKit::Glow("BoostCone", Color(0.45f, 0.75f, 1.0f, 1.0f));
    const engine::Quaternion alongZ = engine::Euler(90.0f, 0.0f, 0.0f);
    // Exhausts are found by name among the car's direct children, so the body must be built first;
    // a car without any gets an empty `Jets`. Their local positions are used unchanged under
    // `Jets`, which therefore has to stay at the car's own origin.
    for (int i = 0; i < car.transform()->childCount(); ++i) {
        engine::Transform* child = car.transform()->GetChild(i);
        if (child->gameObject()->name() != "Exhaust") continue;
        const Vector3 at = child->localPosition() - Vector3(0.0f, 0.0f, 0.1f);
        GameObject* jet = pkg::LowPolyKit::Primitive(*jets, "CruiseJet", engine::PrimitiveType::Cylinder, at,
                                                     Vector3(0.08f, 0.02f, 0.08f), cruise, alongZ);
        GameObject* cone = pkg::LowPolyKit::Primitive(*jets, "BoostCone", engine::PrimitiveType::Cylinder,
                                                      at - Vector3(0.0f, 0.0f, 0.3f),
                                                      Vector3(0.12f, 0.3f, 0.12f), boost, alongZ);
        for (GameObject* g : {jet, cone})
            if (auto* r = g->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
        // The cone starts hidden while the cruise jet stays visible; both lists go to `show`,
        // which switches them with the boost.
        cone->SetActive(false);
        show->jetparticles.emplace_back(jet);
        show->nosParticleSystem.emplace_back(cone);
    }
    show->nosParticlesOn = false;  // the engine note is the car's sound; the jets stay silent
}

// The roof flap, raised by the Paraglider while the car moves.
void AddWing(GameObject& car) {
    // The flap is placed from the collider's box, with typical car sizes as a fallback. Those give
    // a roof at 0.7 + 0.4 = 1.1 m, so the hinge sits at 1.14 m.
    const auto* body = car.GetComponent<engine::BoxCollider>();
    const Vector3 size = body ? body->size() : Vector3(1.8f, 0.8f, 4.2f);
    const Vector3 centre = body ? body->center() : Vector3(0.0f, 0.7f, 0.0f);
    const float top = centre.y + size.y * 0.5f;
    auto paint = pkg::LowPolyKit::Paint("Wing", Color(0.08f, 0.08f, 0.09f, 1.0f));
    GameObject* wing = GameObject::Create("Glider", &car);
    wing->SetLayer(car.layer());
    // An air flap lying on the roof behind the windscreen, hinged at its front edge.
    wing->transform()->SetLocalPosition(Vector3(0.0f, top + 0.04f, centre.z - size.z * 0.12f));
    // The blade is 0.6 m long and centred 0.3 m behind the wing's origin, so its front edge lies
    // on the origin and GliderWing's rotation acts as a hinge.
    pkg::LowPolyKit::Primitive(*wing, "Blade", engine::PrimitiveType::Cube, Vector3(0.0f, 0.0f, -0.3f),
                               Vector3(size.x * 0.55f, 0.04f, 0.6f), paint);
    // The two states carry no motion of their own. The controller exists so that the Paraglider
    // has a "Rise" flag to set, which GliderWing reads to pose the flap itself.
    auto controller = std::make_shared<engine::AnimatorController>("Glider");
    controller->AddBool("Rise");
    auto& base = controller->AddLayer("Base Layer");
    base.AddState("Rest", 1.0f);
    base.AddState("Rise", 1.0f);
    base.FindState("Rest")->AddTransition("Rise").If("Rise").Duration(0.2f);
    base.FindState("Rise")->AddTransition("Rest").IfNot("Rise").Duration(0.2f);
    auto* animator = wing->AddComponent<engine::Animator>();
    animator->SetController(controller);
    wing->AddComponent<GliderWing>()->animator = animator;
    car.AddComponent<Paraglider>()->paraglider = animator;
}

// [SECTION] the flying car's guns

void AddFlyerGuns(GameObject& flyer, pkg::VirtualButton* fire) {
    const auto* body = flyer.GetComponent<engine::BoxCollider>();
    const Vector3 size = body ? body->size() : Vector3(2.0f, 0.8f, 4.4f);
    const Vector3 centre = body ? body->center() : Vector3(0.0f, 0.5f, 0.0f);
    auto* launcher = flyer.GetComponent<pkg::WeaponLauncher>();
    if (!launcher) launcher = flyer.AddComponent<pkg::WeaponLauncher>();
    pkg::VehicleWeapon gun;
    gun.name = "NoseGuns";
    gun.kind = pkg::WeaponKind::Gun;
    gun.fireRate = 9.0f;
    gun.damage = 12;
    gun.range = 170.0f;
    GameObject* muzzle = GameObject::Create("GunMuzzle", &flyer);
    muzzle->SetLayer(flyer.layer());
    // The muzzle is 0.3 m ahead of the collider's nose, so shots start outside the flyer's own
    // box.
    muzzle->transform()->SetLocalPosition(Vector3(0.0f, centre.y, centre.z + size.z * 0.5f + 0.3f));
    gun.muzzle = muzzle->transform();
    launcher->weapons.push_back(gun);
    auto* shooter = flyer.AddComponent<FlyPlayerShooter>();
    shooter->weapon = launcher;
    if (!fire) return;
    // The gun was appended, so its slot is the last index: 2 if the launcher already held two
    // weapons. The handler keeps this number, so inserting or removing earlier weapons afterwards
    // would make FIRE use the wrong one.
    const int slot = static_cast<int>(launcher->weapons.size()) - 1;
    // The handlers hold a Ref and test it, because the button may outlive the flyer.
    engine::Ref<FlyPlayerShooter> self(shooter);
    fire->onPressed += [self, slot] {
        if (self) self->StartShooting(slot);
    };
    fire->onReleased += [self] {
        if (self) self->StopShooting();
    };
}

// [SECTION] the robot

// Strikes, rolls and stabs play on the spot; the drawn model keeps its place inside the robot.
void AddRobotBehaviours(GameObject& robot) {
    if (auto* animator = robot.GetComponent<engine::Animator>()) {
        if (const engine::AnimatorControllerPtr& c = animator->runtimeAnimatorController();
            c && !c->layers.empty()) {
            // States are looked up by name on the first layer only, and a name the controller
            // lacks is skipped.
            for (const char* state : {"WeakPunch", "StrongPunch", "Roll", "Stabbing"})
                if (engine::AnimatorState* s = c->layers.front().FindState(state))
                    s->AddStateMachineBehaviour<RootMotionOff>();
            animator->SetController(c);  // rebinds, so the new behaviours are made for this animator
        }
    }
    // The model's current local position is stored as the place to return to, so the model must
    // already be seated in the robot.
    if (engine::Transform* model = robot.transform()->Find(engine::RobotRigStyle().name))
        model->gameObject()->AddComponent<ResetSPider>()->Playerpos = model->localPosition();
}

}  // namespace

// Call this once, after the forms, rigs and fog exist: components are added without looking for
// earlier ones. Null forms and rigs are skipped, so a scene may offer just some of them.
void AddFormBehaviours(const FormObjects& forms) {
    for (GameObject* rig : {forms.robotRig, forms.bikeRig, forms.carRig, forms.flyerRig, forms.tankRig})
        if (rig) AddRigBehaviours(*rig, forms);
    if (forms.robotRig && forms.robot) AddWindStreaks(*forms.robotRig, *forms.robot);
    // The camera field is left empty, so AimWhileHeld takes the ShooterCamera on this same rig in
    // Start.
    if (forms.robotRig) forms.robotRig->AddComponent<AimWhileHeld>();
    if (forms.carRig) {
        // Pulled back past the camera's own distance while the nitro burns.
        auto* pull = forms.carRig->AddComponent<UpdateCameraDistanceDuringBoost>();
        pull->maxOffset = 9.5f;
    }
    for (GameObject* vehicle : {forms.car, forms.bike})
        if (vehicle) vehicle->AddComponent<SteerHelperCustom>();
    if (forms.car) {
        AddJets(*forms.car);
        AddWing(*forms.car);
    }
    if (forms.flyer) AddFlyerGuns(*forms.flyer, forms.flyerFire);
    if (forms.robot) AddRobotBehaviours(*forms.robot);
}

}  // namespace scenes::gameplay

REFLECT_DEFINE(GliderWing)
REFLECT_DEFINE(AimWhileHeld)

REFLECT_DEFINE(WindStreaksWhileFast)
