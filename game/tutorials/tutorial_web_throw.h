// TutorialWebThrow: the tutorial's web step, driven by its button. The throw aims through the centre of the
// camera's view (200 m at most), turns the character to face it, plays the throw (its "ThrowRopeHere" event
// sends the web), and the step is done 2 s after the throw whether or not the web hits anything.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core.h"

namespace engine {
class Camera;
}

class TutorialWebThrow : public engine::Component {
public:
    static constexpr float kCompleteAfterSeconds = 2.0f;

    engine::Prefab projectileTemplate;
    engine::Ref<engine::Transform> webPoint;  // the hand the web leaves from
    engine::Ref<engine::Camera> camera;       // the aiming camera
    float maxDistance = 200.0f;
    engine::Vector3 point{0.0f};  // the aimed point
    engine::Ref<engine::Transform> throwerBody;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> webButton;
    engine::Ref<engine::Transform> webThrowPoint;  // not used

    void ThrowWEb();  // the step's web button
    void ShootWeb(engine::Vector3 target);
    void ThrowRopeHere();  // the throw animation's event

private:
    engine::Routine CompleteLater();
    bool thrown_ = false;
};

REFLECT_OUT_OF_LINE(TutorialWebThrow, FIELD(webPoint), FIELD(camera), FIELD(maxDistance), FIELD(point),
                    FIELD(throwerBody), FIELD(anim), FIELD(webButton), OP(ThrowWEb), OP(ShootWeb),
                    OP(ThrowRopeHere))
