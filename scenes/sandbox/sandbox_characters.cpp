// "Sandbox.Characters": a 400 x 400 m test ground with an asphalt loop, ramps to jump, a slalom of pillars,
// walls and concrete blocks, crates to knock over and targets to shoot; the robot and the four vehicles
// stand at the start, and one camera follows whatever the player drives.
//
//   1 car, 2 bike, 3 flying car, 4 tank, 5 or 0 the robot; Tab (controller: Back) takes the next one.
//   Driving: W/S or the left stick (triggers: gas and brake), A/D steer, Left Shift (B) boost, Space (A)
//   handbrake; flying car: Space (A) climbs, C (left shoulder) dives; tank: the mouse aims the turret, the
//   left button (right trigger) fires. Robot: the character package's controls. The mouse (right stick)
//   orbits every camera.
#include "scenes/sandbox/sandbox_characters.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/audio/audio_listener.h"
#include "engine/core.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "packages/character/character_setup.h"
#include "packages/character/robot_animator.h"
#include "packages/character/shooter_camera.h"
#include "packages/vehicles/flying_car_controller.h"
#include "packages/vehicles/low_poly_kit.h"
#include "packages/vehicles/tank_controller.h"
#include "packages/vehicles/vehicle_camera.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/vehicle_input.h"
#include "packages/vehicles/vehicle_prefabs.h"
#include "scenes/sandbox/sandbox_audio.h"
#include "scenes/sandbox/sandbox_caption.h"

namespace scenes {
namespace {

using namespace engine;

constexpr int kGroundLayer = 13;
constexpr int kBuildingsLayer = 12;
constexpr float kHalfSize = 200.0f;  // metres: the ground runs from -200 to 200 on x and z

// ---- sandbox behaviours ----------------------------------------------------------------------------------

// A crate that can be shot: it counts the damage, glows red for a moment when hit, and once its health is
// gone it is thrown up and starts again with full health.
class SandboxTarget : public Component {
public:
    int health = 100;
    int maxHealth = 100;
    int hits = 0;
    float flash = 0.0f;  // seconds of glow left

    void TakeDamage(int amount) {
        ++hits;
        health -= amount;
        flash = 0.15f;
        if (health <= 0) {
            health = maxHealth;
            if (auto* rb = GetComponent<Rigidbody>())
                rb->AddForce(Vector3(Random::Range(-2.0f, 2.0f), 9.0f, Random::Range(-2.0f, 2.0f)),
                             ForceMode::VelocityChange);
        }
    }
    void Update() override {
        if (flash <= 0.0f) return;
        flash -= Time::deltaTime();
        if (auto* r = GetComponentInChildren<MeshRenderer>())
            r->material().SetEmissionColor(flash > 0.0f ? Color(0.9f, 0.1f, 0.05f, 1.0f) : Color(0, 0, 0, 1));
    }
};
REFLECT(SandboxTarget, FIELD(health), FIELD(maxHealth), FIELD(hits), OP(TakeDamage))

// Chooses what the player drives: one of the four vehicles or the robot. The chosen one reads the
// controls, the others let go of theirs and hold still; the camera follows the chosen one with its own
// framing (the shooter camera for the robot).
class SandboxDriverSwitch : public Component {
public:
    enum Form { Car = 0, Bike = 1, FlyingCar = 2, Tank = 3, Robot = 4 };
    static constexpr int kForms = 5;

    Ref<pkg::VehicleController> car, bike;
    Ref<pkg::FlyingCarController> flyingCar;
    Ref<pkg::TankController> tank;
    Ref<pkg::CharacterInput> robot;
    Ref<pkg::VehicleCamera> vehicleCamera;
    Ref<pkg::ShooterCamera> shooterCamera;
    Ref<Text> status;
    int current = Car;
    int startForm = Car;

    void Start() override {
        pkg::VehicleInput::EnsureBindings();
        if (!Input::HasButton("NextVehicle")) Input::BindButton("NextVehicle", {KeyCode::Tab});
        Gamepad::MapButton({GamepadButton::Back, "NextVehicle"});
        Select(startForm);
    }

    void Select(int form) {
        current = (form % kForms + kForms) % kForms;
        if (car) Drive(*car, current == Car);
        if (bike) Drive(*bike, current == Bike);
        if (flyingCar) {
            flyingCar->useInput = current == FlyingCar;
            if (current != FlyingCar) flyingCar->ResetInputs();
        }
        if (tank) {
            tank->useInput = current == Tank;
            if (current != Tank) tank->ResetInputs();
        }
        if (robot) robot->IgnoreAllInputExceptCamera(current != Robot);
        Transform* followed = Followed();
        const bool onFoot = current == Robot;
        if (shooterCamera) shooterCamera->SetEnabled(onFoot);
        if (vehicleCamera) vehicleCamera->SetEnabled(!onFoot);
        if (onFoot && shooterCamera && followed) {
            shooterCamera->SetTarget(followed);
            shooterCamera->Snap();
        } else if (!onFoot && vehicleCamera && followed) {
            // Framing per vehicle: the tank's camera stays where the mouse puts it, so the turret aims with
            // it.
            const std::array<Vector2, 4> framing = {Vector2(7.0f, 2.8f), Vector2(5.2f, 2.2f),
                                                    Vector2(9.0f, 3.4f), Vector2(11.0f, 4.6f)};
            vehicleCamera->distance = framing[static_cast<size_t>(current)].x;
            vehicleCamera->height = framing[static_cast<size_t>(current)].y;
            vehicleCamera->recenterDelay = current == Tank ? -1.0f : 1.5f;
            vehicleCamera->SetTarget(followed);
            vehicleCamera->Snap();
        }
    }

    void Update() override {
        const KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                KeyCode::Alpha5};
        for (int i = 0; i < kForms; ++i)
            if (Input::GetKeyDown(keys[i])) Select(i);
        if (Input::GetKeyDown(KeyCode::Alpha0)) Select(Robot);
        if (pkg::VehicleInput::ButtonDown("NextVehicle")) Select(current + 1);
        UpdateStatus();
    }

    // The "Select" operation for scenarios and buttons.
    void SelectForm(int form) { Select(form); }

private:
    static void Drive(pkg::VehicleController& v, bool driven) {
        v.useInput = driven;
        if (!driven) v.ResetInputs();
    }

    Transform* Followed() const {
        switch (current) {
            case Car:
                return car ? car->transform() : nullptr;
            case Bike:
                return bike ? bike->transform() : nullptr;
            case FlyingCar:
                return flyingCar ? flyingCar->transform() : nullptr;
            case Tank:
                return tank ? tank->transform() : nullptr;
            default:
                return robot ? robot->transform() : nullptr;
        }
    }

    void UpdateStatus() {
        Text* label = status.get();
        if (!label) return;
        static const char* names[kForms] = {"Car", "Bike", "Flying car", "Tank", "Robot"};
        std::string line = std::string(names[current]);
        char buffer[96];
        auto boostBar = [](float tank, float capacity) {
            const int filled = capacity > 0.0f ? Mathf::RoundToInt(10.0f * tank / capacity) : 0;
            return std::string(static_cast<size_t>(Mathf::Clamp(filled, 0, 10)), '|') +
                   std::string(static_cast<size_t>(10 - Mathf::Clamp(filled, 0, 10)), '.');
        };
        if ((current == Car || current == Bike) && (current == Car ? car : bike)) {
            const pkg::VehicleController& v = current == Car ? *car : *bike;
            std::snprintf(buffer, sizeof buffer, "   %3.0f km/h   gear %d   boost [%s]%s", v.speed(),
                          v.currentGear(), boostBar(v.boostTank, v.boostCapacity).c_str(),
                          v.boosting() ? "  NITRO" : "");
            line += buffer;
        } else if (current == FlyingCar && flyingCar) {
            std::snprintf(buffer, sizeof buffer, "   %3.0f km/h   %4.1f m up   boost [%s]",
                          flyingCar->speed(), flyingCar->heightAboveGround(),
                          boostBar(flyingCar->boostTank, flyingCar->boostCapacity).c_str());
            line += buffer;
        } else if (current == Tank && tank) {
            std::snprintf(buffer, sizeof buffer, "   %3.0f km/h   turret %+4.0f deg   shells fired %d",
                          tank->speed(), tank->turretAngle(),
                          tank->weapons ? tank->weapons->shotsFired(tank->cannonWeapon) : 0);
            line += buffer;
        }
        label->text = line;
    }
};
REFLECT(SandboxDriverSwitch, FIELD(car), FIELD(bike), FIELD(flyingCar), FIELD(tank), FIELD(robot),
        FIELD(vehicleCamera), FIELD(shooterCamera), FIELD(status), FIELD(current), FIELD(startForm),
        OP(SelectForm))

// ---- building blocks -------------------------------------------------------------------------------------

std::shared_ptr<Material> Paint(const Color& c, const char* name) {
    auto m = Material::Create(Material::kStandard, c);
    m->name = name;
    return m;
}

// A visible box; `collide` gives it a box collider of the same size (static unless `mass` > 0).
GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size,
                const std::shared_ptr<Material>& paint, bool collide, float mass = 0.0f, float yaw = 0.0f) {
    GameObject* g = CreatePrimitive(PrimitiveType::Cube, name);
    g->transform()->SetPosition(center);
    g->transform()->SetRotation(Euler(0, yaw, 0));
    g->transform()->SetLocalScale(size);
    auto* r = g->GetComponent<MeshRenderer>();
    r->SetSharedMaterial(paint);
    if (collide) g->AddComponent<BoxCollider>();
    if (mass > 0.0f) {
        g->AddComponent<Rigidbody>()->SetMass(mass);
        r->interpolate = true;
    } else if (collide) {
        g->SetLayer(kBuildingsLayer);
    }
    return g;
}

// Triangles of an eight-cornered block (bottom four then top four) for a mesh collider, leaving out the
// flat ones (a wedge's front face has no area).
std::vector<uint32_t> BlockTriangles(const std::array<Vector3, 8>& p) {
    std::vector<uint32_t> all = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t j = (i + 1) % 4;
        all.insert(all.end(), {i, j, 4 + j, i, 4 + j, 4 + i});
    }
    std::vector<uint32_t> t;
    for (size_t k = 0; k < all.size(); k += 3) {
        const Vector3 n = Cross(p[all[k + 1]] - p[all[k]], p[all[k + 2]] - p[all[k]]);
        if (SqrMagnitude(n) > 1e-8f) t.insert(t.end(), {all[k], all[k + 1], all[k + 2]});
    }
    return t;
}

// A ramp rising along its heading: `length` long, `width` wide, `height` high at its far end, with a
// vertical back (a kicker). Its surface is a triangle mesh, so wheels roll onto it without a bump.
void Ramp(const std::string& name, const Vector3& foot, float yaw, float width, float length, float height,
          const Color& color) {
    const float w = width * 0.5f;
    const std::array<Vector3, 8> corners = {
        Vector3(-w, 0, 0),    Vector3(w, 0, 0),    Vector3(w, 0, length),      Vector3(-w, 0, length),
        Vector3(-w, 0.0f, 0), Vector3(w, 0.0f, 0), Vector3(w, height, length), Vector3(-w, height, length)};
    pkg::LowPolyKit kit;
    kit.Block(corners, color);
    // Stripes across the slope, a little above it.
    for (int i = 1; i < 5; ++i) {
        const float z0 = length * (i / 5.0f) - 0.3f, z1 = z0 + 0.6f;
        const float y0 = height * z0 / length + 0.01f, y1 = height * z1 / length + 0.01f;
        kit.Block({Vector3(-w + 0.2f, y0, z0), Vector3(w - 0.2f, y0, z0), Vector3(w - 0.2f, y1, z1),
                   Vector3(-w + 0.2f, y1, z1), Vector3(-w + 0.2f, y0 + 0.01f, z0),
                   Vector3(w - 0.2f, y0 + 0.01f, z0), Vector3(w - 0.2f, y1 + 0.01f, z1),
                   Vector3(-w + 0.2f, y1 + 0.01f, z1)},
                  Color(0.95f, 0.85f, 0.2f, 1.0f));
    }
    GameObject* g = GameObject::Create(name);
    g->SetLayer(kGroundLayer);
    g->transform()->SetPosition(foot);
    g->transform()->SetRotation(Euler(0, yaw, 0));
    pkg::LowPolyKit::Part(*g, "Surface", kit.Build(name), pkg::LowPolyKit::VertexColors());
    g->AddComponent<MeshCollider>()->SetMesh(std::vector<Vector3>(corners.begin(), corners.end()),
                                             BlockTriangles(corners));
}

void BuildGround() {
    // The collider: a seamless triangle mesh in 50 m cells (wheels read triangles exactly).
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    const int cells = 8;
    const float step = 2.0f * kHalfSize / cells;
    for (int k = 0; k <= cells; ++k)
        for (int i = 0; i <= cells; ++i)
            vertices.emplace_back(-kHalfSize + step * i, 0.0f, -kHalfSize + step * k);
    for (int k = 0; k < cells; ++k)
        for (int i = 0; i < cells; ++i) {
            const uint32_t a = k * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
    GameObject* grass = CreatePrimitive(PrimitiveType::Plane, "Grass", ground);
    grass->SetLayer(kGroundLayer);
    grass->transform()->SetLocalScale(Vector3(2.0f * kHalfSize / 10.0f, 1.0f, 2.0f * kHalfSize / 10.0f));
    grass->GetComponent<MeshRenderer>()->SetSharedMaterial(Paint({0.42f, 0.55f, 0.36f, 1}, "Grass"));

    // An asphalt loop round the middle (look only: the ground carries everything), with a centre line.
    auto asphalt = Paint({0.22f, 0.22f, 0.24f, 1}, "Asphalt");
    auto line = Paint({0.92f, 0.92f, 0.88f, 1}, "Line");
    const float h = 90.0f;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float s = side < 2 ? 1.0f : -1.0f;
        const Vector3 at = alongX ? Vector3(0, 0.01f, s * h) : Vector3(s * h, 0.01f, 0);
        const Vector3 size = alongX ? Vector3(2 * h + 14, 0.02f, 14) : Vector3(14, 0.02f, 2 * h + 14);
        Box("Road", at, size, asphalt, false);
        for (int d = -8; d <= 8; ++d) {
            const Vector3 dash =
                alongX ? Vector3(d * 10.0f, 0.025f, s * h) : Vector3(s * h, 0.025f, d * 10.0f);
            Box("Dash", dash, alongX ? Vector3(4, 0.01f, 0.3f) : Vector3(0.3f, 0.01f, 4), line, false);
        }
    }
    // A low wall round the edge of the world.
    auto wall = Paint({0.6f, 0.58f, 0.55f, 1}, "Wall");
    for (int side = 0; side < 4; ++side) {
        const float s = side < 2 ? 1.0f : -1.0f;
        const bool alongX = side % 2 == 0;
        Box("EdgeWall", alongX ? Vector3(0, 1.5f, s * kHalfSize) : Vector3(s * kHalfSize, 1.5f, 0),
            alongX ? Vector3(2 * kHalfSize, 3, 1) : Vector3(1, 3, 2 * kHalfSize), wall, true);
    }
}

void BuildCourse() {
    const Color rampColor(0.85f, 0.4f, 0.15f, 1.0f);
    // Jumps on the loop's straights and a big one in the middle field.
    Ramp("RampEast", Vector3(90, 0, -30), 0.0f, 9.0f, 14.0f, 2.2f, rampColor);
    Ramp("RampNorth", Vector3(-20, 0, 90), 90.0f, 9.0f, 16.0f, 3.0f, rampColor);
    Ramp("KickerWest", Vector3(-90, 0, 25), 180.0f, 8.0f, 8.0f, 1.4f, rampColor);
    Ramp("BigJump", Vector3(30, 0, 20), 0.0f, 12.0f, 22.0f, 5.0f, Color(0.2f, 0.5f, 0.85f, 1.0f));
    Ramp("Landing", Vector3(30, 0, 78), 180.0f, 12.0f, 22.0f, 4.0f, Color(0.2f, 0.5f, 0.85f, 1.0f));
    // Slalom of pillars down the west straight, concrete blocks and a wall to hide behind.
    auto concrete = Paint({0.7f, 0.7f, 0.68f, 1}, "Concrete");
    auto stripe = Paint({0.95f, 0.3f, 0.2f, 1}, "Pillar");
    for (int i = 0; i < 7; ++i)
        Box("Pillar", Vector3(-90.0f + (i % 2 == 0 ? -3.0f : 3.0f), 1.5f, -60.0f + i * 12.0f),
            Vector3(1.2f, 3, 1.2f), stripe, true);
    for (int i = 0; i < 6; ++i)
        Box("Block", Vector3(-40.0f + i * 7.0f, 1.0f, -40.0f + (i % 3) * 5.0f), Vector3(4, 2, 2), concrete,
            true, 0.0f, i * 25.0f);
    Box("Wall", Vector3(-45, 2.5f, 40), Vector3(20, 5, 1.5f), concrete, true);
    // Crates in stacks to drive through, and targets downrange of the tank.
    auto crate = Paint({0.72f, 0.52f, 0.28f, 1}, "Crate");
    for (int stack = 0; stack < 4; ++stack)
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3 - row; ++col)
                Box("Crate",
                    Vector3(10.0f + stack * 8.0f + col * 1.1f + row * 0.55f, 0.5f + row * 1.0f, -55.0f),
                    Vector3(1.0f), crate, true, 25.0f);
    auto target = Paint({0.85f, 0.85f, 0.9f, 1}, "Target");
    for (int i = 0; i < 5; ++i) {
        GameObject* t =
            Box("Target", Vector3(-60.0f + i * 6.0f, 1.0f, -120.0f), Vector3(2.0f), target, true, 150.0f);
        t->AddComponent<SandboxTarget>();
    }
}

void BuildSky() {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.0045f;
    RenderSettings::fogColor = Color(0.72f, 0.8f, 0.88f, 1.0f);
    RenderSettings::skyColor = Color(0.32f, 0.55f, 0.88f, 1.0f);
    RenderSettings::horizonColor = Color(0.78f, 0.85f, 0.92f, 1.0f);
    RenderSettings::shadowDistance = 80.0f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(48, -35, 0));
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.1f;
}

pkg::CharacterInput* BuildRobot(const Vector3& at) {
    UseMeshRenderersForRigParts();
    pkg::CharacterDef def;
    def.name = "Robot";
    pkg::CharacterParts parts = pkg::BuildCharacter(def, at);
    parts.root->transform()->SetRotation(Euler(0, 20, 0));
    parts.root->AddComponent<Animator>()->SetController(pkg::MakeRobotAnimatorController());
    BuildHumanoidRig(*parts.root, RobotRigStyle());
    return parts.input;
}

Text* BuildHud() {
    GameObject* canvasObject = CreateUIObject("HUD", nullptr);
    canvasObject->AddComponent<Canvas>();
    auto label = [&](const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                     int fontSize, const std::string& text) {
        GameObject* g = CreateUIObject(name, canvasObject);
        auto* rt = static_cast<RectTransform*>(g->transform());
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        auto* t = g->AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->color = Color(1, 1, 1, 1);
        t->raycastTarget = false;
        g->AddComponent<Shadow>()->effectDistance = Vector2(2, -2);
        return t;
    };
    label("Keys", {0, 0}, {0, 0}, {16, 12}, {1250, 60}, 16,
          "1 car  2 bike  3 flying car  4 tank  5 robot  (Tab / Back: next)    WSAD drive   Shift boost   "
          "Space handbrake, climb   C dive   mouse look, aim   click fire");
    return label("Status", {0, 1}, {0, 1}, {16, -12}, {1000, 40}, 26, "");
}

void BuildCast() {
    // On the south straight, facing east along it: the car at the back, the others lined up ahead of it, so
    // the camera behind the car sees them all.
    const Vector3 start(-60, 0, -90);
    const Quaternion east = Euler(0, 90, 0);
    pkg::VehicleDef carDef = pkg::DefaultCarDef();
    carDef.name = "PlayerCar";
    GameObject* car = Instantiate(pkg::MakeCarPrefab(carDef), start + Vector3(0, 0.05f, -2.5f), east);
    GameObject* bike = Instantiate(pkg::MakeBikePrefab(), start + Vector3(10, 0.05f, 2.5f), east);
    pkg::CharacterInput* robot = BuildRobot(start + Vector3(8, 0.02f, -4.5f));
    GameObject* flyer = Instantiate(pkg::MakeFlyingCarPrefab(), start + Vector3(19, 3.0f, -3.0f), east);
    GameObject* tank = Instantiate(pkg::MakeTankPrefab(), start + Vector3(32, 0.02f, 3.0f), east);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(start + Vector3(-8, 3, -2.5f));
    auto* camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 600.0f;
    cam->AddComponent<AudioListener>();
    auto* chase = cam->AddComponent<pkg::VehicleCamera>();
    auto* shooter = cam->AddComponent<pkg::ShooterCamera>();
    shooter->SetEnabled(false);

    auto* driver = GameObject::Create("DriverSwitch")->AddComponent<SandboxDriverSwitch>();
    driver->car = car->GetComponent<pkg::VehicleController>();
    driver->bike = bike->GetComponent<pkg::VehicleController>();
    driver->flyingCar = flyer->GetComponent<pkg::FlyingCarController>();
    driver->tank = tank->GetComponent<pkg::TankController>();
    driver->robot = robot;
    driver->vehicleCamera = chase;
    driver->shooterCamera = shooter;
    driver->status = BuildHud();
    driver->startForm = SandboxDriverSwitch::Car;
}

}  // namespace

void RegisterSandboxCharactersScene() {
    SceneManager::RegisterScene("Sandbox.Characters", -1, [](Scene&) {
        Random::InitState(11);
        BuildSky();
        BuildGround();
        BuildCourse();
        BuildCast();
        AddSandboxCaption(
            "SANDBOX.CHARACTERS  -  the five player forms on a course: 1 car, 2 bike, 3 flying car, 4 tank, "
            "5 robot");
        Debug::Log(
            "Sandbox.Characters: 1 car, 2 bike, 3 flying car, 4 tank, 5 robot; W/S A/D drive, Shift boost, "
            "Space handbrake or climb, C dive, mouse look and aim, left button fire");
    });
}

}  // namespace scenes
