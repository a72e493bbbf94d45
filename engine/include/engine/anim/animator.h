// Animator: runs an AnimatorController on its object. Parameters by name (bool, float, int, trigger), the
// current and next state of each layer with normalised time, cross-fades, animation events sent as messages,
// state behaviours, root motion (OnAnimatorMove or the animator moves the transform itself), IK goals
// (OnAnimatorIK) and the bones of a humanoid rig.
//
// One animator pass per frame, after Update, delayed calls and routines (the animation update), by
// Time::deltaTime times `speed`: animators freeze at time scale 0 (unless updateMode is UnscaledTime).
// A pass, per layer: advance the current state (and the next one while cross-fading); fire the events passed;
// check the Any State transitions, then the current state's own; finish a cross-fade that is complete. Then
// state behaviours and events are delivered, root motion is computed and applied, and the IK pass runs.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

class StateMachineBehaviour;
class Transform;

// The bones a humanoid rig provides (the usual numbering; only these are used).
enum class HumanBodyBones {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    LastBone = 19,
};
REFLECT_ENUM(HumanBodyBones, Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot,
             RightFoot, Spine, Chest, Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm,
             LeftLowerArm, RightLowerArm, LeftHand, RightHand, LastBone)
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);
// "Hips", "LeftUpperLeg", ...: the object names the rig builder gives the bones.
const char* HumanBoneName(HumanBodyBones bone);

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
REFLECT_ENUM(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand)

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };
REFLECT_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

// A snapshot of one layer's state.
struct AnimatorStateInfo {
    std::string name;      // "Walk" (empty: no state)
    std::string fullPath;  // "Base Layer.Walk"
    std::string tag;
    float normalizedTime = 0.0f;   // passes so far: the integer part counts loops, 0.5 is half way
    float length = 0.0f;           // seconds of one pass at speed 1
    float speed = 1.0f;            // the state's speed
    float speedMultiplier = 1.0f;  // its speed parameter's value (1 without one)
    bool loop = false;

    bool IsName(const std::string& n) const { return !name.empty() && (n == name || n == fullPath); }
    bool IsTag(const std::string& t) const { return !tag.empty() && t == tag; }
    bool valid() const { return !name.empty(); }
};
REFLECT_OUT_OF_LINE(AnimatorStateInfo, FIELD(name), FIELD(fullPath), FIELD(tag), FIELD(normalizedTime),
                    FIELD(length), FIELD(speed), FIELD(speedMultiplier), FIELD(loop))

class Animator : public Component {
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    // ---- set-up
    // Assigning a controller rebinds: parameters at their defaults, every layer in its default state.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
    bool applyRootMotion = false;  // move the object by the states' root velocities
    float speed = 1.0f;            // playback speed of every layer (0 holds the animator)
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;  // false: re-enabling starts again from the default states
    bool fireEvents = true;

    // ---- parameters. A name the controller lacks logs one warning (once per name and controller) and reads
    // as 0 / false; using a parameter as another type logs one warning and converts.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Moves the value towards `value`, reaching it in about `dampTime` seconds (call every frame).
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // A trigger stays set until a transition that tests it fires (which clears it) or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsParameterControlledByCurve(const std::string&) const { return false; }
    bool HasParameter(const std::string& name) const;
    int parameterCount() const;

    // ---- states. Names are "Walk" or "Base Layer.Walk"; layer -1 picks the first layer that has the state.
    // An unknown state logs one warning (once per name) and changes nothing. Play switches at once: the old
    // state exits, the new one enters; normalizedTime < 0 keeps the time of a state that is replayed and
    // starts another one at 0.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1.0f);
    void PlayInFixedTime(const std::string& stateName, int layer = -1, float fixedTimeSeconds = 0.0f);
    // Cross-fades into the state over a fraction of the current state's length (or seconds).
    void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(const std::string& stateName, float transitionSeconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into (invalid when not in a transition).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // What a layer plays now without copying any names (for per-frame readers such as the rig poser): the
    // current state and the one being faded into (null when none), their normalised times and the
    // cross-fade's progress as GetTransitionProgress gives it. False when the layer plays no state.
    struct LayerPlayback {
        const AnimatorState* current = nullptr;
        const AnimatorState* next = nullptr;
        float currentTime = 0.0f, nextTime = 0.0f, progress = 0.0f;
    };
    bool GetLayerPlayback(int layer, LayerPlayback& out) const;
    // 0..1 through the current cross-fade of the layer (0 when none).
    float GetTransitionProgress(int layer) const;
    bool HasState(int layer, const std::string& stateName) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(const std::string& layerName) const;  // -1 when missing
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Back to the start: parameters at their defaults, default states, behaviours made anew.
    void Rebind();
    // One animator pass of `deltaTime` seconds now (the animation update calls it every frame).
    void Evaluate(float deltaTime);

    // ---- root motion of the last pass (base layer, cross-fades blended, scaled by the speeds)
    Vector3 deltaPosition() const { return deltaPosition_; }      // world metres moved this pass
    Quaternion deltaRotation() const { return deltaRotation_; }   // world rotation this pass
    Vector3 velocity() const { return velocity_; }                // world metres per second
    Vector3 angularVelocity() const { return angularVelocity_; }  // world degrees per second
    // What the animator does with root motion when no component handles it: move and turn the transform.
    void ApplyBuiltinRootMotion();

    // ---- inverse kinematics goals. They hold for one animator pass: the IK pass clears the weights, then
    // calls OnAnimatorIK(layer) on the object's components, which set them again. The rig poser reads them
    // after the pass.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& worldPosition);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& worldRotation);
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& worldPosition);
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    Vector3 lookAtPosition() const { return lookAt_; }
    float lookAtWeight() const { return lookAtWeight_; }
    float lookAtHeadWeight() const { return lookAtHead_; }

    // ---- humanoid bones (filled by the rig builder, else found by name among the descendants)
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    void SetBoneTransform(HumanBodyBones bone, Transform* transform);
    bool isHuman() const;

    // ---- state behaviours of this animator
    template <class B>
    B* GetBehaviour() const {
        for (auto& b : AllBehaviours())
            if (auto* t = dynamic_cast<B*>(b)) return t;
        return nullptr;
    }
    template <class B>
    std::vector<B*> GetBehaviours() const {
        std::vector<B*> out;
        for (auto& b : AllBehaviours())
            if (auto* t = dynamic_cast<B*>(b)) out.push_back(t);
        return out;
    }

    // ---- lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Param;
    struct LayerRun;
    struct Notice;

    Param* FindParam(const std::string& name, AnimatorControllerParameterType wanted, const char* use) const;
    void Warn(const std::string& key, const std::string& text) const;
    bool ResolveState(const std::string& stateName, int& layer, int& state) const;
    AnimatorStateInfo InfoOf(int layer, int state, float normalizedTime) const;
    float StateRate(int layer, int state) const;  // normalised units per second
    bool ConditionsHold(const AnimatorStateTransition& t, const std::vector<int>* params) const;
    std::vector<int> ConditionParams(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void StartTransition(int layer, int destination, float durationSeconds, float offset,
                         std::vector<Notice>& notices);
    void JumpTo(int layer, int state, float normalizedTime, std::vector<Notice>& notices);
    void AdvanceState(int layer, int state, float& normalizedTime, float seconds,
                      std::vector<Notice>& notices);
    void UpdateLayer(int layer, float seconds, std::vector<Notice>& notices);
    void Deliver(std::vector<Notice>& notices);
    void ComputeRootMotion(float seconds);
    void RunAnimatorHooks();
    std::vector<Ref<Component>> hookMove_, hookIK_;  // scratch lists of RunAnimatorHooks
    std::vector<StateMachineBehaviour*> AllBehaviours() const;
    void Register();
    void Unregister();

    AnimatorControllerPtr controller_;
    std::vector<Param> params_;
    std::map<std::string, int> paramIndex_;
    std::vector<LayerRun> layers_;
    mutable std::vector<std::string> reportedLocal_;  // without a controller: names already reported

    Vector3 deltaPosition_{0.0f};
    Quaternion deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};

    struct IKGoal {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f, rotationWeight = 0.0f;
    };
    std::array<IKGoal, 4> ik_{};
    Vector3 lookAt_{0.0f};
    float lookAtWeight_ = 0.0f, lookAtHead_ = 1.0f;

    mutable std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    bool registered_ = false;
    bool bound_ = false;
    bool evaluating_ = false;
};

REFLECT_OUT_OF_LINE(Animator, FIELD(applyRootMotion), FIELD(speed), FIELD(updateMode),
                    FIELD(keepAnimatorStateOnDisable), FIELD(fireEvents),
                    PROP_RO(isHuman, [](Self& a) { return a.isHuman(); }),
                    PROP_RO(layerCount, [](Self& a) { return a.layerCount(); }),
                    PROP_RO(currentState, [](Self& a) { return a.GetCurrentAnimatorStateInfo(0).name; }),
                    PROP_RO(normalizedTime,
                            [](Self& a) { return a.GetCurrentAnimatorStateInfo(0).normalizedTime; }),
                    PROP_RO(velocity, [](Self& a) { return a.velocity(); }), OP(SetBool), OP(GetBool),
                    OP_OVERLOAD(SetFloat, void, const std::string&, float), OP(GetFloat), OP(SetInteger),
                    OP(GetInteger), OP(SetTrigger), OP(ResetTrigger), OP(Rebind))

}  // namespace engine
