// FreeCamera: taking over and handing back the view, and flying with the keys, the mouse and the sticks.
#include "scenes/city/free_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

namespace scenes {

using engine::Camera;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

void FreeCamera::Awake() {
    engine::InstallInput(engine::Engine::Current());
    camera_ = GetComponent<Camera>();
    if (!camera_) {
        camera_ = gameObject()->AddComponent<Camera>();
        camera_->farClipPlane = 1500.0f;
    }
    if (!flying_) {
        camera_->SetEnabled(false);
        if (CompareTag("MainCamera")) gameObject()->SetTag("Untagged");
    }
    ReadPose();
}

void FreeCamera::Start() {
    if (!flyWhenNoPlayer || flying_) return;
    bool otherCamera = false;
    for (Camera* c : Camera::allCameras()) otherCamera = otherCamera || c != camera_;
    if (!engine::GameObject::FindWithTag("Player") || !otherCamera) SetFlying(true);
}

void FreeCamera::SetFlying(bool on) {
    if (on == flying_ || !camera_) return;
    if (on) {
        if (Camera* main = Camera::main(); main && main != camera_) {
            transform()->SetPositionAndRotation(main->transform()->position(), main->transform()->rotation());
            camera_->fieldOfView = main->fieldOfView;
        }
        // A copy of the list: switching a camera off changes it.
        const std::vector<Camera*> showing = Camera::allCameras();
        handedOver_.clear();
        for (Camera* c : showing) {
            if (c == camera_) continue;
            c->SetEnabled(false);
            handedOver_.push_back(c);
        }
        // Tagged only while flying, so searches for the main camera find the one that shows the scene.
        gameObject()->SetTag("MainCamera");
        camera_->SetEnabled(true);
        flying_ = true;
        ReadPose();
        return;
    }
    std::vector<Camera*> back;
    for (auto& c : handedOver_)
        if (c && c->gameObject()->activeInHierarchy()) back.push_back(c.get());
    if (back.empty()) {
        // Nothing was taken over (the scene had no camera then): any other camera of an active object.
        for (Camera* c : engine::GameObject::FindObjectsOfType<Camera>(true))
            if (c != camera_ && c->gameObject()->activeInHierarchy()) {
                back.push_back(c);
                break;
            }
    }
    if (back.empty()) {
        engine::Debug::Log("FreeCamera: no other camera to hand the view to; it keeps flying");
        return;
    }
    for (Camera* c : back) c->SetEnabled(true);
    camera_->SetEnabled(false);
    gameObject()->SetTag("Untagged");
    handedOver_.clear();
    flying_ = false;
}

void FreeCamera::LookAt(const Vector3& point) {
    transform()->LookAt(point);
    ReadPose();
}

void FreeCamera::ReadPose() {
    const Vector3 f = transform()->forward();
    yaw_ = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    pitch_ = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

void FreeCamera::Update() {
    if (Input::GetKeyDown(toggleKey)) Toggle();
    if (flying_) Fly(engine::Time::unscaledDeltaTime());
}

void FreeCamera::Fly(float dt) {
    // Looking: the mouse only while the right button is held; the right stick always. Both feed "Mouse X"
    // and "Mouse Y", so the stick is what the axes hold beyond this frame's mouse motion.
    Vector2 mouse = Input::mouseDelta() * Input::kMouseAxisScale;
    if (Input::invertY()) mouse.y = -mouse.y;
    const Vector2 stick = Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")) - mouse;
    if (Input::GetMouseButton(1)) {
        yaw_ += mouse.x * mouseSensitivity;
        pitch_ -= mouse.y * mouseSensitivity;
    }
    yaw_ += stick.x * stickLookSpeed * dt;
    pitch_ -= stick.y * stickLookSpeed * dt;
    pitch_ = std::clamp(pitch_, -maxPitch, maxPitch);
    yaw_ = std::remainder(yaw_, 360.0f);
    const engine::Quaternion turn = engine::Euler(pitch_, yaw_, 0.0f);

    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0.0f) speed = std::clamp(speed * std::pow(1.25f, wheel), minSpeed, maxSpeed);
    const bool fast = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const float s = speed * (fast ? fastMultiplier : 1.0f);
    const Vector3 along = turn * Vector3(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
    const float rise = (Input::GetKey(KeyCode::E) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::Q) ? 1.0f : 0.0f);
    transform()->SetPositionAndRotation(transform()->position() + (along + engine::kVec3Up * rise) * (s * dt),
                                        turn);
}

REFLECT_DEFINE(FreeCamera)

}  // namespace scenes
