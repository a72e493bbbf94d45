// Component: object access, enabling, and the thin forwards to the engine's routines and delayed calls.
#include "engine/core/component.h"

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

// Gives a component access to its game object and hands enabling, routines and delayed calls to
// the current engine, which keeps the schedules. routineCount_ and invokeCount_, which the engine
// updates, let cancel and query calls return early when there is nothing to find. The copy
// constructor takes enabled_ from its source beyond what Object itself copies.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(const std::string& t) const { return tag() == t; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object or an engine only the flag changes; otherwise OnEnable or OnDisable can
    // run before this returns.
    if (gameObject_ && Engine::Exists()) Engine::Current().SyncComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { Engine::Current().StopRoutine(*this, handle); }
void Component::StopAllRoutines() {
    if (routineCount_ > 0) Engine::Current().StopAllRoutines(*this);
}

void Component::Invoke(const std::string& op, float delaySeconds) {
    // A negative repeat marks a one-time call.
    Engine::Current().AddInvoke(*this, op, delaySeconds, -1.0);
}
void Component::InvokeRepeating(const std::string& op, float delaySeconds, float repeatSeconds) {
    // Clamped because a negative value would mean a single call; 0 repeats once per frame.
    Engine::Current().AddInvoke(*this, op, delaySeconds, repeatSeconds < 0 ? 0 : repeatSeconds);
}
void Component::CancelInvoke(const std::string& op) {
    if (invokeCount_ > 0) Engine::Current().CancelInvoke(*this, &op);
}
void Component::CancelInvoke() {
    if (invokeCount_ > 0) Engine::Current().CancelInvoke(*this, nullptr);
}
bool Component::IsInvoking(const std::string& op) const {
    return invokeCount_ > 0 && Engine::Current().IsInvoking(*this, &op);
}
bool Component::IsInvoking() const { return invokeCount_ > 0; }

REFLECT_DEFINE(Component)

}  // namespace engine
