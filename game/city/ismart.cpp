// ISMART: start-up, the per-frame wheel passes, the per-step steering, sound, gearbox and police set-ups.
#include "game/city/ismart.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/i_chase_spawn_offset.h"
#include "game/city/way_road.h"

using engine::Vector3;

// Drives a chase car in two loops that exchange data through fields. Each physics step turns the
// target's position into a steer angle, picks a gear and, for police, swaps the settings. Each
// frame measures the speed, then runs one pass per wheel that applies steering, torque and brakes
// and looks for obstacles. A pass leaves Brake and torque behind for the next one, so the order of
// its steps matters. Start has to run first, because it fills the wheel list. The curve evaluated
// here raises the rpm needed to shift up.
float PowerCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().x) return keys.front().y;
    // Keys must be in ascending x, since the first key at or beyond t ends the search.
    for (size_t k = 1; k < keys.size(); ++k) {
        if (t <= keys[k].x) {
            const engine::Vector2& a = keys[k - 1];
            const engine::Vector2& b = keys[k];
            const float span = b.x - a.x;
            // With the default power keys, t = 350 gives 5000 - 5000 * 350 / 8000 = 4781.25.
            return span > 0.0f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}

const engine::Prefab& ISMART::FamilyCarTyre() {
    // A function-local static, so the prefab is built on the first call and shared by every car
    // after that.
    static const engine::Prefab tyre("FamilyCarTyre", [](engine::GameObject& root) {
        root.SetName("FamilyCarTyre");
        engine::GameObject* mesh = engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Tyre", &root);
        // The cylinder's axis (its Y) lies along the axle (the wheel's X).
        mesh->transform()->SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));
        mesh->transform()->SetLocalScale(Vector3(0.68f, 0.13f, 0.68f));
        auto dark =
            engine::Material::Create(engine::Material::kStandard, engine::Color(0.08f, 0.08f, 0.09f, 1));
        dark->name = "Tyre";
        mesh->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(dark);
    });
    return tyre;
}

// Gives null for an index out of range as well as for an empty reference, so callers can address
// wheels 0 to 3 on a car that has fewer.
engine::WheelCollider* ISMART::Wheel(int index) const {
    return index >= 0 && index < static_cast<int>(m_Wheels.size()) ? m_Wheels[index].get() : nullptr;
}

void ISMART::Start() {
    m_Wheels.clear();
    for (engine::WheelCollider* w : GetComponentsInChildren<engine::WheelCollider>())
        m_Wheels.emplace_back(w);
    rb = GetComponent<engine::Rigidbody>();
    if (EngineAudio) {
        if (!audioS) {
            audioS = gameObject()->AddComponent<engine::AudioSource>();
            audioS->playOnAwake = false;
        }
        audioS->SetClip(EngineAudio);
        audioS->loop = true;
        // Silent until the first EngineSound call, which raises the volume to at least 0.1.
        audioS->volume = 0.0f;
        audioS->spatialBlend = 1.0f;
        audioS->SetEnabled(true);
        audioS->Play();
    }
    if (!Waypoints && FindWaypoint) Waypoints = engine::GameObject::FindObjectOfType<WayRoad>();
    // Needs m_Wheels filled above.
    PlaceTyres();
    // The car type overrides the drive and probe settings made on the component. SportCar and
    // Truck keep their rayMod, and Custom keeps both.
    switch (CarType) {
        case CType::Police:
            driveType = WDriveType::FrontWheelDrive;
            rayMod = Rays::No;
            if (policeAddons.PoliceLights) policeAddons.PoliceLights->SetActive(false);
            break;
        case CType::NormalCar:
            driveType = WDriveType::FrontWheelDrive;
            rayMod = Rays::No;
            break;
        case CType::SportCar:
            driveType = WDriveType::RearWheelDrive;
            break;
        case CType::Truck:
            driveType = WDriveType::AllWheelDrive;
            break;
        case CType::Custom:
            break;
    }
    // WheelPass copies tmptorque back into torque, so a lasting change of torque has to be written
    // to both fields.
    tmptorque = torque;
    // RotateNextWaypoint reads the traffic package's spawner, which the game's chase cars never use.
    initialized = true;
}

void ISMART::PlaceTyres() {
    const engine::Prefab& shape = wheelShape ? wheelShape : FamilyCarTyre();
    for (auto& w : m_Wheels) {
        if (!w) continue;
        engine::GameObject* tyre =
            engine::Instantiate(shape, w->transform()->position(), w->transform()->rotation());
        if (tyre) tyre->transform()->SetParent(w->transform(), true);
    }
    // Update moves the tyres only when wheelShape is set, so the built-in shape is stored here
    // too; otherwise those tyres would not steer or spin.
    if (!wheelShape) wheelShape = shape;
}

void ISMART::SteerFront(float degrees) {
    // An 8x8 steers its first four wheels, the other drive types the first two.
    const int last = driveType == WDriveType::Wheeled8x8 ? 3 : 1;
    for (int k = 0; k <= last; ++k)
        if (engine::WheelCollider* w = Wheel(k)) w->steerAngle = degrees;
}

void ISMART::ShowBrakeLights(bool on) {
    if (BrakeLights && BrakeLights->activeSelf() != on) BrakeLights->SetActive(on);
}

bool ISMART::Probe(const Vector3& direction, float length) {
    // A zero direction cannot be normalized. It occurs with DynamicRay at standstill, and then
    // counts as a clear view without a ray being cast.
    if (engine::SqrMagnitude(direction) < 1e-12f || length <= 0.0f) return false;
    ++probesCast_;
    const Vector3 origin = transform()->position() + transform()->up() * RayHeight;
    // Anything but the car itself: the nearest hit with the car's own body left out.
    engine::RaycastHit hit;
    return engine::Physics::Raycast(origin, engine::Normalized(direction), hit, length, HitLayer,
                                    engine::QueryTriggerInteraction::Ignore, rb.get());
}

void ISMART::Update() {
    if (engine::WheelCollider* first = Wheel(0))
        first->ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
    rb = GetComponent<engine::Rigidbody>();
    if (!rb) return;
    Vector3 v = rb->velocity();
    // Drag grows with speed: 20 m/s gives 0.1.
    rb->SetDrag(engine::Magnitude(v) / 200.0f);
    if (engine::Magnitude(v) > maxSpeed) {
        v = engine::Normalized(v) * maxSpeed;
        rb->SetVelocity(v);
    }
    // Speed still holds the previous frame's km/h here. At 72 km/h the force is 1440 along the
    // car's local -z.
    rb->AddRelativeForce(Vector3(0.0f, 0.0f, -20.0f * Speed));
    // Taken from the clamped velocity, so with maxSpeed 20 it does not exceed 72 km/h.
    Speed = engine::Magnitude(v) * 3.6f;
    // Probe length factor, multiplied by RaySize in WheelPass: at 72 km/h it is 1.22, so a RaySize
    // of 10 looks 12.2 m ahead.
    const float h = Speed * 0.01f + 0.5f;
    // Probe normalizes the direction, so scaling it by speed does not lengthen the ray; it only
    // turns the probe off at standstill.
    const Vector3 centre = DynamicRay ? transform()->forward() * Speed * 0.5f : transform()->forward();
    // Rpm comes from the last frame's wheel passes. A wheel at 100 rpm gives Rpm 314, and 3140
    // here in gear 0 with ratio 10.
    MotorRPM = Rpm * gears[std::clamp(currentGear, 0, static_cast<int>(gears.size()) - 1)];
    if (m_Wheels.empty()) return;
    if (wheelShape) {
        // The tyres follow the simulated wheels (steering, spring and spin).
        for (auto& w : m_Wheels) {
            // The tyre is taken to be the wheel's first child.
            if (!w || w->transform()->childCount() == 0) continue;
            Vector3 p;
            engine::Quaternion q;
            w->GetWorldPose(p, q);
            w->transform()->GetChild(0)->SetPositionAndRotation(
                p, q * engine::AngleAxis(180.0f, engine::kVec3Up));
        }
    }
    // The probes see the same street in every wheel pass of a frame: each is cast once, when first asked.
    probesCast_ = 0;
    centreProbe_ = Looked::No;
    sideLooked_ = false;
    for (int w = 0; w < static_cast<int>(m_Wheels.size()); ++w) WheelPass(w, h, centre);
    probesLastFrame_ = probesCast_;
}

// Direction and length count only for the call that casts the ray; later calls in the same frame
// return the stored answer.
bool ISMART::CentreBlocked(const Vector3& direction, float length) {
    if (centreProbe_ == Looked::No) centreProbe_ = Probe(direction, length) ? Looked::Blocked : Looked::Clear;
    return centreProbe_ == Looked::Blocked;
}

// One wheel's pass, though several steps write to other wheels too. Step c runs before e and f, so
// it applies the torque and obeys the Brake flag that the previous pass left. That is how the
// reverse torque set in f reaches the wheels before e restores the normal value.
void ISMART::WheelPass(int index, float h, const Vector3& centreDirection) {
    engine::WheelCollider* W = Wheel(index);
    if (!W) return;
    // a. Steering, from the front wheels' passes.
    if (W->transform()->localPosition().z > 0.0f) {
        if (engine::WheelCollider* w0 = Wheel(0)) w0->steerAngle = angle;
        if (engine::WheelCollider* w1 = Wheel(1)) w1->steerAngle = angle;
        if (engine::WheelCollider* w0 = Wheel(0)) Rpm = w0->rpm() * 3.14f;
        if (driveType == WDriveType::Wheeled8x8) SteerFront(angle);
    }
    // c. Drive. The motor torque stays while braking: the brakes work against it.
    if (!Parking && !Brake) {
        int from = 0, to = 1;
        if (driveType == WDriveType::RearWheelDrive) from = 2, to = 3;
        if (driveType == WDriveType::AllWheelDrive || driveType == WDriveType::Wheeled8x8) from = 0, to = 3;
        for (int k = from; k <= to; ++k)
            if (engine::WheelCollider* w = Wheel(k)) w->motorTorque = torque;
    }
    // d. Gentle braking.
    if (Slow) {
        // Lasts thanks to the rear wheels' passes: in a front wheel's own pass, step e sets that
        // wheel back to 0 when Brake is off.
        if (engine::WheelCollider* w0 = Wheel(0)) w0->brakeTorque = 250.0f;
        if (engine::WheelCollider* w1 = Wheel(1)) w1->brakeTorque = 250.0f;
    } else {
        W->brakeTorque = 0.0f;
    }
    // e. Parked, or braking by the last probe.
    if (Parking) {
        torque = 0.0f;
        W->brakeTorque = brakeTorque;
        W->steerAngle = 0.0f;
        Brake = true;
        ShowBrakeLights(true);
    } else {
        torque = tmptorque;
        ShowBrakeLights(false);
        W->brakeTorque = 0.0f;
        if (Brake) {
            ShowBrakeLights(true);
            W->brakeTorque = brakeTorque;
        } else {
            torque = tmptorque;
            ShowBrakeLights(false);
            W->brakeTorque = 0.0f;
        }
    }
    // f. Centre probe: brake, count the blocking, and back off once blocked for long.
    const float length = h * RaySize;
    if (CentreBlocked(centreDirection, length)) {
        W->brakeTorque = brakeTorque;
        // Counts passes, not frames: with four wheels, a StackTime of 1000 is reached after 250
        // blocked frames. A clear view does not reset it, so separate blockings add up.
        stack += 1;
        Brake = true;
        RayC = true;
        if (stack >= StackTime) {
            // Backing off lasts up to 500 more blocked passes, 125 frames with four wheels, before
            // the count starts again. Brake must be off, or step c would not hand this torque to
            // the wheels.
            torque = -1500.0f;
            W->brakeTorque = 0.0f;
            Brake = false;
            if (stack >= StackTime + 500) {
                stack = 0;
                torque = tmptorque;
            }
        }
    } else {
        Brake = false;
        RayC = false;
    }
    // g. The stuck turn.
    if (Restart && stack > StackTime) {
        transform()->Rotate(engine::kVec3Up * (AngleStack * engine::Time::deltaTime()));
        stack = 0;
        sideLooked_ = false;  // the car now faces elsewhere: the side probes look again
    }
    // h. Side probes: swerve away from what is close on either side (a later hit wins).
    if (rayMod == Rays::Yes) {
        const Vector3 fwd = transform()->forward();
        const Vector3 up = transform()->up();
        struct SideProbe {
            float degrees, steer;
            bool* result;
        };
        // Positive degrees look towards local +x and steer the other way. With the defaults, a hit
        // at 17.5 degrees steers -2.1 and one at 35 degrees steers -3.6. If both sides are hit,
        // the last entry decides.
        const SideProbe probes[] = {{RayAngle * 0.5f, -7.0f * SmoothSteerAngle, &RayRN},
                                    {RayAngle, -12.0f * SmoothSteerAngle, &RayRF},
                                    {-RayAngle * 0.5f, 7.0f * SmoothSteerAngle, &RayLN},
                                    {-RayAngle, 12.0f * SmoothSteerAngle, &RayLF}};
        const bool look = !sideLooked_;
        for (const SideProbe& p : probes) {
            // Stored hits are steered again in each pass, because step a of the next front wheel's
            // pass puts the navigation angle back.
            const bool hit = look ? Probe(engine::AngleAxis(p.degrees, up) * fwd, RaySize) : *p.result;
            if (hit) SteerFront(p.steer);
            *p.result = hit;
        }
        sideLooked_ = true;
    }
}

// CustomNavigation goes first because PoliceSetUp reads the EnemyRange it measures, and accel has
// to be current before the gearbox tests it.
void ISMART::FixedUpdate() {
    CustomNavigation();
    accel = Speed * gears[std::clamp(currentGear, 0, static_cast<int>(gears.size()) - 1)];
    EngineSound();
    AutomaticGearbox();
    if (CarType == CType::Police) PoliceSetUp();
}

void ISMART::CustomNavigation() {
    engine::GameObject* target = policeAddons.Target.get();
    // Without a target, angle and EnemyRange keep their last values.
    if (!target) return;
    const Vector3 to = target->transform()->position();
    policeAddons.EnemyRange = engine::Distance(transform()->position(), to);
    IChaseSpawnOffset* formation = IChaseSpawnOffset::Current();
    const float o = formation ? formation->GetSpawnOffset() : 0.0f;
    // The car's own height is used so that a target above or below does not matter on level
    // ground. With three active police cars the offset is 8, added to both x and z. An aim point
    // 12 m to the side steers 12 degrees at any distance ahead, and 60 m is cut to maxAngle.
    const Vector3 aim(to.x + o, transform()->position().y, to.z + o);
    // The sideways metres of the aim point serve directly as degrees.
    angle = std::clamp(transform()->InverseTransformPoint(aim).x, -maxAngle, maxAngle);
}

void ISMART::EngineSound() {
    if (!audioS) return;
    // Full pitch is reached at 2500 rpm, while the volume goes on rising up to 5000.
    audioS->volume = std::clamp(MotorRPM / 2500.0f, 0.1f, 2.0f);
    audioS->pitch = MotorRPM == 0.0f ? 0.5f : std::clamp(MotorRPM / 2500.0f, 0.5f, 1.0f);
}

void ISMART::AutomaticGearbox() {
    if (!automaticGear) return;
    // At torque 350 the default curve adds 4781.25, so the shift comes above 7281.25 rpm; at the
    // chase torque of 1000 it comes above 6875. Automatic downshifts stop at gear 1.
    if (MotorRPM > shiftUpRPM + power.Evaluate(torque) && accel > 0.0f && Speed > 10.0f && !Brake && !Slow)
        ShiftUp();
    else if (MotorRPM < shiftDownRPM && currentGear > 1)
        ShiftDown();
}

void ISMART::PoliceSetUp() {
    // A parked car out of range is left alone, and so is any car at exactly ChaseRange. Otherwise
    // the values are written again each physics step, so changes made elsewhere to torque,
    // brakeTorque or maxSpeed do not last.
    if (policeAddons.EnemyRange > policeAddons.ChaseRange && !Parking) {
        policeAddons.Chase = false;
        brakeTorque = 5000.0f;
        torque = tmptorque = 350.0f;
        maxSpeed = customMaxSpeed;
        rayMod = Rays::No;
        if (policeAddons.PoliceLights) policeAddons.PoliceLights->SetActive(false);
    } else if (policeAddons.EnemyRange < policeAddons.ChaseRange) {
        policeAddons.Chase = true;
        brakeTorque = 10000.0f;
        rayMod = Rays::Yes;
        torque = tmptorque = 1000.0f;
        maxSpeed = customMaxSpeed;
        // A target in range wakes a parked car.
        Parking = false;
        if (policeAddons.PoliceLights) policeAddons.PoliceLights->SetActive(true);
    }
}

void ISMART::ShiftUp() {
    const float now = static_cast<float>(engine::Time::timeSinceLevelLoad());
    if (now < shiftDelay || currentGear >= static_cast<int>(gears.size()) - 1) return;
    // In manual mode gear 0 has two states: the first call sets NeutralGear, and the next one
    // moves to gear 1 and clears it.
    if (automaticGear || currentGear != 0) {
        currentGear += 1;
    } else if (NeutralGear) {
        currentGear = 1;
        NeutralGear = false;
    } else {
        NeutralGear = true;
    }
    // Blocks shifts in both directions for 1 s, against 0.1 s after a downshift.
    shiftDelay = now + 1.0f;
    shiftTime = 1.5f;
}

void ISMART::ShiftDown() {
    const float now = static_cast<float>(engine::Time::timeSinceLevelLoad());
    if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
    if (automaticGear) {
        currentGear -= 1;
    } else if (currentGear == 0) {
        // Manual downshifts mirror ShiftUp: gear 1 goes to gear 0 with NeutralGear set, the next
        // call clears the flag, and further calls are refused.
        NeutralGear = false;
    } else if (currentGear >= 2) {
        currentGear -= 1;
    } else if (!NeutralGear) {
        currentGear = 0;
        NeutralGear = true;
    }
    shiftTime = 2.0f;
    shiftDelay = now + 0.1f;
}

REFLECT_DEFINE(ISMART)
