// RigPoser: poses the bones of a procedural rig every frame from what its Animator (or legacy Animation) is
// playing. Each state name maps to a motion by keyword ("Walk" -> walk, "NPCDie" -> die, "shootCanon" ->
// shoot, ...) drawn as simple sinusoidal joint angles at the state's normalised time, blended across the
// animator's cross-fades and smoothed over abrupt state changes. Hand IK goals and the look-at target of
// the animator bend the arms and turn the head afterwards.
#pragma once

#include <array>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

class Transform;

// The motions a rig knows; a state's name picks one (see RigPoser::MotionOf).
enum class RigMotion {
    Idle,
    Walk,
    Run,
    Jump,
    Fall,
    Climb,
    Fly,
    Throw,
    Punch,
    Shoot,
    Die,
    Surrender,
    Drive,
    Roll,
};
REFLECT_ENUM(RigMotion, Idle, Walk, Run, Jump, Fall, Climb, Fly, Throw, Punch, Shoot, Die, Surrender, Drive,
             Roll)

enum class RigBody { Humanoid, Mech };
REFLECT_ENUM(RigBody, Humanoid, Mech)

class RigPoser : public Component {
public:
    // Joint angles (local Euler degrees per bone) and the hips' offset from rest: one frame of a motion.
    struct Pose {
        std::array<Vector3, kHumanBoneCount> angles{};
        Vector3 hipsOffset{0.0f};
    };

    RigPoser() = default;
    // A copy (Instantiate of a character) finds the bones of its own tree by name.
    RigPoser(const RigPoser& other);

    // ---- scene set-up (the rig builders fill these)
    RigBody body = RigBody::Humanoid;
    Ref<Animator> animator;     // empty: the animator on this object or a parent, found when first needed
    Ref<Animation> animation;   // used when there is no animator (the mechs' legacy clips)
    float blendSeconds = 0.2f;  // how long an abrupt change of motion is smoothed
    float swing = 1.0f;         // scale of the swinging amplitudes (heavier bodies swing less)
    std::array<Ref<Transform>, kHumanBoneCount> bones{};
    Vector3 hipsRest{0.0f};  // local rest position of the hips
    // false (crowds): while no camera can see the character, its bones keep the pose they had; the motion,
    // its cross-fades and smoothing are still followed, the bones are set when the motion changes and
    // every frame the character can be seen. true (the hero, anything whose bones are read every frame):
    // posed every frame.
    bool poseWhenUnseen = true;

    // Whether a camera can see a sphere (centre and radius in metres) on a layer: installed by the layer
    // that knows the cameras. Without one, or when it says nothing can be judged, every rig is seen.
    using VisibilityTest = bool (*)(const Vector3& centre, float radius, int layer);
    static void SetVisibilityTest(VisibilityTest test);
    static VisibilityTest visibilityTest();

    // The motion a state's name stands for (case-insensitive keywords; unknown names idle).
    static RigMotion MotionOf(const std::string& stateName);
    // The pose of `motion` at normalised time `t` (cycles for looping motions, 0..1 through one-off ones).
    static Pose PoseOf(RigBody body, RigMotion motion, float t, float swing = 1.0f);
    static Pose Blend(const Pose& a, const Pose& b, float weight);

    RigMotion motion() const { return motion_; }    // the dominant motion of the last frame
    bool posedLastFrame() const { return posed_; }  // the bones were set in the last frame
    Transform* bone(HumanBodyBones b) const { return bones[static_cast<size_t>(b)].get(); }

    void LateUpdate() override;

private:
    // The pose the animation source asks for now, and the name of its dominant state.
    bool TargetPose(Pose& out, RigMotion& dominant);
    void Apply(const Pose& pose);
    void FindBonesByName();
    void ApplyIK(Animator& a);
    bool Seen() const;
    // The motion of an animator state, remembered for the last few states asked (no string work a frame).
    RigMotion MotionOfState(const AnimatorState& state);

    RigMotion motion_ = RigMotion::Idle;
    Pose last_{};
    Pose from_{};  // the pose an abrupt change starts from
    float blendLeft_ = 0.0f;
    bool hasLast_ = false;
    bool posed_ = false;
    struct KnownMotion {
        const AnimatorState* state = nullptr;
        std::string name;  // the state's name when its motion was worked out (guards a re-used address)
        RigMotion motion = RigMotion::Idle;
    };
    std::array<KnownMotion, 4> known_{};
    size_t knownNext_ = 0;
};

REFLECT_OUT_OF_LINE(RigPoser, FIELD(body), FIELD(animator), FIELD(animation), FIELD(blendSeconds),
                    FIELD(swing), FIELD(poseWhenUnseen), PROP_RO(motion, [](Self& p) { return p.motion(); }))

}  // namespace engine
