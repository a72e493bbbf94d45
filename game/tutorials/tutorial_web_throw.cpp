// TutorialWebThrow: aim, throw, send the web, move on.
#include "game/tutorials/tutorial_web_throw.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/tutorials/tutorial_controller.h"

using engine::Vector3;

// Runs the web throw in two halves joined by the stored aim point. The button half picks the
// point, turns the body and sets the animation trigger; the later ThrowRopeHere call creates the
// web and starts the timed completion. ShootWeb must therefore run first, or the web heads for
// whatever `point` held before.
void TutorialWebThrow::ThrowWEb() {
    engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    if (!cam) return;
    const engine::Ray ray = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    const Vector3 aimed = engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance)
                              ? hit.point
                              : ray.origin + ray.direction * maxDistance;
    if (engine::Transform* body = throwerBody.get()) {
        // Dropping the height keeps the body upright; a view straight up or down leaves almost no
        // length, hence no heading, and the old rotation stays.
        const Vector3 flat(ray.direction.x, 0.0f, ray.direction.z);
        if (engine::Magnitude(flat) > 1e-4f) body->SetRotation(engine::LookRotation(flat, engine::kVec3Up));
    }
    ShootWeb(aimed);
}

void TutorialWebThrow::ShootWeb(Vector3 target) {
    point = target;
    if (webButton) webButton->SetActive(false);
    if (engine::Animator* a = anim.get()) a->SetTrigger("ThrowRopeHere");
}

void TutorialWebThrow::ThrowRopeHere() {
    if (thrown_) return;  // one web per lesson: the event may come again while the state replays
    thrown_ = true;
    const engine::Transform* from = webPoint ? webPoint.get() : transform();
    const Vector3 start = from->position();
    // Measured from the hand, not the camera, so the web's line meets the aimed point despite
    // their different positions.
    const Vector3 along = point - start;
    const engine::Quaternion aim =
        engine::Magnitude(along) > 1e-4f ? engine::LookRotation(along, engine::kVec3Up) : from->rotation();
    // Without a template no web appears, but the step still completes.
    if (projectileTemplate) engine::Instantiate(projectileTemplate, start, aim);
    StartRoutine(CompleteLater());
}

engine::Routine TutorialWebThrow::CompleteLater() {
    co_await engine::WaitRealtime(kCompleteAfterSeconds);
    if (auto* controller = engine::GameObject::FindObjectOfType<TutorialController>())
        controller->CurrentIndexCompleted();
}

REFLECT_DEFINE(TutorialWebThrow)
