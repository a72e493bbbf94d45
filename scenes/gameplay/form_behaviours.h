// The behaviours the player's forms carry in a game-play scene beyond driving: each camera rig announces
// itself and tints the fog under water; the car camera pulls back while boosting; the car and the bike
// keep level in the air; the car shows cruise jets and boost cones and raises its roof flap at speed; the
// flying car fires its guns while FIRE is held; wind streaks rush past the robot's camera while it flies
// fast; the robot's camera aims over the shoulder while Aim is held; the robot's model returns to its place
// and its strikes stay in place.
#pragma once

#include <string>

#include "engine/core.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine
namespace pkg {
class ShooterCamera;
class VirtualButton;
}  // namespace pkg

// The car's roof flap: rises (tilts up about its front edge and lifts) while its animator's "Rise" flag is
// on.
class GliderWing : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // the wing's animator (the one the Paraglider sets)
    float raisedAngle = 18.0f;               // degrees about X when raised (trailing edge up)
    float raisedLift = 0.12f;                // metres up when raised
    float speed = 4.0f;                      // 1/s towards the wanted pose
    float raised = 0.0f;                     // 0 resting .. 1 raised
    void Start() override;
    void Update() override;

private:
    engine::Vector3 rest_{0.0f};
};
REFLECT_OUT_OF_LINE(GliderWing, FIELD(animator), FIELD(raisedAngle), FIELD(raisedLift), FIELD(speed),
                    FIELD(raised))

// Shows `streaks` while `body` moves faster than `speed` off the ground (a rope swing, a long fall).
class WindStreaksWhileFast : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> body;      // the robot's body
    engine::Ref<engine::GameObject> streaks;  // the WindEffect's object
    float speed = 14.0f;                      // m/s
    void Update() override;
};
REFLECT_OUT_OF_LINE(WindStreaksWhileFast, FIELD(body), FIELD(streaks), FIELD(speed))

// Holds the shooter camera in its over-the-shoulder aim while the `button` is held.
class AimWhileHeld : public engine::Component {
public:
    engine::Ref<pkg::ShooterCamera> camera;  // the robot's camera (on this object when empty)
    std::string button = "Aim";
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
REFLECT_OUT_OF_LINE(AimWhileHeld, FIELD(camera), FIELD(button))

namespace scenes::gameplay {

struct FormObjects {
    engine::GameObject* robot = nullptr;
    engine::GameObject* bike = nullptr;
    engine::GameObject* car = nullptr;
    engine::GameObject* flyer = nullptr;
    engine::GameObject* tank = nullptr;
    engine::GameObject* robotRig = nullptr;
    engine::GameObject* bikeRig = nullptr;
    engine::GameObject* carRig = nullptr;
    engine::GameObject* flyerRig = nullptr;
    engine::GameObject* tankRig = nullptr;
    pkg::VirtualButton* flyerFire = nullptr;  // the flying car's FIRE button (held: its guns fire)
    bool water = false;                       // the city has water, its surface at `waterHeight`
    float waterHeight = 0.0f;
};

void AddFormBehaviours(const FormObjects& forms);

}  // namespace scenes::gameplay
