// Rig builders: the bone hierarchies and box/capsule parts of the humanoid and the mech, the styles of the
// game's characters, and the part factory hook the renderer uses to draw them.
#include "engine/anim/rig.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// The function-local static is constructed on first use, so a factory can be installed during
// static initialisation of another source file without depending on the order in which those files
// are initialised.
RigPartFactory& Factory() {
    static RigPartFactory factory;
    return factory;
}

// Lays out bones and parts in metres of a reference body (1.8 m humanoid, 4 m mech) scaled to the style.
class RigBuilder {
public:
    // The scale is the style's height over the reference height: a 1.9 m robot on the 1.8 m
    // humanoid gives about 1.056, a 4 m mech gives 1. The style is kept by reference, so it must
    // outlive the builder.
    RigBuilder(GameObject& root, const RigStyle& style, RigBody body, float referenceHeight)
        : style_(style), scale_(style.height / referenceHeight) {
        // The bones hang under a new child object named after the style, while the poser sits on
        // the root itself.
        rig_ = GameObject::Create(style.name, &root);
        poser_ = root.AddComponent<RigPoser>();
        poser_->body = body;
        poser_->swing = style.swing;
    }

    // Creates a joint at a position relative to its parent joint, or to the rig object when the
    // parent is null. The name comes from HumanBoneName because RigPoser::FindBonesByName looks
    // bones up by exactly that name. The joint's own scale is left alone, so sizes do not pile up
    // down the chain.
    Transform* Bone(HumanBodyBones id, Transform* parent, const Vector3& at) {
        GameObject* g = GameObject::Create(HumanBoneName(id), parent ? parent->gameObject() : rig_);
        g->transform()->SetLocalPosition(at * scale_);
        poser_->bones[static_cast<size_t>(id)] = g->transform();
        return g->transform();
    }

    // A part of `size` (metres; x and z widened by the bulk when `bulky`) centred at `offset` in the bone.
    void Part(Transform* bone, const char* label, RigShape shape, Vector3 size, const Vector3& offset,
              const Color& color, bool emissive = false, bool bulky = true) {
        // Bulk widens a part without making it longer, so limbs still reach the next joint. With a
        // bulk of 1.35, an arm of 0.1 by 0.3 by 0.1 becomes 0.135 by 0.3 by 0.135 before the
        // height scale is applied.
        if (bulky) size = Vector3(size.x * style_.bulk, size.y, size.z * style_.bulk);
        // The part is a separate child of the joint, so the non-uniform scale set below deforms
        // this shape and not the bones further down the limb.
        GameObject* g = GameObject::Create(bone->gameObject()->name() + "." + label, bone->gameObject());
        g->transform()->SetLocalPosition(offset * scale_);
        g->transform()->SetLocalScale(size * scale_);
        auto* part = g->AddComponent<RigPart>();
        part->shape = shape;
        part->color = color;
        part->emissive = emissive;
        // Comes last because the factory receives the finished transform, shape and colours. With
        // no factory set, the part remains as plain data, and a factory installed later is not
        // called here for parts already built.
        if (Factory()) Factory()(*g, *part);
    }

    float bulk() const { return style_.bulk; }

    // Call this once the skeleton is complete: it reads the hips' position and hands the created
    // bones to the Animator, if one is found. Bones that a body lacks, such as the mech's neck,
    // are skipped.
    RigPoser* Finish(GameObject& root) {
        // The rest position is already scaled, and the poser adds its vertical offsets to it on
        // each update.
        poser_->hipsRest = poser_->bone(HumanBodyBones::Hips)->localPosition();
        if (auto* animator = root.GetComponentInParent<Animator>()) {
            for (int i = 0; i < kHumanBoneCount; ++i)
                if (Transform* t = poser_->bones[static_cast<size_t>(i)].get())
                    animator->SetBoneTransform(static_cast<HumanBodyBones>(i), t);
        }
        return poser_;
    }

private:
    const RigStyle& style_;
    float scale_;
    GameObject* rig_ = nullptr;
    RigPoser* poser_ = nullptr;
};

using B = HumanBodyBones;

}  // namespace

// Replaces the factory for rigs built from now on. Passing an empty function turns the hook off,
// since Part tests it before calling.
void SetRigPartFactory(RigPartFactory factory) { Factory() = std::move(factory); }
const RigPartFactory& rigPartFactory() { return Factory(); }

RigPoser* BuildHumanoidRig(GameObject& root, const RigStyle& st) {
    RigBuilder r(root, st, RigBody::Humanoid, 1.8f);
    // Shoulder and hip joints move outwards with the bulk as the parts widen. At 1.35 the torso's
    // half width is 0.22 * 1.35 = 0.297, so a shoulder left at 0.26 would sink into it; scaled, it
    // sits at 0.351.
    const float w = r.bulk();
    const RigShape limb = st.limbShape;

    // The hip height has to match the leg chain below: 0.95 - 0.06 - 0.42 - 0.42 puts the ankle at
    // 0.05 in reference metres. Lengthening a leg bone means raising this value by the same
    // amount.
    Transform* hips = r.Bone(B::Hips, nullptr, {0.0f, 0.95f, 0.0f});
    r.Part(hips, "Pelvis", RigShape::Box, {0.34f, 0.18f, 0.22f}, {0.0f, 0.0f, 0.0f}, st.body);
    r.Part(hips, "Belt", RigShape::Box, {0.36f, 0.05f, 0.24f}, {0.0f, 0.07f, 0.0f}, st.accent);
    Transform* spine = r.Bone(B::Spine, hips, {0.0f, 0.1f, 0.0f});
    r.Part(spine, "Waist", RigShape::Box, {0.3f, 0.22f, 0.19f}, {0.0f, 0.11f, 0.0f}, st.body);
    Transform* chest = r.Bone(B::Chest, spine, {0.0f, 0.22f, 0.0f});
    r.Part(chest, "Torso", RigShape::Box, {0.44f, 0.28f, 0.24f}, {0.0f, 0.135f, 0.0f}, st.body);
    Transform* neck = r.Bone(B::Neck, chest, {0.0f, 0.27f, 0.0f});
    // The last argument turns bulk off for the neck, as for the head parts below, so a broad body
    // keeps a head of normal proportions.
    r.Part(neck, "Neck", RigShape::Cylinder, {0.1f, 0.07f, 0.1f}, {0.0f, 0.03f, 0.0f}, st.head, false, false);
    Transform* head = r.Bone(B::Head, neck, {0.0f, 0.06f, 0.0f});
    if (st.visor) {
        r.Part(head, "Skull", RigShape::Box, {0.24f, 0.24f, 0.25f}, {0.0f, 0.12f, 0.0f}, st.head, false,
               false);
        // The visor is centred on the skull's front face, 0.25 / 2 = 0.125, so half its depth
        // shows. It is emissive, and it marks +Z as the facing direction.
        r.Part(head, "Visor", RigShape::Box, {0.21f, 0.06f, 0.04f}, {0.0f, 0.14f, 0.125f}, st.accent, true,
               false);
    } else {
        r.Part(head, "Skull", RigShape::Sphere, {0.22f, 0.25f, 0.23f}, {0.0f, 0.12f, 0.0f}, st.head, false,
               false);
    }
    if (st.hat) {
        r.Part(head, "Brim", RigShape::Cylinder, {0.36f, 0.02f, 0.36f}, {0.0f, 0.23f, 0.0f}, st.feet, false,
               false);
        // The crown is 0.12 high around 0.29, so it starts at 0.23, the middle of the brim, and
        // leaves no gap above it.
        r.Part(head, "Crown", RigShape::Cylinder, {0.22f, 0.12f, 0.22f}, {0.0f, 0.29f, 0.0f}, st.feet, false,
               false);
    }

    for (int side = 0; side < 2; ++side) {
        // Left is -X and right is +X; the same sign mirrors the shoulder and hip joints.
        const float x = side == 0 ? -1.0f : 1.0f;
        const bool left = side == 0;
        Transform* upperArm =
            r.Bone(left ? B::LeftUpperArm : B::RightUpperArm, chest, {x * 0.26f * w, 0.25f, 0.0f});
        if (st.visor)
            r.Part(upperArm, "Pad", RigShape::Box, {0.16f, 0.1f, 0.16f}, {0.0f, 0.0f, 0.0f}, st.body);
        // A limb part is centred half its length below the joint: 0.3 long at -0.15 runs from the
        // shoulder to the elbow at -0.3. With zero rotation the limb hangs straight down, which
        // the poses and the hand IK rely on.
        r.Part(upperArm, "Arm", limb, {0.1f, 0.3f, 0.1f}, {0.0f, -0.15f, 0.0f}, st.arms);
        Transform* lowerArm =
            r.Bone(left ? B::LeftLowerArm : B::RightLowerArm, upperArm, {0.0f, -0.3f, 0.0f});
        r.Part(lowerArm, "Forearm", limb, {0.09f, 0.27f, 0.09f}, {0.0f, -0.135f, 0.0f}, st.arms);
        Transform* hand = r.Bone(left ? B::LeftHand : B::RightHand, lowerArm, {0.0f, -0.27f, 0.0f});
        r.Part(hand, "Fist", RigShape::Box, {0.08f, 0.1f, 0.06f}, {0.0f, -0.05f, 0.0f}, st.hands);

        Transform* upperLeg =
            r.Bone(left ? B::LeftUpperLeg : B::RightUpperLeg, hips, {x * 0.1f * w, -0.06f, 0.0f});
        r.Part(upperLeg, "Thigh", limb, {0.14f, 0.42f, 0.14f}, {0.0f, -0.21f, 0.0f}, st.limbs);
        Transform* lowerLeg =
            r.Bone(left ? B::LeftLowerLeg : B::RightLowerLeg, upperLeg, {0.0f, -0.42f, 0.0f});
        r.Part(lowerLeg, "Shin", limb, {0.12f, 0.4f, 0.12f}, {0.0f, -0.2f, 0.0f}, st.limbs);
        Transform* foot = r.Bone(left ? B::LeftFoot : B::RightFoot, lowerLeg, {0.0f, -0.42f, 0.0f});
        r.Part(foot, "Shoe", RigShape::Box, {0.12f, 0.06f, 0.25f}, {0.0f, -0.03f, 0.05f}, st.feet);
    }
    return r.Finish(root);
}

RigPoser* BuildMechRig(GameObject& root, const RigStyle& st) {
    RigBuilder r(root, st, RigBody::Mech, 4.0f);
    // The legs add up as in the humanoid: 2.1 - 0.1 - 1.0 - 0.95 leaves the foot joint at 0.05.
    Transform* hips = r.Bone(B::Hips, nullptr, {0.0f, 2.1f, 0.0f});
    r.Part(hips, "Pelvis", RigShape::Box, {1.0f, 0.45f, 0.8f}, {0.0f, 0.0f, 0.0f}, st.body);
    Transform* spine = r.Bone(B::Spine, hips, {0.0f, 0.25f, 0.0f});
    r.Part(spine, "Waist", RigShape::Cylinder, {0.7f, 0.5f, 0.7f}, {0.0f, 0.25f, 0.0f}, st.limbs);
    Transform* chest = r.Bone(B::Chest, spine, {0.0f, 0.5f, 0.0f});
    r.Part(chest, "Hull", RigShape::Box, {1.6f, 0.9f, 1.2f}, {0.0f, 0.45f, 0.0f}, st.body);
    r.Part(chest, "Vent", RigShape::Box, {1.0f, 0.25f, 0.3f}, {0.0f, 0.6f, -0.6f}, st.limbs);
    // There is no neck, so the head hangs on the chest. The cockpit's centre lies at 0.55 + 0.05 =
    // 0.6, the hull's front face when the bulk is 1.
    Transform* head = r.Bone(B::Head, chest, {0.0f, 0.6f, 0.55f});
    r.Part(head, "Cockpit", RigShape::Box, {0.7f, 0.35f, 0.2f}, {0.0f, 0.0f, 0.05f}, st.accent, true);

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const bool left = side == 0;
        // The cannons use the arm bone ids, so arm poses and hand IK drive them too: the mount is
        // the upper arm, the barrel the lower arm and the muzzle the hand.
        Transform* mount = r.Bone(left ? B::LeftUpperArm : B::RightUpperArm, chest, {x * 0.95f, 0.55f, 0.0f});
        r.Part(mount, "Mount", RigShape::Box, {0.4f, 0.4f, 0.4f}, {0.0f, 0.0f, 0.0f}, st.limbs);
        Transform* cannon = r.Bone(left ? B::LeftLowerArm : B::RightLowerArm, mount, {0.0f, -0.1f, 0.0f});
        r.Part(cannon, "Barrel", RigShape::Cylinder, {0.3f, 1.2f, 0.3f}, {0.0f, -0.6f, 0.0f}, st.feet);
        // The barrel is 1.2 long and centred at -0.6, so the hand bone sits at its tip.
        Transform* muzzle = r.Bone(left ? B::LeftHand : B::RightHand, cannon, {0.0f, -1.2f, 0.0f});
        r.Part(muzzle, "Muzzle", RigShape::Box, {0.36f, 0.12f, 0.36f}, {0.0f, 0.0f, 0.0f}, st.accent, true);

        Transform* thigh = r.Bone(left ? B::LeftUpperLeg : B::RightUpperLeg, hips, {x * 0.6f, -0.1f, 0.0f});
        r.Part(thigh, "Thigh", RigShape::Box, {0.35f, 1.0f, 0.4f}, {0.0f, -0.5f, 0.0f}, st.limbs);
        Transform* shin = r.Bone(left ? B::LeftLowerLeg : B::RightLowerLeg, thigh, {0.0f, -1.0f, 0.0f});
        r.Part(shin, "Shin", RigShape::Box, {0.3f, 0.95f, 0.35f}, {0.0f, -0.47f, 0.0f}, st.body);
        Transform* foot = r.Bone(left ? B::LeftFoot : B::RightFoot, shin, {0.0f, -0.95f, 0.0f});
        r.Part(foot, "Foot", RigShape::Box, {0.5f, 0.12f, 0.8f}, {0.0f, -0.04f, 0.1f}, st.feet);
    }
    return r.Finish(root);
}

// ---- styles

RigStyle RobotRigStyle() {
    RigStyle s;
    s.name = "RobotRig";
    s.height = 1.9f;
    s.bulk = 1.35f;
    s.body = {0.2f, 0.35f, 0.8f, 1.0f};
    s.arms = {0.75f, 0.77f, 0.8f, 1.0f};
    s.limbs = {0.75f, 0.77f, 0.8f, 1.0f};
    s.head = {0.3f, 0.32f, 0.36f, 1.0f};
    s.hands = {0.25f, 0.25f, 0.28f, 1.0f};
    s.feet = {0.2f, 0.2f, 0.22f, 1.0f};
    s.accent = {0.2f, 0.95f, 1.0f, 1.0f};
    // Besides the glowing strip, this flag selects the box-shaped head and adds shoulder pads in
    // BuildHumanoidRig.
    s.visor = true;
    s.limbShape = RigShape::Box;
    s.swing = 0.9f;
    return s;
}

RigStyle PedestrianRigStyle(int variant) {
    static const Color shirts[] = {{0.85f, 0.3f, 0.3f, 1}, {0.3f, 0.7f, 0.35f, 1}, {0.95f, 0.8f, 0.3f, 1},
                                   {0.4f, 0.5f, 0.9f, 1},  {0.8f, 0.5f, 0.8f, 1},  {0.9f, 0.9f, 0.88f, 1}};
    static const Color pants[] = {
        {0.2f, 0.25f, 0.45f, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.45f, 0.35f, 0.25f, 1}, {0.15f, 0.15f, 0.18f, 1}};
    static const Color skins[] = {{0.95f, 0.8f, 0.65f, 1}, {0.75f, 0.55f, 0.4f, 1}, {0.5f, 0.35f, 0.25f, 1}};
    // The sign is dropped, so variants -7 and 7 look the same, and the remainders below cannot
    // give a negative index.
    unsigned v = static_cast<unsigned>(variant < 0 ? -variant : variant);
    RigStyle s;
    s.name = "PedestrianRig";
    // The look follows from the number alone. Variant 7 gives 1.65 + 0.05 * 2 = 1.75 m, a bulk of
    // 0.9 + 0.04 * 3 = 1.02, shirt 1, trousers 2 and skin 1. The different divisors make the
    // choices change at different rates; the whole combination repeats after 120 variants.
    s.height = 1.65f + 0.05f * static_cast<float>(v % 5);
    s.bulk = 0.9f + 0.04f * static_cast<float>((v / 2) % 4);
    // Arms share the shirt's colour and hands share the head's, so sleeves and skin match.
    s.body = s.arms = shirts[v % 6];
    s.limbs = pants[(v / 3) % 4];
    s.head = s.hands = skins[(v / 5) % 3];
    s.feet = {0.12f, 0.1f, 0.08f, 1.0f};
    s.accent = {0.1f, 0.08f, 0.06f, 1.0f};
    return s;
}

RigStyle GangsterRigStyle() {
    RigStyle s;
    s.name = "GangsterRig";
    s.height = 1.82f;
    s.bulk = 1.05f;
    s.body = s.arms = {0.12f, 0.12f, 0.14f, 1.0f};
    s.limbs = {0.1f, 0.1f, 0.12f, 1.0f};
    s.head = s.hands = {0.85f, 0.68f, 0.55f, 1.0f};
    s.feet = {0.05f, 0.05f, 0.05f, 1.0f};
    s.accent = {0.8f, 0.1f, 0.1f, 1.0f};
    // The brim and crown take the colour of the feet, so changing that colour also changes the
    // hat.
    s.hat = true;
    return s;
}

RigStyle MechRigStyle() {
    RigStyle s;
    s.name = "MechRig";
    s.height = 4.0f;
    s.body = {0.35f, 0.4f, 0.3f, 1.0f};
    s.arms = s.limbs = {0.3f, 0.3f, 0.32f, 1.0f};
    s.head = s.hands = s.body;
    s.feet = {0.15f, 0.15f, 0.15f, 1.0f};
    s.accent = {1.0f, 0.5f, 0.1f, 1.0f};
    s.limbShape = RigShape::Box;
    // The swing scales the stride: with 0.7 a walking mech's thighs move 22 * 0.7 = 15.4 degrees
    // either way around their bent rest angle.
    s.swing = 0.7f;
    return s;
}

REFLECT_DEFINE(RigPart)

}  // namespace engine
