// Animator: parameters, the per-layer state machine pass, notices (behaviours and events) delivered after the
// state changes of a pass, root motion and the IK pass.
//
// [SECTION] Bones and set-up
// [SECTION] Parameters
// [SECTION] States: queries, Play, CrossFade
// [SECTION] The animator pass
// [SECTION] Root motion and IK
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "animation_system.h"
#include "engine/anim/anim.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine {

// Runs a controller definition as per-object state. Rebind copies the parameters and builds one
// LayerRun per layer; each Evaluate advances the layers, tests their transitions and queues
// notices. In a pass, Deliver sends them only after every layer has moved and root motion is
// computed, so callbacks see settled states; Play and the CrossFade methods queue and deliver
// their own. RunAnimatorHooks comes last, with root motion before the IK callbacks. Indices and
// behaviour lists belong to the controller as it was bound, so replacing it needs a new Rebind.
struct Animator::Param {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    // The bool, float and integer setters write all three fields, so a reader of another type
    // still gets a matching value: SetFloat with 2.7 leaves i = 2 and b = true. Setting a trigger
    // touches only b.
    float f = 0.0f;
    int i = 0;
    bool b = false;
    // Carried by SmoothDamp from one damped SetFloat to the next. An undamped SetFloat zeroes it,
    // so old momentum does not leak into later damping.
    float dampVelocity = 0.0f;
};

// Playback state of one layer. Outside a cross-fade next is -1 and only current plays; during one
// both advance, and at the end current takes over next's index and time. The nested lists are
// indexed by state, then by transition, in the controller's own order.
struct Animator::LayerRun {
    const AnimatorControllerLayer* def = nullptr;  // inside the controller (a deque: stable)
    int current = -1;
    // Counts whole loops too: 2.25 in a looping state is a quarter of the way through its third
    // round.
    float currentTime = 0.0f;  // normalised
    int next = -1;             // state being faded into, -1 when none
    float nextTime = 0.0f;
    float elapsed = 0.0f, duration = 0.0f;  // seconds through the cross-fade, and its length
    float weight = 1.0f;
    bool pendingEnter = true;  // the default state's OnStateEnter waits for the first pass
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours;  // per state
    std::vector<std::vector<int>> targets;  // per state, per transition: destination index (-1: unknown)
    std::vector<int> anyTargets;
    // The parameter index of each condition (-1: no such parameter), per state and transition, and of the
    // Any State transitions: found once, so a pass looks up no names.
    std::vector<std::vector<std::vector<int>>> conditionParams;
    std::vector<std::vector<int>> anyConditionParams;
    int defaultIndex = 0;
};

// Something to tell once the pass has settled its states: a behaviour callback or an animation event.
struct Animator::Notice {
    enum class Kind { Enter, Update, Exit, Event } kind = Kind::Enter;
    int layer = 0;
    std::shared_ptr<StateMachineBehaviour> behaviour;
    // A snapshot taken when the notice was queued, so a callback gets the time its state had then,
    // even if an earlier callback has moved the layer on. Left empty for Event.
    AnimatorStateInfo info;
    std::string function;
    std::vector<Value> args;
};

namespace {

// Runs a callback of game code; an exception is logged and stays inside the frame.
template <class F>
void Guard(const char* what, const std::string& owner, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError("Animator on '{}': {} threw: {}", owner, what, e.what());
    } catch (...) {
        Debug::LogError("Animator on '{}': {} threw an unknown exception", owner, what);
    }
}

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

constexpr int kMaxEventRepeatsPerPass = 8;  // a very short looping state cannot flood a frame with events

}  // namespace

// [SECTION] Bones and set-up -------------------------------------------------------------------------------

const char* HumanBoneName(HumanBodyBones bone) {
    // The bone's enum value indexes this table, so both must keep the same order. GetBoneTransform
    // also compares these texts with object names, so changing one breaks the automatic binding of
    // that bone.
    static const char* names[kHumanBoneCount] = {
        "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
        "LeftFoot",     "RightFoot",     "Spine",         "Chest",        "Neck",
        "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm",
        "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand"};
    int i = static_cast<int>(bone);
    return (i >= 0 && i < kHumanBoneCount) ? names[i] : "";
}

Animator::Animator() = default;

Animator::Animator(const Animator& other)
    : Component(other),
      applyRootMotion(other.applyRootMotion),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      fireEvents(other.fireEvents),
      controller_(other.controller_) {}  // run state and bones are made anew for the copy

Animator::~Animator() = default;

void Animator::Awake() { InstallAnim(Engine::Current()); }

void Animator::OnEnable() {
    Register();
    // Rebinding puts parameters and layers back to their defaults on every enable. With
    // keepAnimatorStateOnDisable only an animator not yet bound is rebound, and the others resume
    // where they stopped.
    if (!bound_ || !keepAnimatorStateOnDisable) Rebind();
}

void Animator::OnDisable() { Unregister(); }
void Animator::OnDestroy() { Unregister(); }

void Animator::Register() {
    if (registered_) return;
    AnimationSystem::Ensure().Add(*this);
    registered_ = true;
}

void Animator::Unregister() {
    if (!registered_) return;
    registered_ = false;
    // Find rather than Ensure: the engine or the subsystem may already be gone, and leaving the
    // list must not create it again.
    if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(*this);
}

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Discards all run state and builds it again from the controller. Parameters come first, since
// ConditionParams looks them up while the layers are built. Pointers into params_ and layers_ are
// invalid afterwards; the bone bindings in bones_ stay.
void Animator::Rebind() {
    bound_ = true;
    params_.clear();
    paramIndex_.clear();
    layers_.clear();
    ik_ = {};
    lookAtWeight_ = 0.0f;
    deltaPosition_ = velocity_ = angularVelocity_ = Vector3(0.0f);
    deltaRotation_ = kQuatIdentity;
    if (!controller_) return;
    for (const AnimatorControllerParameter& p : controller_->parameters) {
        Param run;
        run.name = p.name;
        run.type = p.type;
        run.f = p.defaultFloat;
        run.i = p.defaultInt;
        run.b = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
        paramIndex_[p.name] = static_cast<int>(params_.size());
        params_.push_back(run);
    }
    for (const AnimatorControllerLayer& def : controller_->layers) {
        LayerRun run;
        run.def = &def;
        run.weight = layers_.empty() ? 1.0f : def.defaultWeight;  // the base layer always counts fully
        // Turns a destination name into a state index. An empty name gives the default state, or
        // state 0 if that name is unknown. Any other unknown name gives -1, and UpdateLayer skips
        // such transitions.
        auto resolve = [&](const std::string& dest, const std::string& from) {
            if (dest.empty()) return std::max(0, def.IndexOf(def.defaultState));  // exit: back to the default
            int index = def.IndexOf(dest);
            if (index < 0 && controller_->FirstReport("transition:" + def.name + "." + dest))
                Debug::LogWarning(
                    "AnimatorController '{}': a transition from '{}' leads to '{}', which layer '{}' "
                    "does not have",
                    controller_->name, from, dest, def.name);
            return index;
        };
        for (const AnimatorState& s : def.states) {
            std::vector<std::shared_ptr<StateMachineBehaviour>> made;
            // The factories run again on every Rebind, so the behaviours belong to this animator's
            // current binding. The list is pushed even when empty, because behaviours, targets and
            // conditionParams must all line up with the state number.
            for (const auto& factory : s.behaviours)
                if (auto b = factory()) made.emplace_back(std::move(b));
            run.behaviours.push_back(std::move(made));
            std::vector<int> targets;
            std::vector<std::vector<int>> params;
            for (const AnimatorStateTransition& t : s.transitions) {
                targets.push_back(resolve(t.destination, s.name));
                params.push_back(ConditionParams(t));
            }
            run.targets.push_back(std::move(targets));
            run.conditionParams.push_back(std::move(params));
        }
        for (const AnimatorStateTransition& t : def.anyStateTransitions) {
            run.anyTargets.push_back(resolve(t.destination, "Any State"));
            run.anyConditionParams.push_back(ConditionParams(t));
        }
        // A layer without states gets -1, which UpdateLayer takes as nothing to play.
        run.defaultIndex = def.states.empty() ? -1 : std::max(0, def.IndexOf(def.defaultState));
        run.current = run.defaultIndex;
        layers_.push_back(std::move(run));
    }
}

// Returns the bound bone, or searches the descendants depth first and remembers the first match. A
// miss is not remembered, so each later call for a bone the model lacks walks the whole tree
// again.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount || !gameObject()) return nullptr;
    if (Transform* t = bones_[static_cast<size_t>(i)].get()) return t;
    // Not bound yet: look for a descendant named after the bone.
    const std::string wanted = HumanBoneName(bone);
    std::function<Transform*(const GameObject&)> find = [&](const GameObject& g) -> Transform* {
        for (auto& child : g.children()) {
            if (child->name() == wanted) return child->transform();
            if (Transform* t = find(*child)) return t;
        }
        return nullptr;
    };
    Transform* found = find(*gameObject());
    if (found) bones_[static_cast<size_t>(i)] = found;
    return found;
}

// Binding nullptr clears the entry, after which GetBoneTransform goes back to searching by name.
void Animator::SetBoneTransform(HumanBodyBones bone, Transform* transform) {
    int i = static_cast<int>(bone);
    if (i >= 0 && i < kHumanBoneCount) bones_[static_cast<size_t>(i)] = transform;
}

bool Animator::isHuman() const { return GetBoneTransform(HumanBodyBones::Hips) != nullptr; }

// The pointers are borrowed from layers_. Do not keep them across Rebind or SetController, which
// drop the behaviours.
std::vector<StateMachineBehaviour*> Animator::AllBehaviours() const {
    std::vector<StateMachineBehaviour*> out;
    for (const LayerRun& l : layers_)
        for (const auto& perState : l.behaviours)
            for (const auto& b : perState) out.push_back(b.get());
    return out;
}

// [SECTION] Parameters -------------------------------------------------------------------------------------

void Animator::Warn(const std::string& key, const std::string& text) const {
    // Logs a problem once per key, since a wrong name used every frame would otherwise flood the
    // log. With a controller its FirstReport decides; without one, reportedLocal_ holds the keys
    // already logged.
    bool first = controller_
                     ? controller_->FirstReport(key)
                     : std::find(reportedLocal_.begin(), reportedLocal_.end(), key) == reportedLocal_.end();
    if (!controller_ && first) reportedLocal_.push_back(key);
    if (first) Debug::LogWarning("Animator on '{}': {}", gameObject() ? gameObject()->name() : "?", text);
}

// A missing name warns and gives nullptr, which setters ignore and getters turn into false or 0. A
// type mismatch only warns: the parameter is still returned and used. SetBool and GetBool accept a
// trigger silently, whereas SetTrigger on a bool warns.
Animator::Param* Animator::FindParam(const std::string& name, AnimatorControllerParameterType wanted,
                                     const char* use) const {
    auto it = paramIndex_.find(name);
    if (it == paramIndex_.end()) {
        Warn("param:" + name, fmt::format("parameter '{}' does not exist", name));
        return nullptr;
    }
    Param* p = const_cast<Param*>(&params_[static_cast<size_t>(it->second)]);
    bool boolish = [](AnimatorControllerParameterType t) {
        return t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
    }(p->type);
    bool wantBoolish =
        wanted == AnimatorControllerParameterType::Bool || wanted == AnimatorControllerParameterType::Trigger;
    if (p->type != wanted && !(boolish && wantBoolish && wanted == AnimatorControllerParameterType::Bool))
        Warn("type:" + name + ":" + use,
             fmt::format("parameter '{}' is a {}, used with {}", name, TypeName(p->type), use));
    return p;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Bool, "SetBool")) {
        p->b = value;
        p->f = value ? 1.0f : 0.0f;
        p->i = value ? 1 : 0;
    }
}

bool Animator::GetBool(const std::string& name) const {
    Param* p = FindParam(name, AnimatorControllerParameterType::Bool, "GetBool");
    if (!p) return false;
    switch (p->type) {
        case AnimatorControllerParameterType::Float:
            return p->f != 0.0f;
        case AnimatorControllerParameterType::Int:
            return p->i != 0;
        default:
            return p->b;
    }
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Float, "SetFloat")) {
        p->f = value;
        p->i = static_cast<int>(value);
        p->b = value != 0.0f;
        p->dampVelocity = 0.0f;
    }
}

// Moves the parameter one step towards value, so it has to be called repeatedly until it arrives.
// i and b follow the damped value, not the target. Without a positive dampTime the value is set at
// once.
void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Float, "SetFloat")) {
        p->f = dampTime > 0.0f ? Mathf::SmoothDamp(p->f, value, p->dampVelocity, dampTime, deltaTime) : value;
        p->i = static_cast<int>(p->f);
        p->b = p->f != 0.0f;
    }
}

float Animator::GetFloat(const std::string& name) const {
    Param* p = FindParam(name, AnimatorControllerParameterType::Float, "GetFloat");
    if (!p) return 0.0f;
    return p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Int, "SetInteger")) {
        p->i = value;
        p->f = static_cast<float>(value);
        p->b = value != 0;
    }
}

int Animator::GetInteger(const std::string& name) const {
    Param* p = FindParam(name, AnimatorControllerParameterType::Int, "GetInteger");
    if (!p) return 0;
    return p->type == AnimatorControllerParameterType::Float ? static_cast<int>(p->f) : p->i;
}

// Stays set until a transition that names it fires, or ResetTrigger or Rebind clears it, so a
// trigger set early can still fire much later.
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}

bool Animator::HasParameter(const std::string& name) const { return paramIndex_.count(name) > 0; }
int Animator::parameterCount() const { return static_cast<int>(params_.size()); }
int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

// Keeps one entry per condition, with -1 for an unknown name, because ConditionsHold pairs the two
// lists by position and compares their lengths.
std::vector<int> Animator::ConditionParams(const AnimatorStateTransition& t) const {
    std::vector<int> out;
    for (const AnimatorCondition& c : t.conditions) {
        auto it = paramIndex_.find(c.parameter);
        out.push_back(it == paramIndex_.end() ? -1 : it->second);
    }
    return out;
}

// All conditions must hold, and an empty list gives true, so UpdateLayer has to reject transitions
// with neither conditions nor an exit time. Triggers are only read here; a failed check leaves
// them set for a later pass.
bool Animator::ConditionsHold(const AnimatorStateTransition& t, const std::vector<int>* params) const {
    // `params` holds the conditions' parameter indices found at binding (unless the controller gained
    // conditions since).
    if (params && params->size() != t.conditions.size()) params = nullptr;
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        int index = -1;
        if (params) {
            index = (*params)[k];
        } else if (auto it = paramIndex_.find(c.parameter); it != paramIndex_.end()) {
            index = it->second;
        }
        // A condition on an unknown parameter fails, even IfNot, so its transition cannot fire.
        if (index < 0) {
            Warn("param:" + c.parameter,
                 fmt::format("parameter '{}' of a transition does not exist", c.parameter));
            return false;
        }
        const Param& p = params_[static_cast<size_t>(index)];
        float value = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool flag = (p.type == AnimatorControllerParameterType::Bool ||
                     p.type == AnimatorControllerParameterType::Trigger)
                        ? p.b
                        : value != 0.0f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = flag;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !flag;
                break;
            case AnimatorConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // An exact float comparison: dependable for integer parameters up to 2^24, but
                // rarely met by a damped float.
                ok = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears every trigger named by a transition that fires. All layers share the parameters, so a
// trigger consumed by layer 0 is already unset when layer 1 is checked in the same pass.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = paramIndex_.find(c.parameter);
        if (it == paramIndex_.end()) continue;
        Param& p = params_[static_cast<size_t>(it->second)];
        if (p.type == AnimatorControllerParameterType::Trigger) p.b = false;
    }
}

// [SECTION] States: queries, Play, CrossFade
// -----------------------------------------------------------------

float Animator::StateRate(int layer, int state) const {
    const AnimatorState& s = layers_[static_cast<size_t>(layer)].def->states[static_cast<size_t>(state)];
    float multiplier = 1.0f;
    if (!s.speedParameter.empty()) {
        auto it = paramIndex_.find(s.speedParameter);
        if (it != paramIndex_.end()) {
            const Param& p = params_[static_cast<size_t>(it->second)];
            multiplier = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
        }
    }
    // Normalised time gained per second: a 2 s state with speed 1 and a speed parameter of 1.5
    // gives 1 * 1.5 / 2 = 0.75. The floor on the length avoids dividing by zero, and an unknown
    // speed parameter counts as 1.
    return s.speed * multiplier / std::max(1e-4f, s.length);
}

// A state of -1 gives a default info, so GetNextAnimatorStateInfo can pass next on unchecked
// outside a cross-fade.
AnimatorStateInfo Animator::InfoOf(int layer, int state, float normalizedTime) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount() || state < 0) return info;
    const LayerRun& l = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = l.def->states[static_cast<size_t>(state)];
    info.name = s.name;
    info.fullPath = l.def->name + "." + s.name;
    info.tag = s.tag;
    info.normalizedTime = normalizedTime;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    // Recovers the speed parameter's factor by undoing the length and the speed: 0.75 * 2 / 1 =
    // 1.5. With speed 0 it cannot be recovered, so 1 is reported.
    info.speedMultiplier =
        s.speed != 0.0f ? StateRate(layer, state) * std::max(1e-4f, s.length) / s.speed : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& l = layers_[static_cast<size_t>(layer)];
    return InfoOf(layer, l.current, l.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& l = layers_[static_cast<size_t>(layer)];
    return InfoOf(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

// Hands out pointers into the controller's states, not copies. Outside a cross-fade next is
// nullptr and progress is 0. False means a bad layer or one without states, and leaves out
// untouched.
bool Animator::GetLayerPlayback(int layer, LayerPlayback& out) const {
    if (layer < 0 || layer >= layerCount()) return false;
    const LayerRun& l = layers_[static_cast<size_t>(layer)];
    if (l.current < 0) return false;
    out.current = &l.def->states[static_cast<size_t>(l.current)];
    out.currentTime = l.currentTime;
    out.next = l.next >= 0 ? &l.def->states[static_cast<size_t>(l.next)] : nullptr;
    out.nextTime = l.nextTime;
    out.progress = GetTransitionProgress(layer);
    return true;
}

float Animator::GetTransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0.0f;
    const LayerRun& l = layers_[static_cast<size_t>(layer)];
    return l.duration > 0.0f ? Mathf::Clamp01(l.elapsed / l.duration) : 1.0f;
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    int l = layer, s = -1;
    return ResolveState(stateName, l, s);
}

std::string Animator::GetLayerName(int layer) const {
    return (layer >= 0 && layer < layerCount()) ? layers_[static_cast<size_t>(layer)].def->name
                                                : std::string();
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (layers_[static_cast<size_t>(i)].def->name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return (layer >= 0 && layer < layerCount()) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is ignored, so the base layer keeps the full weight that Rebind gave it.
    if (layer > 0 && layer < layerCount())
        layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Finds a state by its short name or as layer name, dot, state name. A layer of 0 or more limits
// the search to that layer; a negative one takes the first layer with a match. layer and state are
// written only on success.
bool Animator::ResolveState(const std::string& stateName, int& layer, int& state) const {
    auto tryLayer = [&](int l) {
        const AnimatorControllerLayer& def = *layers_[static_cast<size_t>(l)].def;
        std::string shortName = stateName;
        // In a layer called Base, "Base.Run" is looked up as "Run". The size test makes sure that
        // at least one character follows the dot.
        if (stateName.size() > def.name.size() + 1 && stateName.compare(0, def.name.size(), def.name) == 0 &&
            stateName[def.name.size()] == '.')
            shortName = stateName.substr(def.name.size() + 1);
        int s = def.IndexOf(shortName);
        if (s < 0) return false;
        layer = l;
        state = s;
        return true;
    };
    if (layer >= 0) return layer < layerCount() && tryLayer(layer);
    for (int l = 0; l < layerCount(); ++l)
        if (tryLayer(l)) return true;
    return false;
}

// Switches at once and drops any cross-fade. Both current and next get an Exit, because next was
// sent its Enter when the fade began. The Exit notices must be built before the times are
// overwritten.
void Animator::JumpTo(int layer, int state, float normalizedTime, std::vector<Notice>& notices) {
    LayerRun& l = layers_[static_cast<size_t>(layer)];
    auto exitNotices = [&](int s, float t) {
        if (s < 0) return;
        for (auto& b : l.behaviours[static_cast<size_t>(s)])
            notices.push_back(Notice{Notice::Kind::Exit, layer, b, InfoOf(layer, s, t), {}, {}});
    };
    // A default state still waiting for its first pass was never sent an Enter, so it gets no Exit
    // either.
    if (!l.pendingEnter) {
        exitNotices(l.current, l.currentTime);
        exitNotices(l.next, l.nextTime);
    }
    l.pendingEnter = false;
    l.current = state;
    l.currentTime = normalizedTime;
    l.next = -1;
    l.elapsed = l.duration = 0.0f;
    for (auto& b : l.behaviours[static_cast<size_t>(state)])
        notices.push_back(
            Notice{Notice::Kind::Enter, layer, b, InfoOf(layer, state, normalizedTime), {}, {}});
}

void Animator::StartTransition(int layer, int destination, float durationSeconds, float offset,
                               std::vector<Notice>& notices) {
    LayerRun& l = layers_[static_cast<size_t>(layer)];
    // With no current state, or a default state not yet entered, there is nothing to fade from.
    // These cases become a jump, as does a duration of 0 or less.
    if (durationSeconds <= 0.0f || l.current < 0 || l.pendingEnter) {
        JumpTo(layer, destination, offset, notices);
        return;
    }
    // If A is fading into B and a fade to C starts, A gets its Exit and the new fade runs from B
    // to C at progress 0. A's remaining share vanishes at once, because a layer holds only two
    // states.
    if (l.next >= 0) {
        // Interrupted cross-fade: the state being left goes; the one faded into becomes the source.
        for (auto& b : l.behaviours[static_cast<size_t>(l.current)])
            notices.push_back(
                Notice{Notice::Kind::Exit, layer, b, InfoOf(layer, l.current, l.currentTime), {}, {}});
        l.current = l.next;
        l.currentTime = l.nextTime;
    }
    l.next = destination;
    l.nextTime = offset;
    l.elapsed = 0.0f;
    l.duration = durationSeconds;
    for (auto& b : l.behaviours[static_cast<size_t>(destination)])
        notices.push_back(Notice{Notice::Kind::Enter, layer, b, InfoOf(layer, destination, offset), {}, {}});
}

// The notices are delivered before Play returns. When a callback calls it during a pass, its own
// Exit and Enter therefore go out ahead of the notices still waiting in that pass.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    int l = layer, s = -1;
    if (!ResolveState(stateName, l, s)) {
        Warn("state:" + stateName, fmt::format("state '{}' could not be found", stateName));
        return;
    }
    LayerRun& run = layers_[static_cast<size_t>(l)];
    // A negative time leaves a state that is already playing alone and starts any other at 0. A
    // time of 0 or more always restarts the state and sends a new Enter.
    if (normalizedTime < 0.0f) {
        if (run.current == s && run.next < 0 && !run.pendingEnter) return;  // replaying keeps the time
        normalizedTime = 0.0f;
    }
    std::vector<Notice> notices;
    JumpTo(l, s, normalizedTime, notices);
    Deliver(notices);
}

void Animator::PlayInFixedTime(const std::string& stateName, int layer, float fixedTimeSeconds) {
    int l = layer, s = -1;
    if (!ResolveState(stateName, l, s)) {
        Warn("state:" + stateName, fmt::format("state '{}' could not be found", stateName));
        return;
    }
    const AnimatorState& st = layers_[static_cast<size_t>(l)].def->states[static_cast<size_t>(s)];
    // 0.5 s into a 2 s state becomes 0.25. A negative time stays negative, so Play's rule for a
    // state already playing applies. Passing the resolved layer makes the second lookup find the
    // same state.
    Play(stateName, l, fixedTimeSeconds / std::max(1e-4f, st.length));
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int l = layer, s = -1;
    if (!ResolveState(stateName, l, s)) {
        Warn("state:" + stateName, fmt::format("state '{}' could not be found", stateName));
        return;
    }
    const LayerRun& run = layers_[static_cast<size_t>(l)];
    // The duration is a fraction of the current state's length, not of the destination's: 0.25
    // from a 2 s state takes 0.5 s. Without a current state the length is 0 and the fade becomes a
    // jump.
    float length = run.current >= 0 ? run.def->states[static_cast<size_t>(run.current)].length : 0.0f;
    CrossFadeInFixedTime(stateName, normalizedTransitionDuration * length, l, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float transitionSeconds, int layer,
                                    float normalizedTimeOffset) {
    int l = layer, s = -1;
    if (!ResolveState(stateName, l, s)) {
        Warn("state:" + stateName, fmt::format("state '{}' could not be found", stateName));
        return;
    }
    LayerRun& run = layers_[static_cast<size_t>(l)];
    // Without this test, a call repeated every frame would interrupt and restart the fade each
    // time.
    if (run.next == s) return;  // already fading into it
    std::vector<Notice> notices;
    StartTransition(l, s, transitionSeconds, std::max(0.0f, normalizedTimeOffset), notices);
    Deliver(notices);
}

// [SECTION] The animator pass
// --------------------------------------------------------------------------------

void Animator::AdvanceState(int layer, int state, float& normalizedTime, float seconds,
                            std::vector<Notice>& notices) {
    const AnimatorState& s = layers_[static_cast<size_t>(layer)].def->states[static_cast<size_t>(state)];
    const float before = normalizedTime;
    // Neither wrapped for a looping state nor clamped for another: the event loop below and
    // ExitTimeReached need the growing total to tell one round from the next.
    const float after = before + StateRate(layer, state) * seconds;
    normalizedTime = after;
    // Time running backwards, through a negative state speed or speed parameter, fires no events.
    if (!fireEvents || after <= before) return;
    // An event at n fires when the time passes n + k for a pass k (only k = 0 without looping): [before,
    // after).
    for (const AnimatorEvent& e : s.events) {
        if (!s.loop) {
            if (before <= e.normalizedTime && e.normalizedTime < after)
                notices.push_back(Notice{Notice::Kind::Event, layer, nullptr, {}, e.function, e.args});
            continue;
        }
        // The first round whose event lies at or after the start of the step. For an event at 0.1
        // and a step from 0.9 to 1.2, k = ceil(0.8) = 1, and 1.1 < 1.2 fires it once.
        float k = std::max(0.0f, std::ceil(before - e.normalizedTime));
        for (int n = 0; n < kMaxEventRepeatsPerPass && k + e.normalizedTime < after; ++n, k += 1.0f)
            notices.push_back(Notice{Notice::Kind::Event, layer, nullptr, {}, e.function, e.args});
    }
}

namespace {
// Whether the source state's exit time is reached in the step before -> after.
bool ExitTimeReached(float before, float after, float exitTime, bool loop) {
    // Here the total time counts: an exit time of 2.5 on a looping state waits for two and a half
    // rounds.
    if (!loop || exitTime >= 1.0f) return after >= exitTime;
    // With exit time 0.75 and a step from 0.7 to 1.1, floor(0.35) = 0 exceeds floor(-0.05) = -1,
    // so the crossing counts although the loop has wrapped. The second test keeps the exit open
    // until the round ends, so a condition that turns true at 0.9 can still fire.
    return std::floor(after - exitTime) > std::floor(before - exitTime) ||
           (after - std::floor(after)) >= exitTime;
}
}  // namespace

// One pass of a layer: time, then transitions, then the end of a fade. At most one transition
// starts per pass, and a fade started here stays at elapsed 0 until the next pass. Behaviours and
// events are only queued, so no game callback can change the layer midway.
void Animator::UpdateLayer(int layer, float seconds, std::vector<Notice>& notices) {
    LayerRun& l = layers_[static_cast<size_t>(layer)];
    if (l.current < 0) return;
    if (l.pendingEnter) {
        l.pendingEnter = false;
        for (auto& b : l.behaviours[static_cast<size_t>(l.current)])
            notices.push_back(
                Notice{Notice::Kind::Enter, layer, b, InfoOf(layer, l.current, l.currentTime), {}, {}});
    }

    // 1. Time moves on for the current state, and for the one faded into.
    const float before = l.currentTime;
    AdvanceState(layer, l.current, l.currentTime, seconds, notices);
    if (l.next >= 0) {
        AdvanceState(layer, l.next, l.nextTime, seconds, notices);
        l.elapsed += seconds;
    }
    for (int s : {l.current, l.next}) {
        if (s < 0) continue;
        float t = s == l.current ? l.currentTime : l.nextTime;
        for (auto& b : l.behaviours[static_cast<size_t>(s)])
            notices.push_back(Notice{Notice::Kind::Update, layer, b, InfoOf(layer, s, t), {}, {}});
    }

    // 2. Transitions, unless one is under way: Any State first, then the current state's own, in order.
    if (l.next < 0) {
        const AnimatorControllerLayer& def = *l.def;
        const AnimatorState& cur = def.states[static_cast<size_t>(l.current)];
        auto fire = [&](const AnimatorStateTransition& t, int dest) {
            ConsumeTriggers(t);
            float d = t.hasFixedDuration ? t.duration : t.duration * cur.length;
            StartTransition(layer, dest, d, t.offset, notices);
        };
        bool fired = false;
        for (size_t i = 0; i < def.anyStateTransitions.size() && !fired; ++i) {
            const AnimatorStateTransition& t = def.anyStateTransitions[i];
            int dest = l.anyTargets[i];
            // Without the self test, an Any State transition whose condition stays true would
            // start its own destination again on every pass.
            if (dest < 0 || (dest == l.current && !t.canTransitionToSelf)) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (t.hasExitTime && !ExitTimeReached(before, l.currentTime, t.exitTime, cur.loop)) continue;
            if (!ConditionsHold(t, i < l.anyConditionParams.size() ? &l.anyConditionParams[i] : nullptr))
                continue;
            fire(t, dest);
            fired = true;
        }
        const auto& targets = l.targets[static_cast<size_t>(l.current)];
        const auto& conditionParams = l.conditionParams[static_cast<size_t>(l.current)];
        // After an Any State transition has jumped, l.current and the lists taken from it belong
        // to the new state while cur is still the old one. The fired test keeps the two from being
        // used together.
        for (size_t i = 0; i < cur.transitions.size() && !fired; ++i) {
            const AnimatorStateTransition& t = cur.transitions[i];
            int dest = targets[i];
            if (dest < 0) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;  // never: it would fire at once, every pass
            if (t.hasExitTime && !ExitTimeReached(before, l.currentTime, t.exitTime, cur.loop)) continue;
            if (!ConditionsHold(t, i < conditionParams.size() ? &conditionParams[i] : nullptr)) continue;
            fire(t, dest);
            fired = true;
        }
    }

    // 3. A finished cross-fade hands over to the new state.
    if (l.next >= 0 && l.elapsed >= l.duration) {
        // Only the old state is told, since the new one got its Enter when the fade began.
        // nextTime carries over, so playback goes on without a restart.
        for (auto& b : l.behaviours[static_cast<size_t>(l.current)])
            notices.push_back(
                Notice{Notice::Kind::Exit, layer, b, InfoOf(layer, l.current, l.currentTime), {}, {}});
        l.current = l.next;
        l.currentTime = l.nextTime;
        l.next = -1;
        l.elapsed = l.duration = 0.0f;
    }
}

// Runs the queued callbacks in order. Each is guarded, so one that throws does not stop the rest;
// once a callback has destroyed the animator, the remaining notices are dropped.
void Animator::Deliver(std::vector<Notice>& notices) {
    if (notices.empty()) return;
    AnimatorControllerPtr keep = controller_;  // a callback may replace the controller
    // Held as a Ref, with the name copied, because a callback may destroy the object while the
    // loop still needs both.
    Ref<GameObject> owner = gameObject();
    const std::string ownerName = owner ? owner->name() : std::string("?");
    for (Notice& n : notices) {
        switch (n.kind) {
            case Notice::Kind::Enter:
                Guard("OnStateEnter", ownerName, [&] { n.behaviour->OnStateEnter(*this, n.info, n.layer); });
                break;
            case Notice::Kind::Update:
                Guard("OnStateUpdate", ownerName,
                      [&] { n.behaviour->OnStateUpdate(*this, n.info, n.layer); });
                break;
            case Notice::Kind::Exit:
                Guard("OnStateExit", ownerName, [&] { n.behaviour->OnStateExit(*this, n.info, n.layer); });
                break;
            case Notice::Kind::Event: {
                GameObject* g = owner.get();
                if (!g) break;
                int receivers = 0;
                Guard("an animation event", ownerName,
                      [&] { receivers = g->SendMessageValues(n.function, n.args); });
                if (receivers == 0 && g->activeInHierarchy())
                    Warn("event:" + n.function,
                         fmt::format("animation event '{}' has no receiver", n.function));
                break;
            }
        }
        if (!alive()) return;
    }
}

void Animator::Evaluate(float deltaTime) {
    // evaluating_ makes a call from inside a callback return at once, so delivering the notices of
    // one pass cannot start another.
    if (!controller_ || layers_.empty() || evaluating_) return;
    const float seconds = deltaTime * speed;
    // Written as a negated test so that NaN stops here too. A negative speed also counts as frozen
    // and does not play backwards.
    if (!(seconds > 0.0f)) return;  // frozen: time scale 0, speed 0, or a pass of no time
    evaluating_ = true;
    std::vector<Notice> notices;
    for (int layer = 0; layer < layerCount(); ++layer) UpdateLayer(layer, seconds, notices);
    // Comes before Deliver so that callbacks find this pass's motion. One that rebinds the
    // animator resets the motion to zero, and nothing is then applied.
    ComputeRootMotion(seconds);
    Deliver(notices);
    evaluating_ = false;
    // Checked again because a callback in Deliver may have destroyed or disabled the animator.
    if (alive() && isActiveAndEnabled()) RunAnimatorHooks();
}

// [SECTION] Root motion and IK
// -------------------------------------------------------------------------------

void Animator::ComputeRootMotion(float seconds) {
    // Only the base layer moves the object; the layers above contribute nothing.
    Vector3 v(0.0f), w(0.0f);
    if (!layers_.empty() && layers_[0].current >= 0) {
        const LayerRun& l = layers_[0];
        auto rootOf = [&](int s, Vector3& lin, Vector3& ang) {
            const AnimatorState& st = l.def->states[static_cast<size_t>(s)];
            float rate = StateRate(0, s) * std::max(1e-4f, st.length);  // speed times its parameter
            lin = st.rootVelocity * rate;
            ang = st.rootAngularVelocity * rate;
        };
        rootOf(l.current, v, w);
        if (l.next >= 0) {
            Vector3 v2, w2;
            rootOf(l.next, v2, w2);
            // Blends by the fade's progress: a velocity of 2 fading into 4 gives 2.5 at progress
            // 0.25.
            float p = GetTransitionProgress(0);
            v = v + (v2 - v) * p;
            w = w + (w2 - w) * p;
        }
    }
    // `seconds` is the pass's time already scaled by `speed`; velocities are per second of game time.
    Quaternion rotation = transform() ? transform()->rotation() : kQuatIdentity;
    deltaPosition_ = rotation * (v * seconds);
    // Uses speed where the delta uses seconds. With v = 2, speed 0.5 and a 0.1 s frame, seconds is
    // 0.05, the delta 0.1 and the velocity 1, and 1 * 0.1 s matches the delta.
    velocity_ = rotation * (v * speed);
    angularVelocity_ = rotation * (w * speed);
    // Expresses the object's own turn in world space. Multiplied from the left in
    // ApplyBuiltinRootMotion, it gives rotation * Euler(w * seconds), a turn about the object's
    // own axes.
    deltaRotation_ = rotation * Euler(w * seconds) * Inverse(rotation);
}

void Animator::ApplyBuiltinRootMotion() {
    Transform* t = transform();
    if (!t) return;
    // deltaPosition_ is already in world space and is simply added. Normalising keeps rounding
    // errors from building up over many passes.
    t->SetPositionAndRotation(t->position() + deltaPosition_, Normalize(deltaRotation_ * t->rotation()));
}

void Animator::RunAnimatorHooks() {
    GameObject* g = gameObject();
    // Reused between passes: no allocation per frame once the lists have their size.
    hookMove_.clear();
    hookIK_.clear();
    // The components are collected before any callback runs, because a callback may add or remove
    // some while this list is being walked.
    for (auto& c : g->components()) {
        if (c.get() == this || !c->isActiveAndEnabled()) continue;
        if (c->hooks() & kHookAnimatorMove) hookMove_.emplace_back(c.get());
        if (c->hooks() & kHookAnimatorIK) hookIK_.emplace_back(c.get());
    }
    const std::string& ownerName = g->name();

    // Root motion: components that take OnAnimatorMove handle it; without any, the animator moves the object.
    if (hookMove_.empty()) {
        // Reached only when no active component takes OnAnimatorMove. Such a component replaces
        // the built-in motion whatever applyRootMotion says, and has to move the object itself.
        if (applyRootMotion) ApplyBuiltinRootMotion();
    } else {
        for (auto& ref : hookMove_)
            if (Component* c = ref.get()) Guard("OnAnimatorMove", ownerName, [&] { c->OnAnimatorMove(); });
    }

    // IK pass: goals hold for this pass only, so the callbacks set them again each time.
    for (IKGoal& goal : ik_) goal.positionWeight = goal.rotationWeight = 0.0f;
    lookAtWeight_ = 0.0f;
    // layerCount() is read again each round because a callback may rebind to a controller with
    // fewer layers.
    for (int layer = 0; layer < layerCount() && alive(); ++layer) {
        if (!layers_[static_cast<size_t>(layer)].def->ikPass) continue;
        for (auto& ref : hookIK_)
            if (Component* c = ref.get()) Guard("OnAnimatorIK", ownerName, [&] { c->OnAnimatorIK(layer); });
    }
}

namespace {
// An out-of-range goal falls on the nearest valid slot.
size_t GoalIndex(AvatarIKGoal goal) { return static_cast<size_t>(std::clamp(static_cast<int>(goal), 0, 3)); }
}  // namespace

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& p) { ik_[GoalIndex(goal)].position = p; }
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ik_[GoalIndex(goal)].position; }
// Weights are zeroed before the IK callbacks of each pass, so they have to be set from
// OnAnimatorIK to count there. Goal positions and rotations keep their values between passes.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
    ik_[GoalIndex(goal)].positionWeight = Mathf::Clamp01(w);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[GoalIndex(goal)].positionWeight; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& q) { ik_[GoalIndex(goal)].rotation = q; }
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const { return ik_[GoalIndex(goal)].rotation; }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
    ik_[GoalIndex(goal)].rotationWeight = Mathf::Clamp01(w);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[GoalIndex(goal)].rotationWeight; }
void Animator::SetLookAtPosition(const Vector3& p) { lookAt_ = p; }
// The look-at weight is reset in the same way, while the position and the head weight stay as last
// set.
void Animator::SetLookAtWeight(float weight, float, float headWeight, float, float) {
    lookAtWeight_ = Mathf::Clamp01(weight);
    lookAtHead_ = Mathf::Clamp01(headWeight);
}

REFLECT_DEFINE(AnimatorStateInfo)
REFLECT_DEFINE(Animator)

}  // namespace engine
