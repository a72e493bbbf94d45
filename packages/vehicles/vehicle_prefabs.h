// Templates of the player's vehicles: a sports car, a motorbike with its rider, a hover car and a tank, each
// with its body, colliders, driver component, low-poly model (wheels following their colliders, glowing
// lamps, boost flames) and an engine note. Every vehicle's origin is on the ground under its middle (the
// hover car's at the middle of its body), facing +Z; tagged `tag` on the "Vehicle" layer.
//
//   car        Rigidbody, body box, four WheelColliders (FL, FR, RL, RR), VehicleController (Car)
//   bike       Rigidbody, body box, two WheelColliders (front, rear), VehicleController (Bike), "Model" pivot
//   flying car Rigidbody without gravity, body box, FlyingCarController
//   tank       Rigidbody, hull and turret-ring boxes without friction, TankController, "Turret" and its
//              "Cannon" (with a "Muzzle"), WeaponLauncher: weapon 0 the cannon's shell, 1 a machine gun
#pragma once

#include <functional>
#include <string>

#include "engine/core.h"
#include "packages/vehicles/vehicle_controller.h"

namespace pkg {

// A wheeled vehicle (car or bike).
struct VehicleDef {
    std::string name = "Car";
    std::string tag = "Vehicle";
    int layer = 9;  // "Vehicle"
    VehicleType type = VehicleType::Car;
    VehicleDrive drive = VehicleDrive::Rear;
    engine::Vector3 bodySize{1.9f, 1.05f, 4.3f};      // metres: the body collider (width, height, length)
    float groundClearance = 0.3f;                     // metres from the ground to the underside
    float mass = 1250.0f;                             // kg
    float wheelRadius = 0.36f;                        // metres
    float wheelWidth = 0.3f;                          // metres (model only)
    float suspensionDistance = 0.22f;                 // metres of travel
    float wheelBase = 2.65f;                          // metres between the axles
    float track = 1.62f;                              // metres between left and right wheels (car)
    float maxSpeed = 150.0f;                          // km/h
    float engineTorque = 3200.0f;                     // N·m at the driven wheels together
    float brakeTorque = 1200.0f;                      // N·m per wheel
    float downforce = 1.2f;                           // N per (m/s)²
    float airDrag = 0.25f;                            // N per (m/s)²
    engine::Color paint{0.95f, 0.72f, 0.08f, 1.0f};   // body colour
    engine::Color accent{0.12f, 0.12f, 0.14f, 1.0f};  // trim, stripes, rider's suit
    engine::Color glass{0.16f, 0.22f, 0.3f, 1.0f};
    bool engineSound = true;  // a looping "engine_loop" source whose pitch follows the rpm
    bool useInput = false;    // the player drives it
};
REFLECT_OUT_OF_LINE(VehicleDef, FIELD(name), FIELD(tag), FIELD(layer), FIELD(type), FIELD(drive),
                    FIELD(bodySize), FIELD(groundClearance), FIELD(mass), FIELD(wheelRadius),
                    FIELD(wheelWidth), FIELD(suspensionDistance), FIELD(wheelBase), FIELD(track),
                    FIELD(maxSpeed), FIELD(engineTorque), FIELD(brakeTorque), FIELD(downforce),
                    FIELD(airDrag), FIELD(paint), FIELD(accent), FIELD(glass), FIELD(engineSound),
                    FIELD(useInput))

struct FlyingCarDef {
    std::string name = "FlyingCar";
    std::string tag = "Vehicle";
    int layer = 9;
    engine::Vector3 bodySize{2.1f, 0.9f, 4.5f};  // metres
    float mass = 900.0f;                         // kg
    float maxSpeed = 140.0f;                     // km/h
    engine::Color paint{0.15f, 0.45f, 0.95f, 1.0f};
    engine::Color accent{0.9f, 0.92f, 0.95f, 1.0f};
    engine::Color glow{0.3f, 0.95f, 1.0f, 1.0f};  // hover pads and thrusters
    engine::Color glass{0.12f, 0.16f, 0.24f, 1.0f};
    bool engineSound = true;
    bool useInput = false;
};
REFLECT_OUT_OF_LINE(FlyingCarDef, FIELD(name), FIELD(tag), FIELD(layer), FIELD(bodySize), FIELD(mass),
                    FIELD(maxSpeed), FIELD(paint), FIELD(accent), FIELD(glow), FIELD(glass),
                    FIELD(engineSound), FIELD(useInput))

struct TankDef {
    std::string name = "Tank";
    std::string tag = "Vehicle";
    int layer = 9;
    engine::Vector3 hullSize{3.3f, 1.4f, 6.2f};      // metres: tracks and hull together
    float mass = 9000.0f;                            // kg
    float maxSpeed = 55.0f;                          // km/h
    float cannonRate = 0.6f;                         // shells per second
    int cannonDamage = 150;                          // "TakeDamage" of a direct hit
    float cannonBlastRadius = 6.0f;                  // metres
    float shellSpeed = 110.0f;                       // m/s
    int gunDamage = 10;                              // per machine gun round
    engine::Color paint{0.36f, 0.42f, 0.24f, 1.0f};  // olive
    engine::Color accent{0.26f, 0.3f, 0.17f, 1.0f};  // darker panels
    engine::Color tracks{0.13f, 0.13f, 0.13f, 1.0f};
    bool engineSound = true;
    bool useInput = false;
};
REFLECT_OUT_OF_LINE(TankDef, FIELD(name), FIELD(tag), FIELD(layer), FIELD(hullSize), FIELD(mass),
                    FIELD(maxSpeed), FIELD(cannonRate), FIELD(cannonDamage), FIELD(cannonBlastRadius),
                    FIELD(shellSpeed), FIELD(gunDamage), FIELD(paint), FIELD(accent), FIELD(tracks),
                    FIELD(engineSound), FIELD(useInput))

VehicleDef DefaultCarDef();
VehicleDef DefaultBikeDef();  // 260 kg, 130 km/h, red
FlyingCarDef DefaultFlyingCarDef();
TankDef DefaultTankDef();

// `decorate`, when given, is called on the finished root before it wakes (extra parts, game components).
using VehicleDecorator = std::function<void(engine::GameObject&)>;
engine::Prefab MakeCarPrefab(const VehicleDef& def = DefaultCarDef(), VehicleDecorator decorate = nullptr);
engine::Prefab MakeBikePrefab(const VehicleDef& def = DefaultBikeDef(), VehicleDecorator decorate = nullptr);
engine::Prefab MakeFlyingCarPrefab(const FlyingCarDef& def = DefaultFlyingCarDef(),
                                   VehicleDecorator decorate = nullptr);
engine::Prefab MakeTankPrefab(const TankDef& def = DefaultTankDef(), VehicleDecorator decorate = nullptr);

}  // namespace pkg
