// croshairweb: the crosshair web of a hero driven by the character package (the web hero). A crosshair and
// the web button show while the screen centre points at a building or a traffic car; holding the button
// swings the hero at a building (gravity off, the "Fly" animation carrying it, a wind effect on) or yanks a
// traffic car. The swing ends when the hero's body touches a building, which the character reports through
// its body-contact hook; the character's ground check is off meanwhile.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/traversal/rope.h"
#include "packages/character/character_motor.h"
#include "packages/character/shooter_camera.h"

class croshairweb : public engine::Component {
public:
    engine::Ref<pkg::CharacterMotor> CTH;  // the hero's character (grounded state, contacts)
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::Camera> cam;               // aiming camera
    engine::Ref<engine::GameObject> gunlinestart;  // the hand the web line starts from
    engine::Ref<engine::LineRenderer> gunLine;     // the drawn web line (found on gunlinestart at start)
    engine::Ref<Rope> rope;                        // not used
    engine::Vector3 poss{0.0f};                    // the aim point, 160 m in front of the camera
    engine::Vector3 distvector{0.0f};
    engine::Vector3 fwd{0.0f};
    engine::RaycastHit hit;
    engine::Ref<engine::GameObject> Player;
    bool webcliked = false;  // a valid target is under the crosshair
    bool isClimbing = false;
    engine::Ref<engine::GameObject> WebButton;
    engine::Ref<engine::GameObject> Crosshair;
    engine::Ref<engine::GameObject> climbExitButton;  // not used here
    engine::Ref<engine::GameObject> NotInteractibleScreen;
    engine::Ref<engine::GameObject> windObject;
    bool autoDrag = false;  // Tab yanks the traffic car under the crosshair
    float directionMultiplier = 6.0f;
    float upMultiplier = 6.0f;
    engine::RaycastHit target;
    float dragVerticalSpeedComponent = 5.0f;
    bool co = false;
    engine::Ref<engine::Rigidbody> rbody;
    // Ours: the camera whose aiming state stops the aim, the box collider of the swing, and the swing's
    // speed standing in for the animation's own motion.
    engine::Ref<pkg::ShooterCamera> shooterCamera;
    engine::Ref<engine::BoxCollider> flyCollider;
    float flySpeed = 24.0f;  // m/s

    static inline engine::Ref<croshairweb> Instance;
    static inline bool flying = false;

    engine::Vector3 targetDirection() const;
    float targetDistance() const;
    void webdown();
    void webup();
    void Push(engine::Rigidbody* body, float directionMultiplier, float upMultiplier, engine::Vector3 offset);
    float ForceScale(float distance);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine WebOn(float wait);
    engine::Routine particleon(float wait);
    void OnContact(const engine::Collision& collision, bool first);
    void EndFlight();
    static void Show(const engine::Ref<engine::GameObject>& g, bool on);
    engine::EventHandle contact_;
};

REFLECT_OUT_OF_LINE(croshairweb, FIELD(CTH), FIELD(Anim), FIELD(cam), FIELD(gunlinestart), FIELD(gunLine),
                    FIELD(rope), FIELD(poss), FIELD(distvector), FIELD(fwd), FIELD(Player), FIELD(webcliked),
                    FIELD(isClimbing), FIELD(WebButton), FIELD(Crosshair), FIELD(climbExitButton),
                    FIELD(NotInteractibleScreen), FIELD(windObject), FIELD(autoDrag),
                    FIELD(directionMultiplier), FIELD(upMultiplier), FIELD(dragVerticalSpeedComponent),
                    FIELD(co), FIELD(rbody), FIELD(shooterCamera), FIELD(flyCollider), FIELD(flySpeed),
                    STATIC_FIELD(flying),
                    PROP_RO(targetDirection, [](Self& c) { return c.targetDirection(); }),
                    PROP_RO(targetDistance, [](Self& c) { return c.targetDistance(); }), OP(webdown),
                    OP(webup), OP(ForceScale))
