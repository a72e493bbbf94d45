// IntelligentDistanceCalculator: the arrow or the marker, each frame.
#include "game/missions/intelligent_distance_calculator.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace {
// Each frame Update projects the destination through one camera and shows either a turning arrow
// with its label or a marker over the destination, never both. TestCamera looks that camera up
// from targetTransform, so PlayerCamReset is what moves the view after Start. ResetTarget swaps
// the destination, and with no destination or no camera everything is hidden.
void Show(const engine::Ref<engine::Image>& image, bool on) {
    if (engine::Image* i = image.get()) i->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::Text>& label, bool on) {
    if (engine::Text* t = label.get()) t->gameObject()->SetActive(on);
}
}  // namespace

// Rounds to the nearest metre with halves going up, so 3.5 gives "4m".
std::string IntelligentDistanceCalculator::MetresLabel(float distance) {
    return std::to_string(static_cast<long>(std::lround(distance))) + "m";
}

// Overwrites targetTransform, so a PlayerCamReset made before Start does not last.
void IntelligentDistanceCalculator::Start() {
    targetTransform = playerCamera;
    OffAll_Arrows();
}

void IntelligentDistanceCalculator::ResetTarget(engine::Transform* newtarget) {
    targetDestination = newtarget;
}
void IntelligentDistanceCalculator::PlayerCamReset(engine::Transform* PlayerTrans) {
    targetTransform = PlayerTrans;
}
void IntelligentDistanceCalculator::PlayerCamera_Reset(engine::Transform* PlayerTrans) {
    playerCamera = PlayerTrans;
}

void IntelligentDistanceCalculator::OffAll_Arrows() {
    Show(arrowImage, false);
    Show(distanceWithArrow_Text, false);
    Show(destinatonImage, false);
}

// The camera of `targetTransform`; the main camera when it carries none (a form's camera rig whose lens
// sits on a child).
engine::Camera* IntelligentDistanceCalculator::TestCamera() const {
    if (engine::Transform* t = targetTransform.get()) {
        if (auto* camera = t->gameObject()->GetComponentInChildren<engine::Camera>()) return camera;
    }
    return engine::Camera::main();
}

void IntelligentDistanceCalculator::Update() {
    engine::Transform* destination = targetDestination.get();
    engine::Camera* camera = TestCamera();
    if (!destination || !camera) {
        OffAll_Arrows();
        return;
    }
    // The distance is taken from targetTransform itself, even when the lens that does the
    // projecting sits on a child of it.
    const engine::Transform* eye = targetTransform ? targetTransform.get() : camera->transform();
    const engine::Vector3 target = destination->position();
    totalDistance = engine::Distance(eye->position(), target);
    const engine::Vector3 viewport = camera->WorldToViewportPoint(target);

    // Viewport x runs from 0 to 1 across the screen and z is the depth in metres, negative behind
    // the camera. Height is not tested: x 0.5, y 1.4, z 20 still selects the marker.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.z < 1.0f) {
        Show(arrowImage, true);
        Show(distanceWithArrow_Text, true);
        Show(destinatonImage, false);
        const engine::Vector3 local = camera->transform()->InverseTransformPoint(target);
        // Works in camera space, so the angle follows the view. A point 4 m right and 7 m ahead
        // gives atan2(4, 7 - 3), which is 45 degrees.
        const float angle = engine::Mathf::Rad2Deg * std::atan2(local.x, local.z - kArrowLookAhead);
        if (engine::Transform* arrow = arrow2D_Object.get())
            arrow->SetLocalRotation(engine::Euler(0.0f, 180.0f, angle));
        if (engine::Text* label = distanceWithArrow_Text.get()) label->text = MetresLabel(totalDistance);
        return;
    }
    Show(destinatonImage, true);
    Show(arrowImage, false);
    Show(distanceWithArrow_Text, false);
    // The unrounded distance decides: 2.9 is blank although it would round to "3m".
    if (engine::Text* label = distanceOnDestination_Text.get())
        label->text = totalDistance < kBlankWithin ? std::string(" ") : MetresLabel(totalDistance);
    const engine::Vector3 screen = camera->WorldToScreenPoint(target);
    destinationPosition = engine::Vector3(screen.x, screen.y + kMarkerRaise, 0.0f);
    if (engine::Image* marker = destinatonImage.get()) marker->transform()->SetPosition(destinationPosition);
}

REFLECT_DEFINE(IntelligentDistanceCalculator)
