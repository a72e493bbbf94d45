// CameraFollow: damped heading and height, then a fixed distance behind the target, looking at it.
#include "game/player/camera_follow.h"

using namespace engine;

// Eases the camera's own heading and height towards the target's after the frame's updates, then
// rebuilds its position from them, so its transform is the only smoothing state. A target set
// beforehand wins over the tag search.
void CameraFollow::Start() {
    if (target || !findPlayer) return;
    if (GameObject* player = GameObject::FindWithTag("Player")) {
        targetmp = player;
        target = player->transform();
    }
}

void CameraFollow::LateUpdate() {
    const Transform* followed = target.get();
    if (!followed) return;
    const float dt = Time::deltaTime();
    const Vector3 targetPosition = followed->position();
    const float wantedHeading = followed->eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;

    Transform* self = transform();
    // LerpAngle takes the short way round: from 350 towards 10 at damping 3 and dt 0.02 the
    // heading becomes 351.2.
    const float heading = Mathf::LerpAngle(self->eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float currentHeight = Mathf::Lerp(self->position().y, wantedHeight, heightDamping * dt);

    Vector3 position = targetPosition - (Euler(0.0f, heading, 0.0f) * kVec3Forward) * distance;
    position.y = currentHeight;
    self->SetPosition(position);
    self->LookAt(targetPosition);
}

REFLECT_DEFINE(CameraFollow)
