// AnimatorController: the state machine asset an Animator runs, built in code: parameters, layers, named
// states (length, loop, speed, root motion, events, state behaviours) and transitions with conditions, exit
// times and cross-fades, including "Any State" transitions. One controller is shared by every animator that
// uses it.
//
//   auto c = std::make_shared<AnimatorController>("Pedestrian");
//   c->AddBool("isSur").AddTrigger("NPCDie");
//   auto& base = c->AddLayer("Base Layer");
//   auto& walk = base.AddState("Walk", 1.0f).RootVelocity({0, 0, 1.4f});
//   base.AddState("Surrender", 1.2f, false);
//   walk.AddTransition("Surrender").If("isSur").Duration(0.2f);
//   base.AddAnyStateTransition("Die").If("NPCDie");
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

class StateMachineBehaviour;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
REFLECT_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

// How a condition compares its parameter: If / IfNot test a bool or trigger; the others a float or int
// against the threshold.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
REFLECT_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A named message sent to the animator's object (GameObject::SendMessageValues) when the state's normalised
// time passes `normalizedTime`: once per pass of the state (once per loop of a looping state).
struct AnimatorEvent {
    std::string function;
    float normalizedTime = 0.0f;
    std::vector<Value> args;  // at most four, as for any named operation
};

struct AnimatorStateTransition {
    std::string destination;  // state name in the same layer; empty for an exit transition (to the default)
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state (below 1: checked on every loop)
    float duration = 0.1f;             // cross-fade length
    bool hasFixedDuration = true;      // duration in seconds; false: a fraction of the source state's length
    float offset = 0.0f;               // normalised time the destination starts at
    bool canTransitionToSelf = false;  // Any State transitions only: may restart the state it leads to

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          const std::string& parameter);
    AnimatorStateTransition& If(const std::string& parameter);
    AnimatorStateTransition& IfNot(const std::string& parameter);
    AnimatorStateTransition& Greater(const std::string& parameter, float threshold);
    AnimatorStateTransition& Less(const std::string& parameter, float threshold);
    AnimatorStateTransition& Equals(const std::string& parameter, float threshold);
    AnimatorStateTransition& NotEqual(const std::string& parameter, float threshold);
    AnimatorStateTransition& ExitTime(float normalizedTime);  // sets hasExitTime
    AnimatorStateTransition& Duration(float seconds);
    AnimatorStateTransition& Offset(float normalizedTime);
    AnimatorStateTransition& ToSelf(bool allowed = true);
};

struct AnimatorState {
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    std::string name;
    std::string tag;
    float length = 1.0f;  // seconds of one pass at speed 1
    bool loop = true;
    float speed = 1.0f;
    std::string speedParameter;         // a float parameter multiplying speed (empty: none)
    Vector3 rootVelocity{0.0f};         // root motion: metres per second in the object's own axes
    Vector3 rootAngularVelocity{0.0f};  // root motion: degrees per second about the object's own axes
    std::vector<AnimatorStateTransition> transitions;  // checked in order; the first that holds wins
    std::vector<AnimatorEvent> events;
    std::vector<BehaviourFactory> behaviours;  // each animator makes its own instances

    AnimatorStateTransition& AddTransition(const std::string& destination);
    AnimatorStateTransition& AddExitTransition();  // back to the layer's default state
    AnimatorState& AddEvent(const std::string& function, float normalizedTime, std::vector<Value> args = {});
    AnimatorState& Speed(float s);
    AnimatorState& SpeedParameter(const std::string& parameter);
    AnimatorState& RootVelocity(const Vector3& metresPerSecond);
    AnimatorState& RootAngularVelocity(const Vector3& degreesPerSecond);
    AnimatorState& Tag(const std::string& t);
    // Adds a behaviour class; `setup` fills in its fields in each new instance.
    template <class B>
    AnimatorState& AddStateMachineBehaviour(std::function<void(B&)> setup = {}) {
        behaviours.push_back([setup]() -> std::unique_ptr<StateMachineBehaviour> {
            auto b = std::make_unique<B>();
            if (setup) setup(*b);
            return b;
        });
        return *this;
    }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    bool ikPass = true;                // OnAnimatorIK(layer) is called for this layer
    std::string defaultState;          // entered at start; the first state added unless set
    std::deque<AnimatorState> states;  // a deque, so references to states stay valid as more are added
    std::vector<AnimatorStateTransition> anyStateTransitions;  // checked before the current state's own

    AnimatorState& AddState(const std::string& name, float length = 1.0f, bool loop = true);
    AnimatorStateTransition& AddAnyStateTransition(const std::string& destination);
    AnimatorState* FindState(const std::string& name);
    const AnimatorState* FindState(const std::string& name) const;
    int IndexOf(const std::string& name) const;  // -1 when missing
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorController& AddParameter(const std::string& name, AnimatorControllerParameterType type);
    AnimatorController& AddFloat(const std::string& name, float defaultValue = 0.0f);
    AnimatorController& AddInt(const std::string& name, int defaultValue = 0);
    AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
    AnimatorController& AddTrigger(const std::string& name);
    // The first layer is the base layer (conventionally "Base Layer").
    AnimatorControllerLayer& AddLayer(const std::string& name);
    const AnimatorControllerParameter* FindParameter(const std::string& name) const;

    // Names already reported as missing or wrongly used, shared by every animator of this controller, so a
    // crowd reports a mistake once.
    bool FirstReport(const std::string& key) const { return reported_.insert(key).second; }

private:
    mutable std::set<std::string> reported_;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine
