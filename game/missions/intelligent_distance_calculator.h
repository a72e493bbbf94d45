// IntelligentDistanceCalculator: leads the player to a destination on screen. While the destination is off
// the screen (left or right of it, behind the camera or nearer than 1 m) an arrow at the screen's edge turns
// towards it with the distance in metres beside it; once it is in view, a marker stands over it with the
// distance (blank within 3 m). The phone-call quests switch it on while a quest runs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Camera;
}

class IntelligentDistanceCalculator : public engine::Component {
public:
    static constexpr float kBlankWithin = 3.0f;     // m: the marker's label is blank nearer than this
    static constexpr float kMarkerRaise = 50.0f;    // screen units the marker stands above the point
    static constexpr float kArrowLookAhead = 3.0f;  // m the arrow's aim is taken ahead of the camera

    engine::Ref<engine::Transform> playerCamera;       // the camera's position reference
    engine::Ref<engine::Transform> targetDestination;  // the destination
    engine::Ref<engine::Transform> arrow2D_Object;     // the arrow's rotating object
    engine::Ref<engine::Transform> targetTransform;    // the camera the tests use (playerCamera at start)
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Image> destinatonImage;            // the marker
    engine::Ref<engine::Text> distanceWithArrow_Text;      // beside the arrow
    engine::Ref<engine::Text> distanceOnDestination_Text;  // on the marker
    engine::Vector3 destinationPosition{0.0f};             // last screen position of the destination
    float totalDistance = 0;                               // m, last distance
    engine::Ref<engine::GameObject> Played_Level;          // not used

    void Start() override;
    void Update() override;

    void ResetTarget(engine::Transform* newtarget);
    void PlayerCamReset(engine::Transform* PlayerTrans);
    void PlayerCamera_Reset(engine::Transform* PlayerTrans);
    void OffAll_Arrows();  // hides the arrow, its label and the marker

    // The whole metres of `distance` followed by "m" ("3m" for 3.4).
    static std::string MetresLabel(float distance);

private:
    engine::Camera* TestCamera() const;
};

REFLECT_OUT_OF_LINE(IntelligentDistanceCalculator, FIELD(playerCamera), FIELD(targetDestination),
                    FIELD(arrow2D_Object), FIELD(targetTransform), FIELD(arrowImage), FIELD(destinatonImage),
                    FIELD(distanceWithArrow_Text), FIELD(distanceOnDestination_Text),
                    FIELD(destinationPosition), FIELD(totalDistance), FIELD(Played_Level), OP(ResetTarget),
                    OP(PlayerCamReset), OP(PlayerCamera_Reset), OP(OffAll_Arrows))
