// TrafficCarDriver: lane following, speed planning, distance keeping, signals and jam recovery.
//
// [SECTION] Set-up       parts of the car, route start and route steps
// [SECTION] Lane         where the car is on its lane and the point it steers at
// [SECTION] Step         one physics step of driving
// [SECTION] Recovery     yielding, backing off, leaving the road
#include "packages/traffic/traffic_car_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "packages/traffic/traffic_pool.h"
#include "packages/traffic/traffic_signal.h"

namespace pkg {

using engine::Vector3;
using engine::Mathf::Clamp;

namespace {

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

constexpr float kSwitchRadius = 2.0f;  // the next stretch starts this close to the end of the current one
constexpr uint32_t kClearLaneProbeSteps = 3;  // a car whose lane was clear probes once in this many steps

}  // namespace

std::function<bool(const engine::GameObject&)>& TrafficCarDriver::visibilityTest() {
    static std::function<bool(const engine::GameObject&)> test;
    return test;
}

engine::Event<TrafficCarDriver&>& TrafficCarDriver::leftRoad() {
    static engine::Event<TrafficCarDriver&> event;
    return event;
}

// [SECTION] Set-up -----------------------------------------------------------------------------------------

void TrafficCarDriver::Awake() { FindParts(); }

void TrafficCarDriver::OnEnable() {
    // A re-used car starts fresh; its route is read again at the next step.
    rt_.Reset();
}

void TrafficCarDriver::FindParts() {
    parts_.body = GetComponent<engine::Rigidbody>();
    parts_.wheels = GetComponentsInChildren<engine::WheelCollider>(true);
    parts_.found = parts_.body != nullptr;
    // Size of the car from its body box (the first box collider on the car that is not a trigger).
    for (engine::BoxCollider* box : GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (box->isTrigger()) continue;
        const Vector3 size = box->size() * box->transform()->lossyScale();
        parts_.halfLength = size.z * 0.5f;
        parts_.halfWidth = size.x * 0.5f;
        parts_.bodyHeight = size.y;
        break;
    }
    if (parts_.wheels.size() >= 3) {
        const float front = transform()->InverseTransformPoint(parts_.wheels[0]->transform()->position()).z;
        const float rear = transform()->InverseTransformPoint(parts_.wheels[2]->transform()->position()).z;
        parts_.wheelBase = std::max(0.5f, std::fabs(front - rear));
    }
}

void TrafficCarDriver::SetRoute(RoadNode& current, RoadNode& next) {
    currentNode = &current;
    nextNode = &next;
    StartRoute();
}

bool TrafficCarDriver::RouteChanged() const {
    return currentNode.get() != rt_.from.get() || nextNode.get() != rt_.to.get();
}

void TrafficCarDriver::StartRoute() {
    rt_.from = currentNode;
    rt_.to = nextNode;
    rt_.after = nullptr;
    rt_.blockedTime = rt_.reverseLeft = 0.0f;
    rt_.reverses = 0;
    if (!rt_.from || !rt_.to) return;
    if (!rt_.from->CanDriveTo(rt_.to.get()))
        engine::Debug::LogWarning("TrafficCarDriver on '{}': '{}' -> '{}' is not a drivable link", name(),
                                  rt_.from->name(), rt_.to->name());
    status = rt_.from->IsNext(rt_.to.get()) || !rt_.from->IsPrevious(rt_.to.get())
                 ? DriveStatus::NextPoint
                 : DriveStatus::PreviousPoint;
    const Vector3 dir = Flat(rt_.to->position() - rt_.from->position());
    laneOffset = engine::Dot(transform()->position() - rt_.from->position(), RightOf(dir));
    // A car placed facing away from its way (a fresh spawn at rest) is turned round where it stands.
    if (parts_.body && engine::Magnitude(parts_.body->velocity()) < 1.0f &&
        engine::Angle(Flat(transform()->forward()), dir) > 100.0f) {
        const engine::Quaternion facing = engine::LookRotation(dir, engine::kVec3Up);
        parts_.body->SetRotation(facing);
    }
    ChooseAfter();
}

void TrafficCarDriver::ChooseAfter() {
    rt_.after = nullptr;
    if (!rt_.to) return;
    std::vector<RoadNode*> exits = rt_.to->Exits(rt_.from.get());
    if (!exits.empty()) rt_.after = exits[engine::Random::Range(0, static_cast<int>(exits.size()))];
}

void TrafficCarDriver::Advance() {
    rt_.from = rt_.to;
    rt_.to = rt_.after;
    currentNode = rt_.from;
    nextNode = rt_.to;
    if (rt_.from && rt_.to)
        status = rt_.from->IsPrevious(rt_.to.get()) && !rt_.from->IsNext(rt_.to.get())
                     ? DriveStatus::PreviousPoint
                     : DriveStatus::NextPoint;
    ChooseAfter();
}

// [SECTION] Lane -------------------------------------------------------------------------------------------

namespace {

float Cross2(const Vector3& a, const Vector3& b) { return a.x * b.z - a.z * b.x; }

// Where the lane of from -> to meets the lane of to -> after: the corner a car turns at (the outer corner of
// a left turn, the inner one of a right turn). On a straight road, and for turns too sharp to have a useful
// corner, half way between the two lane ends.
Vector3 LaneCorner(const RoadNode& from, const RoadNode& to, const RoadNode* after, float offset) {
    Vector3 a, b;
    from.LaneOf(to, offset, a, b);
    if (!after) return b;
    Vector3 c, d;
    to.LaneOf(*after, offset, c, d);
    const Vector3 d1 = engine::Normalized(Flat(b - a)), d2 = engine::Normalized(Flat(d - c));
    const float angle = engine::Angle(d1, d2);
    const Vector3 middle = (b + c) * 0.5f;
    if (angle < 10.0f || angle > 150.0f) return middle;
    const float s = Cross2(c - a, d2) / Cross2(d1, d2);
    const Vector3 k = a + d1 * s;
    return engine::Distance(k, middle) < 4.0f * std::fabs(offset) + 4.0f ? Vector3(k.x, b.y, k.z) : middle;
}

}  // namespace

void TrafficCarDriver::LaneEnds(Vector3& a, Vector3& b) const {
    Vector3 end;
    rt_.from->LaneOf(*rt_.to, laneOffset, a, end);
    b = LaneCorner(*rt_.from, *rt_.to, rt_.after.get(), laneOffset);
}

// Metres left to the end of the current stretch from the car's projection on it; `t` gets the projection's
// share of the stretch (0 start, 1 end).
float TrafficCarDriver::AlongLane(const Vector3& p, float& t) const {
    Vector3 a, b;
    LaneEnds(a, b);
    const Vector3 ab = Flat(b - a);
    const float len = engine::Magnitude(ab);
    if (len < 1e-3f) {
        t = 1.0f;
        return 0.0f;
    }
    t = engine::Dot(Flat(p - a), ab) / (len * len);
    return len * (1.0f - Clamp(t, 0.0f, 1.0f));
}

Vector3 TrafficCarDriver::PointAhead(float distance) const {
    Vector3 a, b;
    LaneEnds(a, b);
    float t = 0.0f;
    const float left = AlongLane(transform()->position(), t);
    const Vector3 ab = b - a;
    if (distance <= left || !rt_.after) {
        const float len = engine::Magnitude(Flat(ab));
        const float s = len > 1e-3f ? Clamp(t, 0.0f, 1.0f) + distance / len : 1.0f;
        return a + ab * s;  // past the end only at a dead end
    }
    // On along the next stretch, from the corner towards the end of its lane.
    Vector3 c, d;
    rt_.to->LaneOf(*rt_.after, laneOffset, c, d);
    const float len2 = engine::Magnitude(Flat(d - b));
    const float rest = distance - left;
    return len2 > 1e-3f ? b + (d - b) * std::min(1.0f, rest / len2) : b;
}

// [SECTION] Step -------------------------------------------------------------------------------------------

float TrafficCarDriver::PlanSpeed(float distanceToEnd) {
    const float b = std::max(0.5f, comfortDeceleration);
    float v = cruiseSpeed;
    const Vector3 d1 = Flat(rt_.to->position() - rt_.from->position());
    if (rt_.after) {
        // Slow for the turn at the end of the stretch: sharper turns, slower.
        const float angle = engine::Angle(d1, Flat(rt_.after->position() - rt_.to->position()));
        float vTurn = engine::Mathf::Lerp(cruiseSpeed, turnSpeed, Clamp(angle / 90.0f, 0.0f, 1.0f));
        if (angle > 90.0f) vTurn = std::max(2.0f, turnSpeed * (1.0f - (angle - 90.0f) / 180.0f));
        v = std::min(v, std::sqrt(vTurn * vTurn + 2.0f * b * std::max(0.0f, distanceToEnd - kSwitchRadius)));
    } else {
        // Dead end: come to rest at the last node.
        v = std::min(v, std::sqrt(2.0f * b * std::max(0.0f, distanceToEnd - parts_.halfLength)));
    }
    rt_.waitingForSignal = false;
    if (TrafficSignal* signal = rt_.to->SignalFor(rt_.from.get())) {
        // The front bumper stops half a metre before the stop line; once past it the car goes on.
        const float toLine = distanceToEnd - parts_.halfLength - 0.5f;
        if (toLine > -1.0f && signal->MustStop(toLine, std::max(0.0f, rt_.speed), b)) {
            const float vStop = toLine < 0.2f ? 0.0f : std::sqrt(2.0f * b * toLine);
            if (vStop <= v) {
                v = vStop;
                rt_.waitingForSignal = true;
            }
        }
    }
    return v;
}

float TrafficCarDriver::ProbeAhead(const Vector3& dir) {
    rt_.blocker = nullptr;
    rt_.aheadSpeed = 0.0f;
    engine::Transform* t = transform();
    const float radius = std::min(0.8f, parts_.halfWidth * 0.8f);
    const Vector3 origin = t->position() + t->up() * std::max(0.9f, parts_.bodyHeight * 0.5f + 0.35f);
    const float reach = parts_.halfLength + followGap + std::max(0.0f, rt_.speed) * timeHeadway +
                        rt_.speed * rt_.speed / (2.0f * std::max(0.5f, comfortDeceleration)) + 6.0f;
    // A ball swept from just ahead of the bumper (a cast starting inside the car's own body would cost a
    // penetration test every step), and a ray from the car's middle for what is closer than the ball's start.
    const float lead = radius * 1.2f;
    const Vector3 start = origin + dir * (parts_.halfLength + lead);
    float best = engine::Mathf::Infinity;
    engine::Collider* found = nullptr;
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(start, radius, dir, hit, reach, obstacleMask,
                                    engine::QueryTriggerInteraction::Ignore, parts_.body) &&
        hit.collider && hit.collider->attachedRigidbody() != parts_.body) {
        best = lead + hit.distance + radius;
        found = hit.collider;
    }
    if (engine::Physics::Raycast(origin, dir, hit, parts_.halfLength + lead + radius, obstacleMask,
                                 engine::QueryTriggerInteraction::Ignore, parts_.body) &&
        hit.collider && hit.collider->attachedRigidbody() != parts_.body &&
        hit.distance - parts_.halfLength < best) {
        best = std::max(0.0f, hit.distance - parts_.halfLength);
        found = hit.collider;
    }
    if (!found) return best;
    rt_.blocker = found->GetComponentInParent<TrafficCarDriver>();
    engine::Rigidbody* rb = found->attachedRigidbody();
    rt_.aheadSpeed = rb ? std::max(0.0f, engine::Dot(rb->velocity(), dir)) : 0.0f;
    return best;
}

void TrafficCarDriver::Apply(float steerDegrees, float motor, float brake) {
    rt_.steer = steerDegrees;
    for (size_t i = 0; i < parts_.wheels.size(); ++i) {
        engine::WheelCollider* w = parts_.wheels[i];
        const bool front = i < 2;
        const bool driven = driveWheels == DriveWheels::All || (driveWheels == DriveWheels::Front) == front;
        w->steerAngle = front ? steerDegrees : 0.0f;
        w->motorTorque = driven ? motor : 0.0f;
        w->brakeTorque = brake;
    }
}

void TrafficCarDriver::FixedUpdate() {
    if (!parts_.found) FindParts();
    if (!parts_.body || parts_.wheels.empty()) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    rt_.speed = engine::Dot(parts_.body->velocity(), t->forward());
    if (RouteChanged()) StartRoute();
    if (!rt_.from || !rt_.to) {
        rt_.targetSpeed = 0.0f;
        Apply(0.0f, 0.0f, maxBrakeTorque);
        return;
    }
    // 1. Progress: the next stretch starts at the end of this one (or as the car cuts the corner to it).
    const Vector3 pos = t->position();
    float progress = 0.0f;
    float toEnd = AlongLane(pos, progress);
    for (int guard = 0; guard < 2 && rt_.after; ++guard) {
        Vector3 a, b;
        LaneEnds(a, b);
        if (progress < 1.0f && engine::Magnitude(Flat(b - pos)) > kSwitchRadius) break;
        Advance();
        toEnd = AlongLane(pos, progress);
    }
    // 2. Steering: pure pursuit of a lane point ahead.
    const float look = Clamp(3.0f + 0.5f * std::fabs(rt_.speed), 4.0f, 12.0f);
    rt_.lookPoint = PointAhead(look);
    const Vector3 local = t->InverseTransformPoint(rt_.lookPoint);
    const float alpha = std::atan2(local.x, std::max(0.1f, local.z));
    const float steer =
        Clamp(std::atan(2.0f * parts_.wheelBase * std::sin(alpha) / look) * engine::Mathf::Rad2Deg,
              -maxSteerAngle, maxSteerAngle);
    // 3. Speed: cruise, turns and signals, then the gap to what is ahead.
    const float planned = PlanSpeed(toEnd);
    float target = planned;
    Vector3 dir = Flat(rt_.lookPoint - pos);
    dir = engine::SqrMagnitude(dir) > 1e-4f ? engine::Normalized(dir) : Flat(t->forward());
    // A lane found clear is looked at again every third step: in those 60 ms a car at cruise speed covers
    // well under a metre of the 6 m the probe reaches beyond its stopping distance.
    const bool skipProbe = rt_.laneClear && (++rt_.probeTick % kClearLaneProbeSteps) != 0;
    const float gap = skipProbe ? engine::Mathf::Infinity : ProbeAhead(dir);
    rt_.laneClear = !std::isfinite(gap);
    bool gapLimited = false;
    if (std::isfinite(gap)) {
        // Close up to `followGap` behind a standing obstacle, and to followGap + speed x timeHeadway behind a
        // moving one: never faster than lets the car still brake to the speed of what is ahead.
        const float b = std::max(0.5f, comfortDeceleration);
        const float room = gap - followGap;
        const float u = rt_.aheadSpeed;
        float vGap = 0.0f;
        if (room > 0.3f)
            vGap =
                std::min(std::sqrt(u * u + 2.0f * b * room), room / std::max(0.2f, timeHeadway) + 0.5f * u);
        // Pairs blocking each other: the older car creeps on while the newer one waits.
        TrafficCarDriver* other = rt_.blocker.get();
        const bool mutual = other && other->rt_.blocker.get() == this;
        if (mutual && rt_.blockedTime > yieldAfter && GetInstanceID() < other->GetInstanceID() && room > 0.5f)
            vGap = std::max(vGap, std::min(turnSpeed * 0.5f, planned));
        if (vGap < target) {
            target = vGap;
            gapLimited = true;
        }
    }
    // A wait on a signal, or behind a car that waits on one, is a queue; anything else standing is a jam.
    rt_.queued = rt_.waitingForSignal || (gapLimited && rt_.blocker &&
                                          (rt_.blocker->rt_.queued || rt_.blocker->rt_.reverseLeft > 0.0f));
    rt_.targetSpeed = target;
    const bool deadEnd = !rt_.after && toEnd < parts_.halfLength + 1.0f;
    const bool flipped = t->up().y < 0.3f;
    const bool standing = std::fabs(rt_.speed) < 0.5f;
    // The jam clock starts when the car stands for no signal and no queue, and runs on (backing off,
    // creeping up to the same obstacle) until the car drives freely again.
    const bool jammed = flipped || deadEnd || (standing && !rt_.queued && (gapLimited || planned > 1.0f));
    const bool free = rt_.speed > 1.0f && !gapLimited && !flipped;
    if (jammed || (rt_.blockedTime > 0.0f && !free && !rt_.queued))
        rt_.blockedTime += dt;
    else if (free)
        rt_.blockedTime = std::max(0.0f, rt_.blockedTime - dt * 2.0f);
    if (rt_.blockedTime <= 0.0f) rt_.reverses = 0;
    // 4. Out of a jam, or drive.
    if (rt_.blockedTime > 0.0f || rt_.reverseLeft > 0.0f) {
        Recover(dt);
        if (rt_.reverseLeft > 0.0f || !gameObject()->activeInHierarchy()) return;
    }
    if (target < 0.2f && std::fabs(rt_.speed) < 0.5f) {
        Apply(steer, 0.0f, maxBrakeTorque);  // hold still
        return;
    }
    const float err = target - rt_.speed;
    if (err > 0.0f)
        Apply(steer, Clamp(err * 0.6f, 0.0f, 1.0f) * maxMotorTorque, 0.0f);
    else if (err < -0.3f)
        Apply(steer, 0.0f, Clamp(-err * 0.4f, 0.0f, 1.0f) * maxBrakeTorque);
    else
        Apply(steer, 0.0f, 0.0f);
}

// [SECTION] Recovery ---------------------------------------------------------------------------------------

void TrafficCarDriver::Recover(float dt) {
    engine::Transform* t = transform();
    if (rt_.reverseLeft > 0.0f) {
        rt_.reverseLeft -= dt;
        // Back off straight, steering against the way ahead, unless something is right behind.
        const Vector3 origin = t->position() + t->up() * 0.8f;
        engine::RaycastHit behind;
        const bool clear = !engine::Physics::Raycast(origin, -t->forward(), behind, parts_.halfLength + 1.5f,
                                                     obstacleMask, engine::QueryTriggerInteraction::Ignore) ||
                           !behind.collider || behind.collider->attachedRigidbody() == parts_.body;
        if (!clear) {
            rt_.reverseLeft = 0.0f;
            return;
        }
        // Back off at walking pace.
        Apply(-rt_.steer, rt_.speed > -2.0f ? -maxMotorTorque * 0.7f : 0.0f, 0.0f);
        return;
    }
    bool seen = false;
    if (visibilityTest()) {
        seen = visibilityTest()(*gameObject());
    } else {
        for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>()) seen |= r->isVisible();
    }
    if (rt_.blockedTime >= despawnAfter && !seen) {
        LeaveRoad();
        return;
    }
    if (rt_.blockedTime >= reverseAfter * static_cast<float>(1 + rt_.reverses) && t->up().y > 0.3f) {
        // Back off for a while; a little randomness keeps two cars from backing in step.
        rt_.reverseLeft = reverseTime * (1.0f + 0.5f * engine::Random::value());
        ++rt_.reverses;
    }
}

void TrafficCarDriver::LeaveRoad() {
    rt_.blockedTime = 0.0f;
    leftRoad()(*this);
    if (parts_.pool)
        parts_.pool->Despawn(*this);
    else
        gameObject()->SetActive(false);
}

REFLECT_DEFINE(TrafficCarDriver)

}  // namespace pkg
