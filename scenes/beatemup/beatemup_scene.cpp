// The arena's parts in the order they are built: the street, the light, the fighters and the bull, the
// camera, the screens (HUD, touch controls, level complete, game over, no internet, the fader) and the wave
// system that ties them together.
#include "scenes/beatemup/beatemup_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/rig.h"
#include "engine/audio/audio_listener.h"
#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui.h"
#include "game/level/enemy_wave_system.h"
#include "game/player/beatum_camera_follow.h"
#include "game/player/bull_controller.h"
#include "game/ui/beat_um_ui_manager.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "packages/beatemup/fighter_brains.h"
#include "packages/beatemup/input_manager.h"
#include "packages/beatemup/ui_fader.h"
#include "packages/joystick/virtual_button.h"
#include "packages/joystick/virtual_joystick.h"
#include "scenes/beatemup/bull_ride.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"
#include "scenes/messaging/messaging_canvas.h"
#include "scenes/sandbox/sandbox_audio.h"
#include "scenes/splash/cross_scene_managers.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = gameplay_ui;

namespace {

// The street: x along it, z from the shop fronts (negative, behind the fighters) to the kerb.
constexpr float kStreetHalfLength = 36.0f;
// Fighters are held to these depths through `boundsZ`. The rails in BuildStreet stand at ±3.4 with
// inner faces at ±3.2, so a fighter of radius 0.4 at the limit reaches 3.0 and still clears them.
// Keep that margin when changing either number.
constexpr float kDepthMin = -2.6f, kDepthMax = 2.6f;

// Makes a new material on each call. Blocks that are handed the same result share it, so a later
// change to that material would show on all of them. An emissive one glows in its own base colour.
std::shared_ptr<engine::Material> Paint(Color c, bool emissive = false) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    if (emissive) m->SetColor("_EmissionColor", c);
    return m;
}

// The size becomes the cube's local scale and the centre is local to the parent, so measures are
// in metres only under an unscaled parent, as the street and the bull are. Without `collide` the
// block gets no BoxCollider here and is meant as decoration.
GameObject* Block(const std::string& name, Vector3 centre, Vector3 size,
                  const std::shared_ptr<engine::Material>& m, bool collide, GameObject* parent) {
    GameObject* g = engine::CreatePrimitive(engine::PrimitiveType::Cube, name, parent);
    g->transform()->SetLocalPosition(centre);
    g->transform()->SetLocalScale(size);
    g->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    if (collide) g->AddComponent<engine::BoxCollider>();
    return g;
}

// The HUD's live parts: the player's health bar, and the touch controls that follow the input in use.
class BeatemupHud : public engine::Component {
public:
    // These references are filled in by BuildBeatumupScene after the component is added. Update
    // tests each one before using it, so a missing one just skips its part.
    engine::Ref<pkg::FighterUnit> player;
    engine::Ref<engine::Image> healthFill;
    engine::Ref<BeatUmUIManager> ui;
    engine::Ref<GameObject> gameplayScreen;

    // The permanent HUD's power bar belongs to the city's forms: it makes room for the fighter's health here
    // and comes back as the arena closes.
    void Start() override {
        // Only a bar that is showing is hidden and remembered. If it was already off,
        // `hiddenPower_` stays empty and OnDestroy will not switch on something that other code
        // had turned off.
        if (PermenentUIPanelHandler* permanent = PermenentUIPanelHandler::Instance.get())
            if (GameObject* power = permanent->PlayerPower.get(); power && power->activeSelf()) {
                hiddenPower_ = power;
                power->SetActive(false);
            }
    }
    void OnDestroy() override {
        // Empty when Start hid nothing, hence the test.
        if (hiddenPower_) hiddenPower_->SetActive(true);
    }

    void Update() override {
        // The cast comes before the division, so 150 of 200 gives 0.75 and not an integer 0. The
        // lower bound of 1 on the maximum avoids dividing by zero.
        if (pkg::FighterUnit* p = player.get())
            if (engine::Image* fill = healthFill.get())
                fill->fillAmount = static_cast<float>(p->health) / std::max(1, p->maxHealth);
        // A first touch brings the on-screen controls up during the fight, not only at the next screen.
        const bool touch = pkg::InputManager::UsesTouchScreen();
        // Acts only on a change of input kind, and only while the fight's screen is showing. The
        // manager's entry is found by comparing screen objects, so `gameplayScreen` must be the
        // same object that was registered in `UIMenus`.
        if (touch != lastTouch_ && ui && gameplayScreen && gameplayScreen->activeInHierarchy())
            for (const UI_Screen& s : ui->UIMenus)
                if (s.UI_Gameobject.get() == gameplayScreen.get()) ui->SetTouchScreenControls(s);
        // Stored even when the screen was hidden, so a change made then is not replayed here once
        // the screen returns. It starts false, which makes touch input on the very first frame
        // count as a change.
        lastTouch_ = touch;
    }

private:
    bool lastTouch_ = false;
    engine::Ref<GameObject> hiddenPower_;
};
// `ui` and `gameplayScreen` are not reflected; they are set from code in BuildBeatumupScene.
REFLECT(BeatemupHud, FIELD(player), FIELD(healthFill))

void BuildStreet() {
    engine::RenderSettings::skyColor = Color(0.98f, 0.62f, 0.42f, 1.0f);  // late afternoon
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Exponential;
    engine::RenderSettings::fogDensity = 0.012f;
    engine::RenderSettings::fogColor = Color(0.9f, 0.66f, 0.55f, 1.0f);
    engine::RenderSettings::shadowDistance = 60.0f;

    GameObject* street = GameObject::Create("Street");
    // 72 m of arena plus 30 m comes to 102 m, so the ground runs to x = ±51, well past the end
    // walls at ±38, and the street does not visibly stop at them.
    const float len = kStreetHalfLength * 2.0f + 30.0f;
    // The road's top lies at y = 0 and the pavement's at 0.1. They overlap between z = 1.0 and
    // 1.8, where the higher pavement is the surface one sees and stands on.
    Block("Road", Vector3(0, -0.5f, 4.0f), Vector3(len, 1.0f, 6.0f), Paint(Color(0.2f, 0.21f, 0.25f, 1)),
          true, street);
    Block("Pavement", Vector3(0, -0.4f, -1.2f), Vector3(len, 1.0f, 6.0f), Paint(Color(0.62f, 0.6f, 0.58f, 1)),
          true, street);
    // No collider, so the kerb's 0.245 m top is no obstacle to the bull although it runs through
    // the fighting area.
    Block("Kerb", Vector3(0, 0.12f, 1.85f), Vector3(len, 0.25f, 0.3f), Paint(Color(0.8f, 0.78f, 0.72f, 1)),
          false, street);
    // Lane marks on the road, and the shop fronts behind the pavement, each its own colour and awning.
    auto mark = Paint(Color(0.95f, 0.85f, 0.3f, 1));
    // Starts at -51 and stays below 51, which gives 17 marks. Each is 0.02 m thick with its centre
    // at 0.01, so it rests on the road's surface at y = 0.
    for (float x = -len * 0.5f; x < len * 0.5f; x += 6.0f)
        Block("LaneMark", Vector3(x, 0.01f, 5.0f), Vector3(2.5f, 0.02f, 0.2f), mark, false, street);
    const Color fronts[] = {{0.74f, 0.36f, 0.3f, 1},  {0.36f, 0.5f, 0.7f, 1},  {0.85f, 0.7f, 0.4f, 1},
                            {0.45f, 0.62f, 0.45f, 1}, {0.6f, 0.45f, 0.65f, 1}, {0.82f, 0.55f, 0.35f, 1}};
    auto glass = Paint(Color(0.55f, 0.85f, 1.0f, 1), true);
    auto door = Paint(Color(0.2f, 0.16f, 0.14f, 1));
    int i = 0;
    // Centres run from -46 to 44, ten shops in all. Each is 9.6 m wide on a 10 m step, which
    // leaves a 0.4 m gap between neighbours.
    for (float x = -len * 0.5f + 5.0f; x < len * 0.5f; x += 10.0f, ++i) {
        const Color c = fronts[i % 6];
        // A fixed pattern in place of random heights: the remainder runs 0, 2, 4, 1, 3, giving
        // 7.0, 10.2, 13.4, 8.6 and 11.8 m. Heights repeat every five shops and colours every six,
        // so no two of the ten shops match in both.
        const float h = 7.0f + (i * 37 % 5) * 1.6f;
        GameObject* shop =
            Block("Shop", Vector3(x, h * 0.5f, -6.5f), Vector3(9.6f, h, 4.0f), Paint(c), true, street);
        (void)shop;
        // The shop's front face is at z = -4.5. Centred at -4.48 and 0.05 thick, the window stands
        // 0.045 m proud of it, which keeps the two surfaces from coinciding and flickering. The
        // door and upper windows use the same depth.
        Block("Window", Vector3(x - 2.0f, 1.6f, -4.48f), Vector3(3.6f, 1.8f, 0.05f), glass, false, street);
        Block("Door", Vector3(x + 2.6f, 1.2f, -4.48f), Vector3(1.4f, 2.4f, 0.05f), door, false, street);
        // Scaling by 0.6 darkens the shop's colour but also takes alpha from 1 to 0.6; the added
        // 0.4 brings it back to opaque.
        Block("Awning", Vector3(x, 3.0f, -4.1f), Vector3(9.0f, 0.2f, 1.0f),
              Paint(c * 0.6f + Color(0, 0, 0, 0.4f)), false, street);
        // The row count follows the height: 7.0 m gives 2, so one row at y = 4.6, while 13.4 m
        // gives 5, so four rows with the highest at 11.8, still below the roof.
        for (int f = 1; f < static_cast<int>(h / 2.6f); ++f)
            Block("UpperWindow", Vector3(x, 2.2f + f * 2.4f, -4.48f), Vector3(7.0f, 1.0f, 0.05f), glass,
                  false, street);
    }
    // Lamp posts before the shop fronts and walls at the street's ends and sides, so the bull stays in the
    // arena.
    auto pole = Paint(Color(0.16f, 0.17f, 0.2f, 1));
    auto lamp = Paint(Color(1.0f, 0.9f, 0.6f, 1), true);
    // Includes both ends: seven posts from -36 to 36. They stand at z = -4.0, behind the rail on
    // the shop side, so they need no colliders.
    for (float x = -kStreetHalfLength; x <= kStreetHalfLength; x += 12.0f) {
        Block("LampPost", Vector3(x, 2.2f, -4.0f), Vector3(0.18f, 4.4f, 0.18f), pole, false, street);
        Block("Lamp", Vector3(x, 4.4f, -3.7f), Vector3(0.5f, 0.25f, 0.7f), lamp, false, street);
    }
    auto wall = Paint(Color(0.3f, 0.3f, 0.34f, 1));
    // One sign serves two purposes: the end of the street along x for the wall, and the near or
    // far edge along z for the rail.
    for (float side : {-1.0f, 1.0f}) {
        Block("EndWall", Vector3(side * (kStreetHalfLength + 2.0f), 1.5f, 0.0f), Vector3(0.6f, 3.0f, 9.0f),
              wall, true, street);
        // The rail has a collider but no renderer, so it stops the bull without being seen. Its
        // box takes its size from the object's scale and stands from y = 0 to 2.
        GameObject* rail = GameObject::Create("DepthRail", street);
        rail->transform()->SetLocalPosition(
            Vector3(0.0f, 1.0f, side < 0 ? kDepthMin - 0.8f : kDepthMax + 0.8f));
        rail->transform()->SetLocalScale(Vector3(len, 2.0f, 0.4f));
        rail->AddComponent<engine::BoxCollider>();
    }

    GameObject* sun = GameObject::Create("Sun");
    // Tilted down and turned towards negative z, the light falls on the faces that look at the
    // camera, which stands on the positive z side.
    sun->transform()->SetRotation(engine::Euler(38.0f, 150.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->color = Color(1.0f, 0.88f, 0.74f, 1.0f);
    light->intensity = 1.1f;
    light->shadowStrength = 0.7f;
}

// A fighter on the humanoid rig: a kinematic body on its team's layer for the blows to find.
GameObject* MakeFighter(GameObject& root, pkg::FighterTeam team, const engine::RigStyle& style) {
    // The team decides tag, layer and `unit->team` together; they have to agree, since blows look
    // for their targets by layer.
    const bool player = team == pkg::FighterTeam::Player;
    root.SetTag(player ? "Player" : "Enemy");
    root.SetLayer(player ? pkg::FighterUnit::kPlayerLayer : pkg::FighterUnit::kEnemyLayer);
    auto* body = root.AddComponent<engine::CapsuleCollider>();
    body->SetRadius(0.4f);
    body->SetHeight(style.height);
    // Half the height up puts the capsule's bottom at the root's origin, so the root's position is
    // where the feet are. A 1.8 m style, for example, has its centre at 0.9.
    body->SetCenter(Vector3(0.0f, style.height * 0.5f, 0.0f));
    auto* rigid = root.AddComponent<engine::Rigidbody>();
    // Forces and collisions do not move a kinematic body, so the street's walls cannot hold a
    // fighter.
    rigid->SetIsKinematic(true);
    rigid->SetUseGravity(false);
    root.AddComponent<engine::Animator>()->SetController(pkg::FighterAnimatorController());
    engine::BuildHumanoidRig(root, style);
    auto* unit = root.AddComponent<pkg::FighterUnit>();
    unit->team = team;
    // These bounds are what keeps a fighter in the arena. The x limit of ±36 stays inside the end
    // walls, whose inner faces are at ±37.7.
    unit->boundsX = Vector2(-kStreetHalfLength, kStreetHalfLength);
    unit->boundsZ = Vector2(kDepthMin, kDepthMax);
    return &root;
}

// The prefab carries a function that turns a given root into a gangster. The lambda captures
// nothing, so the prefab can be kept by the wave system long after this function has returned.
engine::Prefab GangsterPrefab() {
    return engine::Prefab("ArenaGangster", [](GameObject& root) {
        root.SetName("ArenaGangster");
        MakeFighter(root, pkg::FighterTeam::Enemy, engine::GangsterRigStyle());
        root.AddComponent<pkg::EnemyFighterAI>();
    });
}

// The bull: a heavy four-legged body of boxes on a free rigid body, upright, driven by BullController.
GameObject* MakeBull() {
    GameObject* bull = GameObject::Create("Bull");
    bull->transform()->SetPosition(Vector3(0.0f, 0.05f, 0.0f));
    auto* body = bull->AddComponent<engine::BoxCollider>();
    body->SetSize(Vector3(1.1f, 1.3f, 2.3f));
    body->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    auto* rigid = bull->AddComponent<engine::Rigidbody>();
    rigid->SetMass(400.0f);
    // Rotation about Y stays free so the bull can turn, while the other two axes are locked so
    // that a collision cannot tip it over.
    rigid->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                          engine::RigidbodyConstraints::FreezeRotationZ);
    auto* animator = bull->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>("Bull");
    controller->AddFloat("Speed").AddTrigger("Action").AddTrigger("Death");
    auto& base = controller->AddLayer("Base Layer");
    // These references are used after further AddState calls, so the code depends on the layer
    // keeping its states at fixed addresses.
    auto& idle = base.AddState("Idle", 2.0f);
    auto& walk = base.AddState("Walk", 0.8f);
    auto& action = base.AddState("Action", 0.6f, false);
    base.AddState("Death", 1.0f, false);
    // At a Speed of exactly 0.5 neither this test nor the one back to Idle holds, so the bull
    // stays in the state it is in.
    idle.AddTransition("Walk").Greater("Speed", 0.5f);
    walk.AddTransition("Idle").Less("Speed", 0.5f);
    // Only Idle and Walk lead into Action. It does not restart itself, and it falls back to Idle
    // once it has played through.
    for (engine::AnimatorState* st : {&idle, &walk}) st->AddTransition("Action").If("Action");
    action.AddTransition("Idle").ExitTime(1.0f);
    // Reachable from any state, and no transition leads out of Death, so the bull stays down.
    base.AddAnyStateTransition("Death").If("Death");
    animator->SetController(controller);
    auto hide = Paint(Color(0.32f, 0.2f, 0.14f, 1)), horn = Paint(Color(0.92f, 0.88f, 0.78f, 1));
    auto dark = Paint(Color(0.12f, 0.08f, 0.06f, 1));
    // The blocks are for show and carry no colliders; contact is handled by the single box on the
    // root.
    Block("Body", Vector3(0.0f, 1.05f, -0.1f), Vector3(1.0f, 0.9f, 2.0f), hide, false, bull);
    Block("Hump", Vector3(0.0f, 1.55f, 0.45f), Vector3(0.9f, 0.45f, 0.8f), hide, false, bull);
    Block("Head", Vector3(0.0f, 1.25f, 1.2f), Vector3(0.6f, 0.6f, 0.6f), hide, false, bull);
    Block("Muzzle", Vector3(0.0f, 1.1f, 1.55f), Vector3(0.45f, 0.35f, 0.2f), dark, false, bull);
    for (float side : {-1.0f, 1.0f}) {
        Block("Horn", Vector3(side * 0.45f, 1.6f, 1.25f), Vector3(0.5f, 0.12f, 0.12f), horn, false, bull);
        Block("HornTip", Vector3(side * 0.7f, 1.78f, 1.25f), Vector3(0.1f, 0.3f, 0.1f), horn, false, bull);
        // Two depths for each of the two sides make the four legs.
        for (float z : {-0.85f, 0.6f})
            Block("Leg", Vector3(side * 0.32f, 0.35f, z), Vector3(0.22f, 0.7f, 0.22f), dark, false, bull);
    }
    auto* controllerScript = bull->AddComponent<BullController>();
    controllerScript->speed = 7.0f;
    controllerScript->turnSpeed = 2.0f;
    return bull;
}

// A scratch record for the time of building: the Build functions fill it and BuildBeatumupScene
// wires its members to the components. It owns nothing, and it is gone when the build returns, so
// nothing may keep a pointer to it.
struct Screens {
    GameObject* canvas = nullptr;
    GameObject* gameplay = nullptr;
    GameObject* touch = nullptr;
    GameObject* complete = nullptr;
    GameObject* gameOver = nullptr;
    GameObject* internet = nullptr;
    engine::CanvasGroup* fader = nullptr;
    engine::Image* healthFill = nullptr;
    engine::Text* wave = nullptr;
    engine::Text* enemies = nullptr;
    engine::Button* bull = nullptr;
    engine::Image* bullFill = nullptr;
    // Each ResultPanel call adds one button to the first three lists. `ad` repeats the city button
    // of a panel that asked for an ad, so that button appears in two lists.
    std::vector<engine::Button*> toCity, retry, quit, ad;
    engine::Button* internetOk = nullptr;
};

// Needs `s.canvas` to exist already.
void BuildHud(Screens& s) {
    s.gameplay = ui::Fill("Gameplay", s.canvas);
    engine::Image* card = ui::Card("HealthCard", s.gameplay, ui::kTopLeft, Vector2(24.0f, -20.0f),
                                   Vector2(360.0f, 64.0f), ui::kInk, 16);
    // With the pivot at the top left corner, the offset places that corner and the card grows
    // right and down. It covers 20 to 84 below the screen's top, leaving 12 before the wave card
    // at 96.
    ui::RectOf(card->gameObject())->SetPivot(Vector2(0.0f, 1.0f));
    ui::Label("HealthLabel", card->gameObject(), "ROBOT", 20, Vector2(0.0f, 0.5f), Vector2(16.0f, 0.0f),
              Vector2(90.0f, 30.0f), ui::kGold, engine::TextAnchor::MiddleCenter, true);
    s.healthFill = ui::Bar("Health", card->gameObject(), Vector2(0.0f, 0.5f), Vector2(116.0f, 0.0f),
                           Vector2(226.0f, 22.0f), ui::kGreen);
    // The wave under the health and the enemies under the coins: nothing shares a row on a narrow screen.
    engine::Image* waveCard = ui::Card("WaveCard", s.gameplay, ui::kTopLeft, Vector2(24.0f, -96.0f),
                                       Vector2(260.0f, 64.0f), ui::kInk, 16);
    ui::RectOf(waveCard->gameObject())->SetPivot(Vector2(0.0f, 1.0f));
    s.wave = ui::Label("Wave", waveCard->gameObject(), "WAVE 1/3", 30, ui::kCentre, Vector2(0.0f),
                       Vector2(240.0f, 50.0f), ui::kWhite, engine::TextAnchor::MiddleCenter, true);
    engine::Image* foes = ui::Card("EnemiesCard", s.gameplay, ui::kTopRight, Vector2(-24.0f, -96.0f),
                                   Vector2(220.0f, 64.0f), ui::kInk, 16);
    // The mirrored pivot: the offset places the card's top right corner, so it grows towards the
    // middle of the screen.
    ui::RectOf(foes->gameObject())->SetPivot(Vector2(1.0f, 1.0f));
    s.enemies = ui::Label("Enemies", foes->gameObject(), "ENEMIES 0", 26, ui::kCentre, Vector2(0.0f),
                          Vector2(200.0f, 50.0f), ui::kRed, engine::TextAnchor::MiddleCenter, true);
    s.bull = ui::Button("BullButton", s.gameplay, "BULL", ui::kBottom, Vector2(0.0f, 70.0f),
                        Vector2(180.0f, 70.0f), ui::kOrange);
    // A child of the button, so the charge bar shows and hides with it.
    s.bullFill = ui::Bar("BullCharge", s.bull->gameObject(), ui::kBottom, Vector2(0.0f, -12.0f),
                         Vector2(160.0f, 8.0f), ui::kGold);
    ui::Label("Keys", s.gameplay, "A/D WALK  ·  W/S STEP  ·  CTRL/CLICK PUNCH  ·  F KICK", 18, ui::kBottom,
              Vector2(0.0f, 16.0f), Vector2(900.0f, 26.0f), ui::kWhite, engine::TextAnchor::MiddleCenter,
              true);
}

// The controls sit beside the gameplay screen under the canvas, not inside it, so they can be
// switched as a menu entry of their own.
void BuildTouchControls(Screens& s) {
    s.touch = ui::Fill("TouchScreenControls", s.canvas);
    GameObject* base =
        ui::Element("Stick", s.touch, ui::kBottomLeft, Vector2(170.0f, 170.0f), Vector2(240.0f, 240.0f));
    base->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.18f);
    auto* stick = base->AddComponent<pkg::VirtualJoystick>();
    GameObject* knob = ui::Element("Knob", base, ui::kCentre, Vector2(0.0f), Vector2(100.0f, 100.0f));
    auto* knobImage = knob->AddComponent<engine::Image>();
    knobImage->color = Color(1, 1, 1, 0.55f);
    // Lets a press on the knob pass through to the base, which carries the joystick component.
    knobImage->raycastTarget = false;
    stick->handle = ui::RectOf(knob);
    auto button = [&](const char* name, const char* label, Vector2 at, Color face) {
        engine::Button* b = ui::Button(std::string(name) + "Button", s.touch, label, ui::kBottomRight, at,
                                       Vector2(150.0f, 150.0f), face);
        // `name` is the input name the game reads and `label` is only the text on the face. Labels
        // can change freely; "Fire" and "StrongPunch" must match what the input code asks for.
        b->gameObject()->AddComponent<pkg::VirtualButton>()->buttonName = name;
    };
    button("Fire", "PUNCH", Vector2(-120.0f, 130.0f), ui::kOrange);
    button("StrongPunch", "KICK", Vector2(-290.0f, 90.0f), ui::kCyan);
}

GameObject* ResultPanel(Screens& s, const std::string& name, const std::string& title,
                        const std::string& line, Color accent, bool withAd) {
    GameObject* panel = ui::Fill(name, s.canvas, &ui::kDim);
    GameObject* card = ui::ModalCard(panel, Vector2(640.0f, 380.0f), accent);
    ui::Label("Title", card, title, 48, ui::kTop, Vector2(0.0f, -60.0f), Vector2(600.0f, 70.0f), accent,
              engine::TextAnchor::MiddleCenter, true);
    ui::Label("Line", card, line, 24, ui::kCentre, Vector2(0.0f, 30.0f), Vector2(580.0f, 40.0f), ui::kMuted);
    s.toCity.push_back(ui::Button("CityButton", card, "CITY", ui::kBottom, Vector2(-150.0f, 80.0f),
                                  Vector2(240.0f, 76.0f), ui::kOrange, sprites::HomeIcon(40)));
    s.retry.push_back(ui::Button("RetryButton", card, "RETRY", ui::kBottom, Vector2(150.0f, 80.0f),
                                 Vector2(240.0f, 76.0f), ui::kCyan, sprites::RetryIcon(40)));
    s.quit.push_back(ui::Button("QuitButton", card, "QUIT", ui::kTopRight, Vector2(-70.0f, -40.0f),
                                Vector2(100.0f, 44.0f), ui::kRed, nullptr, ui::kWhite, 20));
    // Must follow the push into `toCity` above, since it takes that list's last entry as this
    // panel's city button.
    if (withAd) s.ad.push_back(s.toCity.back());
    return panel;
}

void BuildScreens(Screens& s) {
    // The canvas comes first because everything below is parented to it.
    s.canvas = ui::Canvas("Canvas", 0);
    BuildHud(s);
    BuildTouchControls(s);
    s.complete = ResultPanel(s, "LEveCompletepanel", "ARENA CLEARED",
                             "EVERY WAVE IS DOWN. THE CITY IS WAITING.", ui::kGold, true);
    s.gameOver = ResultPanel(s, "GameOver", "KNOCKED OUT", "THE GANG WON THIS ROUND.", ui::kRed, false);
    s.internet = ui::Fill("InternetPanel", s.canvas, &ui::kDim);
    GameObject* card = ui::ModalCard(s.internet, Vector2(560.0f, 260.0f), ui::kCyan);
    ui::Label("Title", card, "NO INTERNET CONNECTION", 30, ui::kTop, Vector2(0.0f, -50.0f),
              Vector2(520.0f, 50.0f), ui::kCyan, engine::TextAnchor::MiddleCenter, true);
    ui::Label("Line", card, "THE FIGHT GOES ON; OFFERS NEED A CONNECTION.", 20, ui::kCentre,
              Vector2(0.0f, 0.0f), Vector2(520.0f, 40.0f), ui::kMuted);
    s.internetOk = ui::Button("OkButton", card, "OK", ui::kBottom, Vector2(0.0f, 60.0f),
                              Vector2(200.0f, 70.0f), ui::kOrange);
    // Created last so that it follows every other screen among the canvas's children and lies over
    // them when it fades.
    GameObject* fader = ui::Fill("Fader", s.canvas, &ui::kInk);
    s.fader = fader->AddComponent<engine::CanvasGroup>();
    fader->AddComponent<pkg::UIFader>();
}

}  // namespace

// Builds in order of dependence: the later parts take pointers to the earlier ones, so the wave
// system comes after the fighter, the screens and their manager. The scene argument is unused, as
// objects are made through GameObject::Create.
void BuildBeatumupScene(engine::Scene&) {
    // Called before any fighter is built, so that it applies to the rigs made below.
    UseMeshRenderersForRigParts();
    BuildStreet();

    GameObject* managers = GameObject::Create("ArenaManagers");
    GameObject::Create("InputManager", managers)->AddComponent<pkg::InputManager>();

    // The player's robot and the bull it can ride.
    GameObject* hero = GameObject::Create("ArenaRobot");
    MakeFighter(*hero, pkg::FighterTeam::Player, engine::RobotRigStyle());
    hero->transform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    auto* heroUnit = hero->GetComponent<pkg::FighterUnit>();
    // Both are set together. Raising only the maximum would start the fight with a partly empty
    // health bar.
    heroUnit->maxHealth = heroUnit->health = 200;
    heroUnit->punchDamage = 20;
    heroUnit->kickDamage = 35;
    hero->AddComponent<pkg::PlayerFighterInput>();
    hero->AddComponent<pkg::PlayerFighterMarker>();
    GameObject* bull = MakeBull();

    // The side-on camera framing the player, kept inside the street.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Vector3(0.0f, 2.5f, 10.0f));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 300.0f;
    cam->AddComponent<engine::AudioListener>();
    auto* follow = cam->AddComponent<beatumCameraFollow>();
    follow->distanceToTarget = 11.0f;
    follow->heightOffset = -2.6f;
    follow->viewAngle = -8.0f;
    // The limits come to -28 and 28, each 8 m inside the fighters' ±36. `MaxRight` takes the
    // negative one and `MinLeft` the positive one, so do not swap them by their names.
    follow->MaxRight = -kStreetHalfLength + 8.0f;
    follow->MinLeft = kStreetHalfLength - 8.0f;

    Screens s;
    BuildScreens(s);
    GameObject* uiObject = GameObject::Create("BeatUmUIManager", managers);
    auto* screens = uiObject->AddComponent<BeatUmUIManager>();
    screens->UI_fader = s.fader;
    // The wave system's screens are registered under its own constants, so both sides use the same
    // names. A screen opened or closed by name needs its entry here.
    screens->UIMenus = {{"Gameplay", s.gameplay, true},
                        {BeatUmUIManager::kTouchScreenControls, s.touch, false},
                        {EnemyWaveSystem::kLevelCompleteScreen, s.complete, false},
                        {EnemyWaveSystem::kGameOverScreen, s.gameOver, false},
                        {EnemyWaveSystem::kInternetScreen, s.internet, false}};
    screens->usesTouchScreenInput = [] { return pkg::InputManager::UsesTouchScreen(); };
    // Placed on the manager's object and not on the gameplay screen, so it keeps updating while
    // that screen is hidden; that is why it checks for the screen being active.
    auto* hud = uiObject->AddComponent<BeatemupHud>();
    hud->player = heroUnit;
    hud->healthFill = s.healthFill;
    hud->ui = screens;
    hud->gameplayScreen = s.gameplay;

    auto* ride = GameObject::Create("BullRide", managers)->AddComponent<BullRide>();
    ride->bull = bull->GetComponent<BullController>();
    ride->rider = heroUnit;
    ride->camera = follow;
    ride->button = s.bull;
    ride->cooldownFill = s.bullFill;
    // The operation is given by name as a string, so renaming it in BullRide means changing it
    // here too; the compiler will not notice.
    s.bull->BindOperation(ride, "Mount");

    GameObject* waves = GameObject::Create("EnemyWaveSystem", managers);
    auto* system = waves->AddComponent<EnemyWaveSystem>();
    system->MaxAttackers = 2;
    // Three waves. The wave label in BuildHud starts out with the fixed text "WAVE 1/3", so keep
    // the two in step.
    system->EnemyWaves = {{3, 50, 6}, {4, 70, 8}, {5, 90, 10}};
    system->LEveCompletepanel = s.complete;
    system->InternetPanel = s.internet;
    system->ui = screens;
    system->player = heroUnit;
    system->waveText = s.wave;
    system->enemiesText = s.enemies;
    system->enemyPrefab = GangsterPrefab();
    system->enemyParent = GameObject::Create("Enemies");
    // On the level complete panel the same city button gets this operation and the one below, with
    // the ad bound first. The game over panel's city button only leaves for the city.
    for (engine::Button* b : s.ad) b->BindOperation(system, "Show_InsAd");
    for (engine::Button* b : s.toCity) b->BindOperation(system, "LoadMain_Gameplay");
    for (engine::Button* b : s.retry) b->BindOperation(system, "Restart_Gameplay");
    for (engine::Button* b : s.quit) b->BindOperation(system, "CloseGame");
    // The handler is kept by the button beyond this function, so it captures a Ref by value and
    // tests it before use instead of holding the raw pointer.
    engine::Ref<BeatUmUIManager> screensRef(screens);
    s.internetOk->onClick += [screensRef] {
        if (screensRef) screensRef->CloseMenu(EnemyWaveSystem::kInternetScreen);
    };

    CreateMessagingCanvas();
}

// Only hands the builder over under its name and build index; nothing of the arena is created by
// this call itself.
void RegisterBeatumupScene() {
    engine::SceneManager::RegisterScene("BeatumupGameplay", kBeatumupBuildIndex, BuildBeatumupScene);
}

}  // namespace scenes
