// The game-play scene's part for the robot's and vehicles' weapons, bullets, blasts, mechs and turrets.
//
// [SECTION] effect and projectile templates
// [SECTION] the robot's guns
// [SECTION] the weapon-selection panel and the HUD buttons
// [SECTION] the vehicles' guns
// [SECTION] mechs and turrets
// [SECTION] BuildWeapons
#include "scenes/gameplay/gameplay_weapons.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/rig.h"
#include "engine/anim/rig_poser.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "game/combat/custom_bullet_script.h"
#include "game/combat/custom_bullet_script_pirex.h"
#include "game/combat/destroy_after.h"
#include "game/combat/explosion.h"
#include "game/combat/robot_custom_effects.h"
#include "game/combat/wolf_shooting.h"
#include "game/player/player_manager.h"
#include "game/ui/ui_manager.h"
#include "packages/character/character_gun.h"
#include "packages/character/character_items.h"
#include "packages/character/character_shooter.h"
#include "packages/joystick/on_screen_controls.h"
#include "packages/joystick/virtual_button.h"
#include "packages/vehicles/low_poly_kit.h"
#include "packages/vehicles/weapon_launcher.h"
#include "scenes/city/mech_prefab.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"

// Compares the current state with the last one shown, so the text is written only when a weapon is
// taken or put away. A missing shooter counts as empty hands and reads "PUNCH".
void FireButtonLabel::Update() {
    const pkg::CharacterShooter* h = hands.get();
    const int now = h && h->currentWeapon() ? 1 : 0;
    if (now == shown_) return;
    shown_ = now;
    if (engine::Text* t = label.get()) t->text = now ? "FIRE" : "PUNCH";
}

REFLECT_DEFINE(FireButtonLabel)

namespace scenes::gameplay {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using pkg::LowPolyKit;
namespace ui = gameplay_ui;

constexpr int kIgnoreLayer = 2;  // "Ignore Raycast": effects stay out of every query

// [SECTION] effect and projectile templates ----------------------------------------------------------------

// A one-off burst of glowing particles that removes itself.
engine::ParticleSystem* Burst(GameObject& root, int count, float speed, float size, float life, Color from,
                              Color to, engine::ParticleShape shape = engine::ParticleShape::Sphere) {
    auto* p = root.AddComponent<engine::ParticleSystem>();
    p->loop = false;
    p->duration = 0.2f;
    // With a steady rate of zero, all particles come from the single burst entry at time 0.
    p->emissionRate = 0.0f;
    p->bursts.push_back({0.0f, count, 1, 0.01f});
    p->startLifetime = life;
    // The random parts scale with the base values, so one set of arguments keeps its proportions:
    // a life of 0.6 gets a spread of 0.24, a speed of 6 a spread of 3. Callers may overwrite them
    // on the returned system.
    p->startLifetimeRandom = life * 0.4f;
    p->startSpeed = speed;
    p->startSpeedRandom = speed * 0.5f;
    p->startSize = size;
    p->sizeAtEnd = 1.8f;
    p->drag = 2.0f;
    p->shape = shape;
    p->startColor = from;
    p->colorAtEnd = to;
    // In world space the particles stay where they were thrown even if the object they came from
    // moves on.
    p->simulationSpace = engine::ParticleSimulationSpace::World;
    p->stopAction = engine::ParticleStopAction::Destroy;
    p->castShadows = false;
    return p;
}

engine::Prefab Particles(const char* name, int count, float speed, float size, float life, Color from,
                         Color to) {
    // The numbers and colours are captured by copy because the builder runs when the prefab is
    // instantiated, long after this call has returned.
    return engine::Prefab(name, [=](GameObject& root) {
        root.SetLayer(kIgnoreLayer);
        Burst(root, count, speed, size, life, from, to);
        // The timer also removes the effect, beside the system's own stop action. Twice the base
        // life is longer than the 1.4 times a particle can reach with the spread added.
        root.AddComponent<destroyAfter>()->destroyTime = life * 2.0f;
    });
}

// The landing's shock ring: a flat, fast ring of dust.
engine::Prefab LandingRing() {
    return engine::Prefab("JumpLand", [](GameObject& root) {
        root.SetLayer(kIgnoreLayer);
        // A cone opened almost flat about the vertical sprays the dust out along the ground.
        GameObject* ring = GameObject::Create("Ring", &root);
        ring->SetLayer(kIgnoreLayer);
        // Turns the child's +Z to point straight up. The tilt is on the child so that the root's
        // rotation stays free for whoever spawns the effect.
        ring->transform()->SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
        engine::ParticleSystem* p = Burst(*ring, 48, 14.0f, 0.9f, 0.6f, Color(0.95f, 0.85f, 0.7f, 0.9f),
                                          Color(0.6f, 0.55f, 0.5f, 0.0f), engine::ParticleShape::Cone);
        p->shapeAngle = 85.0f;
        // Replaces the spread of 7 that Burst derives from the speed of 14, so the dust leaves at
        // nearly one speed and reads as a ring and not as a cloud.
        p->startSpeedRandom = 3.0f;
        // The particle system is on the child, so the root needs its own timer to go away.
        root.AddComponent<destroyAfter>()->destroyTime = 1.5f;
    });
}

// The cannon's impact: a fireball and a blast that throws what stands around.
engine::Prefab ImpactBlast() {
    return engine::Prefab("Explosion", [](GameObject& root) {
        root.SetLayer(kIgnoreLayer);
        Burst(root, 30, 6.0f, 1.1f, 0.6f, Color(1.0f, 0.7f, 0.25f, 1.0f), Color(0.25f, 0.2f, 0.2f, 0.0f));
        auto* blast = root.AddComponent<Explosion>();
        // The blast's numbers are fixed here, apart from the gun table: changing the cannon's
        // strength means changing them here.
        blast->effectRadius = 5.0f;
        blast->effectDamage = 40.0f;
        blast->effectForce = 60.0f;
        // Must outlast the fireball, whose particles have a base life of 0.6 seconds.
        root.AddComponent<destroyAfter>()->destroyTime = 1.6f;
    });
}

// The player's shot: a glowing bolt that deals its damage along the camera's line and flies to the aim point.
engine::Prefab PlayerBolt(const char* name, Color glow, Vector3 size, float speed, bool blast) {
    // `name` is captured as a bare pointer and read when a bolt is built, so it must be a string
    // literal or live as long as the prefab.
    return engine::Prefab(name, [=](GameObject& root) {
        root.SetLayer(kIgnoreLayer);
        auto material = LowPolyKit::Glow(std::string(name) + "Glow", glow);
        GameObject* core =
            LowPolyKit::Primitive(root, "Core", PrimitiveType::Sphere, Vector3(0.0f), size, material);
        if (auto* r = core->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
        auto* shot = root.AddComponent<CustomBulletScriptPirex>();
        // Speed and its maximum are set alike and the multiplier to zero, so the bolt asks for no
        // build-up of speed.
        shot->Speed = shot->SpeedMax = speed;
        shot->SpeedMult = 0.0f;
        // Only the cannon asks for a blast. For the other guns the field keeps the value the
        // component gives it.
        if (blast) shot->Explosion = ImpactBlast();
        // Four seconds are 440 metres at a speed of 110 and 280 metres at the cannon's 70.
        root.AddComponent<destroyAfter>()->destroyTime = 4.0f;  // however far the aim point lies
    });
}

engine::Prefab EnemyBullet() {
    return engine::Prefab("EnemyBullet", [](GameObject& root) {
        root.SetLayer(kIgnoreLayer);
        // The static material is made with the first bullet and shared by the later ones, so rapid
        // fire does not create a material per shot.
        static const auto glow = LowPolyKit::Glow("EnemyBullet", Color(1.0f, 0.9f, 0.5f, 1.0f));
        GameObject* core = LowPolyKit::Primitive(root, "Core", PrimitiveType::Sphere, Vector3(0.0f),
                                                 Vector3(0.07f, 0.07f, 0.5f), glow);
        if (auto* r = core->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
        root.AddComponent<CustomBulletScript>()->speed = 90.0f;
    });
}

// [SECTION] the robot's guns -----------------------------------------------------------------------------

struct GunLook {
    const char* name;
    const char* description;
    Color paint, glow;
    float length;    // metres of the barrel
    // The cannon's 1.2 means about 0.83 seconds between two shells.
    float fireRate;  // shots a second
    bool automatic;
    bool blast;  // the shot bursts where it lands
};

// The order of the rows is the weapon index throughout: ArmRobot fills its lists in this order,
// the panel numbers its entries by it and PictureOf chooses by it. A new gun also needs a case in
// PictureOf, and the places that ask for PictureOf(3) to show the fists have to move on by one.
const GunLook kGuns[] = {
    {"BLASTER", "Quick bolts, five a second. Hold FIRE.", Color(0.2f, 0.5f, 0.9f, 1.0f),
     Color(0.35f, 0.8f, 1.0f, 1.0f), 0.45f, 5.0f, true, false},
    {"RIFLE", "A fast stream of bolts. Hold FIRE.", Color(0.25f, 0.27f, 0.3f, 1.0f),
     Color(1.0f, 0.85f, 0.35f, 1.0f), 0.75f, 9.0f, true, false},
    {"CANNON", "One heavy shell per press that bursts where it lands.", Color(0.55f, 0.2f, 0.15f, 1.0f),
     Color(1.0f, 0.45f, 0.15f, 1.0f), 0.6f, 1.2f, false, true},
};
// Counts the rows at compile time. It is also the entry number of the bare fists, which come right
// after the guns (3 with three guns).
constexpr int kGunCount = static_cast<int>(sizeof(kGuns) / sizeof(kGuns[0]));

// A gun in the hand: its model lies along +Z (the hand's equip point turns +Z along the arm).
GameObject* MakeGun(GameObject& robot, const GunLook& look) {
    GameObject* gun = GameObject::Create(look.name, &robot);
    auto paint = LowPolyKit::Paint(std::string("Gun") + look.name, look.paint);
    auto glow = LowPolyKit::Glow(std::string("GunGlow") + look.name, look.glow);
    // The cylinder stands along Y, and a quarter turn about X lays it along +Z.
    const engine::Quaternion alongZ = engine::Euler(90.0f, 0.0f, 0.0f);
    LowPolyKit::Primitive(*gun, "Body", PrimitiveType::Cube, Vector3(0.0f, 0.05f, 0.1f),
                          Vector3(0.18f, 0.22f, 0.42f), paint);
    LowPolyKit::Primitive(*gun, "Barrel", PrimitiveType::Cylinder,
                          Vector3(0.0f, 0.06f, 0.12f + look.length * 0.5f),
                          Vector3(0.11f, look.length, 0.11f), paint, alongZ);
    LowPolyKit::Primitive(*gun, "Cell", PrimitiveType::Cube, Vector3(0.0f, 0.18f, 0.08f),
                          Vector3(0.08f, 0.05f, 0.26f), glow);
    // Has to come after the last primitive, since it reaches only the renderers that exist by now.
    // The `true` takes in inactive children as well.
    for (engine::MeshRenderer* r : gun->GetComponentsInChildren<engine::MeshRenderer>(true))
        r->castShadows = false;
    GameObject* muzzle = GameObject::Create("Muzzle", gun);
    muzzle->transform()->SetLocalPosition(Vector3(0.0f, 0.06f, 0.14f + look.length));
    auto* weapon = gun->AddComponent<pkg::CharacterGun>();
    weapon->weaponName = look.name;
    weapon->fireRate = look.fireRate;
    weapon->automatic = look.automatic;
    weapon->muzzle = muzzle->transform();
    weapon->projectile = look.blast
                             ? PlayerBolt("CannonShell", look.glow, Vector3(0.28f, 0.28f, 0.5f), 70.0f, true)
                             : PlayerBolt("Bolt", look.glow, Vector3(0.16f, 0.16f, 1.4f), 110.0f, false);
    // Hidden from the start, because the robot begins with no weapon (ArmRobot sets kNoWeapon).
    gun->SetActive(false);
    return gun;
}

// Gives the robot its shooter, items and effects and fills the effects' lists. It has to run
// before BuildWeaponSlot and BuildRobotButtons, which read the names from the effects and the
// shooter from the robot.
RobotCustomEffects* ArmRobot(GameObject& robot, WeaponParts& out) {
    auto* hands = robot.AddComponent<pkg::CharacterShooter>();
    auto* items = robot.AddComponent<pkg::CharacterItems>();
    auto* effects = robot.AddComponent<RobotCustomEffects>();
    effects->Player = &robot;
    effects->itemMng = items;
    const engine::RigPoser* rig = robot.GetComponent<engine::RigPoser>();
    // Falls back to the robot's own transform when there is no rig or the rig lacks the bone, so
    // the limbs are never null and the grip below always has a parent.
    auto bone = [&](engine::HumanBodyBones b) -> engine::Transform* {
        engine::Transform* t = rig ? rig->bone(b) : nullptr;
        return t ? t : robot.transform();
    };
    effects->leftArm = bone(engine::HumanBodyBones::LeftHand);
    effects->rightArm = bone(engine::HumanBodyBones::RightHand);
    effects->leftLeg = bone(engine::HumanBodyBones::LeftFoot);
    effects->rightLeg = bone(engine::HumanBodyBones::RightFoot);
    // The hand's equip point: +Z along the arm (the bone hangs along its -Y), a little past the palm.
    GameObject* grip = GameObject::Create("EquipPoint", effects->rightArm->gameObject());
    grip->transform()->SetLocalPosition(Vector3(0.0f, -0.06f, 0.0f));
    grip->transform()->SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    effects->equipPoint = grip->transform();

    const Color spark(0.5f, 0.85f, 1.0f, 1.0f), sparkEnd(0.2f, 0.4f, 1.0f, 0.0f);
    // Both sides share one prefab, so a change to the spark shows on the left and the right alike.
    effects->leftArmParticle = effects->rightArmParticle =
        Particles("PunchSpark", 10, 3.0f, 0.12f, 0.25f, spark, sparkEnd);
    effects->leftLegParticle = effects->rightLegParticle =
        Particles("KickSpark", 6, 2.0f, 0.12f, 0.25f, spark, sparkEnd);
    effects->jumpInitiateParticle = Particles("JumpDust", 14, 3.0f, 0.35f, 0.45f,
                                              Color(0.9f, 0.85f, 0.75f, 0.8f), Color(0.6f, 0.6f, 0.6f, 0.0f));
    effects->powerupParticle = Particles("Powerup", 30, 4.0f, 0.3f, 0.8f, Color(1.0f, 0.85f, 0.2f, 1.0f),
                                         Color(1.0f, 0.5f, 0.1f, 0.0f));
    effects->jumpLandParticle = LandingRing();
    // Dust at the heels while sprinting.
    GameObject* dust = GameObject::Create("SprintDust");
    dust->SetLayer(kIgnoreLayer);
    auto* trail = dust->AddComponent<engine::ParticleSystem>();
    trail->emissionRate = 24.0f;
    trail->startLifetime = 0.5f;
    trail->startSpeed = 0.8f;
    trail->startSize = 0.3f;
    trail->sizeAtEnd = 2.0f;
    trail->shape = engine::ParticleShape::Sphere;
    // World space leaves the puffs behind on the ground while the emitter moves with the sprint.
    trail->simulationSpace = engine::ParticleSimulationSpace::World;
    trail->startColor = Color(0.85f, 0.8f, 0.72f, 0.5f);
    trail->colorAtEnd = Color(0.7f, 0.7f, 0.7f, 0.0f);
    trail->castShadows = false;
    // Built switched off, so no dust appears before the effects have a use for it.
    dust->SetActive(false);
    effects->sprintParticle = dust;
    effects->sprintParticles = {dust};
    effects->explosionForce = 1500.0f;
    effects->explosionForceForNFC = 600.0f;

    // The guns, items, names and descriptions are parallel lists: each pass appends to all four,
    // so one index means the same gun in each of them.
    for (const GunLook& look : kGuns) {
        GameObject* gun = MakeGun(robot, look);
        effects->custInv.weapons.emplace_back(gun);
        items->items.emplace_back(gun);
        effects->gunsNames.emplace_back(look.name);
        effects->gunsDescriptions.emplace_back(look.description);
    }
    // The fists get a name and a description but no gun object, so the name lists are one longer
    // than the weapon list. Index 3 is valid for the names and out of range for the weapons.
    effects->gunsNames.emplace_back("FISTS");
    effects->gunsDescriptions.emplace_back("Bare punches: FIRE punches, F punches hard.");
    // The robot starts with bare hands. The pictures and the "FISTS" text the panel is built with
    // match this choice.
    effects->custInv.tempWeapon = RobotCustomEffects::kNoWeapon;
    out.robotHands = hands;
    return effects;
}

// [SECTION] the weapon-selection panel and the HUD buttons
// ----------------------------------------------------

std::shared_ptr<engine::Sprite> PictureOf(int entry) {
    // The cases follow the rows of kGuns, and whatever lies past them gets the cross, which stands
    // for the fists.
    switch (entry) {
        case 0:
            return sprites::BoltIcon(96);
        case 1:
            return sprites::Star(96);
        case 2:
            return sprites::Circle(96, 8);
        default:
            return sprites::CrossIcon(96);
    }
}

// Entries from kGunCount up, meaning the fists, have no row in the table and take the muted grey.
// The entry must not be negative.
Color TintOf(int entry) { return entry < kGunCount ? kGuns[entry].glow : ui::kMuted; }

void BuildWeaponSlot(GameObject* hud, RobotCustomEffects& effects, WeaponParts& out) {
    GameObject* panel = ui::Fill("WeaponSlot", hud);
    if (auto* dim = panel->GetComponent<engine::Image>()) dim->raycastTarget = false;
    engine::Image* card =
        ui::Card("Card", panel, ui::kCentre, Vector2(0.0f, 20.0f), Vector2(760.0f, 380.0f), ui::kInk);
    // The card itself takes presses, so a tap between its buttons does not reach the HUD controls
    // behind it.
    card->raycastTarget = true;
    ui::Frame(card->gameObject(), ui::kCyan);
    ui::Label("Title", card->gameObject(), "CHOOSE A WEAPON", 30, ui::kTop, Vector2(0.0f, -34.0f),
              Vector2(600.0f, 44.0f), ui::kGold, engine::TextAnchor::MiddleCenter, true);
    // Both sprites are made at the entry buttons' size of 160 x 150 and with the same corners, so
    // they can be swapped on a face without changing its outline.
    effects.normalSprite = sprites::RoundedRect(160, 150, 16);
    effects.selectedSprite = sprites::RoundedRect(160, 150, 16, 5);
    // The handlers keep a Ref and test it on each press, because the buttons belong to the HUD and
    // may outlive the robot.
    Ref<RobotCustomEffects> self(&effects);
    const int entries = kGunCount + 1;  // the guns and bare fists
    for (int i = 0; i < entries; ++i) {
        // Centres the row on the card. Four entries stand at -258, -86, 86 and 258, and the step
        // of 172 leaves 12 units between buttons 160 wide.
        const float x = (static_cast<float>(i) - (entries - 1) * 0.5f) * 172.0f;
        engine::Button* entry =
            ui::Button(i < kGunCount ? std::string("Gun") + std::to_string(i) : "Fists", card->gameObject(),
                       "", ui::kCentre, Vector2(x, 30.0f), Vector2(160.0f, 150.0f), ui::kInkSoft);
        GameObject* e = entry->gameObject();
        // The picture must be the entry's first child.
        engine::Image* picture = ui::Icon("Picture", e, PictureOf(i), ui::kCentre, Vector2(0.0f, 14.0f),
                                          Vector2(84.0f), TintOf(i));
        picture->raycastTarget = false;
        // ui::Button has already added its sheen and its text as children, so the picture would
        // otherwise come last.
        picture->transform()->SetSiblingIndex(0);
        // The button's own label was left empty, and the name goes along the bottom edge below the
        // picture. The lookup needs a name for every entry, the fists included, which is why
        // ArmRobot must have filled the list.
        ui::Label("Name", e, effects.gunsNames[static_cast<size_t>(i)], 20, ui::kBottom, Vector2(0.0f, 22.0f),
                  Vector2(150.0f, 30.0f), ui::kWhite, engine::TextAnchor::MiddleCenter, true);
        // Replaces the rounder face that ui::Button made (radius 45 at this height) with the
        // shared unselected sprite.
        if (auto* face = e->GetComponent<engine::Image>()) face->sprite = effects.normalSprite;
        // Entry numbers and weapon numbers agree for the guns only. The last entry has to be
        // turned into kNoWeapon, and each handler keeps its own copy of the result.
        const int weapon = i < kGunCount ? i : RobotCustomEffects::kNoWeapon;
        entry->onClick += [self, weapon] {
            if (RobotCustomEffects* r = self.get()) r->UpdateSelectedGunImage(weapon);
        };
        // Added in entry order, with the fists last, so a position here matches the one in
        // gunsNames.
        effects.gunImages.emplace_back(e);
    }
    effects.selectedGunImage = ui::Icon("Selected", card->gameObject(), PictureOf(3), ui::kBottomLeft,
                                        Vector2(36.0f, 28.0f), Vector2(64.0f), ui::kMuted);
    effects.gunNameText =
        ui::Label("GunName", card->gameObject(), "FISTS", 24, ui::kBottomLeft, Vector2(116.0f, 60.0f),
                  Vector2(360.0f, 32.0f), ui::kGold, engine::TextAnchor::MiddleLeft, true);
    effects.gunDescriptionText =
        ui::Label("GunDescription", card->gameObject(), "", 18, ui::kBottomLeft, Vector2(116.0f, 26.0f),
                  Vector2(420.0f, 30.0f), ui::kMuted, engine::TextAnchor::MiddleLeft);
    engine::Button* equip = ui::Button("EquipButton", card->gameObject(), "EQUIP", ui::kBottomRight,
                                       Vector2(-28.0f, 26.0f), Vector2(170.0f, 58.0f), ui::kOrange);
    // Pressing an entry calls only UpdateSelectedGunImage. InitWeapon waits for this button, so
    // looking through the entries and equipping one stay separate steps.
    equip->onClick += [self] {
        if (RobotCustomEffects* r = self.get()) r->InitWeapon();
    };
    // Built closed. The HUD's weapon button asks for it through ToggleWeaponSlot.
    panel->SetActive(false);
    effects.weaponSlot = panel;
    out.weaponSlot = panel;
}

// The robot's HUD: the weapon button (R) with the held weapon's picture, shown on every screen, and the aim
// button, a touch screen's control.
void BuildRobotButtons(GameObject* robotHud, RobotCustomEffects& effects) {
    Ref<RobotCustomEffects> self(&effects);
    engine::Button* weapon =
        ui::Button("WeaponButton", robotHud, "R WEAPON", ui::kBottomRight, Vector2(-360.0f, 64.0f),
                   Vector2(124.0f, 64.0f), ui::kGold, nullptr, ui::kInk, 16);
    weapon->onClick += [self] {
        if (RobotCustomEffects* r = self.get()) r->ToggleWeaponSlot();
    };
    weapon->gameObject()->AddComponent<pkg::VirtualButton>()->buttonName = "Weapon";
    engine::Image* held = ui::Icon("HeldWeapon", weapon->gameObject(), PictureOf(3), ui::kTopRight,
                                   Vector2(-3.0f, -3.0f), Vector2(20.0f), ui::kInk);
    // The label leaves the picture its corner.
    if (engine::Transform* label = weapon->transform()->Find("Text"))
        static_cast<engine::RectTransform*>(label)->SetAnchoredPosition(Vector2(-8.0f, -4.0f));
    held->raycastTarget = false;
    effects.sidebarSelectedGunImage = held;
    engine::Button* aim = ui::Button("AimButton", robotHud, "AIM", ui::kBottomRight, Vector2(-360.0f, 140.0f),
                                     Vector2(124.0f, 64.0f), ui::kCyan, nullptr, ui::kInk, 22);
    aim->gameObject()->AddComponent<pkg::VirtualButton>()->buttonName = "Aim";
    aim->gameObject()->AddComponent<pkg::TouchOnly>();
    // The robot's punch button fires the gun while one is held: its label says so.
    if (engine::Transform* text = robotHud->transform()->Find("PunchButton/Text")) {
        // Added only when the HUD already has a punch button with a text, so the robot's HUD must
        // be built before the weapons.
        auto* relabel = robotHud->AddComponent<FireButtonLabel>();
        relabel->label = text->gameObject()->GetComponent<engine::Text>();
        // Without a robot the label has no shooter to watch, and FireButtonLabel then shows
        // "PUNCH".
        if (GameObject* robot = effects.Player.get())
            relabel->hands = robot->GetComponent<pkg::CharacterShooter>();
    }
}

// [SECTION] the vehicles' guns ---------------------------------------------------------------------------

void ArmFlyer(GameObject& flyer, GameObject* flyerHud, WeaponParts& out) {
    // A launcher already on the flyer is kept, so the settings of its first weapon carry over to
    // both nose guns.
    auto* launcher = flyer.GetComponent<pkg::WeaponLauncher>();
    if (!launcher) launcher = flyer.AddComponent<pkg::WeaponLauncher>();
    const engine::Transform* nose = flyer.transform()->Find("GunMuzzle");
    // A flyer without a "GunMuzzle" child gets a point half a metre up and 2.5 metres ahead of its
    // origin.
    const Vector3 at = nose ? nose->localPosition() : Vector3(0.0f, 0.5f, 2.5f);
    // Guns 0 and 1 side by side at the nose, pods 2 and 3 under the wings.
    auto muzzle = [&](const char* name, const Vector3& local) {
        GameObject* m = GameObject::Create(name, &flyer);
        m->SetLayer(flyer.layer());
        m->transform()->SetLocalPosition(local);
        return m->transform();
    };
    // Leaves exactly one entry whatever was there before: an empty list gets a default weapon, and
    // a longer one loses everything after the first.
    if (launcher->weapons.empty()) launcher->weapons.emplace_back();
    launcher->weapons.resize(1);
    pkg::VehicleWeapon& left = launcher->weapons[0];
    left.muzzle = muzzle("GunMuzzleLeft", at + Vector3(-0.35f, 0.0f, 0.0f));
    // A copy, so the right gun shares the left one's settings and differs only in name and muzzle.
    // It is taken before push_back, which may move the list's storage and leave the reference
    // `left` dangling.
    pkg::VehicleWeapon right = left;
    right.name = "NoseGunRight";
    right.muzzle = muzzle("GunMuzzleRight", at + Vector3(0.35f, 0.0f, 0.0f));
    launcher->weapons.push_back(right);
    // Left first, then right, which makes the pods entries 2 and 3. With the fallback nose point
    // they hang at x -1.1 and 1.1, height 0.2 and 1.5 metres ahead.
    for (float side : {-1.0f, 1.0f}) {
        pkg::VehicleWeapon pod;
        pod.name = side < 0 ? "MissilePodLeft" : "MissilePodRight";
        pod.kind = pkg::WeaponKind::Missile;
        pod.fireRate = 1.0f;
        pod.damage = 120;
        pod.range = 220.0f;
        pod.projectileSpeed = 60.0f;
        pod.explosionRadius = 6.0f;
        pod.sound = "explosion";
        pod.muzzle =
            muzzle(side < 0 ? "PodLeft" : "PodRight", Vector3(side * 1.1f, at.y - 0.3f, at.z - 1.0f));
        launcher->weapons.push_back(pod);
    }
    auto* guns = flyer.AddComponent<WolfShooting>();
    guns->weaponControler = launcher;
    out.flyerGuns = guns;
    // The guns are complete by now. What follows serves the HUD, so a flyer without one gets
    // neither the button nor the "Missile" binding from here.
    if (!flyerHud) return;
    // A binding that already exists is kept, so this one does not replace it.
    if (!engine::Input::HasButton("Missile")) engine::Input::BindButton("Missile", {engine::KeyCode::G});
    engine::Button* missile =
        ui::Button("MissileButton", flyerHud, "G  MISSILE", ui::kBottomRight, Vector2(-226.0f, 216.0f),
                   Vector2(124.0f, 64.0f), ui::kRed, nullptr, ui::kInk, 18);
    auto* key = missile->gameObject()->AddComponent<pkg::VirtualButton>();
    key->buttonName = "Missile";
    key->key = engine::KeyCode::G;
    missile->gameObject()->AddComponent<pkg::TouchOnly>();
    guns->missileButtonImg = missile->GetComponent<engine::Image>();
    Ref<WolfShooting> self(guns);
    missile->onClick += [self] {
        if (WolfShooting* g = self.get()) g->MissileFire();
    };
}

// [SECTION] mechs and turrets ----------------------------------------------------------------------------

constexpr float kMinSiteDistance = 110.0f;  // metres from the player's start
// Upper limits and not promises: a city with fewer fitting sites or roofs gets fewer.
constexpr int kMechs = 3;
constexpr int kTurrets = 2;

void PlaceHeavyEnemies(Parts& parts, WeaponParts& out) {
    const CityLayout* layout = parts.city.layout.get();
    if (!layout) return;
    const Vector3 start = layout->playerStart.position;
    // Measures on the ground plane. With height included, a tall roof close to the start could
    // pass as far away.
    auto far = [&](const Vector3& p) {
        return engine::Distance(Vector3(p.x, 0.0f, p.z), Vector3(start.x, 0.0f, start.z));
    };
    GameObject* parent = parts.world;
    engine::Transform* under = parent ? parent->transform() : nullptr;

    // Mechs in the plazas first (open ground), then the parks, the nearest of those far enough first; a
    // quarter of the way from the middle, clear of a fountain.
    struct Site {
        Vector3 at;
        bool plaza;
    };
    std::vector<Site> sites;
    for (const OpenSpace& space : layout->openSpaces) {
        // Moves a quarter of the width towards +X: in a space 40 metres wide the mech stands 10
        // metres from the middle.
        const Vector3 at = space.rect.Centre() + Vector3(space.rect.Width() * 0.25f, 0.0f, 0.0f);
        if (far(at) >= kMinSiteDistance) sites.push_back({at, space.kind == BlockKind::Plaza});
    }
    // The kind is compared first and the distance only within one kind, so a plaza 200 metres away
    // still comes before a park at 120.
    std::sort(sites.begin(), sites.end(), [&](const Site& a, const Site& b) {
        return a.plaza != b.plaza ? a.plaza : far(a.at) < far(b.at);
    });
    const engine::Prefab mech = MakeMechPrefab();
    for (size_t i = 0; i < sites.size() && static_cast<int>(out.mechs.size()) < kMechs; ++i) {
        const Vector3 toStart = start - sites[i].at;
        // The heading is measured from +Z towards +X, hence x before z: a start due +X of the site
        // gives 90 degrees. Each mech therefore begins facing the player's start.
        const float yaw = std::atan2(toStart.x, toStart.z) * engine::Mathf::Rad2Deg;
        GameObject* g = engine::Instantiate(mech, sites[i].at, engine::Euler(0.0f, yaw, 0.0f), under);
        g->SetName("Mech" + std::to_string(out.mechs.size()));
        out.mechs.push_back(g->GetComponent<MechEnemyAi>());
    }
    // Turrets on the tallest roofs far enough away.
    std::vector<const Roof*> roofs;
    // Roofs 5 metres or less in width or depth are left out. The list holds pointers into the
    // layout, so the layout's roofs must not change until the turrets are placed.
    for (const Roof& roof : layout->roofs)
        if (far(roof.rect.Centre()) >= kMinSiteDistance && roof.rect.Width() > 5.0f &&
            roof.rect.Depth() > 5.0f)
            roofs.push_back(&roof);
    // Height alone decides here, and the distance has already served as a filter. The two turrets
    // may therefore end up close to each other.
    std::sort(roofs.begin(), roofs.end(), [](const Roof* a, const Roof* b) { return a->top > b->top; });
    const engine::Prefab turret = MakeTurretPrefab();
    for (size_t i = 0; i < roofs.size() && static_cast<int>(out.turrets.size()) < kTurrets; ++i) {
        GameObject* g =
            engine::Instantiate(turret, roofs[i]->rect.Centre(roofs[i]->top), engine::kQuatIdentity, under);
        g->SetName("Turret" + std::to_string(out.turrets.size()));
        // Searches the children too, unlike the mech's lookup, which expects the component on the
        // root object.
        out.turrets.push_back(g->GetComponentInChildren<MechEnemyAi>());
    }
}

}  // namespace

// [SECTION] BuildWeapons ---------------------------------------------------------------------------------

void BuildWeapons(Parts& parts) {
    // Stored in `parts` before the first early return, so even a scene without a player has the
    // weapon parts and the enemies' bullet.
    auto out = std::make_shared<WeaponParts>();
    parts.weapons = out;
    out->enemyBullet = EnemyBullet();
    PlayerManager* manager = parts.player;
    if (!manager) return;
    GameObject* hud = parts.ui ? parts.ui->gamePlay.get() : parts.canvas;

    if (GameObject* robot = manager->robotPlayer.get()) {
        RobotCustomEffects* effects = ArmRobot(*robot, *out);
        out->robotEffects = effects;
        // The third entry of a form's list is used as its HUD. The size test lets a form with a
        // shorter list go without buttons and still get its weapons.
        GameObject* robotHud = manager->robotStuff.size() > 2 ? manager->robotStuff[2].get() : nullptr;
        if (robotHud) BuildRobotButtons(robotHud, *effects);
        if (hud) BuildWeaponSlot(hud, *effects, *out);
    }
    // Only the flying car and the tank are armed here, and the other forms pass through unchanged.
    // The list may hold empty player slots, which are skipped.
    for (const PlayerManager::PlayerData& form : manager->playerDataList) {
        GameObject* vehicle = form.player.get();
        if (!vehicle) continue;
        if (form.playerType == PlayerManager::Player::flyingcar) {
            GameObject* flyerHud = form.playerStuff.size() > 2 ? form.playerStuff[2].get() : nullptr;
            ArmFlyer(*vehicle, flyerHud, *out);
        } else if (form.playerType == PlayerManager::Player::tank) {
            vehicle->AddComponent<WolfShooting>();  // counts the cannon's and machine gun's shots
        }
    }
    // Mechs and turrets belong to the open world only. Because of the return above, they are not
    // placed without a player manager either.
    if (parts.scene && parts.scene->openWorld) PlaceHeavyEnemies(parts, *out);
}

}  // namespace scenes::gameplay
