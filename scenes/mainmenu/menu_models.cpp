// Building the menu's 3D stage.
#include "scenes/mainmenu/menu_models.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/core/equipment_looks.h"
#include "packages/character/robot_animator.h"
#include "scenes/mainmenu/menu_layout.h"
#include "scenes/sandbox/sandbox_audio.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Adds a small yaw to the current local rotation each frame, scaled by the frame time so the speed
// doesn't depend on the frame rate. The starting angle set by a builder is kept as the base, and
// children of the object turn along with it.
void Turntable::Update() {
    engine::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() *
                        engine::Euler(0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

namespace {

// Each call creates a new material, so callers keep the pointer and hand it to several pieces when
// those should share one. The default black glow adds no emission.
std::shared_ptr<engine::Material> Paint(const Color& c, const char* name,
                                        const Color& glow = Color(0, 0, 0, 1)) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    m->name = name;
    m->SetEmissionColor(glow);
    return m;
}

// Position, size and angles (in degrees) are all relative to the parent. The paint is set as a
// shared material, so changing it later changes every piece that was given the same pointer. The
// primitive has to carry a MeshRenderer, because the result of GetComponent is used without a
// check.
GameObject* Piece(PrimitiveType type, const char* name, GameObject* parent, const Vector3& at,
                  const Vector3& size, const std::shared_ptr<engine::Material>& paint,
                  const Vector3& euler = Vector3(0.0f)) {
    GameObject* g = engine::CreatePrimitive(type, name, parent);
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalRotation(engine::Euler(euler.x, euler.y, euler.z));
    g->transform()->SetLocalScale(size);
    g->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);
    return g;
}

GameObject* BuildEnvironment() {
    GameObject* env = GameObject::Create("Environment");
    auto floor = Paint(Color(0.09f, 0.11f, 0.17f, 1.0f), "MenuFloor");
    auto lane = Paint(Color(0.14f, 0.17f, 0.25f, 1.0f), "MenuLane");
    auto podium = Paint(Color(0.2f, 0.23f, 0.32f, 1.0f), "Podium");
    auto rim = Paint(Color(1.0f, 0.6f, 0.15f, 1.0f), "PodiumRim", Color(0.9f, 0.45f, 0.1f, 1.0f));
    Piece(PrimitiveType::Cylinder, "Floor", env, Vector3(0.0f, -0.05f, 6.0f), Vector3(60.0f, 0.05f, 60.0f),
          floor);
    for (int i = -3; i <= 3; ++i)
        Piece(PrimitiveType::Cube, "Lane", env, Vector3(i * 4.0f, -0.01f, 12.0f),
              Vector3(0.12f, 0.02f, 30.0f), lane);
    Piece(PrimitiveType::Cylinder, "Podium", env, Vector3(0.0f, 0.04f, 0.0f), Vector3(2.6f, 0.08f, 2.6f),
          podium);
    // Wider than the podium but thinner and set lower, so it shows as a glowing edge around the
    // foot.
    Piece(PrimitiveType::Cylinder, "PodiumRim", env, Vector3(0.0f, 0.02f, 0.0f), Vector3(2.8f, 0.04f, 2.8f),
          rim);

    // The skyline: towers in an arc behind the stage, their window bands lit.
    const Color towerColours[] = {Color(0.16f, 0.19f, 0.3f, 1.0f), Color(0.2f, 0.17f, 0.28f, 1.0f),
                                  Color(0.13f, 0.2f, 0.27f, 1.0f)};
    // Windows and beacons use one material each across the whole skyline, while every tower gets
    // its own body paint inside the loop.
    auto windows = Paint(Color(1.0f, 0.85f, 0.5f, 1.0f), "TowerWindows", Color(0.95f, 0.7f, 0.35f, 1.0f));
    auto beacon = Paint(Color(1.0f, 0.2f, 0.2f, 1.0f), "Beacon", Color(1.0f, 0.15f, 0.1f, 1.0f));
    for (int i = 0; i < 17; ++i) {
        // The remainders stand in for random numbers, so the skyline is the same on every run.
        // Towers sit about 10 degrees apart with a shift of -3 to 3: for i = 1, 37 % 7 = 2 gives
        // -80 + 10 - 1 = -71 degrees.
        const float angle = -80.0f + i * 10.0f + ((i * 37) % 7 - 3);
        // Multiplication and remainder run left to right, so this is (i * 53) % 11 and the radius
        // stays within 34 to 44. The height and width below work the same way: i = 1 gives radius
        // 43, height 24 and width 9.
        const float radius = 34.0f + (i * 53 % 11);
        const float rad = angle * 3.14159265f / 180.0f;
        // Sine goes to x and cosine to z, so angle 0 lies straight ahead along +z, the way the
        // camera looks. The extra 4 pushes the whole arc back.
        const Vector3 at(std::sin(rad) * radius, 0.0f, std::cos(rad) * radius + 4.0f);
        const float height = 12.0f + (i * 71 % 13) * 2.0f;
        const float width = 5.0f + (i * 29 % 5);
        auto body = Paint(towerColours[i % 3], "Tower");
        // A cube is placed by its centre, so raising it by half its height stands its base on y =
        // 0.
        GameObject* tower = Piece(PrimitiveType::Cube, "Tower", env, at + Vector3(0.0f, height * 0.5f, 0.0f),
                                  Vector3(width, height, width), body, Vector3(0.0f, angle, 0.0f));
        (void)tower;
        // Bands stop at least 1 below the top: a height of 12 gets five, at 2, 4.2, 6.4, 8.6 and
        // 10.8. Each is 0.04 wider than the tower, so it stands 0.02 proud of every wall instead
        // of being hidden inside.
        for (float y = 2.0f; y < height - 1.0f; y += 2.2f)
            Piece(PrimitiveType::Cube, "Windows", env, at + Vector3(0.0f, y, 0.0f),
                  Vector3(width + 0.04f, 0.35f, width + 0.04f), windows, Vector3(0.0f, angle, 0.0f));
        // Picks towers 1, 5, 9 and 13.
        if (i % 4 == 1)
            Piece(PrimitiveType::Sphere, "Beacon", env, at + Vector3(0.0f, height + 0.3f, 0.0f),
                  Vector3(0.5f), beacon);
    }
    return env;
}

// The glow colour serves as both the ring's base colour and its emission. The ring is wider than
// the base, so its edge shows around it. The plate starts inactive and has to be switched on by
// whoever uses the stage.
GameObject* BuildPlate(const char* name, const Color& glow) {
    GameObject* plate = GameObject::Create(name);
    auto base = Paint(Color(0.24f, 0.28f, 0.38f, 1.0f), "PlateBase");
    auto ring = Paint(glow, "PlateRing", glow);
    Piece(PrimitiveType::Cylinder, "Base", plate, Vector3(0.0f, 0.1f, 0.0f), Vector3(2.3f, 0.06f, 2.3f),
          base);
    Piece(PrimitiveType::Cylinder, "Ring", plate, Vector3(0.0f, 0.09f, 0.0f), Vector3(2.45f, 0.05f, 2.45f),
          ring);
    plate->AddComponent<Turntable>();
    plate->SetActive(false);
    return plate;
}

// Robots are root objects with their own Turntable and are not children of the robot plate, so
// showing the plate does not show a robot; each has to be activated itself.
GameObject* BuildRobot(int index, const Color& body) {
    UseMeshRenderersForRigParts();
    GameObject* root = GameObject::Create("MenuRobot" + std::to_string(index));
    root->transform()->SetPosition(Vector3(0.0f, 0.16f, 0.0f));
    root->transform()->SetRotation(engine::Euler(0.0f, 200.0f, 0.0f));
    root->AddComponent<engine::Animator>()->SetController(pkg::MakeRobotAnimatorController());
    engine::RigStyle style = engine::RobotRigStyle();
    style.body = body;
    // Only the body and arms take the given colour; the other parts keep what RobotRigStyle
    // supplies.
    style.arms = body;
    engine::BuildHumanoidRig(*root, style);
    root->AddComponent<Turntable>()->degreesPerSecond = 12.0f;
    root->SetActive(false);
    return root;
}

// Builds the car from primitives around its root at full size, then lets the root's scale shrink
// it: the 4.1 long body becomes about 2.13, within the plate's 2.3 width. The index changes the
// shape as well as the name, so it must stay matched to the paint's index.
GameObject* BuildCar(int index, const Color& paintColour) {
    GameObject* root = GameObject::Create("MenuCar" + std::to_string(index));
    root->transform()->SetLocalPosition(Vector3(0.0f, 0.13f, 0.0f));
    root->transform()->SetLocalRotation(engine::Euler(0.0f, 215.0f, 0.0f));
    root->transform()->SetLocalScale(Vector3(0.52f));  // a show model: the whole car on the plate
    auto paint = Paint(paintColour, "CarPaint");
    auto glass = Paint(Color(0.1f, 0.14f, 0.2f, 1.0f), "CarGlass", Color(0.05f, 0.08f, 0.14f, 1.0f));
    auto tyre = Paint(Color(0.06f, 0.06f, 0.07f, 1.0f), "Tyre");
    auto rimPaint = Paint(Color(0.75f, 0.78f, 0.82f, 1.0f), "Rim");
    auto lamp = Paint(Color(1.0f, 0.95f, 0.8f, 1.0f), "HeadLamp", Color(1.0f, 0.95f, 0.8f, 1.0f));
    auto tail = Paint(Color(1.0f, 0.1f, 0.1f, 1.0f), "TailLamp", Color(0.9f, 0.05f, 0.05f, 1.0f));
    // Scales the heights of body, cabin, roof and lamps, but not the wheels. For index 2 the body
    // spans about 0.26 to 0.68 instead of 0.3 to 0.8.
    const float low = index == 2 ? 0.85f : 1.0f;  // the coupe sits lower
    Piece(PrimitiveType::Cube, "Body", root, Vector3(0.0f, 0.55f * low, 0.0f),
          Vector3(1.8f, 0.5f * low, 4.1f), paint);
    Piece(PrimitiveType::Cube, "Cabin", root, Vector3(0.0f, 1.0f * low, -0.25f),
          Vector3(1.55f, 0.5f * low, 2.0f), glass);
    Piece(PrimitiveType::Cube, "Roof", root, Vector3(0.0f, 1.27f * low, -0.3f), Vector3(1.5f, 0.06f, 1.7f),
          paint);
    if (index == 1) {  // the patrol cruiser's light bar
        // The fixed height of 1.36 fits because low is 1 for this index: the roof ends at 1.27 +
        // 0.03 = 1.30, just where the 0.12 high bar begins.
        Piece(PrimitiveType::Cube, "LightRed", root, Vector3(-0.3f, 1.36f, -0.3f),
              Vector3(0.5f, 0.12f, 0.25f), tail);
        Piece(PrimitiveType::Cube, "LightBlue", root, Vector3(0.3f, 1.36f, -0.3f),
              Vector3(0.5f, 0.12f, 0.25f),
              Paint(Color(0.2f, 0.4f, 1.0f, 1.0f), "LightBlue", Color(0.1f, 0.3f, 1.0f, 1.0f)));
    }
    // Side takes -1 and 1, mirroring the lamps and wheels across the car; with the two z values
    // inside, that makes four wheels.
    for (int side = -1; side <= 1; side += 2) {
        Piece(PrimitiveType::Cube, "HeadLamp", root, Vector3(side * 0.62f, 0.6f * low, 2.06f),
              Vector3(0.35f, 0.14f, 0.04f), lamp);
        Piece(PrimitiveType::Cube, "TailLamp", root, Vector3(side * 0.62f, 0.62f * low, -2.06f),
              Vector3(0.35f, 0.12f, 0.04f), tail);
        for (float z : {1.3f, -1.3f}) {
            // The quarter turn about z lays the cylinder's axis along x, like an axle. The centre
            // height of 0.36 is half the 0.72 diameter, so the tyre rests at the root's zero
            // height.
            Piece(PrimitiveType::Cylinder, "Wheel", root, Vector3(side * 0.9f, 0.36f, z),
                  Vector3(0.72f, 0.14f, 0.72f), tyre, Vector3(0.0f, 0.0f, 90.0f));
            Piece(PrimitiveType::Cylinder, "Hub", root, Vector3(side * 0.98f, 0.36f, z),
                  Vector3(0.4f, 0.02f, 0.4f), rimPaint, Vector3(0.0f, 0.0f, 90.0f));
        }
    }
    root->SetActive(false);
    return root;
}

}  // namespace

// Sets the lighting mood, then creates the sun, the camera and the show objects. Only the
// environment is left visible of the objects it returns: both plates, the robots and the cars are
// inactive until the caller picks what to show.
MenuStage BuildMenuStage() {
    // These settings are static, so they apply to rendering as a whole and are not tied to the
    // returned stage.
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Exponential;
    engine::RenderSettings::fogDensity = 0.012f;
    engine::RenderSettings::fogColor = Color(0.07f, 0.08f, 0.16f, 1.0f);
    engine::RenderSettings::skyColor = Color(0.05f, 0.06f, 0.14f, 1.0f);
    engine::RenderSettings::horizonColor = Color(0.25f, 0.16f, 0.3f, 1.0f);
    engine::RenderSettings::ambientSkyColor = Color(0.45f, 0.5f, 0.7f, 1.0f);
    engine::RenderSettings::ambientGroundColor = Color(0.2f, 0.16f, 0.22f, 1.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(
        engine::Euler(40.0f, 25.0f, 0.0f));  // from behind the camera, over its left
    sun->AddComponent<engine::Light>()->intensity = 1.15f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    camera->farClipPlane = 200.0f;
    cam->AddComponent<engine::AudioListener>();
    // No position is set on the camera here, since this component places and aims it in its first
    // LateUpdate.
    cam->AddComponent<MenuCameraFraming>();

    MenuStage stage;
    stage.environment = BuildEnvironment();
    stage.robotPlate = BuildPlate("RobotPlate", Color(0.2f, 0.78f, 1.0f, 1.0f));
    stage.bikePlate = BuildPlate("BikePlate", Color(1.0f, 0.55f, 0.12f, 1.0f));
    // The index ties everything together: robots[i] wears kRobotBodies[i] and cars[i] wears
    // kCarPaints[i], so both colour tables need at least three entries.
    for (int i = 0; i < 3; ++i) {
        GameObject* robot = BuildRobot(i, equipment::kRobotBodies[static_cast<size_t>(i)]);
        stage.robots.push_back(robot);
        GameObject* car = BuildCar(i, equipment::kCarPaints[static_cast<size_t>(i)]);
        // Passing false keeps the local position, angle and scale from BuildCar and reads them
        // relative to the plate. A car therefore needs both itself and bikePlate active to be
        // seen.
        car->transform()->SetParent(stage.bikePlate->transform(), false);  // the cars turn with their plate
        stage.cars.push_back(car);
    }
    return stage;
}

}  // namespace scenes

namespace scenes {
REFLECT_DEFINE(Turntable)
}  // namespace scenes
