// Rope: the shot's phases on the line renderer.
#include "game/traversal/rope.h"

#include <algorithm>

#include "engine/math/mathf.h"

using engine::Vector3;

// Plays a shot as timed phases on a line renderer. Each shooting method sets the target and the
// durations, then Launch builds the coil and starts the clock; Update moves through growing,
// straightening and then either attachment or retract. Points are in the rope object's own frame,
// so FollowHand has to place and turn that object before an end point is converted. Awake must run
// before the first shot, since it sets up the coil builder and the material.
REFLECT_DEFINE(Rope)

namespace {

// The coil: ten points per turn, 0.1 m radius scale, tapering over the first 20 m, a point every 0.1 m.
constexpr float kPhiSpeed = 0.62831855f;
constexpr float kMaxR = 0.1f;
constexpr float kMaxL = 20.0f;
constexpr float kDz = 0.1f;

float Now() { return static_cast<float>(engine::Time::time()); }

}  // namespace

void Rope::Awake() {
    state = State::disabled;
    if (!lr) lr = GetComponent<engine::LineRenderer>();
    maker = RopePointsMaker(kPhiSpeed, kMaxR, kMaxL, kDz);
    if (engine::LineRenderer* line = lr.get()) {
        line->useWorldSpace = false;  // the coil is built in this object's frame (+Z at the target)
        // The rope's own copy of the line material, so its "_Progress" is this rope's alone.
        if (!mat) {
            const std::shared_ptr<engine::Material>& base = line->sharedMaterial();
            mat = base ? std::make_shared<engine::Material>(*base)
                       : std::make_shared<engine::Material>(engine::Material::kLine);
        }
        line->SetMaterial(mat);
        line->SetEnabled(false);
    }
}

Vector3 Rope::target() const {
    // A moving target wins over the fixed point, which is why ShootTarget clears it first.
    if (engine::Transform* node = movingTarget.get()) return node->position() + offset;
    return staticTarget;
}

bool Rope::RopeEnabled() const { return lr && lr->enabled(); }

void Rope::FollowHand() {
    engine::Transform* self = transform();
    // Position comes before rotation, because the direction is measured from the hand's new place.
    // If the target is practically at the hand, the old rotation stays, as there is no direction
    // to look along.
    if (engine::Transform* hand = HookPlaceholder.get()) self->SetPosition(hand->position());
    const Vector3 to = target() - self->position();
    if (engine::SqrMagnitude(to) > 1e-8f) self->SetRotation(engine::LookRotation(to, engine::kVec3Up));
}

void Rope::ShootTarget(Vector3 point, float incTime, float strTime, bool) {
    movingTarget = nullptr;
    staticTarget = point;
    // Moves the rope to the hand first, so the distance below is not measured from where the last
    // shot left it.
    FollowHand();
    const float distance = engine::Distance(transform()->position(), point);
    if (distance <= 1.0f) return;  // too close to show
    failShoot = false;
    increasingTime = incTime;
    straighteningTime = strTime;
    Launch(distance);
}

void Rope::ShootMovingTarget(engine::Transform* node, Vector3 targetOffset, float incTime, float strTime,
                             bool) {
    movingTarget = node;
    offset = targetOffset;
    FollowHand();
    failShoot = false;
    increasingTime = incTime;
    straighteningTime = strTime;
    Launch(engine::Distance(transform()->position(), target()));
}

void Rope::ShootFail(Vector3 direction, float maxDistance, float incTime, float strTime, bool) {
    // The rope object itself is the target, so the end keeps `maxDistance` ahead of the hand.
    FollowHand();
    // Replaces the aim FollowHand has just taken from the previous target; the coil runs along +Z
    // and must point along this miss.
    if (engine::SqrMagnitude(direction) > 1e-8f)
        transform()->SetRotation(engine::LookRotation(direction, engine::kVec3Up));
    movingTarget = transform();
    // The direction need not be unit length: (0, 0, 2) with maxDistance 30 gives an offset of (0,
    // 0, 30).
    offset = engine::Normalized(direction) * maxDistance;
    failShoot = true;
    increasingTime = incTime;
    straighteningTime = strTime;
    Launch(maxDistance);
}

void Rope::Launch(float distance) {
    const std::vector<Vector3>& points = maker.CreateCurve(distance);
    startTime = Now();
    t = 0.0f;
    SetLine(points);
    // Progress is zeroed before the line is enabled, or the whole coil could show for a frame.
    SetRopeExpandProgress(0.0f);
    state = State::increasing;
    if (lr) lr->SetEnabled(true);
}

void Rope::SetLine(const std::vector<Vector3>& points) {
    engine::LineRenderer* line = lr.get();
    if (!line) return;
    if (line->positionCount() != static_cast<int>(points.size()))
        line->SetPositionCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) line->SetPosition(static_cast<int>(i), points[i]);
}

void Rope::Disable() {
    state = State::disabled;
    if (lr) lr->SetEnabled(false);
}

void Rope::Decrease() {
    // The retract is timed from startTime, so it has to restart here; with the shot's old time it
    // would be over at once.
    startTime = Now();
    state = State::dragDecreasing;
}

void Rope::SetRopeExpandProgress(float n) {
    if (mat) mat->SetFloat("_Progress", n);
}

void Rope::Update() {
    if (state == State::disabled || state == State::fail) return;
    FollowHand();
    const float now = Now();
    switch (state) {
        case State::increasing:
            // The lower bound avoids dividing by zero; a zero duration simply finishes as soon as
            // the clock has moved on.
            t = engine::Mathf::Clamp01((now - startTime) / std::max(increasingTime, 1e-6f));
            SetRopeExpandProgress(t);
            if (t >= 1.0f) state = State::straightening;
            break;
        case State::straightening:
            // startTime is still the launch, so the growing time is subtracted. With 0.5 s for
            // each phase, 0.75 s after launch gives t = 0.5.
            t = engine::Mathf::Clamp01((now - startTime - increasingTime) /
                                       std::max(straighteningTime, 1e-6f));
            maker.straighteningPoints(t, scratch_);
            SetLine(scratch_);
            if (t >= 1.0f) {
                state = failShoot ? State::dragDecreasing : State::decreasing;
                if (failShoot) startTime = now;  // the retract counts from here
                if (lr) {
                    // The coil is now straight, so two points are enough. The start is the local
                    // origin, which FollowHand keeps on the hand.
                    lr->SetPositionCount(2);
                    lr->SetPosition(0, Vector3(0.0f));
                    lr->SetPosition(1, transform()->InverseTransformPoint(target()));
                }
            }
            break;
        case State::decreasing:
            // Only the far end needs updating. This phase has no time limit: it lasts until
            // Decrease, Disable or another shot.
            if (lr) lr->SetPosition(1, transform()->InverseTransformPoint(target()));
            break;
        case State::dragDecreasing:
            t = engine::Mathf::Clamp01((now - startTime) / std::max(dragDecreasingTime, 1e-6f));
            // The drawn part shrinks towards the hand: with a 0.1 s retract, 0.05 s in leaves half
            // of the line.
            SetRopeExpandProgress(1.0f - t);
            // If Decrease came before the straightening ended, the line still has its coil points,
            // and point 1 is then not the far end.
            if (lr && lr->positionCount() == 2)
                lr->SetPosition(1, transform()->InverseTransformPoint(target()));
            if (t >= 1.0f) Disable();
            break;
        default:
            break;
    }
}
