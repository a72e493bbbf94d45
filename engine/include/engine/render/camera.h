// Camera: a perspective (or orthographic) view of the world drawn into a rectangle of the screen, with every
// projection between world, viewport (0..1, origin bottom-left, z = metres in front of the camera) and screen
// pixels. All of it is plain math on the transform and Screen's size, valid headless.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      // the sky gradient of RenderSettings (sky colour above, fog colour at the horizon)
    SolidColor,  // backgroundColor
    Depth,       // keeps the colour of cameras drawn before, clears depth
    Nothing,
};
REFLECT_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // ---- lens
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
    bool orthographic = false;
    float orthographicSize = 5.0f;      // half the view height in metres, when orthographic
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // part of the screen drawn into, viewport units
    float depth = 0.0f;                 // cameras draw in increasing depth order
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = ~0;  // layers drawn (and counted for visibility)

    // The first enabled camera tagged "MainCamera" (of an active object); nullptr when there is none.
    static Camera* main();
    // Enabled cameras of active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // ---- the screen area (from Screen's size and rect)
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width / height of pixelRect

    // ---- matrices (left-handed: view space looks along +Z, x right, y up)
    Matrix4x4 worldToCameraMatrix() const;  // the view matrix (position and rotation, no scale)
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;  // z from near..far to -1..1
    // The six planes of the view volume with normals pointing inside.
    void GetFrustumPlanes(Plane planes[6]) const;
    // True when the box touches the view volume.
    bool SeesBounds(const Bounds& worldBounds) const;

    // ---- projections. z of a viewport or screen point is the distance in metres in front of the camera
    // along its forward axis (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;  // pixels from the bottom-left of the screen
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // A ray from the near plane through the point (viewport x, y; z ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int registryIndex_ = -1;
};

REFLECT_OUT_OF_LINE(Camera, FIELD(fieldOfView), FIELD(nearClipPlane), FIELD(farClipPlane),
                    FIELD(orthographic), FIELD(orthographicSize), FIELD(depth), FIELD(clearFlags),
                    FIELD(backgroundColor), FIELD(cullingMask),
                    PROP_RO(aspect, [](Self& c) { return c.aspect(); }),
                    PROP_RO(pixelWidth, [](Self& c) { return c.pixelWidth(); }),
                    PROP_RO(pixelHeight, [](Self& c) { return c.pixelHeight(); }))

}  // namespace engine
