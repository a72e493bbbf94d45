// The default traffic car template: a box body on a Rigidbody, four wheels (front left, front right, rear
// left, rear right, in that hierarchy order) and a TrafficCarDriver, tagged "TrafficCar" on the "Vehicle"
// layer. The car's origin is on the ground between its wheels.
#pragma once

#include <string>

#include "engine/core.h"
#include "packages/traffic/traffic_car_driver.h"

namespace pkg {

struct TrafficCarDef {
    std::string name = "TrafficCar";
    std::string tag = "TrafficCar";
    int layer = 9;                               // "Vehicle"
    engine::Vector3 bodySize{1.8f, 1.2f, 4.2f};  // metres
    float groundClearance = 0.35f;               // metres from the ground to the bottom of the body
    float mass = 1200.0f;                        // kg
    float wheelRadius = 0.34f;                   // metres
    float suspensionDistance = 0.2f;             // metres of travel
    float wheelBase = 2.6f;                      // metres between the axles
    float track = 1.6f;                          // metres between the left and right wheels
    float cruiseSpeed = 11.0f;                   // m/s
    DriveWheels driveWheels = DriveWheels::Front;
    engine::Color color{0.8f, 0.2f, 0.2f, 1.0f};  // for a body mesh when rendering is present
};
REFLECT_OUT_OF_LINE(TrafficCarDef, FIELD(name), FIELD(tag), FIELD(layer), FIELD(bodySize),
                    FIELD(groundClearance), FIELD(mass), FIELD(wheelRadius), FIELD(suspensionDistance),
                    FIELD(wheelBase), FIELD(track), FIELD(cruiseSpeed), FIELD(driveWheels))

TrafficCarDef DefaultTrafficCarDef();
// The template; extra builds (a visible body, lights) can be added with `decorate`, called on the finished
// root before it wakes.
engine::Prefab MakeTrafficCarPrefab(const TrafficCarDef& def = DefaultTrafficCarDef(),
                                    std::function<void(engine::GameObject&)> decorate = nullptr);

}  // namespace pkg
