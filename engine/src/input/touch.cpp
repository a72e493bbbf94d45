// The touch list behind Input::touchCount/GetTouch: queued finger events, one phase change per finger and
// frame, and the mouse finger that lets touch controls be tried with a mouse.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "input_internal.h"

namespace engine {
namespace {

struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
};

struct Finger {
    Touch touch;
    float sinceChange = 0.0f;  // seconds since the finger last began, moved or lifted
};

constexpr float kTapSeconds = 0.5f;  // a new finger this soon after a lift at the same spot is a repeat tap
constexpr float kTapPixels = 40.0f;

struct TouchState {
    std::vector<Finger> fingers;  // this frame, in touch-down order
    std::vector<TouchEvent> queue;
    bool simulateWithMouse = false;
    // The last lift, for tap counting.
    Vector2 lastLiftPosition{0.0f};
    float sinceLastLift = 1e9f;
    int lastTapCount = 0;
    bool reportedIndex = false;
};

TouchState& State() {
    static TouchState state;
    return state;
}

Finger* FindFinger(TouchState& s, int id) {
    for (Finger& f : s.fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

bool Lifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

void Begin(TouchState& s, int id, Vector2 position) {
    Finger f;
    f.touch.fingerId = id;
    f.touch.position = position;
    f.touch.phase = TouchPhase::Began;
    const bool repeat =
        s.sinceLastLift <= kTapSeconds && glm::length(position - s.lastLiftPosition) <= kTapPixels;
    f.touch.tapCount = repeat ? s.lastTapCount + 1 : 1;
    s.fingers.push_back(f);
}

void Move(Finger& f, Vector2 position) {
    if (position == f.touch.position) return;
    f.touch.deltaPosition += position - f.touch.position;
    f.touch.position = position;
    if (f.touch.phase != TouchPhase::Began) f.touch.phase = TouchPhase::Moved;
    f.touch.deltaTime = f.sinceChange;
    f.sinceChange = 0.0f;
}

void Lift(TouchState& s, Finger& f, TouchPhase phase, Vector2 position) {
    f.touch.deltaPosition += position - f.touch.position;
    f.touch.position = position;
    f.touch.phase = phase;
    f.touch.deltaTime = f.sinceChange;
    f.sinceChange = 0.0f;
    s.lastLiftPosition = position;
    s.sinceLastLift = 0.0f;
    s.lastTapCount = f.touch.tapCount;
}

// Applies the queue in order. A finger changes phase at most once per frame: once one of its events waits
// for the next frame, all its later events wait behind it, so their order is kept.
void ApplyQueue(TouchState& s) {
    std::vector<TouchEvent> events;
    events.swap(s.queue);
    std::vector<int> changed, deferred;
    auto in = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    auto defer = [&](const TouchEvent& e) {
        s.queue.push_back(e);
        if (!in(deferred, e.fingerId)) deferred.push_back(e.fingerId);
    };
    for (const TouchEvent& e : events) {
        if (in(deferred, e.fingerId)) {
            defer(e);
            continue;
        }
        Finger* f = FindFinger(s, e.fingerId);
        switch (e.phase) {
            case TouchPhase::Began:
                if (f && !Lifted(f->touch.phase)) break;  // already down
                if (f) {                                  // lifted this frame: begins again next frame
                    defer(e);
                    break;
                }
                Begin(s, e.fingerId, e.position);
                changed.push_back(e.fingerId);
                break;
            case TouchPhase::Moved:
                if (!f || Lifted(f->touch.phase)) break;  // unknown finger, or after its lift
                Move(*f, e.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!f || Lifted(f->touch.phase)) break;
                if (in(changed, e.fingerId)) {  // began this frame: lifts next frame
                    defer(e);
                    break;
                }
                Lift(s, *f, e.phase, e.position);
                changed.push_back(e.fingerId);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

void ApplyMouseFinger(TouchState& s) {
    Finger* f = FindFinger(s, Input::kMouseFingerId);
    const Vector2 mouse(Input::mousePosition());
    if (!s.simulateWithMouse) {
        if (f && !Lifted(f->touch.phase)) Lift(s, *f, TouchPhase::Canceled, f->touch.position);
        return;
    }
    if (Input::GetMouseButtonDown(0) && (!f || Lifted(f->touch.phase))) {
        if (f) return;  // lifted this very frame: the new press shows next frame
        Begin(s, Input::kMouseFingerId, mouse);
        return;
    }
    if (!f || Lifted(f->touch.phase)) return;
    if (!Input::GetMouseButton(0)) {
        Lift(s, *f, TouchPhase::Ended, mouse);
        return;
    }
    Move(*f, mouse);
}

}  // namespace

namespace input_internal {

void ApplyTouches(float dt) {
    TouchState& s = State();
    // Fingers that lifted last frame are gone; the others start the frame still.
    std::erase_if(s.fingers, [](const Finger& f) { return Lifted(f.touch.phase); });
    for (Finger& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vector2{0.0f};
        f.sinceChange += dt;
    }
    s.sinceLastLift += dt;
    ApplyQueue(s);
    ApplyMouseFinger(s);
}

void ResetTouches() { State() = TouchState{}; }

}  // namespace input_internal

int Input::touchCount() { return static_cast<int>(State().fingers.size()); }

Touch Input::GetTouch(int index) {
    TouchState& s = State();
    if (index < 0 || index >= static_cast<int>(s.fingers.size())) {
        if (!s.reportedIndex) {
            s.reportedIndex = true;
            Debug::LogError("Input: GetTouch({}) is out of range (touchCount is {})", index,
                            s.fingers.size());
        }
        return Touch{};
    }
    return s.fingers[index].touch;
}

void Input::SetSimulateTouchWithMouse(bool on) { State().simulateWithMouse = on; }
bool Input::simulateTouchWithMouse() { return State().simulateWithMouse; }

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Debug::LogError("Input: touch of finger {} at a non-finite position ignored", fingerId);
        return;
    }
    if (phase == TouchPhase::Stationary) return;
    State().queue.push_back({fingerId, phase, position});
}

}  // namespace engine
