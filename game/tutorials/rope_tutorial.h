// RopeTutorial: the scripted rope-and-climb lesson. The rope button shoots the rope at the marked wall and
// carries the hero there; on arrival the hero climbs, and pushing the stick up (above 0.8) finishes the
// climb-up; the hold-on hint shows from then until the drop (the drop button appears 2 s after the climb-up),
// and dropping carries the hero down to the landing point, which ends the step.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core.h"

class Rope;
class Climbing1;

class RopeTutorial : public engine::Component {
public:
    static constexpr float kFlightSeconds = 5.0f;
    static constexpr float kFallSeconds = 2.5f;
    static constexpr float kClimbUpThreshold = 0.8f;

    bool donotRunUpdate = false;
    engine::Ref<engine::Animator> anim;
    engine::Ref<Rope> rope;
    engine::Ref<engine::GameObject> target;  // marks the wall point to reach
    engine::Ref<engine::Transform> player;
    bool isClimbing = false;
    engine::Ref<Climbing1> climbing;
    engine::Ref<engine::GameObject> crossHair;
    engine::Ref<engine::GameObject> camera;          // the climbing camera
    engine::Ref<engine::GameObject> cameraPrevious;  // the camera before it
    bool climbingUPComplete = false;
    engine::Ref<engine::GameObject> joystick;
    engine::Ref<engine::GameObject> tutorial;  // the climbing hint
    engine::Ref<engine::GameObject> holdHint;  // from the climb-up until the drop
    engine::Ref<engine::GameObject> dropButton;
    engine::Ref<engine::Transform> dropPosition;

    void Update() override;

    void RopeInput(engine::GameObject* button);  // the rope button, passing itself
    void ClimbingExit();                         // the drop button
    void ClimbingUpComplete();
    void DelaydedDrop();

private:
    void Arrived();
    void Landed();
    void HoldCharacter(bool held);
};

REFLECT_OUT_OF_LINE(RopeTutorial, FIELD(donotRunUpdate), FIELD(anim), FIELD(target), FIELD(player),
                    FIELD(isClimbing), FIELD(climbingUPComplete), FIELD(holdHint), FIELD(dropButton),
                    FIELD(dropPosition), OP(RopeInput), OP(ClimbingExit), OP(ClimbingUpComplete),
                    OP(DelaydedDrop))
