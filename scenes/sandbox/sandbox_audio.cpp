// "Sandbox.Audio": four procedural rigs and the named sounds. The robot is driven by the keys (it runs a demo
// loop until the first key press); the pedestrian, the gangster and the mech cycle through their states;
// footsteps, shots and punches come from animation events; a siren circles the square, an engine's pitch
// follows a changing rpm, and the number keys play the wanted-level voice lines.
//
// Keys: W/S or arrows forward/back, A/D turn, Shift run, Space jump, F punch, G (hold) shoot, R rope flight,
// K die/revive; P phone ring, 1-5 wanted-level voices, M menu voice, X explosion, C crash, T pickup,
// L alarm.
#include "scenes/sandbox/sandbox_audio.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "scenes/sandbox/sandbox_caption.h"

namespace scenes {
namespace {

using namespace engine;

// Builds a street square with four animated rigs and a set of positioned and flat sound sources,
// then registers that one scene under two names. The driver sets animator parameters for the
// robot, while cyclers switch the other rigs through states by name. Animation events reach
// SandboxSounds by name, and it plays the clip on the source which the driver or cycler of that
// character shares. State, parameter, event and clip names are plain strings, so both ends of each
// must be changed together. The rig part factory has to be installed before any rig is built.
AudioClipPtr Clip(const std::string& name) { return AudioLibrary::Get(name); }

// Plays the sounds that animation events ask for, on the character's own 3D source.
class SandboxSounds : public Component {
public:
    std::string footstep = "footstep";
    std::string shot = "gunshot";
    std::string hit = "punch";
    Ref<AudioSource> source;

    // The events named "Footstep", "ShotFired" and "PunchHit" in the controllers and clips below
    // match these method names, which REFLECT lists as OPs. Rename the method, its OP and the
    // event strings together.
    void Footstep() { Play(footstep, 0.6f); }
    void ShotFired() { Play(shot, 1.0f); }
    void PunchHit() { Play(hit, 1.0f); }
    // A missing source or an empty clip name plays nothing, so clearing one of the name fields
    // mutes that event for a character.
    void Play(const std::string& clip, float volume) {
        if (source && !clip.empty()) source->PlayOneShot(Clip(clip), volume);
    }
};
REFLECT(SandboxSounds, FIELD(footstep), FIELD(shot), FIELD(hit), OP(Footstep), OP(ShotFired), OP(PunchHit))

// The robot's controls, or its demo loop until a key is pressed.
class SandboxRobotDriver : public Component {
public:
    Ref<Animator> animator;
    Ref<AudioSource> source;
    float turnSpeed = 90.0f;  // degrees per second at full stick
    bool demo = true;
    float demoTime = 0.0f;
    Vector3 home{0.0f};

    // Demo puts the robot back at this point on every wrap, so the spot where the builder placed
    // it has to be read before the first move.
    void Start() override { home = transform()->position(); }

    // Turns one frame of controls into animator parameters, heading and height. Travel over the
    // ground is not done here: it comes from the root motion of the Walk, Run and RopeFlying
    // states.
    void Update() override {
        if (!animator) return;
        const float dt = Time::deltaTime();
        // The switch is made before the controls are read, so the key that ends the demo already
        // acts in this frame. Nothing here turns the demo back on. A rope flight or a fall in
        // progress carries over, because Keys starts from flying_ and dead_, and it lasts until R
        // or K is pressed.
        if (demo && Input::anyKeyDown()) {
            demo = false;
            Debug::Log("Sandbox.Audio: keys take over the robot");
        }
        Controls c = demo ? Demo(dt) : Keys();
        // Walking at full stick gives 1 and running gives 2, on either side of the 1.5 threshold
        // between Walk and Run in RobotController. With Shift held and the stick at 0.6 the value
        // is 1.2, which still walks.
        animator->SetFloat("Speed", std::fabs(c.forward) * (c.run ? 2.0f : 1.0f));
        transform()->Rotate(Vector3(0.0f, c.turn * turnSpeed * dt, 0.0f), Space::World);
        // A jump asked for in the air is ignored, so neither the trigger nor the sound repeats
        // before landing. Leaving at 5 m/s against a pull of 12 m/s², the robot rises about 1 m
        // (25 / 24) and lands after about 0.83 s (10 / 12), close to the 0.8 s length of the Jump
        // state.
        if (c.jump && !airborne_) {
            animator->SetTrigger("Jump");
            airborne_ = true;
            verticalSpeed_ = 5.0f;
            if (source) source->PlayOneShot(Clip("jump"));
        }
        // Height is integrated by hand and the ground is taken to be y = 0. The position is read
        // afresh and only y is changed, so sideways movement from root motion is kept.
        if (airborne_) {
            Vector3 p = transform()->position();
            p.y += verticalSpeed_ * dt;
            verticalSpeed_ -= 12.0f * dt;
            if (p.y <= 0.0f) {
                // A frame may step below the ground, so the height is clamped before the robot
                // counts as landed. The leftover speed does no harm, since the next jump sets it
                // again.
                p.y = 0.0f;
                airborne_ = false;
            }
            transform()->SetPosition(p);
        }
        if (c.punch) animator->SetTrigger("Punch");
        // The rope and dead controls are lasting states, so they are compared with the last
        // frame's value. The sound plays once when the state begins, and its end is silent.
        if (c.rope != flying_) {
            flying_ = c.rope;
            if (flying_ && source) source->PlayOneShot(Clip("rope_throw"));
        }
        if (c.dead != dead_) {
            dead_ = c.dead;
            if (dead_ && source) source->PlayOneShot(Clip("robot_transform"));
        }
        // The bools are written in every frame because the controller both enters and leaves these
        // states on their value, whereas jump and punch are triggers fired once per request.
        animator->SetBool("Shoot", c.shoot);
        animator->SetBool("RopeFlying", flying_);
        animator->SetBool("Dead", dead_);
    }

private:
    // Common result of Keys and Demo, so Update need not know who is driving. Jump and punch are
    // true for a single frame; shoot, rope and dead stay true for as long as the state should
    // last.
    struct Controls {
        float forward = 0.0f, turn = 0.0f;
        bool run = false, jump = false, punch = false, shoot = false, rope = false, dead = false;
    };

    Controls Keys() {
        Controls c;
        c.forward = Input::GetAxis("Vertical");
        c.turn = Input::GetAxis("Horizontal");
        c.run = Input::GetKey(KeyCode::LeftShift);
        c.jump = Input::GetKeyDown(KeyCode::Space);
        c.punch = Input::GetKeyDown(KeyCode::F);
        c.shoot = Input::GetKey(KeyCode::G);
        // The inequality works as a toggle: without a press the result equals flying_, and with a
        // press it is the opposite. It relies on flying_ still holding the last frame's value, so
        // Keys must run before Update stores the new one. The next line does the same for dead_.
        c.rope = flying_ != Input::GetKeyDown(KeyCode::R);
        c.dead = dead_ != Input::GetKeyDown(KeyCode::K);
        return c;
    }

    // 16 s: walk, run, jump, punches, shooting, a rope flight, a fall and a rest; back home at every start.
    Controls Demo(float dt) {
        const float before = demoTime;
        demoTime += dt;
        if (demoTime >= 16.0f) {
            // Subtracting the length keeps the overshoot, so 16.02 becomes 0.02 and the loop does
            // not drift. Only the position is reset; the heading carries over.
            demoTime -= 16.0f;
            transform()->SetPosition(home);
        }
        const float t = demoTime;
        // True in the one frame that passes the given moment. A step from 4.19 to 4.21 fires
        // crossed(4.2), and the next frame starts at 4.21 and does not. In the frame that wraps,
        // before is near 16, so nothing fires.
        auto crossed = [&](float at) { return before < at && demoTime >= at; };
        Controls c;
        // Circles to the left stay in front of the camera.
        if (t < 4.0f) {
            c.forward = 1.0f;
            c.run = t >= 2.0f;
            // With turnSpeed at 90 the walk turns 54 degrees per second and the run 90. At the
            // root speeds of 1.4 and 4.5 m/s that makes circles of about 1.5 m and 2.9 m radius.
            // After 4 s forward stays 0, so the robot stands between its actions.
            c.turn = c.run ? -1.0f : -0.6f;
        }
        c.jump = crossed(4.2f);
        c.punch = crossed(6.0f) || crossed(6.8f);
        c.shoot = t >= 7.5f && t < 9.5f;
        c.rope = t >= 9.5f && t < 12.0f;
        // At 72 degrees per second, the 2.5 s flight turns the robot through 180 degrees.
        if (c.rope) c.turn = -0.8f;
        c.dead = t >= 12.0f && t < 14.0f;
        return c;
    }

    float verticalSpeed_ = 0.0f;
    bool airborne_ = false, flying_ = false, dead_ = false;
};
REFLECT(SandboxRobotDriver, FIELD(animator), FIELD(source), FIELD(turnSpeed), FIELD(demo), FIELD(demoTime))

// Walks an animator or a legacy animation through a list of states, with a sound at each change.
class SandboxCycler : public Component {
public:
    // The state is an animator state name or a legacy clip name, depending on which of the two
    // references the owner sets.
    struct Step {
        std::string state;
        float seconds;
        std::string sound;  // played once when the step begins ("" for none)
    };
    std::vector<Step> steps;
    Ref<Animator> animator;
    Ref<Animation> animation;
    Ref<AudioSource> source;
    // Means that no step has begun. The first Update advances it to 0 and plays the first step at
    // once.
    int index = -1;
    float left = 0.0f;

    void Update() override {
        if (steps.empty()) return;
        // Counts down the current step and returns until it runs out. The next step then starts
        // with its full time and the overshoot is dropped, so a step may last up to a frame longer
        // than its seconds. The modulo wraps from the last step to the first.
        left -= Time::deltaTime();
        if (index >= 0 && left > 0.0f) return;
        index = (index + 1) % static_cast<int>(steps.size());
        const Step& s = steps[static_cast<size_t>(index)];
        left = s.seconds;
        // The people set the animator and the mech sets the animation, so one of these two lines
        // runs for each character.
        if (animator) animator->CrossFadeInFixedTime(s.state, 0.2f);
        if (animation) animation->CrossFade(s.state, 0.2f);
        if (source && !s.sound.empty()) source->PlayOneShot(Clip(s.sound));
    }
};
REFLECT(SandboxCycler, FIELD(animator), FIELD(animation), FIELD(source), FIELD(index), FIELD(left))

// An engine note whose pitch follows an rpm that rises and falls like a car driving round the block.
class SandboxEngineNote : public Component {
public:
    Ref<AudioSource> source;
    float rpm = 1000.0f;
    void Update() override {
        const float t = static_cast<float>(Time::time());
        // The sine is mapped from -1..1 to 0..1, so rpm swings between 1000 and 4500 about every 9
        // s (2 pi / 0.7).
        rpm = 1000.0f + 3500.0f * (0.5f + 0.5f * std::sin(t * 0.7f));
        // Gives a pitch of about 0.83 at 1000 rpm and 2.0 at 4500.
        if (source) source->pitch = 0.5f + rpm / 3000.0f;
    }
};
REFLECT(SandboxEngineNote, FIELD(source), FIELD(rpm))

// Drives a marker round a circle (the siren car).
class SandboxOrbit : public Component {
public:
    float radius = 16.0f;
    float degreesPerSecond = 25.0f;
    Vector3 centre{0.0f};
    float angle = 0.0f;
    void Update() override {
        // At 25 degrees per second a lap takes 14.4 s.
        angle += degreesPerSecond * Time::deltaTime();
        const float a = angle * Mathf::Deg2Rad;
        transform()->SetPosition(centre + Vector3(std::sin(a) * radius, 0.0f, std::cos(a) * radius));
        // The sine is on x and the cosine on z, so angle 0 lies on the +z side of the centre and
        // the motion there is toward +x. The extra 90 degrees of yaw turn the car's +z front along
        // its path.
        transform()->SetRotation(Euler(0.0f, angle + 90.0f, 0.0f));
    }
};
REFLECT(SandboxOrbit, FIELD(radius), FIELD(degreesPerSecond), FIELD(angle))

// The sound keys.
class SandboxSoundBoard : public Component {
public:
    Ref<AudioSource> radio;  // 2D voices and the phone
    Ref<AudioSource> phone;
    Ref<AudioSource> alarm;

    // Each action checks its own source, so a board with only some of them set still works.
    // Explosion and crash need none of them, since they are played at a point in the world.
    void Update() override {
        const KeyCode voices[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                  KeyCode::Alpha5};
        for (int i = 0; i < 5; ++i)
            if (Input::GetKeyDown(voices[i]) && radio)
                radio->PlayOneShot(Clip("voice_wanted_" + std::to_string(i + 1)));
        if (Input::GetKeyDown(KeyCode::M) && radio) radio->PlayOneShot(Clip("voice_menu"));
        if (Input::GetKeyDown(KeyCode::T) && radio) radio->PlayOneShot(Clip("pickup"));
        if (Input::GetKeyDown(KeyCode::P) && phone) Toggle(*phone);
        if (Input::GetKeyDown(KeyCode::L) && alarm) Toggle(*alarm);
        if (Input::GetKeyDown(KeyCode::X))
            AudioSource::PlayClipAtPoint(Clip("explosion"), Vector3(Random::Range(-8.0f, 8.0f), 0.0f, 8.0f));
        if (Input::GetKeyDown(KeyCode::C))
            AudioSource::PlayClipAtPoint(Clip("crash"), Vector3(Random::Range(-8.0f, 8.0f), 0.0f, 4.0f));
    }
    // The phone and alarm sources loop, so they ring until a second press stops them.
    static void Toggle(AudioSource& s) {
        if (s.isPlaying()) {
            s.Stop();
        } else {
            s.Play();
        }
    }
};
REFLECT(SandboxSoundBoard, FIELD(radio), FIELD(phone), FIELD(alarm))

// ---- the characters ---------------------------------------------------------------------------------------

AudioSource* AddVoice(GameObject& g, float volume = 1.0f) {
    auto* s = g.AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->spatialBlend = 1.0f;
    s->minDistance = 3.0f;
    s->volume = volume;
    return s;
}

// Builds the robot's state machine. The parameter names must match those that SandboxRobotDriver
// sets, and the event names those that SandboxSounds handles.
AnimatorControllerPtr RobotController() {
    auto c = std::make_shared<AnimatorController>("SandboxRobot");
    c->AddFloat("Speed")
        .AddTrigger("Jump")
        .AddTrigger("Punch")
        .AddBool("Shoot")
        .AddBool("RopeFlying")
        .AddBool("Dead");
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Idle", 2.0f);
    // The root velocity is what carries the robot forward, at 1.4 m/s here and 4.5 m/s in Run.
    base.AddState("Walk", 1.0f)
        .RootVelocity({0, 0, 1.4f})
        .AddEvent("Footstep", 0.0f)
        .AddEvent("Footstep", 0.5f);
    base.AddState("Run", 0.7f)
        .RootVelocity({0, 0, 4.5f})
        .AddEvent("Footstep", 0.0f)
        .AddEvent("Footstep", 0.5f);
    base.AddState("Jump", 0.8f, false);
    base.AddState("Punch", 0.5f, false).AddEvent("PunchHit", 0.3f);
    base.AddState("Shoot", 0.4f).AddEvent("ShotFired", 0.05f);
    base.AddState("RopeFlying", 1.2f).RootVelocity({0, 0, 3.0f});
    base.AddState("Die", 1.2f, false);
    // Idle and Run are linked only through Walk, so a Speed of 2 from rest passes through Walk
    // first. A value exactly on a threshold meets neither condition and leaves the state as it is.
    base.FindState("Idle")->AddTransition("Walk").Greater("Speed", 0.1f).Duration(0.2f);
    base.FindState("Walk")->AddTransition("Idle").Less("Speed", 0.1f).Duration(0.2f);
    base.FindState("Walk")->AddTransition("Run").Greater("Speed", 1.5f).Duration(0.2f);
    base.FindState("Run")->AddTransition("Walk").Less("Speed", 1.5f).Duration(0.2f);
    // Jump and Punch return by themselves at the end of the state, while Shoot, RopeFlying and Die
    // last until their bool is cleared.
    base.FindState("Jump")->AddTransition("Idle").ExitTime(1.0f).Duration(0.15f);
    base.FindState("Punch")->AddTransition("Idle").ExitTime(1.0f).Duration(0.15f);
    base.FindState("Shoot")->AddTransition("Idle").IfNot("Shoot").Duration(0.2f);
    base.FindState("RopeFlying")->AddTransition("Idle").IfNot("RopeFlying").Duration(0.3f);
    base.FindState("Die")->AddTransition("Idle").IfNot("Dead").Duration(0.4f);
    // Any-state transitions let each action start from whatever is playing, so no links are needed
    // between every pair of states. They all end in Idle, from which Speed picks walking or
    // running again.
    base.AddAnyStateTransition("Die").If("Dead").Duration(0.1f);
    base.AddAnyStateTransition("RopeFlying").If("RopeFlying").Duration(0.2f);
    base.AddAnyStateTransition("Jump").If("Jump").Duration(0.1f);
    base.AddAnyStateTransition("Punch").If("Punch").Duration(0.1f);
    base.AddAnyStateTransition("Shoot").If("Shoot").Duration(0.15f);
    return c;
}

// States of the non-player characters; the cyclers play them by name.
AnimatorControllerPtr PeopleController(const std::string& name) {
    auto c = std::make_shared<AnimatorController>(name);
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Idle", 2.5f);
    base.AddState("Walk", 1.1f).AddEvent("Footstep", 0.0f).AddEvent("Footstep", 0.5f);
    base.AddState("Surrender", 1.5f, false);
    base.AddState("Shoot", 0.45f).AddEvent("ShotFired", 0.1f);
    base.AddState("Die", 1.0f, false);
    return c;
}

void BuildRobot() {
    GameObject* robot = GameObject::Create("Robot");
    robot->SetTag("Player");
    robot->transform()->SetPosition({1.5f, 0.0f, 2.0f});
    auto* animator = robot->AddComponent<Animator>();
    animator->SetController(RobotController());
    // Without root motion the robot would turn and jump but not travel, as the driver moves only
    // its height and heading.
    animator->applyRootMotion = true;
    BuildHumanoidRig(*robot, RobotRigStyle());
    auto* source = AddVoice(*robot);
    auto* sounds = robot->AddComponent<SandboxSounds>();
    sounds->source = source;
    sounds->footstep = "footstep";
    auto* driver = robot->AddComponent<SandboxRobotDriver>();
    driver->animator = animator;
    driver->source = source;
}

void BuildPedestrian() {
    GameObject* ped = GameObject::Create("Pedestrian");
    ped->SetTag("NPC");
    ped->transform()->SetPosition({-4.5f, 0.0f, 3.5f});
    ped->transform()->SetRotation(Euler(0, 30, 0));
    auto* animator = ped->AddComponent<Animator>();
    animator->SetController(PeopleController("SandboxPedestrian"));
    BuildHumanoidRig(*ped, PedestrianRigStyle(7));
    auto* source = AddVoice(*ped);
    ped->AddComponent<SandboxSounds>()->source = source;
    auto* cycle = ped->AddComponent<SandboxCycler>();
    cycle->animator = animator;
    cycle->source = source;
    // One round takes 9 s. The empty sounds are steps whose only noise comes from events, such as
    // the footsteps of Walk.
    cycle->steps = {
        {"Walk", 2.0f, ""}, {"Surrender", 2.5f, "surrender"}, {"Die", 3.0f, "scream"}, {"Idle", 1.5f, ""}};
}

void BuildGangster() {
    GameObject* g = GameObject::Create("Gangster");
    g->SetTag("Enemy");
    g->transform()->SetPosition({-1.5f, 0.0f, 6.5f});
    g->transform()->SetRotation(Euler(0, 110, 0));  // side on, so the aim reads
    auto* animator = g->AddComponent<Animator>();
    animator->SetController(PeopleController("SandboxGangster"));
    BuildHumanoidRig(*g, GangsterRigStyle());
    auto* source = AddVoice(*g);
    auto* sounds = g->AddComponent<SandboxSounds>();
    sounds->source = source;
    sounds->shot = "enemy_gunshot";
    auto* cycle = g->AddComponent<SandboxCycler>();
    cycle->animator = animator;
    cycle->source = source;
    // One round takes 8 s. Shoot needs no step sound because its ShotFired events play
    // "enemy_gunshot" during the 3 s.
    cycle->steps = {{"Idle", 1.0f, ""}, {"Walk", 1.5f, ""}, {"Shoot", 3.0f, ""}, {"Die", 2.5f, "death_male"}};
}

void BuildMech() {
    GameObject* mech = GameObject::Create("Mech");
    mech->SetTag("Enemy");
    mech->transform()->SetPosition({6.0f, 0.0f, 8.0f});
    mech->transform()->SetRotation(Euler(0, 215, 0));
    // The mech uses legacy clips instead of a controller. Automatic play is off because the cycler
    // starts the first clip.
    auto* anim = mech->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(AnimationClip::Create("idle", 2.0f, WrapMode::Loop));
    auto walk = AnimationClip::Create("walk", 1.6f, WrapMode::Loop);
    // Clip events take the time first, in seconds. Steps at 0 and 0.8 divide the 1.6 s loop
    // evenly, and the two shots below are likewise half a second apart in a 1 s loop.
    walk->AddEvent(0.0f, "Footstep").AddEvent(0.8f, "Footstep");
    anim->AddClip(walk);
    auto fire = AnimationClip::Create("shootCanon", 1.0f, WrapMode::Loop);
    fire->AddEvent(0.05f, "ShotFired").AddEvent(0.55f, "ShotFired");
    anim->AddClip(fire);
    // The clip is shorter than its 3 s step, so clamping holds the fallen pose for the remaining
    // 1.8 s.
    anim->AddClip(AnimationClip::Create("death", 1.2f, WrapMode::ClampForever));
    BuildMechRig(*mech, MechRigStyle());
    auto* source = AddVoice(*mech);
    source->pitch = 0.7f;  // a heavy machine
    source->minDistance = 6.0f;
    auto* sounds = mech->AddComponent<SandboxSounds>();
    sounds->source = source;
    // The punch clip serves as a footstep here, and the lowered pitch of the source deepens it.
    sounds->footstep = "punch";
    sounds->shot = "gunshot";
    auto* cycle = mech->AddComponent<SandboxCycler>();
    cycle->animation = anim;
    cycle->source = source;
    cycle->steps = {
        {"idle", 1.0f, ""}, {"walk", 3.0f, ""}, {"shootCanon", 3.0f, ""}, {"death", 3.0f, "explosion"}};
}

// ---- the square
// --------------------------------------------------------------------------------------------

std::shared_ptr<Material> Paint(const Color& c, const char* name) {
    auto m = Material::Create(Material::kStandard, c);
    m->name = name;
    return m;
}

// The position and scale are local, so they are relative to the parent when one is given and to
// the world otherwise. Parts of a car therefore follow its root.
MeshRenderer* Block(const char* name, PrimitiveType type, const Vector3& pos, const Vector3& scale,
                    const std::shared_ptr<Material>& material, GameObject* parent = nullptr) {
    GameObject* g = CreatePrimitive(type, name, parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(scale);
    auto* r = g->GetComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
}

void BuildSquare() {
    Block("Ground", PrimitiveType::Plane, {0, 0, 5}, {5, 1, 5}, Paint({0.42f, 0.45f, 0.40f, 1}, "Paving"));
    const auto wall = Paint({0.80f, 0.62f, 0.45f, 1}, "Wall");
    Block("BackWall", PrimitiveType::Cube, {0, 3, 18}, {40, 6, 1}, wall);
    Block("LeftBlock", PrimitiveType::Cube, {-16, 4, 8}, {6, 8, 14},
          Paint({0.35f, 0.55f, 0.65f, 1}, "Block"));

    // The siren car circling the square.
    GameObject* police = GameObject::Create("SirenCar");
    Block("Body", PrimitiveType::Cube, {0, 0.75f, 0}, {1.9f, 0.8f, 4.2f},
          Paint({0.1f, 0.1f, 0.12f, 1}, "Police"), police);
    auto lamp = Paint({0.9f, 0.1f, 0.1f, 1}, "Lamp");
    lamp->SetEmissionColor({3.0f, 0.2f, 0.2f, 1});
    Block("Lamp", PrimitiveType::Cube, {0, 1.3f, 0}, {1.2f, 0.2f, 0.4f}, lamp, police);
    auto* orbit = police->AddComponent<SandboxOrbit>();
    orbit->centre = Vector3(0, 0, 6);
    auto* siren = police->AddComponent<AudioSource>();
    siren->loop = true;
    siren->spatialBlend = 1.0f;
    siren->minDistance = 4.0f;
    siren->volume = 0.5f;
    // This source keeps the default playOnAwake, as do the engine and the city hum. Those that
    // wait for a key or an event turn it off.
    siren->SetClip(Clip("police_siren"));

    // A parked car with its engine running.
    GameObject* car = GameObject::Create("RunningCar");
    car->transform()->SetPosition({-8.0f, 0.0f, 1.0f});
    Block("Body", PrimitiveType::Cube, {0, 0.75f, 0}, {1.9f, 0.8f, 4.2f},
          Paint({0.85f, 0.2f, 0.15f, 1}, "CarPaint"), car);
    auto* engineSound = car->AddComponent<AudioSource>();
    engineSound->loop = true;
    engineSound->spatialBlend = 1.0f;
    engineSound->minDistance = 3.0f;
    engineSound->volume = 0.6f;
    engineSound->SetClip(Clip("engine_loop"));
    car->AddComponent<SandboxEngineNote>()->source = engineSound;

    // City hum, the phone, the alarm and the radio voices (2D).
    GameObject* board = GameObject::Create("SoundBoard");
    auto* ambient = board->AddComponent<AudioSource>();
    ambient->loop = true;
    ambient->volume = 0.25f;
    ambient->SetClip(Clip("city_ambient"));
    // The radio has no clip because it plays only one-shots. Phone and alarm need sources of their
    // own, since each holds a looping clip that is started and stopped separately.
    auto* radio = board->AddComponent<AudioSource>();
    radio->playOnAwake = false;
    auto* phone = board->AddComponent<AudioSource>();
    phone->playOnAwake = false;
    phone->loop = true;
    phone->SetClip(Clip("phone_ring"));
    auto* alarm = board->AddComponent<AudioSource>();
    alarm->playOnAwake = false;
    alarm->loop = true;
    alarm->volume = 0.5f;
    alarm->SetClip(Clip("alarm"));
    auto* keys = board->AddComponent<SandboxSoundBoard>();
    keys->radio = radio;
    keys->phone = phone;
    keys->alarm = alarm;
}

void BuildScene(Scene&) {
    // Has to come before the rigs are built, because the factory gives renderers only to parts
    // made after it is installed.
    UseMeshRenderersForRigParts();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.01f;
    RenderSettings::fogColor = Color(0.72f, 0.78f, 0.86f, 1);
    RenderSettings::skyColor = Color(0.35f, 0.56f, 0.86f, 1);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 1.05f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.5f, 3.6f, -7.5f});
    cam->transform()->LookAt(Vector3(0.5f, 1.4f, 5.0f));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Copies the sky colour at this moment, so it must follow the RenderSettings lines above.
    camera->backgroundColor = RenderSettings::skyColor;
    // Sounds are heard from the fixed camera, so the robot grows quieter as it moves away from the
    // view.
    cam->AddComponent<AudioListener>();

    BuildSquare();
    BuildRobot();
    BuildPedestrian();
    BuildGangster();
    BuildMech();
    Debug::Log(
        "Sandbox.Audio: W/S A/D move, Shift run, Space jump, F punch, G shoot, R rope, K die; P phone, 1-5 "
        "voices, "
        "M menu voice, X explosion, C crash, T pickup, L alarm");
}

}  // namespace

void UseMeshRenderersForRigParts() {
    static bool installed = false;
    // The factory stays installed across scenes, so loading a second scene or calling this from
    // elsewhere changes nothing.
    if (installed) return;
    installed = true;
    SetRigPartFactory([](GameObject& g, const RigPart& part) {
        // One shared material per colour, so equal parts of every rig draw together.
        static std::map<std::tuple<float, float, float, bool>, std::shared_ptr<Material>> materials;
        // The emissive flag is part of the key, so a glowing part and a painted part of the same
        // colour get separate materials.
        auto key = std::make_tuple(part.color.r, part.color.g, part.color.b, part.emissive);
        // A colour seen for the first time gets an empty entry, which the block below fills
        // through this reference. The static map holds on to the materials, so later rigs and
        // scenes reuse them.
        std::shared_ptr<Material>& m = materials[key];
        if (!m) {
            m = Material::Create(Material::kStandard, part.color);
            m->name = part.emissive ? "RigGlow" : "RigPaint";
            if (part.emissive) m->SetEmissionColor(part.color * 1.6f);
        }
        PrimitiveType type = PrimitiveType::Cube;
        switch (part.shape) {
            case RigShape::Box:
                type = PrimitiveType::Cube;
                break;
            case RigShape::Sphere:
                type = PrimitiveType::Sphere;
                break;
            case RigShape::Capsule:
                type = PrimitiveType::Capsule;
                break;
            case RigShape::Cylinder:
                type = PrimitiveType::Cylinder;
                break;
        }
        if (type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder) {
            // Those primitives are 2 m tall; a part is sized for a 1 m one.
            Vector3 s = g.transform()->localScale();
            g.transform()->SetLocalScale(Vector3(s.x, s.y * 0.5f, s.z));
        }
        auto* r = g.AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Primitive(type));
        r->SetSharedMaterial(m);
    });
}

// Both names build the same scene and differ only in the caption, so a change in BuildScene shows
// in both. The caption is added last, once the scene's objects exist.
void RegisterSandboxAudioScene() {
    SceneManager::RegisterScene("Sandbox.Audio", -1, [](Scene& scene) {
        BuildScene(scene);
        AddSandboxCaption(
            "SANDBOX.AUDIO  -  the rigs walking and firing with their sounds, placed in 3D round the "
            "listener");
    });
    SceneManager::RegisterScene("Sandbox.Anim", -1, [](Scene& scene) {
        BuildScene(scene);
        AddSandboxCaption(
            "SANDBOX.ANIM  -  robot, pedestrian, gangster and mech rigs posed by their animators");
    });
}

}  // namespace scenes
