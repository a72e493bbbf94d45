// TrafficCarDriver: drives a car of the ambient traffic along its lane of the road graph on the engine's
// wheels. Each physics step it picks a point ahead on its lane and steers the front wheels at it, holds its
// cruise speed with motor and brakes, slows for turns, keeps its distance to whatever is ahead (a sphere cast
// along its way), stops at the stop line of a red (or still avoidable yellow) signal, and gets itself out of
// a jam: a blocked car that waits on no signal first yields to the car it blocks, then backs off, and after
// a long time out of view it leaves the road (back to its pool, or switched off).
//
// Wheels are found in hierarchy order under the car: 0 and 1 steer (front), the `driveWheels` get the motor.
#pragma once

#include <functional>
#include <vector>

#include "engine/core.h"
#include "packages/traffic/road_node.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace pkg {

class TrafficPool;

// Which way along the node links the car travels (as spawners name it).
enum class DriveStatus {
    NextPoint = 0,      // previous -> next
    PreviousPoint = 1,  // next -> previous (two-way roads)
};
REFLECT_ENUM(DriveStatus, NextPoint, PreviousPoint)

enum class DriveWheels { Front = 0, Rear = 1, All = 2 };
REFLECT_ENUM(DriveWheels, Front, Rear, All)

class TrafficCarDriver : public engine::Component {
public:
    // ---- Route (spawners set these; a change is picked up at the next physics step)
    engine::Ref<RoadNode> currentNode;            // the node the car comes from
    engine::Ref<RoadNode> nextNode;               // the node it drives to
    DriveStatus status = DriveStatus::NextPoint;  // kept up to date by the driver
    int lane = 0;                                 // spawner's lane value, kept for game code
    float laneOffset =
        0.0f;  // metres right of the travel direction on one-way roads (measured at a route change)

    // ---- Driving
    float cruiseSpeed = 11.0f;         // m/s (about 40 km/h)
    float turnSpeed = 5.0f;            // m/s through a right-angle turn
    float comfortDeceleration = 4.0f;  // m/s^2 planned braking
    float maxMotorTorque = 900.0f;     // N·m per driven wheel
    float maxBrakeTorque = 3000.0f;    // N·m per wheel
    float maxSteerAngle = 35.0f;       // degrees
    DriveWheels driveWheels = DriveWheels::Front;
    float followGap = 3.0f;                      // metres kept to the obstacle ahead when standing
    float timeHeadway = 1.2f;                    // seconds of gap per m/s of speed
    int obstacleMask = ~((1 << 2) | (1 << 13));  // layers that block: all but "Ignore Raycast" and "Ground"

    // ---- Getting unstuck
    float yieldAfter = 2.0f;  // seconds blocked (by nothing waiting on a signal) before yielding rules apply
    float reverseAfter = 6.0f;   // seconds blocked before backing off
    float reverseTime = 1.5f;    // seconds of backing off
    float despawnAfter = 25.0f;  // seconds blocked before leaving the road when nobody sees the car

    // Whether anyone sees the car (cars in view are never despawned). Unset: while any renderer of the car is
    // visible to a camera.
    static std::function<bool(const engine::GameObject&)>& visibilityTest();
    // Raised when a car leaves the road by itself (stuck out of view, or at a dead end).
    static engine::Event<TrafficCarDriver&>& leftRoad();

    // Starts the car from `current` towards `next` (both must be linked and drivable).
    void SetRoute(RoadNode& current, RoadNode& next);

    // ---- State, for game code and tests
    float speed() const { return rt_.speed; }              // m/s along the car's forward axis
    float targetSpeed() const { return rt_.targetSpeed; }  // what the driver aims for this step
    bool waitingForSignal() const { return rt_.waitingForSignal; }
    // Waiting for a signal or standing behind a car that is (so its wait is a queue, not a jam).
    bool queued() const { return rt_.queued; }
    float blockedTime() const { return rt_.blockedTime; }
    bool reversing() const { return rt_.reverseLeft > 0.0f; }
    RoadNode* followingNode() const { return rt_.after.get(); }  // the node chosen after nextNode
    float steer() const { return rt_.steer; }                    // degrees, last set on the front wheels
    engine::Vector3 lookPoint() const { return rt_.lookPoint; }  // the lane point being steered at

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    friend class TrafficPool;
    void FindParts();
    bool RouteChanged() const;
    void StartRoute();
    void ChooseAfter();
    void Advance();
    void LaneEnds(engine::Vector3& a, engine::Vector3& b) const;
    float AlongLane(const engine::Vector3& p, float& lateral) const;
    engine::Vector3 PointAhead(float distance) const;
    float PlanSpeed(float distanceToEnd);
    float ProbeAhead(const engine::Vector3& dir);
    void Apply(float steerDegrees, float motor, float brake);
    void Recover(float dt);
    void LeaveRoad();

    // What the driver finds and learns at run time. A copy of a car (Instantiate) starts with none of it;
    // the route state is also cleared each time the car is enabled.
    template <class T>
    struct Fresh : T {  // copies start from a default T
        Fresh() = default;
        Fresh(const Fresh&) : T() {}
        Fresh& operator=(const Fresh&) { return *this; }
        void Reset() { static_cast<T&>(*this) = T(); }
    };
    struct Parts {
        engine::Rigidbody* body = nullptr;
        std::vector<engine::WheelCollider*> wheels;
        float halfLength = 2.1f, halfWidth = 0.9f, bodyHeight = 1.4f, wheelBase = 2.6f;
        bool found = false;
        engine::Ref<TrafficPool> pool;  // set when a pool owns the car
    };
    struct Runtime {
        engine::Ref<RoadNode> from, to, after;  // the route being driven
        float speed = 0.0f, targetSpeed = 0.0f, steer = 0.0f;
        bool waitingForSignal = false, queued = false;
        float blockedTime = 0.0f, reverseLeft = 0.0f;
        int reverses = 0;
        engine::Ref<TrafficCarDriver> blocker;  // the traffic car the last probe hit
        float aheadSpeed = 0.0f;                // its speed along our way, m/s
        bool laneClear = false;                 // the last probe found nothing within reach
        uint32_t probeTick = 0;                 // steps driven with a clear lane (every third one probes)
        engine::Vector3 lookPoint{0.0f};
    };
    Fresh<Parts> parts_;
    Fresh<Runtime> rt_;
};
REFLECT_OUT_OF_LINE(TrafficCarDriver, FIELD(currentNode), FIELD(nextNode), FIELD(status), FIELD(lane),
                    FIELD(laneOffset), FIELD(cruiseSpeed), FIELD(turnSpeed), FIELD(comfortDeceleration),
                    FIELD(maxMotorTorque), FIELD(maxBrakeTorque), FIELD(maxSteerAngle), FIELD(driveWheels),
                    FIELD(followGap), FIELD(timeHeadway), FIELD(obstacleMask), FIELD(yieldAfter),
                    FIELD(reverseAfter), FIELD(reverseTime), FIELD(despawnAfter),
                    PROP_RO(speed, [](Self& d) { return d.speed(); }),
                    PROP_RO(waitingForSignal, [](Self& d) { return d.waitingForSignal(); }),
                    PROP_RO(queued, [](Self& d) { return d.queued(); }),
                    PROP_RO(blockedTime, [](Self& d) { return d.blockedTime(); }))

}  // namespace pkg
