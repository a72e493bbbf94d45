// RigPoser: motion keywords, the procedural poses of each motion (humanoid and mech), blending, and the
// hand IK and look-at applied on top.
//
// Angle conventions of the poses (local Euler degrees of each bone; limbs hang along the bone's -Y):
//   limbs: x < 0 swings forward, x > 0 backward; lower legs bend with x > 0, lower arms with x < 0;
//   left arm out to the side z < 0, right arm z > 0; spine, chest and head lean forward with x > 0.
#include "engine/anim/rig_poser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

namespace {

using B = HumanBodyBones;
// One full turn in radians; a phase of 0 to 1 times this gives the angle fed to sine and cosine.
constexpr float kTau = 6.28318530718f;

// A plain substring test that expects text already in lower case, as MotionOf prepares it.
bool Has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

// Decides how PoseOf feeds time to a pose: motions listed here wrap round on each pass, the others
// stop at the end of their first pass and hold it.
bool Cyclic(RigMotion m) {
    switch (m) {
        case RigMotion::Idle:
        case RigMotion::Walk:
        case RigMotion::Run:
        case RigMotion::Fall:
        case RigMotion::Climb:
        case RigMotion::Fly:
        case RigMotion::Shoot:
        case RigMotion::Drive:
            return true;
        default:
            return false;
    }
}

// Writes into a pose by bone.
struct PoseWriter {
    // Holds a reference, so the pose must outlive the writer; both are locals of the same function
    // here.
    RigPoser::Pose& p;
    Vector3& operator[](B b) { return p.angles[static_cast<size_t>(b)]; }
};

// A standing base for the throw, punch and shoot poses: left thigh forward, right thigh back. The
// scale changes only the thighs, so at 0 they hang straight while the knees keep their bend.
void Stance(PoseWriter& w, float swing) {
    w[B::LeftUpperLeg].x = -12.0f * swing;
    w[B::RightUpperLeg].x = 8.0f * swing;
    w[B::LeftLowerLeg].x = 15.0f;
    w[B::RightLowerLeg].x = 12.0f;
}

// Builds a pose from nothing but its arguments. The phase drives the looping terms, t the one-off
// ones, and k scales how far limbs swing. A case writes only the bones it moves; the others keep
// the values of a fresh Pose.
RigPoser::Pose HumanoidPose(RigMotion m, float phase, float t, float k) {
    RigPoser::Pose pose;
    PoseWriter w{pose};
    const float p = kTau * phase, s = std::sin(p), c = std::cos(p);
    switch (m) {
        case RigMotion::Idle:
            w[B::Spine].x = 2.0f + 1.5f * s;
            // Half the angle covers only half a sine wave per pass: the head turns to 6 degrees at
            // phase 0.5 and is back at 0 when the phase wraps, so there is no jump.
            w[B::Head].y = 6.0f * std::sin(p * 0.5f);
            w[B::LeftUpperArm].z = -6.0f;
            w[B::RightUpperArm].z = 6.0f;
            w[B::LeftLowerArm].x = w[B::RightLowerArm].x = -8.0f;
            pose.hipsOffset.y = 0.008f * s;
            break;
        case RigMotion::Walk:
            // The legs mirror each other: at phase 0.25 with k = 1 the left thigh is at -25
            // (forward) and the right at 25 (back).
            w[B::LeftUpperLeg].x = -25.0f * k * s;
            w[B::RightUpperLeg].x = 25.0f * k * s;
            // Cosine is positive while the left thigh travels forward, so the knee bends for that
            // half of the cycle, up to 45 degrees at phase 0 with k = 1, and is nearly straight
            // while the leg goes back.
            w[B::LeftLowerLeg].x = 5.0f + 40.0f * k * std::max(0.0f, c);
            w[B::RightLowerLeg].x = 5.0f + 40.0f * k * std::max(0.0f, -c);
            // The feet read the knee angles just written, so they must come after them: a knee at
            // 45 gives a foot at -13.5.
            w[B::LeftFoot].x = -0.3f * w[B::LeftLowerLeg].x;
            w[B::RightFoot].x = -0.3f * w[B::RightLowerLeg].x;
            // Each arm swings against the leg of its own side: the left arm goes back while the
            // left thigh goes forward.
            w[B::LeftUpperArm].x = 20.0f * k * s;
            w[B::RightUpperArm].x = -20.0f * k * s;
            w[B::LeftUpperArm].z = -5.0f;
            w[B::RightUpperArm].z = 5.0f;
            w[B::LeftLowerArm].x = w[B::RightLowerArm].x = -15.0f;
            w[B::Spine].y = 5.0f * k * s;
            w[B::Chest].x = 4.0f;
            // The doubled angle gives one bob per step, two per pass: with k = 1 the hips are
            // highest (0.005) as the legs pass each other and lowest (-0.035) at full stride.
            pose.hipsOffset.y = -0.015f + 0.02f * k * std::cos(2.0f * p);
            break;
        case RigMotion::Run:
            w[B::LeftUpperLeg].x = -45.0f * k * s;
            w[B::RightUpperLeg].x = 45.0f * k * s;
            // Same timing as the walk with a stronger bend: the knee goes from 10 up to 90 degrees
            // with k = 1.
            w[B::LeftLowerLeg].x = 10.0f + 80.0f * k * std::max(0.0f, c);
            w[B::RightLowerLeg].x = 10.0f + 80.0f * k * std::max(0.0f, -c);
            w[B::LeftUpperArm].x = 45.0f * k * s;
            w[B::RightUpperArm].x = -45.0f * k * s;
            w[B::LeftLowerArm].x = w[B::RightLowerArm].x = -80.0f;
            w[B::Spine].x = 12.0f;
            w[B::Spine].y = 8.0f * k * s;
            pose.hipsOffset.y = -0.05f + 0.04f * k * std::cos(2.0f * p);
            break;
        case RigMotion::Jump: {
            // Rises from 0 to 1 at mid-jump and returns to 0. At t = 0.5 the left thigh is at -60,
            // the left knee at 90 and the arms at -140; at t = 1 the legs are almost straight
            // again.
            const float tuck = std::sin(Mathf::PI * Mathf::Clamp01(t));
            w[B::LeftUpperLeg].x = -10.0f - 50.0f * tuck;
            w[B::RightUpperLeg].x = -5.0f - 40.0f * tuck;
            w[B::LeftLowerLeg].x = 10.0f + 80.0f * tuck;
            w[B::RightLowerLeg].x = 10.0f + 70.0f * tuck;
            w[B::LeftUpperArm].x = w[B::RightUpperArm].x = -140.0f * tuck;
            w[B::LeftUpperArm].z = -20.0f;
            w[B::RightUpperArm].z = 20.0f;
            w[B::Spine].x = -5.0f;
            break;
        }
        case RigMotion::Fall:
            // Three arm waves per pass. The factor has to be a whole number or the arms would jump
            // when the phase wraps; the right arm runs one radian ahead so that the two do not
            // mirror exactly.
            w[B::LeftUpperArm].z = -75.0f + 10.0f * std::sin(3.0f * p);
            w[B::RightUpperArm].z = 75.0f - 10.0f * std::sin(3.0f * p + 1.0f);
            w[B::LeftUpperArm].x = w[B::RightUpperArm].x = -20.0f;
            w[B::LeftUpperLeg].x = -20.0f + 15.0f * s;
            w[B::RightUpperLeg].x = 10.0f - 15.0f * s;
            w[B::LeftLowerLeg].x = w[B::RightLowerLeg].x = 30.0f;
            w[B::Spine].x = -10.0f;
            break;
        case RigMotion::Climb:
            // Arm and leg of one side rise together: at phase 0.25 with k = 1 the right arm is at
            // -175 and the right thigh at -75, while the left side is at -125 and -15.
            w[B::LeftUpperArm].x = -150.0f + 25.0f * k * s;
            w[B::RightUpperArm].x = -150.0f - 25.0f * k * s;
            w[B::LeftUpperArm].z = -15.0f;
            w[B::RightUpperArm].z = 15.0f;
            // An elbow bends further only in the half of the cycle when its own arm is the higher
            // one, from -40 to -70. The elbow and knee terms do not scale with k.
            w[B::LeftLowerArm].x = -40.0f - 30.0f * std::max(0.0f, -s);
            w[B::RightLowerArm].x = -40.0f - 30.0f * std::max(0.0f, s);
            w[B::LeftUpperLeg].x = -45.0f + 30.0f * k * s;
            w[B::RightUpperLeg].x = -45.0f - 30.0f * k * s;
            w[B::LeftLowerLeg].x = 70.0f - 20.0f * s;
            w[B::RightLowerLeg].x = 70.0f + 20.0f * s;
            w[B::Spine].x = 10.0f;
            w[B::Head].x = -20.0f;  // looking up the wall
            break;
        case RigMotion::Fly:
            w[B::Hips].x = 20.0f;  // the body leans into the flight
            w[B::RightUpperArm].x = -170.0f;
            w[B::RightUpperArm].z = 10.0f;
            w[B::RightLowerArm].x = -5.0f;
            w[B::LeftUpperArm].x = 30.0f;
            w[B::LeftUpperArm].z = -30.0f + 5.0f * s;
            w[B::LeftUpperLeg].x = 20.0f + 6.0f * s;
            w[B::RightUpperLeg].x = 30.0f - 6.0f * s;
            w[B::LeftLowerLeg].x = 25.0f;
            w[B::RightLowerLeg].x = 40.0f;
            w[B::Head].x = -25.0f;
            break;
        case RigMotion::Throw: {
            // Wind-up fills the first 0.4 of the pass and stays at 1 while release runs from 0.4
            // to 0.6, so the terms below add up. The right arm is at 60 (back) at t = 0.4 and at
            // 60 - 170 = -110 (forward) from t = 0.6 on.
            const float windUp = Mathf::Clamp01(t / 0.4f), release = Mathf::Clamp01((t - 0.4f) / 0.2f);
            w[B::RightUpperArm].x = 60.0f * windUp - 170.0f * release;
            w[B::RightUpperArm].z = 40.0f * (1.0f - release);
            w[B::RightLowerArm].x = -90.0f + 80.0f * release;
            w[B::Spine].y = 20.0f * windUp - 45.0f * release;
            w[B::LeftUpperArm].x = -40.0f;
            Stance(w, k);
            break;
        }
        case RigMotion::Punch: {
            // Extension of the fist: out by t = 0.3, held until 0.6, back to 0 at t = 1, so the
            // pose held afterwards is the guard. At t = 0.8 it is 0.5; at full extension the elbow
            // is at -5, almost straight.
            const float f = t < 0.3f ? t / 0.3f : (t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f);
            w[B::LeftUpperArm].x = -60.0f;
            w[B::LeftLowerArm].x = -100.0f;
            w[B::RightUpperArm].x = -60.0f - 30.0f * f;
            w[B::RightLowerArm].x = -110.0f + 105.0f * f;
            w[B::Spine].y = -25.0f * f;
            w[B::Spine].x = 5.0f;
            Stance(w, k);
            break;
        }
        case RigMotion::Shoot: {
            // Four shots per pass, each with its own 0 to 1 fraction.
            const float frac = phase * 4.0f - std::floor(phase * 4.0f);
            // The kick is full at the start of a shot and gone after a fifth of it. At phase 0.275
            // the fraction is 0.1 and the recoil 0.5, which puts the right upper arm at -81.
            const float recoil = std::max(0.0f, 1.0f - frac * 5.0f);
            w[B::LeftUpperArm].x = -80.0f;
            w[B::LeftUpperArm].z = 20.0f;
            w[B::RightUpperArm].x = -85.0f + 8.0f * recoil;
            w[B::RightUpperArm].z = -10.0f;
            w[B::LeftLowerArm].x = -20.0f;
            w[B::RightLowerArm].x = -5.0f + 10.0f * recoil;
            w[B::Spine].x = 3.0f - 3.0f * recoil;
            Stance(w, k);
            break;
        }
        case RigMotion::Die: {
            // The fall eases in and out and is complete at t = 0.8; from then on the body stays
            // down, because PoseOf holds t at 1 for this motion.
            const float e = Mathf::SmoothStep(0.0f, 1.0f, Mathf::Clamp01(t / 0.8f));
            w[B::Hips].x = -85.0f * e;  // over onto the back
            pose.hipsOffset.y = -0.8f * e;
            w[B::LeftUpperArm].z = -70.0f * e;
            w[B::RightUpperArm].z = 70.0f * e;
            w[B::LeftLowerLeg].x = 20.0f * e;
            w[B::RightLowerLeg].x = 35.0f * e;
            w[B::Head].x = -20.0f * e;
            break;
        }
        case RigMotion::Surrender: {
            const float e = Mathf::SmoothStep(0.0f, 1.0f, Mathf::Clamp01(t / 0.4f));
            // Six shakes over the pass, starting before the arms are up. The whole number of turns
            // brings the shake to about zero at t = 1, where the pose is held. Opposite signs on
            // the two arms keep them mirrored.
            const float tremble = 2.0f * std::sin(kTau * 6.0f * t);
            w[B::LeftUpperArm].x = w[B::RightUpperArm].x = -160.0f * e;
            w[B::LeftUpperArm].z = -25.0f * e + tremble;
            w[B::RightUpperArm].z = 25.0f * e - tremble;
            w[B::LeftLowerArm].x = w[B::RightLowerArm].x = -50.0f * e;
            w[B::Head].x = 15.0f * e;
            w[B::LeftLowerLeg].x = w[B::RightLowerLeg].x = 10.0f * e;
            break;
        }
        case RigMotion::Drive:
            w[B::LeftUpperLeg].x = w[B::RightUpperLeg].x = -85.0f;
            w[B::LeftLowerLeg].x = w[B::RightLowerLeg].x = 85.0f;
            w[B::LeftUpperArm].x = w[B::RightUpperArm].x = -55.0f;
            w[B::LeftUpperArm].z = 10.0f;
            w[B::RightUpperArm].z = -10.0f;
            w[B::LeftLowerArm].x = w[B::RightLowerArm].x = -30.0f;
            // The sway of the spine is the only moving part of this pose.
            w[B::Spine].z = 3.0f * s;
            pose.hipsOffset.y = -0.35f;
            break;
        case RigMotion::Roll: {
            const float u = Mathf::Clamp01(t);
            // One complete forward turn, so at t = 1 the hips face as they did at the start. The
            // hips sink by 0.5 at the middle of the turn and are back at rest height at its end.
            w[B::Hips].x = 360.0f * u;
            w[B::LeftUpperLeg].x = w[B::RightUpperLeg].x = -100.0f;
            w[B::LeftLowerLeg].x = w[B::RightLowerLeg].x = 120.0f;
            w[B::LeftUpperArm].x = w[B::RightUpperArm].x = -60.0f;
            w[B::LeftLowerArm].x = w[B::RightLowerArm].x = -100.0f;
            w[B::Spine].x = w[B::Chest].x = 25.0f;
            pose.hipsOffset.y = -0.5f * std::sin(Mathf::PI * u);
            break;
        }
    }
    return pose;
}

// Takes the same arguments as HumanoidPose, but only the death uses t; the other cases run on the
// phase.
RigPoser::Pose MechPose(RigMotion m, float phase, float t, float k) {
    RigPoser::Pose pose;
    PoseWriter w{pose};
    const float p = kTau * phase, s = std::sin(p), c = std::cos(p);
    // The cannons rest pointing ahead.
    w[B::LeftUpperArm].x = w[B::RightUpperArm].x = -80.0f;
    switch (m) {
        case RigMotion::Walk:
        case RigMotion::Run: {
            // Running is the walk with wider leg swings: at phase 0.25 with k = 1 the left thigh
            // reaches -32 walking and -40.8 running. Arms, chest and hips do not change with it.
            const float a = m == RigMotion::Run ? 1.4f : 1.0f;
            w[B::LeftUpperLeg].x = -22.0f * a * k * s - 10.0f;
            w[B::RightUpperLeg].x = 22.0f * a * k * s - 10.0f;
            w[B::LeftLowerLeg].x = 20.0f + 25.0f * a * k * std::max(0.0f, c);  // knees kept bent
            w[B::RightLowerLeg].x = 20.0f + 25.0f * a * k * std::max(0.0f, -c);
            w[B::LeftFoot].x = -10.0f;
            w[B::RightFoot].x = -10.0f;
            w[B::Hips].y = 4.0f * k * s;
            w[B::Chest].z = 2.0f * s;
            // Added to the -80 set before the switch, so the arms sway around their rest angle; a
            // plain assignment would lose it.
            w[B::LeftUpperArm].x += 5.0f * s;
            w[B::RightUpperArm].x -= 5.0f * s;
            pose.hipsOffset.y = -0.1f + 0.07f * std::cos(2.0f * p);
            break;
        }
        case RigMotion::Shoot:
        case RigMotion::Throw:
        case RigMotion::Punch: {
            // Two volleys per pass. Because this reads the phase, not t, a mech keeps firing
            // through later passes even in a throw or punch, which a humanoid plays once and
            // holds.
            const float frac = phase * 2.0f - std::floor(phase * 2.0f);
            const float left = std::max(0.0f, 1.0f - frac * 4.0f);
            // The right cannon peaks half a volley after the left: at phase 0.25 the fraction is
            // 0.5, the right arm kicks up to -78 and the left is steady at -90. The left kick
            // starts at full strength, the right one builds up from a fraction of 0.25.
            const float right = std::max(0.0f, 1.0f - std::fabs(frac - 0.5f) * 4.0f);
            w[B::LeftUpperArm].x = -90.0f + 12.0f * left;
            w[B::RightUpperArm].x = -90.0f + 12.0f * right;
            w[B::LeftLowerArm].y = w[B::RightLowerArm].y = 0.0f;
            w[B::Chest].x = -3.0f * (left + right);
            w[B::LeftUpperLeg].x = w[B::RightUpperLeg].x = -12.0f;
            w[B::LeftLowerLeg].x = w[B::RightLowerLeg].x = 24.0f;
            pose.hipsOffset.y = -0.12f;
            break;
        }
        case RigMotion::Die: {
            const float e = Mathf::SmoothStep(0.0f, 1.0f, Mathf::Clamp01(t / 0.9f));
            pose.hipsOffset.y = -1.2f * e;
            w[B::Hips].z = 25.0f * e;
            w[B::Hips].x = 10.0f * e;
            w[B::LeftUpperLeg].z = -35.0f * e;
            w[B::RightUpperLeg].z = 30.0f * e;
            w[B::LeftUpperLeg].x = w[B::RightUpperLeg].x = -50.0f * e;
            w[B::LeftLowerLeg].x = w[B::RightLowerLeg].x = 90.0f * e;
            // Both arms start at the resting -80, so the collapse begins without a jump, and they
            // end unevenly at -10 and -20.
            w[B::LeftUpperArm].x = -80.0f + 70.0f * e;
            w[B::RightUpperArm].x = -80.0f + 60.0f * e;
            w[B::Head].x = 20.0f * e;
            break;
        }
        default:  // idle and everything a mech has no motion for
            w[B::Chest].y = 3.0f * s;
            // The different offsets, one and two radians, keep the arms out of step with each
            // other and with the chest.
            w[B::LeftUpperArm].x += 3.0f * std::sin(p + 1.0f);
            w[B::RightUpperArm].x += 3.0f * std::sin(p + 2.0f);
            w[B::LeftLowerLeg].x = w[B::RightLowerLeg].x = 10.0f;
            w[B::LeftUpperLeg].x = w[B::RightUpperLeg].x = -5.0f;
            pose.hipsOffset.y = -0.03f + 0.02f * s;
            break;
    }
    (void)t;
    return pose;
}

}  // namespace

// Copies the settings and references only. The bones and the playback state (last pose, blend,
// known motions) are not taken over; a copy without a hips bone looks up the bones under its own
// object in LateUpdate.
RigPoser::RigPoser(const RigPoser& other)
    : Component(other),
      body(other.body),
      animator(other.animator),
      animation(other.animation),
      blendSeconds(other.blendSeconds),
      swing(other.swing),
      hipsRest(other.hipsRest) {}

// Walks everything below the poser's object, parents before their children; the object itself is
// not tested. If two objects carry the same bone name, the later one in that walk wins. A bone
// that is not found keeps its entry.
void RigPoser::FindBonesByName() {
    // The lambda calls itself, which it can do by name only through a std::function.
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        for (auto& child : g.children()) {
            for (int i = 0; i < kHumanBoneCount; ++i)
                if (child->name() == HumanBoneName(static_cast<HumanBodyBones>(i)))
                    bones[static_cast<size_t>(i)] = child->transform();
            walk(*child);
        }
    };
    walk(*gameObject());
}

RigMotion RigPoser::MotionOf(const std::string& stateName) {
    std::string n = stateName;
    // The cast to unsigned char matters: std::tolower has undefined behaviour for negative values,
    // which a plain char of a non-ASCII name can have.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // Order matters: "ThrowRopeHere" is a throw, "RopeDragStart" a flight, "SpecialKill" a death.
    if (Has(n, "die") || Has(n, "death") || Has(n, "dead") || Has(n, "kill")) return RigMotion::Die;
    // The short forms must match the whole name, because as substrings they would also catch words
    // such as "surface".
    if (Has(n, "surrend") || n == "sur" || n == "issur") return RigMotion::Surrender;
    if (Has(n, "climb")) return RigMotion::Climb;
    if (Has(n, "throw")) return RigMotion::Throw;
    if (Has(n, "rope") || Has(n, "fly") || Has(n, "web") || Has(n, "swing") || Has(n, "glide"))
        return RigMotion::Fly;
    // Tested before the movement words, so "RunAttack" is a punch and not a run.
    if (Has(n, "punch") || Has(n, "attack") || Has(n, "stab") || Has(n, "melee") || Has(n, "kick") ||
        Has(n, "action"))
        return RigMotion::Punch;
    if (Has(n, "shoot") || Has(n, "fire") || Has(n, "aim") || Has(n, "rifle") || Has(n, "gun") ||
        Has(n, "canon") || Has(n, "cannon") || Has(n, "rocket"))
        return RigMotion::Shoot;
    if (Has(n, "jump")) return RigMotion::Jump;
    if (Has(n, "fall")) return RigMotion::Fall;
    if (Has(n, "run") || Has(n, "sprint")) return RigMotion::Run;
    if (Has(n, "walk") || Has(n, "move") || Has(n, "locomotion")) return RigMotion::Walk;
    // "sit" counts only at the start of the name; anywhere else it would also match "position" or
    // "transition".
    if (Has(n, "driv") || Has(n, "seat") || n.rfind("sit", 0) == 0) return RigMotion::Drive;
    if (Has(n, "roll")) return RigMotion::Roll;
    // A name without a keyword, an empty one included, stands idle.
    return RigMotion::Idle;
}

// Time is counted in passes of the state. At t = 2.25 a walk shows its quarter phase, while a jump
// gets 1 and stays in its final pose.
RigPoser::Pose RigPoser::PoseOf(RigBody body, RigMotion motion, float t, float swingScale) {
    // Looping motions repeat with the state's passes; one-off motions run through their first pass and hold.
    const float phase = t - std::floor(t);
    const float once = Cyclic(motion) ? phase : Mathf::Clamp01(t);
    return body == RigBody::Mech ? MechPose(motion, phase, once, swingScale)
                                 : HumanoidPose(motion, phase, once, swingScale);
}

// Mixes the Euler angles number by number, not along the shortest rotation: from -20 to 40 at
// weight 0.25 gives -5. Weights outside 0 to 1 are clamped, so the result never overshoots either
// pose.
RigPoser::Pose RigPoser::Blend(const Pose& a, const Pose& b, float weight) {
    const float w = Mathf::Clamp01(weight);
    Pose out;
    for (size_t i = 0; i < out.angles.size(); ++i)
        out.angles[i] = a.angles[i] + (b.angles[i] - a.angles[i]) * w;
    out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * w;
    return out;
}

// Remembers the motion of recent states to avoid lower-casing and searching the name every frame.
RigMotion RigPoser::MotionOfState(const AnimatorState& state) {
    for (const KnownMotion& k : known_)
        if (k.state == &state && k.name == state.name) return k.motion;
    // On a miss the slots are overwritten in turn, so the entry stored longest ago goes first.
    KnownMotion& k = known_[knownNext_];
    knownNext_ = (knownNext_ + 1) % known_.size();
    k.state = &state;
    k.name = state.name;
    k.motion = MotionOf(state.name);
    return k.motion;
}

// Returns false when nothing is playing, leaving both outputs untouched; LateUpdate then falls
// back to idle. An active Animator with layers has the last word: the Animation component is not
// consulted even if that Animator has no state.
bool RigPoser::TargetPose(Pose& out, RigMotion& dominant) {
    if (!animator) animator = GetComponentInParent<Animator>();
    if (Animator* a = animator.get(); a && a->isActiveAndEnabled() && a->layerCount() > 0) {
        Animator::LayerPlayback play;
        if (!a->GetLayerPlayback(0, play) || play.current->name.empty()) return false;
        RigMotion m = MotionOfState(*play.current);
        out = PoseOf(body, m, play.currentTime, swing);
        dominant = m;
        if (play.next) {
            RigMotion n = MotionOfState(*play.next);
            out = Blend(out, PoseOf(body, n, play.nextTime, swing), play.progress);
            // The motion that counts as current changes over halfway through the cross-fade.
            if (play.progress >= 0.5f) dominant = n;
        }
        return true;
    }
    if (!animation) animation = GetComponentInParent<Animation>();
    if (Animation* anim = animation.get(); anim && anim->isActiveAndEnabled()) {
        // The legacy player: blend the playing clips by their weights.
        float total = 0.0f, best = 0.0f;
        bool any = false;
        for (auto& s : anim->states()) {
            // Skipping weights of zero or less also keeps the total above zero for the division
            // below.
            if (!s->enabled || s->weight <= 0.0f) continue;
            RigMotion m = MotionOf(s->name);
            Pose p = PoseOf(body, m, s->normalizedTime(), swing);
            total += s->weight;
            // A running weighted average, which works whatever the weights add up to. Weights 1,
            // 1, 2 blend by 1/2 and then 2/4, leaving shares of 1/4, 1/4 and 1/2.
            out = any ? Blend(out, p, s->weight / total) : p;
            any = true;
            // With equal weights the earlier clip stays dominant.
            if (s->weight > best) {
                best = s->weight;
                dominant = m;
            }
        }
        return any;
    }
    return false;
}

void RigPoser::LateUpdate() {
    // Repeated each frame until a hips bone is found, so a rig may be built after the poser.
    if (!bone(HumanBodyBones::Hips)) FindBonesByName();
    Pose target;
    RigMotion dominant = RigMotion::Idle;
    if (!TargetPose(target, dominant)) {
        dominant = RigMotion::Idle;
        // The fallback idle runs on game time, one pass every three seconds.
        target = PoseOf(body, RigMotion::Idle, static_cast<float>(Time::time() / 3.0), swing);
    }
    // A change of motion without a cross-fade (Play, a stopped clip) is smoothed from the last pose.
    const float dt = Time::deltaTime();
    if (hasLast_ && dominant != motion_ && blendSeconds > 0.0f) {
        // The last pose may itself be partway through a blend, so a second change of motion
        // continues from what was reached instead of jumping. A cross-fade comes through here as
        // well when its dominant motion flips.
        from_ = last_;
        blendLeft_ = blendSeconds;
    }
    // Has to be worked out before motion_ is overwritten on the next line.
    const bool changed = !hasLast_ || dominant != motion_;
    motion_ = dominant;
    Pose pose = target;
    if (blendLeft_ > 0.0f) {
        // Time is taken off before the weight is computed, so the new motion shows from the first
        // frame. With 0.2 seconds and frames of 0.05 the weights are 0.25, 0.5, 0.75 and 1.
        blendLeft_ = std::max(0.0f, blendLeft_ - dt);
        pose = Blend(from_, target, 1.0f - blendLeft_ / blendSeconds);
    }
    // Recorded before the visibility check and without the IK, so blending carries on correctly
    // for an unseen rig and never starts from an aimed arm.
    last_ = pose;
    hasLast_ = true;
    // Nobody sees the bones of an unseen crowd member: they keep their pose (set again when its motion
    // changes, so what it holds is of the motion it is in) until a camera can see it.
    posed_ = poseWhenUnseen || changed || Seen();
    if (!posed_) return;
    // Must run before the IK, which turns the bones from the rotations they hold; without a fresh
    // pose each frame a partial weight would creep further towards the goal.
    Apply(pose);
    if (Animator* a = animator.get(); a && a->isActiveAndEnabled()) ApplyIK(*a);
}

namespace {
// One test shared by all posers, created on first use. While it is null, Seen reports every rig as
// visible.
RigPoser::VisibilityTest& Test() {
    static RigPoser::VisibilityTest test = nullptr;
    return test;
}
}  // namespace

void RigPoser::SetVisibilityTest(VisibilityTest test) { Test() = test; }
RigPoser::VisibilityTest RigPoser::visibilityTest() { return Test(); }

bool RigPoser::Seen() const {
    const VisibilityTest test = Test();
    Transform* hips = bone(HumanBodyBones::Hips);
    if (!test || !hips) return true;
    // A sphere about the hips at rest that holds every part in any pose: lying at full length after a fall,
    // arms raised over the head. The rig stands upright on the poser's object.
    const Vector3 centre = transform()->position() + Vector3(0.0f, hipsRest.y, 0.0f);
    // The radius is 2.2 times the hip height, with the height taken as at least 0.5: hips at 1.0
    // give 2.2, hips at 0.3 still give 1.1.
    return test(centre, 2.2f * std::max(0.5f, hipsRest.y), hips->gameObject()->layer());
}

namespace {
// Euler(x, y, z) with the factors of zero angles left out (they are exact identities, so the result is the
// same): most bones of a pose turn about one axis or none.
Quaternion PoseRotation(const Vector3& degrees) {
    // The product is y * x * z, so a vector is turned about z first, then x, then y. Another order
    // would change the poses that set more than one angle on a bone, such as the throwing arm.
    Quaternion q = kQuatIdentity;
    if (degrees.y != 0.0f) q = glm::angleAxis(degrees.y * Mathf::Deg2Rad, kVec3Up);
    if (degrees.x != 0.0f) q = q * glm::angleAxis(degrees.x * Mathf::Deg2Rad, kVec3Right);
    if (degrees.z != 0.0f) q = q * glm::angleAxis(degrees.z * Mathf::Deg2Rad, kVec3Forward);
    return q;
}
}  // namespace

void RigPoser::Apply(const Pose& pose) {
    // A bone whose rotation does not change is not written, so it and its parts stay clean.
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* t = bones[i].get()) {
            // Bones and angles share the index of HumanBodyBones. The pose replaces the local
            // rotation outright, so the angles are absolute and not relative to a bind pose.
            const Quaternion q = PoseRotation(pose.angles[i]);
            if (glm::normalize(q) != t->localRotation()) t->SetLocalRotation(q);  // it stores it normalised
        }
    // The hips are the only bone that is moved; the others follow through the hierarchy. The
    // offset is added to the rest position, not to the current one, so it cannot build up over
    // frames.
    if (Transform* hips = bone(HumanBodyBones::Hips)) {
        const Vector3 at = hipsRest + pose.hipsOffset;
        if (at != hips->localPosition()) hips->SetLocalPosition(at);
    }
}

void RigPoser::ApplyIK(Animator& a) {
    // Hands: point the upper arm at the goal and straighten the elbow, as far as the weight says.
    struct Arm {
        AvatarIKGoal goal;
        HumanBodyBones upper, lower;
    };
    for (Arm arm : {Arm{AvatarIKGoal::LeftHand, B::LeftUpperArm, B::LeftLowerArm},
                    Arm{AvatarIKGoal::RightHand, B::RightUpperArm, B::RightLowerArm}}) {
        float weight = a.GetIKPositionWeight(arm.goal);
        Transform* upper = bone(arm.upper);
        if (weight <= 0.0f || !upper || !upper->parent()) continue;
        Vector3 toGoal = a.GetIKPosition(arm.goal) - upper->position();
        // Closer than about 0.001 units there is no usable direction to normalise.
        if (SqrMagnitude(toGoal) < 1e-6f) continue;
        // Brought into the parent's space because the result is written as a local rotation.
        Vector3 local = upper->parent()->InverseTransformDirection(Normalized(toGoal));
        // Limbs hang along -Y, so the rotation that takes down to the goal's direction points the
        // arm at it.
        Quaternion aim = FromToRotation(kVec3Down, local);
        upper->SetLocalRotation(Slerp(upper->localRotation(), aim, weight));
        // Identity is a straight elbow. The goal's distance is not used: at full weight the arm
        // points at the goal, fully stretched, however near or far it is.
        if (Transform* lower = bone(arm.lower))
            lower->SetLocalRotation(Slerp(lower->localRotation(), kQuatIdentity, weight));
    }
    // Head: turn towards the look-at point, within a comfortable range.
    const float look = a.lookAtWeight() * a.lookAtHeadWeight();
    Transform* head = bone(B::Head);
    if (look > 0.0f && head && head->parent()) {
        Vector3 to = a.lookAtPosition() - head->position();
        if (SqrMagnitude(to) > 1e-6f) {
            Vector3 local = head->parent()->InverseTransformDirection(Normalized(to));
            // Zero is straight ahead along +Z. A point directly to the side gives 90 and is held
            // at 70, as is one behind.
            float yaw = Mathf::Clamp(std::atan2(local.x, local.z) * Mathf::Rad2Deg, -70.0f, 70.0f);
            // Negated because a positive x leans the head forward: a direction with y = 0.5 gives
            // -30, looking up. The inner clamp keeps rounding just past 1 from making asin return
            // NaN.
            float pitch =
                Mathf::Clamp(-std::asin(Mathf::Clamp(local.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, -40.0f, 40.0f);
            head->SetLocalRotation(Slerp(head->localRotation(), Euler(pitch, yaw, 0.0f), look));
        }
    }
}

REFLECT_DEFINE(RigPoser)

}  // namespace engine
