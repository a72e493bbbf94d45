// "Sandbox.Render": a short street built from primitives to show what the renderer does: sun and shadows,
// flat-shaded blocks in several colours, fog and sky, instanced repeats (lamps, windows), a rope drawn by its
// "_Progress", looping smoke, one-shot spark bursts that remove themselves, and police lights whose emission
// blinks. The camera flies with WASD / arrows, Q and E (down, up), Shift (faster) and the right mouse button
// (look).
#include "scenes/sandbox/sandbox_render.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "scenes/sandbox/sandbox_caption.h"

namespace scenes {
namespace {

using namespace engine;

// Flies the camera: keys move it along its own axes, the right mouse button turns it.
class FlyCamera : public Component {
public:
    float speed = 8.0f;       // metres per second (Shift: four times)
    float lookSpeed = 20.0f;  // degrees per unit of "Mouse X" / "Mouse Y"
    float pitch = 0.0f, yaw = 0.0f;

    // Takes the starting angles from the rotation the scene gave the camera, so the first drag
    // goes on from that view. Angles above 180 are folded to negative ones: a pitch read as 350
    // becomes -10. Left at 350, it would be clamped to 85 on the first drag and the view would
    // jump.
    void Start() override {
        const Vector3 e = transform()->eulerAngles();
        pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
        yaw = e.y;
    }
    // Uses unscaled time, so the camera still flies when the game's time is slowed or stopped.
    void Update() override {
        const float dt = Time::unscaledDeltaTime();
        if (Input::GetMouseButton(1)) {
            yaw += Input::GetAxis("Mouse X") * lookSpeed;
            // Positive pitch looks down, so pushing the mouse up subtracts. The limit of 85
            // degrees stops short of straight up or down, where yaw and roll would turn about the
            // same axis.
            pitch = Mathf::Clamp(pitch - Input::GetAxis("Mouse Y") * lookSpeed, -85.0f, 85.0f);
            transform()->SetRotation(Euler(pitch, yaw, 0.0f));
        }
        Vector3 move{Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical")};
        if (Input::GetKey(KeyCode::E)) move.y += 1.0f;
        if (Input::GetKey(KeyCode::Q)) move.y -= 1.0f;
        const float fast = Input::GetKey(KeyCode::LeftShift) ? 4.0f : 1.0f;
        // Space::Self moves along the camera's own axes, so E climbs along the tilted up axis
        // rather than the world's. The move isn't normalised: W and D together go about 1.41 times
        // as fast as either alone. With Shift, one key gives 8 * 4 = 32 metres a second.
        transform()->Translate(move * speed * fast * dt, Space::Self);
    }
};
REFLECT(FlyCamera, FIELD(speed), FIELD(lookSpeed), FIELD(pitch), FIELD(yaw))

// Alternates two emission colours on the renderers of a light bar, like a police car's lights.
class BlinkingLights : public Component {
public:
    float interval = 0.3f;  // seconds per phase
    Color first{4.0f, 0.2f, 0.2f, 1.0f};
    Color second{0.2f, 0.4f, 4.0f, 1.0f};
    Ref<MeshRenderer> left, right;
    bool phase = false;

    // The first Flip comes without delay and the next ones 0.3 s apart, so a full red and blue
    // cycle takes 0.6 s. The interval is read here once; changing the field later doesn't alter a
    // running repeat.
    void Start() override { InvokeRepeating("Flip", 0.0f, interval); }
    // The phase starts false and is flipped before use, so the first call lights the left lamp and
    // dims the right one. The resting lamp keeps a faint emission of 0.05 rather than going fully
    // black. A lamp whose reference is empty is skipped.
    void Flip() {
        phase = !phase;
        if (left) left->material().SetEmissionColor(phase ? first : Color(0.05f, 0, 0, 1));
        if (right) right->material().SetEmissionColor(phase ? Color(0, 0, 0.05f, 1) : second);
    }
};
// Flip is started by its name as a string, so a rename has to change the method, the string in
// Start and the OP entry together.
REFLECT(BlinkingLights, FIELD(interval), FIELD(first), FIELD(second), FIELD(left), FIELD(right), FIELD(phase),
        OP(Flip))

// Grows the rope's drawn part from 0 to 1, holds it, and starts again.
class RopeGrow : public Component {
public:
    float growSeconds = 1.5f;
    float holdSeconds = 1.0f;
    float t = 0.0f;
    Ref<LineRenderer> line;

    // With the default times, t runs from 0 to 2.5 s. At 0.75 s the progress is 0.5, from 1.5 s on
    // the clamp holds it at 1, and after 2.5 s the rope starts again from nothing. growSeconds is
    // a divisor, so it must stay above zero.
    void Update() override {
        t += Time::deltaTime();
        if (t > growSeconds + holdSeconds) t = 0.0f;
        if (line) line->material().SetFloat("_Progress", Mathf::Clamp01(t / growSeconds));
    }
};
REFLECT(RopeGrow, FIELD(growSeconds), FIELD(holdSeconds), FIELD(t), FIELD(line))

GameObject* SpawnSparks(const Vector3& at);

// Sets off a shower of sparks every few seconds; each shower removes itself when its last spark is gone.
class SparkSpawner : public Component {
public:
    float every = 2.0f;
    int spawned = 0;
    // The first shower comes after 0.2 s, the following ones every two seconds by default.
    void Start() override { InvokeRepeating("Burst", 0.2f, every); }
    void Burst() {
        // The position is read at each burst, so moving this object moves the later showers. The
        // returned object isn't kept, because SpawnSparks sets it up to destroy itself.
        SpawnSparks(transform()->position());
        ++spawned;
    }
};
REFLECT(SparkSpawner, FIELD(every), FIELD(spawned), OP(Burst))

// ---- building blocks -------------------------------------------------------------------------------------

std::shared_ptr<Material> Paint(const Color& c, const char* name) {
    auto m = Material::Create(Material::kStandard, c);
    m->name = name;
    return m;
}

// Position and scale are relative to the parent, or to the world when there is none. The material
// is shared, not made here: callers pass the same pointer to several blocks so that they can be
// drawn together. The renderer is returned so that a caller can go on to the object, its transform
// or its material.
MeshRenderer* Block(const std::string& name, PrimitiveType type, const Vector3& pos, const Vector3& scale,
                    const std::shared_ptr<Material>& material, GameObject* parent = nullptr) {
    GameObject* g = CreatePrimitive(type, name, parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(scale);
    auto* r = g->GetComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
}

GameObject* SpawnSparks(const Vector3& at) {
    GameObject* g = GameObject::Create("Sparks");
    g->transform()->SetPosition(at);
    g->transform()->SetRotation(Euler(-90, 0, 0));  // the cone points up
    auto* ps = g->AddComponent<ParticleSystem>();
    // The system must not loop: the stop action below takes effect when the system stops, and a
    // looping one would go on for ever.
    ps->loop = false;
    ps->duration = 0.3f;
    // No steady stream: all 40 sparks come from the single burst at time 0.
    ps->emissionRate = 0.0f;
    ps->bursts = {ParticleBurst{0.0f, 40}};
    ps->startLifetime = 0.6f;
    ps->startLifetimeRandom = 0.5f;
    ps->startSpeed = 4.0f;
    ps->startSpeedRandom = 3.0f;
    ps->startSize = 0.25f;
    ps->startColor = Color(1.0f, 0.8f, 0.3f, 1.0f);
    ps->colorAtEnd = Color(1.0f, 0.3f, 0.1f, 0.0f);
    ps->sizeAtEnd = 0.3f;
    ps->shapeAngle = 35.0f;
    ps->gravityModifier = 1.0f;
    ps->simulationSpace = ParticleSimulationSpace::World;
    // Each call makes a new object that nobody else holds. Without this, the spawner would leave
    // 30 finished systems a minute in the scene.
    ps->stopAction = ParticleStopAction::Destroy;
    auto glow = Material::Create(Material::kParticle);
    glow->name = "Spark";
    glow->renderMode = RenderMode::Additive;
    ps->SetSharedMaterial(glow);
    return g;
}

void BuildStreet() {
    GameObject* street = GameObject::Create("Street");
    const auto asphalt = Paint({0.22f, 0.23f, 0.26f, 1}, "Asphalt");
    const auto kerb = Paint({0.62f, 0.62f, 0.60f, 1}, "Sidewalk");
    const auto stripe = Paint({0.95f, 0.85f, 0.30f, 1}, "Stripe");
    // The sidewalks are 5 wide and centred at 8.5, so their inner edges lie at x = 6 and -6, where
    // the road's edges are. Changing the road's width means moving the sidewalks, and the lamps
    // that stand on them, too.
    Block("Road", PrimitiveType::Plane, {0, 0, 40}, {1.2f, 1, 12}, asphalt, street);
    Block("SidewalkLeft", PrimitiveType::Cube, {-8.5f, 0.1f, 40}, {5, 0.2f, 120}, kerb, street);
    Block("SidewalkRight", PrimitiveType::Cube, {8.5f, 0.1f, 40}, {5, 0.2f, 120}, kerb, street);
    // Stripes are 2.2 long and 5 apart, which leaves gaps of 2.8. They are raised so that their
    // tops sit 0.02 above the road and don't flicker against its surface.
    for (int i = 0; i < 24; ++i)
        Block("Stripe" + std::to_string(i), PrimitiveType::Cube, {0, 0.01f, -10.0f + i * 5.0f},
              {0.25f, 0.02f, 2.2f}, stripe, street);

    // Blocks of flats in a few readable colours, with lit windows (the same mesh and material everywhere,
    // so they draw instanced).
    const Color colours[] = {{0.85f, 0.45f, 0.38f, 1}, {0.33f, 0.62f, 0.62f, 1}, {0.93f, 0.80f, 0.45f, 1},
                             {0.55f, 0.50f, 0.75f, 1}, {0.45f, 0.68f, 0.42f, 1}, {0.85f, 0.85f, 0.82f, 1}};
    std::shared_ptr<Material> paints[6];
    for (int i = 0; i < 6; ++i) paints[i] = Paint(colours[i], ("Facade" + std::to_string(i)).c_str());
    auto window = Material::Create(Material::kStandard, Color(0.15f, 0.18f, 0.25f, 1));
    window->name = "Window";
    window->SetEmissionColor(Color(0.55f, 0.50f, 0.30f, 1));
    GameObject* blocks = GameObject::Create("Buildings");
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 9; ++i) {
            // Stepping by 5 modulo 6 gives neighbours different colours: the left side runs 0, 5,
            // 4, 3 and so on. The right side starts at 2, so facing blocks differ as well.
            const int pick = (i * 5 + (side > 0 ? 2 : 0)) % 6;
            // Heights run from 6 to 18 in steps of 3. The 20 keeps the left operand of % positive:
            // for i = 0 on the left, 0 - 3 + 20 = 17 leaves 2, so the height is 12. Without it, -3
            // would give a negative remainder and a negative height.
            const float height = 6.0f + static_cast<float>((i * 7 + side * 3 + 20) % 5) * 3.0f;
            const float z = -6.0f + i * 12.0f;
            const float x = side * 16.5f;
            // The cube is centred on its position, so half the height puts its base on the ground.
            // Right-hand blocks are numbered from 10, which keeps the names apart from Block0 to
            // Block8 on the left.
            MeshRenderer* b = Block("Block" + std::to_string(side > 0 ? 10 + i : i), PrimitiveType::Cube,
                                    {x, height * 0.5f, z}, {12, height, 10}, paints[pick], blocks);
            b->gameObject()->SetTag("Buildings");
            // Rows of windows stand 3 apart and stay more than 1 below the roof: a height of 12
            // gives rows at 3, 6 and 9. The windows hang under the block's parent, not the block
            // itself, whose scale of 12 by height by 10 would stretch them. The offset of 6.02
            // sets them just proud of the facade, which is 6 from the centre.
            for (int floor = 1; floor * 3.0f < height - 1.0f; ++floor)
                for (int w = -1; w <= 1; ++w)
                    Block("Window", PrimitiveType::Cube, {x - side * 6.02f, floor * 3.0f, z + w * 3.0f},
                          {0.1f, 1.2f, 1.6f}, window, b->gameObject()->parent());
        }
    }

    // Street lamps with glowing heads.
    const auto pole = Paint({0.25f, 0.27f, 0.30f, 1}, "Pole");
    auto bulb = Material::Create(Material::kStandard, Color(1.0f, 0.95f, 0.8f, 1));
    bulb->name = "Bulb";
    bulb->SetEmissionColor(Color(1.6f, 1.4f, 1.0f, 1));
    for (int i = 0; i < 8; ++i) {
        // Lamps alternate sides every 8 metres, so those on one side are 16 apart. At 6.6 they
        // stand just inside the sidewalk's edge.
        const float x = (i % 2 == 0) ? -6.6f : 6.6f, z = -4.0f + i * 8.0f;
        Block("LampPole", PrimitiveType::Cylinder, {x, 2.4f, z}, {0.15f, 2.4f, 0.15f}, pole, street);
        Block("LampHead", PrimitiveType::Sphere, {x, 4.9f, z}, {0.5f, 0.5f, 0.5f}, bulb, street);
    }
}

void BuildCars() {
    const Color bodies[] = {{0.80f, 0.15f, 0.15f, 1}, {0.15f, 0.35f, 0.80f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    const auto glass = Paint({0.20f, 0.25f, 0.32f, 1}, "Glass");
    const auto tyre = Paint({0.08f, 0.08f, 0.09f, 1}, "Tyre");
    for (int i = 0; i < 3; ++i) {
        GameObject* car = GameObject::Create("Car" + std::to_string(i));
        car->SetTag("TrafficCar");
        // The middle car drives on the other side, so it gets both the negative x and the half
        // turn; change the two together.
        car->transform()->SetPosition({i == 1 ? -2.5f : 2.5f, 0, 6.0f + i * 11.0f});
        car->transform()->SetRotation(Euler(0, i == 1 ? 180.0f : 0.0f, 0));
        Block("Body", PrimitiveType::Cube, {0, 0.75f, 0}, {1.9f, 0.8f, 4.2f}, Paint(bodies[i], "CarPaint"),
              car);
        Block("Cabin", PrimitiveType::Cube, {0, 1.45f, -0.3f}, {1.7f, 0.65f, 2.2f}, glass, car);
        // The index picks the corner: odd or even chooses the side, below 2 the front axle. The
        // cylinder stands upright by default, so it is turned 90 degrees to roll, and its centre
        // height of 0.38 equals its radius, so it rests on the ground.
        for (int w = 0; w < 4; ++w)
            Block("Wheel", PrimitiveType::Cylinder, {(w % 2 ? 0.95f : -0.95f), 0.38f, (w < 2 ? 1.4f : -1.4f)},
                  {0.76f, 0.12f, 0.76f}, tyre, car)
                ->transform()
                ->SetLocalRotation(Euler(0, 0, 90));
    }

    // The police car: white and black, with a light bar that blinks red and blue.
    GameObject* police = GameObject::Create("PoliceCar");
    police->SetTag("Police");
    police->transform()->SetPosition({-2.5f, 0, 14.0f});
    police->transform()->SetRotation(Euler(0, 200, 0));
    Block("Body", PrimitiveType::Cube, {0, 0.75f, 0}, {1.9f, 0.8f, 4.4f},
          Paint({0.1f, 0.1f, 0.12f, 1}, "PoliceDark"), police);
    // Slightly wider than the body, 1.95 against 1.9, so the white sides show in front of the dark
    // ones instead of sharing a surface with them.
    Block("Doors", PrimitiveType::Cube, {0, 0.8f, 0}, {1.95f, 0.5f, 2.0f},
          Paint({0.95f, 0.95f, 0.95f, 1}, "PoliceWhite"), police);
    Block("Cabin", PrimitiveType::Cube, {0, 1.45f, -0.2f}, {1.7f, 0.65f, 2.2f}, glass, police);
    auto* blink = police->AddComponent<BlinkingLights>();
    // Each lamp gets its own material, as Flip gives the two different emission colours at the
    // same moment.
    blink->left = Block("LightRed", PrimitiveType::Cube, {-0.4f, 1.9f, -0.2f}, {0.7f, 0.22f, 0.35f},
                        Paint({0.8f, 0.1f, 0.1f, 1}, "LightRed"), police);
    blink->right = Block("LightBlue", PrimitiveType::Cube, {0.4f, 1.9f, -0.2f}, {0.7f, 0.22f, 0.35f},
                         Paint({0.1f, 0.2f, 0.8f, 1}, "LightBlue"), police);
}

void BuildEffects() {
    // A rope from a rooftop down to the street, drawn as it grows.
    GameObject* rope = GameObject::Create("Rope");
    auto* line = rope->AddComponent<LineRenderer>();
    // The rope starts at the top front edge of the fourth block on the left: centre z 30, height
    // 15, facade at x = -10.5. These numbers are typed in, so changing the height formula or
    // spacing in BuildStreet leaves the rope hanging in the air.
    const Vector3 from{-10.5f, 15.0f, 30.0f}, to{1.0f, 1.2f, 22.0f};
    std::vector<Vector3> points;
    // Counts to 24 inclusive, giving 25 points, so that t reaches exactly 1 and the rope ends at
    // its target.
    for (int i = 0; i <= 24; ++i) {
        const float t = i / 24.0f;
        Vector3 p = Lerp(from, to, t);
        // The sine is zero at both ends, which keeps them in place, and 1 in the middle, where the
        // rope drops from 8.1 to 5.6.
        p.y -= std::sin(t * Mathf::PI) * 2.5f;  // sag
        points.push_back(p);
    }
    line->SetPositions(points);
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    line->startColor = Color(0.95f, 0.35f, 0.15f, 1);
    line->endColor = Color(1.0f, 0.8f, 0.2f, 1);
    auto* grow = rope->AddComponent<RopeGrow>();
    // RopeGrow does nothing without this reference, and the line's progress would never be driven.
    grow->line = line;

    // Smoke from a rooftop chimney.
    GameObject* smoke = GameObject::Create("ChimneySmoke");
    smoke->transform()->SetPosition({-12.0f, 12.0f, 20.0f});
    smoke->transform()->SetRotation(Euler(-90, 0, 0));
    auto* ps = smoke->AddComponent<ParticleSystem>();
    // At 14 puffs a second, each living 3.5 s, about 49 are in the air at once. That product is
    // what to watch when raising either number.
    ps->emissionRate = 14.0f;
    ps->startLifetime = 3.5f;
    ps->startSpeed = 1.6f;
    ps->startSize = 1.0f;
    ps->startSizeRandom = 0.6f;
    ps->sizeAtEnd = 3.0f;
    ps->shapeAngle = 12.0f;
    ps->startColor = Color(0.45f, 0.45f, 0.48f, 0.8f);
    ps->colorAtEnd = Color(1, 1, 1, 0);
    ps->gravityModifier = -0.02f;
    ps->simulationSpace = ParticleSimulationSpace::World;

    // Sparks every two seconds by the police car.
    GameObject* sparks = GameObject::Create("SparkSpawner");
    sparks->transform()->SetPosition({0.5f, 0.1f, 18.0f});
    sparks->AddComponent<SparkSpawner>();
}

void BuildScene(Scene&) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.014f;
    RenderSettings::fogColor = Color(0.70f, 0.76f, 0.84f, 1);
    RenderSettings::skyColor = Color(0.33f, 0.55f, 0.86f, 1);
    RenderSettings::shadowDistance = 70.0f;
    AddSandboxCaption(
        "SANDBOX.RENDER  -  a street with fog, sun shadows, instanced cars, a rope line and smoke particles");

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(48, -35, 0));
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.05f;
    light->shadowStrength = 0.75f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({3.5f, 5.5f, -12.0f});
    // Set the view before play begins: FlyCamera reads this rotation in its Start and steers from
    // there.
    cam->transform()->SetRotation(Euler(12, -6, 0));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 400.0f;
    cam->AddComponent<FlyCamera>();

    BuildStreet();
    BuildCars();
    BuildEffects();
}

}  // namespace

void RegisterSandboxRenderScene() { SceneManager::RegisterScene("Sandbox.Render", -1, BuildScene); }

}  // namespace scenes
