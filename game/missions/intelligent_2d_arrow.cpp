// Intelligent2DArrow: colours, arrow or marker, and the arrow's turn, each frame.
#include "game/missions/intelligent_2d_arrow.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/ui/shadow.h"

namespace {

// Points the player to a destination with either a marker over it on the screen or a turning arrow
// with the distance. Update measures from `playerCamera`, colours the arrow and text by distance,
// then decides between the two forms. The arrow and its text are shown exactly when the marker is
// not. Without an eye or a destination nothing is touched, and the last state stays.
engine::Color Rgba(int r, int g, int b, int a) {
    return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void Paint(engine::Graphic* graphic, const engine::Color& colour, const engine::Color& outline) {
    if (!graphic) return;
    graphic->color = colour;
    engine::Outline::EnsureOn(*graphic->gameObject())->effectColor = outline;
}

}  // namespace

void Intelligent2DArrow::Update() {
    engine::Transform* eye = playerCamera.get();
    engine::Transform* destination = targetDestination.get();
    if (!eye || !destination) return;
    const engine::Vector3 target = destination->position();
    totalDistance = engine::Distance(eye->position(), target);
    // The rounded value feeds the text and both distance limits, so the colour and form change in
    // step with the number shown.
    const long metres = std::lround(totalDistance);
    if (distanceText) distanceText->text = std::to_string(metres) + "m";

    const bool near = metres <= kNearMetres;
    Paint(arrowImage.get(), near ? Rgba(206, 0, 0, 255) : Rgba(255, 185, 0, 255),
          near ? Rgba(255, 255, 255, 150) : Rgba(1, 1, 1, 150));
    Paint(distanceText.get(), near ? Rgba(255, 0, 0, 255) : Rgba(255, 255, 255, 255),
          near ? Rgba(255, 255, 255, 150) : Rgba(1, 1, 1, 150));

    // Prefers a camera on or below the eye object, and falls back to the main one. With neither,
    // `marker` stays false and the arrow is used.
    engine::Camera* camera = eye->gameObject()->GetComponentInChildren<engine::Camera>();
    if (!camera) camera = engine::Camera::main();
    bool marker = false;
    if (camera) {
        const engine::Vector3 viewport = camera->WorldToViewportPoint(target);
        // The z test rules out a target behind the camera, whose projected x could still land
        // between 0 and 1. Vertical position is not tested.
        marker = viewport.z >= 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && metres <= kMarkerMetres;
        if (marker) {
            const engine::Vector3 screen = camera->WorldToScreenPoint(target);
            // Lifted by kMarkerRaise to sit above the target's point on the screen; z is set to 0
            // because the projected depth has no use here.
            destinationPosition = engine::Vector3(screen.x, screen.y + kMarkerRaise, 0.0f);
            if (destinatonImage) destinatonImage->transform()->SetPosition(destinationPosition);
        }
    }
    if (destinatonImage) destinatonImage->gameObject()->SetActive(marker);
    if (arrowImage) arrowImage->gameObject()->SetActive(!marker);
    if (distanceText) distanceText->gameObject()->SetActive(!marker);

    // In the eye's own space the angle is relative to the view: straight ahead (x 0, z 5) gives 0
    // degrees, directly right (x 5, z 0) gives 90. The height difference plays no part.
    const engine::Vector3 local = eye->InverseTransformPoint(target);
    if (engine::Transform* arrow = arrow2D_Object.get())
        arrow->SetLocalRotation(
            engine::Euler(0.0f, 180.0f, engine::Mathf::Rad2Deg * std::atan2(local.x, local.z)));
}

REFLECT_DEFINE(Intelligent2DArrow)
