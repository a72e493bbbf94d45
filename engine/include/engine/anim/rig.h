// Procedural character rigs: a humanoid (the robot, pedestrians, gangsters) and a two-legged mech built as a
// hierarchy of bone objects under the character, each carrying box or capsule parts in the rig's colours,
// and posed every frame by a RigPoser from the character's animator.
//
// Drawing: every part is an object of its own with a RigPart component (shape, colour), positioned and scaled
// so that a unit primitive (a 1 m box, a capsule 1 m tall and 1 m wide) fills it. The renderer attaches its
// meshes to them: either through the factory set with SetRigPartFactory (called for each part as it is
// built) or by finding the RigPart components afterwards.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/rig_poser.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;

enum class RigShape { Box, Capsule, Cylinder, Sphere };
REFLECT_ENUM(RigShape, Box, Capsule, Cylinder, Sphere)

// What one part of a rig looks like (data only; the renderer reads it).
class RigPart : public Component {
public:
    RigShape shape = RigShape::Box;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool emissive = false;  // glows (visors, lamps)
};
REFLECT_OUT_OF_LINE(RigPart, FIELD(shape), FIELD(color), FIELD(emissive))

// Called for each part object as a rig is built: attach a unit mesh of `part.shape` in `part.color`.
using RigPartFactory = std::function<void(GameObject& partObject, const RigPart& part)>;
void SetRigPartFactory(RigPartFactory factory);
const RigPartFactory& rigPartFactory();

// Sizes and colours of a rig.
struct RigStyle {
    std::string name = "Rig";               // the rig object's name
    float height = 1.8f;                    // metres from the soles to the top of the head
    float bulk = 1.0f;                      // widths and depths are multiplied by this
    Color body{0.25f, 0.45f, 0.85f, 1.0f};  // hips, spine and chest
    Color arms{0.25f, 0.45f, 0.85f, 1.0f};  // upper and lower arms (sleeves)
    Color limbs{0.7f, 0.7f, 0.75f, 1.0f};   // legs
    Color head{0.9f, 0.75f, 0.6f, 1.0f};
    Color hands{0.9f, 0.75f, 0.6f, 1.0f};
    Color feet{0.15f, 0.15f, 0.15f, 1.0f};
    Color accent{1.0f, 0.8f, 0.1f, 1.0f};  // visor, belt, cockpit glass
    bool visor = false;                    // a glowing visor across the face (robots)
    bool hat = false;                      // a brimmed hat (gangsters)
    RigShape limbShape = RigShape::Capsule;
    float swing = 1.0f;  // motion amplitude (see RigPoser::swing)
};

RigStyle RobotRigStyle();                  // the hero robot: broad, metallic, glowing visor
RigStyle PedestrianRigStyle(int variant);  // everyday clothes; the variant picks colours
RigStyle GangsterRigStyle();               // dark suit and hat
RigStyle MechRigStyle();                   // a 4 m walker

// Builds the bones (named after HumanBodyBones: "Hips", "LeftUpperLeg", ...) under a new child object of
// `root` named style.name, adds a RigPoser to `root` and, when `root` (or a parent) has an Animator, binds
// the bones to it. The rig stands on the root's origin facing +Z. Returns the poser.
RigPoser* BuildHumanoidRig(GameObject& root, const RigStyle& style);
// The same for a mech: legs bending backwards at the knee, a torso with a cockpit, and a cannon on each arm
// (the arm bones carry the cannons, the hand bones their muzzles).
RigPoser* BuildMechRig(GameObject& root, const RigStyle& style);

}  // namespace engine
