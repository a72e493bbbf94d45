// WebThrow: the robot's web ball. The on-screen "Web" button (key Q, controller X) aims through the screen
// centre, plays the throw, and at the throw's release (the animation event "ThrowRopeHere") spawns a web
// projectile at the hand flying at the aimed point. Only on the ground, with the rope idle and not while
// climbing.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "packages/character/character_input.h"

class RopeManager;
class Climbing;

class WebThrow : public engine::Component {
public:
    engine::Ref<engine::Transform> webThrowPoint;  // the hand the web leaves from
    engine::Ref<engine::Rigidbody> throwerBody;    // the robot's body
    float coolDownTime = 0.0f;                     // not used by the throw
    float maxDistance = 40.0f;                     // aiming range, metres
    engine::Ref<engine::Camera> camera;            // whose screen centre aims
    engine::Prefab projectileTemplate;             // the web projectile (carries HeroWeb)
    engine::Ref<pkg::CharacterInput> TP_Input;
    bool isActive = false;  // a throw is under way
    engine::Ref<engine::Animator> anim;
    engine::Ref<RopeManager> manager;
    engine::Ref<Climbing> climbing;
    engine::Vector3 point{0.0f};  // the aimed point of this throw
    std::string webButtonName = "Web";

    // Starts a throw at `target`: the robot stops, plays the throw and holds still until it is done.
    void ShootWeb(engine::Vector3 target);
    // The throw's release (an animation event): the web leaves the hand.
    void ThrowRopeHere();
    void CustomActionFinish();
    // Whether a press would throw now (on the ground, rope idle, not climbing, no throw under way).
    bool CanThrow() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine FinishAfterRelease();
    float throwStart_ = 0.0f;
    bool released_ = false;
};

REFLECT_OUT_OF_LINE(WebThrow, FIELD(webThrowPoint), FIELD(throwerBody), FIELD(coolDownTime),
                    FIELD(maxDistance), FIELD(camera), FIELD(TP_Input), FIELD(isActive), FIELD(anim),
                    FIELD(manager), FIELD(climbing), FIELD(point), FIELD(webButtonName), OP(ShootWeb),
                    OP(ThrowRopeHere), OP(CustomActionFinish),
                    PROP_RO(CanThrow, [](Self& w) { return w.CanThrow(); }))
