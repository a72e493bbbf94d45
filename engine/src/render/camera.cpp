// Camera matrices and projections (pure math on the transform and Screen), the list of enabled cameras and
// Camera::main.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// Holds the enabled cameras and converts points between world, viewport and screen. A world point
// goes through the view and projection matrices to a viewport position from 0 to 1, then through
// pixelRect to screen pixels; the way back runs through ViewportToWorldPoint, which the rays use
// too. Matrices are worked out anew on each call from the transform, the fields and the Screen
// size, so there is no cache to refresh. OnEnable and OnDisable keep the list, which holds plain
// pointers it does not own.
std::vector<Camera*>& CameraList() {
    static std::vector<Camera*> list;
    return list;
}

}  // namespace

// registryIndex_ is not copied: it says whether this very object is in the list, and a copy that
// took over a value of 1 would skip its own entry in OnEnable.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      rect(other.rect),
      depth(other.depth),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      cullingMask(other.cullingMask) {}

// A camera destroyed while enabled must leave the list, or the list would keep a dangling pointer.
// After an earlier OnDisable this does nothing.
Camera::~Camera() { Camera::OnDisable(); }

void Camera::OnEnable() {
    if (Engine::Exists()) InstallRendering(Engine::Current());
    if (registryIndex_ >= 0) return;
    // Used as a flag, not as a position: 1 means listed and -1 means not, which keeps a camera
    // from being added twice.
    registryIndex_ = 1;
    CameraList().push_back(this);
}

void Camera::OnDisable() {
    if (registryIndex_ < 0) return;
    auto& list = CameraList();
    // The others keep their order, on which main() depends.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registryIndex_ = -1;
}

const std::vector<Camera*>& Camera::allCameras() { return CameraList(); }

// The first match wins, in the order in which the cameras were enabled; one that is disabled and
// enabled again moves to the end. Disabled cameras are not found, and the result is null when no
// listed camera has the tag.
Camera* Camera::main() {
    for (Camera* c : CameraList())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// ---- screen area -----------------------------------------------------------------------------------------

Rect Camera::pixelRect() const {
    // The edges are clamped, not the width, so a part outside the screen is cut off instead of
    // shifted. Edges at -0.25 and 0.5 on a screen 800 wide give x 0 and width 400.
    const float x0 = Mathf::Clamp01(rect.xMin()), y0 = Mathf::Clamp01(rect.yMin());
    const float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect{x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty area gives 1, which keeps the projection free of a division by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

// ---- matrices --------------------------------------------------------------------------------------------

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The scale is fixed at one, so a scaled object or parent does not stretch the view.
    // cameraToWorldMatrix does the same and stays its exact inverse.
    return InverseTRS(t->position(), t->rotation(), kVec3One);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return TRS(t->position(), t->rotation(), kVec3One);
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps 0 < n < f, without which the matrix would divide by zero. With both planes at 0, n
    // becomes 0.0001 and f 0.0011.
    const float n = Mathf::Max(nearClipPlane, 1e-4f);
    const float f = Mathf::Max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        // orthographicSize is half the height: size 5 at aspect 2 shows an area 20 wide and 10
        // high.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    // The vertical angle stays under 180 degrees, where its half-angle tangent has no finite
    // value. ViewportToWorldPoint uses the same limits, so both directions agree.
    const float fov = Mathf::Clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(fov * Mathf::Deg2Rad, aspect(), n, f);
}

void Camera::GetFrustumPlanes(Plane planes[6]) const {
    // Rows of the view-projection matrix give the clip planes (inside: row3 +- rowK >= 0).
    const Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    // glm indexes by column first, so a row is gathered across the four columns.
    const auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // In order: left, right, bottom, top, near, far. The near plane is r3 + r2 because depth runs
    // from -1 to 1 in this projection.
    const Vector4 eq[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vector3 n{eq[i]};
        const float len = Magnitude(n);
        // All four terms are divided by the normal's length, so distances to the plane come out in
        // world units.
        planes[i].normal = len > 0.0f ? n / len : kVec3Up;
        planes[i].distance = len > 0.0f ? eq[i].w / len : 0.0f;
    }
}

bool Camera::SeesBounds(const Bounds& b) const {
    Plane planes[6];
    GetFrustumPlanes(planes);
    for (const Plane& p : planes) {
        // The corner of the box furthest along the plane's normal.
        const Vector3 far{b.center.x + (p.normal.x >= 0 ? b.extents.x : -b.extents.x),
                          b.center.y + (p.normal.y >= 0 ? b.extents.y : -b.extents.y),
                          b.center.z + (p.normal.z >= 0 ? b.extents.z : -b.extents.z)};
        // If even this corner is behind one plane, the whole box is outside. A box that straddles
        // planes near a frustum corner can pass without being visible, so true means "possibly
        // seen".
        if (p.GetDistanceToPoint(far) < 0.0f) return false;
    }
    return true;
}

// ---- projections -----------------------------------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z is the distance along the camera's forward axis, not the clip depth, and is what
    // ViewportToWorldPoint expects back. With a 90 degree view at aspect 1, a point 10 ahead and 5
    // to the right gives x (0.5 + 1) * 0.5 = 0.75.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    const float z = vp.z;
    float halfW, halfH;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = orthographicSize * aspect();
    } else {
        // The visible half height grows with distance: 90 degrees at z 10 gives 10, so a viewport
        // y of 0.75 lands 5 above the centre. In the orthographic case it is the same at every z.
        halfH = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * Mathf::Deg2Rad) * z;
        halfW = halfH * aspect();
    }
    const Vector3 local{(vp.x * 2.0f - 1.0f) * halfW, (vp.y * 2.0f - 1.0f) * halfH, z};
    return MultiplyPoint3x4(cameraToWorldMatrix(), local);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // An area without width or height gives 0 for that axis. With the area starting at x 400 and
    // 400 wide, screen x 500 gives 0.25.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& vp) const {
    const Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    // The ray starts on the near plane, not at the camera. Orthographic rays all run parallel to
    // forward, while perspective rays fan out from the camera's position through this point.
    const Vector3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform()->forward());
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

REFLECT_DEFINE(Camera)

}  // namespace engine
