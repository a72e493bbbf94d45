// AnimatorController: the builder calls of states, transitions, layers and parameters.
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace engine {

// ---- transitions

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               const std::string& parameter) {
    // The signature takes the threshold before the parameter name, but the stored aggregate is
    // filled as mode, parameter, threshold. Calls append, so a second condition on the same
    // parameter joins the first one and does not replace it.
    conditions.push_back(AnimatorCondition{mode, parameter, threshold});
    return *this;
}
// If and IfNot take no number from the caller, so a threshold of 0 fills that field of the stored
// condition.
AnimatorStateTransition& AnimatorStateTransition::If(const std::string& p) {
    return AddCondition(AnimatorConditionMode::If, 0.0f, p);
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(const std::string& p) {
    return AddCondition(AnimatorConditionMode::IfNot, 0.0f, p);
}
AnimatorStateTransition& AnimatorStateTransition::Greater(const std::string& p, float v) {
    return AddCondition(AnimatorConditionMode::Greater, v, p);
}
AnimatorStateTransition& AnimatorStateTransition::Less(const std::string& p, float v) {
    return AddCondition(AnimatorConditionMode::Less, v, p);
}
AnimatorStateTransition& AnimatorStateTransition::Equals(const std::string& p, float v) {
    return AddCondition(AnimatorConditionMode::Equals, v, p);
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(const std::string& p, float v) {
    return AddCondition(AnimatorConditionMode::NotEqual, v, p);
}
// Sets the flag along with the time, because the number alone would not mark the transition as
// having an exit time. The value is stored without a range check, so 2.5 stays 2.5.
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Duration(float seconds) {
    // A negative length becomes 0, so Duration(-0.2f) gives an instant change. The flag on the
    // next line marks the number as seconds; the two must be set together.
    duration = std::max(0.0f, seconds);
    hasFixedDuration = true;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Offset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// ---- states

AnimatorStateTransition& AnimatorState::AddTransition(const std::string& destination) {
    // The entry is built in place and returned by reference, so chained calls such as
    // Greater("Speed", 0.1f).Duration(0.2f) edit the stored transition. Keeping the result in a
    // plain auto variable would edit a copy. Two calls with one destination give two separate
    // transitions.
    transitions.emplace_back();
    transitions.back().destination = destination;
    return transitions.back();
}
// An exit transition is an ordinary entry whose destination is the empty name; nothing else set
// here tells it apart from the others.
AnimatorStateTransition& AnimatorState::AddExitTransition() { return AddTransition(std::string()); }

AnimatorState& AnimatorState::AddEvent(const std::string& function, float normalizedTime,
                                       std::vector<Value> args) {
    // Events stay in the order of the calls and are not sorted by time. The arguments are taken by
    // value and moved in, which spares a second copy.
    events.push_back(AnimatorEvent{function, normalizedTime, std::move(args)});
    return *this;
}
AnimatorState& AnimatorState::Speed(float s) {
    speed = s;
    return *this;
}
AnimatorState& AnimatorState::SpeedParameter(const std::string& parameter) {
    speedParameter = parameter;
    return *this;
}
AnimatorState& AnimatorState::RootVelocity(const Vector3& v) {
    rootVelocity = v;
    return *this;
}
AnimatorState& AnimatorState::RootAngularVelocity(const Vector3& v) {
    rootAngularVelocity = v;
    return *this;
}
AnimatorState& AnimatorState::Tag(const std::string& t) {
    tag = t;
    return *this;
}

// ---- layers

AnimatorState& AnimatorControllerLayer::AddState(const std::string& stateName, float length, bool loop) {
    // The first definition of a name wins. After AddState("Run", 1, true), a call AddState("Run",
    // 2, false) returns the existing state with its length still 1 and its loop still true.
    if (AnimatorState* existing = FindState(stateName)) return *existing;
    states.emplace_back();
    AnimatorState& s = states.back();
    s.name = stateName;
    s.length = length;
    s.loop = loop;
    // The first named state becomes the default, and later ones leave it alone. A default set
    // beforehand is kept too.
    if (defaultState.empty()) defaultState = stateName;
    return s;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(const std::string& destination) {
    // Unlike AddState, this does not look for an existing entry, so repeated calls for one
    // destination add up.
    anyStateTransitions.emplace_back();
    anyStateTransitions.back().destination = destination;
    return anyStateTransitions.back();
}

AnimatorState* AnimatorControllerLayer::FindState(const std::string& stateName) {
    for (AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorState* AnimatorControllerLayer::FindState(const std::string& stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// Gives the position in states, or -1 for an unknown name. AddState appends, so adding states does
// not shift an index handed out earlier.
int AnimatorControllerLayer::IndexOf(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// ---- controller

AnimatorController& AnimatorController::AddParameter(const std::string& paramName,
                                                     AnimatorControllerParameterType type) {
    for (auto& p : parameters)
        if (p.name == paramName) {
            // Declaring a name again changes its type but keeps its place and its default values.
            // AddFloat("Speed", 2) followed by AddInt("Speed", 3) leaves one Int parameter with
            // defaultFloat 2 and defaultInt 3.
            p.type = type;
            return *this;
        }
    AnimatorControllerParameter p;
    p.name = paramName;
    p.type = type;
    parameters.push_back(p);
    return *this;
}

AnimatorController& AnimatorController::AddFloat(const std::string& n, float v) {
    // AddParameter returns the controller and not the parameter, so the entry is looked up again
    // by name to receive its default. It must run first, or the loop would find nothing for a new
    // name.
    AddParameter(n, AnimatorControllerParameterType::Float);
    for (auto& p : parameters)
        if (p.name == n) p.defaultFloat = v;
    return *this;
}
AnimatorController& AnimatorController::AddInt(const std::string& n, int v) {
    AddParameter(n, AnimatorControllerParameterType::Int);
    for (auto& p : parameters)
        if (p.name == n) p.defaultInt = v;
    return *this;
}
AnimatorController& AnimatorController::AddBool(const std::string& n, bool v) {
    AddParameter(n, AnimatorControllerParameterType::Bool);
    for (auto& p : parameters)
        if (p.name == n) p.defaultBool = v;
    return *this;
}
AnimatorController& AnimatorController::AddTrigger(const std::string& n) {
    return AddParameter(n, AnimatorControllerParameterType::Trigger);
}

AnimatorControllerLayer& AnimatorController::AddLayer(const std::string& layerName) {
    // Asking for an existing layer returns it with its states intact, so a layer can be filled
    // over several calls. New layers go to the end.
    for (auto& l : layers)
        if (l.name == layerName) return l;
    layers.emplace_back();
    layers.back().name = layerName;
    return layers.back();
}

const AnimatorControllerParameter* AnimatorController::FindParameter(const std::string& paramName) const {
    for (const auto& p : parameters)
        if (p.name == paramName) return &p;
    return nullptr;
}

}  // namespace engine
