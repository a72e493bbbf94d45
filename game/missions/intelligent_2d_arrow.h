// Intelligent2DArrow: the simpler guide: an arrow that always turns towards the destination with the
// distance beside it, red when the destination is within 6 m, and a marker over the destination instead of
// the arrow once it is in view and within 4 m.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class Intelligent2DArrow : public engine::Component {
public:
    static constexpr long kNearMetres = 6;    // red at or within this rounded distance
    static constexpr long kMarkerMetres = 4;  // the marker at or within this rounded distance, in view
    static constexpr float kMarkerRaise = 30.0f;

    engine::Ref<engine::Transform> playerCamera;       // the camera
    engine::Ref<engine::Transform> targetDestination;  // the destination
    engine::Ref<engine::Transform> arrow2D_Object;     // the arrow's rotating object
    engine::Ref<engine::Image> arrowImage;             // carries an outline
    engine::Ref<engine::Image> destinatonImage;        // the marker
    engine::Ref<engine::Text> distanceText;            // carries an outline
    engine::Vector3 destinationPosition{0.0f};         // last screen position of the marker
    float totalDistance = 0;                           // m

    void Update() override;
};

REFLECT_OUT_OF_LINE(Intelligent2DArrow, FIELD(playerCamera), FIELD(targetDestination), FIELD(arrow2D_Object),
                    FIELD(arrowImage), FIELD(destinatonImage), FIELD(distanceText),
                    FIELD(destinationPosition), FIELD(totalDistance))
