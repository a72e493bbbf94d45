// beatumCameraFollow: framing, per-axis damping, the x bounds and the fixed side-on view.
#include "game/player/beatum_camera_follow.h"

#include "engine/physics/collider.h"

using namespace engine;

void beatumCameraFollow::Start() {
    UpdatePlayerTargets();
    firstFrameActive = true;
}

void beatumCameraFollow::UpdatePlayerTargets() {
    targets.clear();
    for (GameObject* player : GameObject::FindGameObjectsWithTag("Player")) targets.emplace_back(player);
}

// The average position of the players still alive. A player that is gone is left out of the average; when
// none is left (one player or several) the camera holds where it is rather than swinging to the origin.
bool beatumCameraFollow::FramedPoint(Vector3& point) const {
    Vector3 sum(0.0f);
    int alive = 0;
    for (const Ref<GameObject>& target : targets) {
        if (const GameObject* g = target.get()) {
            sum += g->transform()->position();
            ++alive;
        }
    }
    if (alive == 0) return false;
    point = sum / static_cast<float>(alive);
    return true;
}

void beatumCameraFollow::LateUpdate() {
    if (targets.empty() || !FramedPoint(MiddlePosition)) return;
    const float dt = Time::deltaTime();
    const Vector3 current = transform()->position();
    const float wantedY = MiddlePosition.y - heightOffset;
    const float wantedZ = FollowZAxis ? MiddlePosition.z + distanceToTarget : distanceToTarget;

    float x, y, z;
    if (firstFrameActive) {
        x = MiddlePosition.x;
        y = wantedY;
        z = wantedZ;
        firstFrameActive = false;
    } else {
        x = Mathf::Lerp(current.x, MiddlePosition.x, DampX * dt);
        y = Mathf::Lerp(current.y, wantedY, DampY * dt);
        z = FollowZAxis ? Mathf::Lerp(current.z, wantedZ, DampZ * dt) : wantedZ;
    }

    // Bounds on x: MaxRight (or the fight area's edge) below, MinLeft above.
    const Collider* area = CurrentAreaCollider.get();
    if (!area) UseWaveAreaCollider = false;
    const float lower =
        (area && UseWaveAreaCollider) ? area->transform()->position().x + AreaColliderViewOffset : MaxRight;
    x = Mathf::Clamp(x, lower, MinLeft);

    // A half turn about an axis tilted slightly off the vertical: looking along -z, a little downwards.
    const Quaternion view = glm::normalize(Quaternion(0.0f, 0.0f, 180.0f, viewAngle));
    transform()->SetPositionAndRotation(Vector3(x, y, z) + AdditionalOffset, view);
}

REFLECT_DEFINE(beatumCameraFollow)
