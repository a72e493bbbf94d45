// FreeCamera: a debug camera that flies anywhere so the city can be looked at. WASD or the arrows (or the
// left stick) move it, Q and E go down and up, Shift is faster, the mouse wheel changes the speed; it looks
// round with the mouse while the right button is held and with the right stick. F2 switches it on and off:
// while it flies its camera shows the scene and the cameras it took over are switched off; switching it off
// hands the view back to them. It starts flying in a scene without a player. Its object is tagged
// "MainCamera" only while it flies.
#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/input/key_code.h"

namespace engine {
class Camera;
}

namespace scenes {

class FreeCamera : public engine::Component {
public:
    float speed = 20.0f;            // m/s
    float fastMultiplier = 4.0f;    // speed factor while Shift is held
    float minSpeed = 2.0f;          // m/s, the mouse wheel keeps speed within these
    float maxSpeed = 200.0f;        // m/s
    float mouseSensitivity = 2.0f;  // degrees per unit of "Mouse X"/"Mouse Y" (one unit is 10 pixels)
    float stickLookSpeed = 120.0f;  // degrees per second at full right stick
    float maxPitch = 89.0f;         // degrees up or down from level
    bool flyWhenNoPlayer = true;    // at start: fly when nothing is tagged "Player" or no other camera shows
    engine::KeyCode toggleKey = engine::KeyCode::F2;

    bool flying() const { return flying_; }
    // Takes over the view (from the main camera's pose) or hands it back. Without another camera to hand it
    // to, it keeps flying.
    void SetFlying(bool on);
    void Toggle() { SetFlying(!flying_); }
    float yaw() const { return yaw_; }      // degrees about +Y, 0 faces +Z
    float pitch() const { return pitch_; }  // degrees, positive looks down
    // Faces a direction (keeps the position).
    void LookAt(const engine::Vector3& point);

    void Awake() override;
    void Start() override;
    // Reads the toggle key, then flies with unscaled time (it works while the game is paused).
    void Update() override;

private:
    void Fly(float dt);
    void ReadPose();
    engine::Camera* camera_ = nullptr;                     // the camera on this object (added when missing)
    std::vector<engine::Ref<engine::Camera>> handedOver_;  // switched off while flying
    bool flying_ = false;
    float yaw_ = 0.0f, pitch_ = 0.0f;
};

REFLECT_OUT_OF_LINE(FreeCamera, FIELD(speed), FIELD(fastMultiplier), FIELD(minSpeed), FIELD(maxSpeed),
                    FIELD(mouseSensitivity), FIELD(stickLookSpeed), FIELD(maxPitch), FIELD(flyWhenNoPlayer),
                    PROP(
                        flying, [](Self& c) { return c.flying(); },
                        [](Self& c, bool on) { c.SetFlying(on); }),
                    PROP_RO(yaw, [](Self& c) { return c.yaw(); }),
                    PROP_RO(pitch, [](Self& c) { return c.pitch(); }), OP(Toggle), OP(LookAt))

}  // namespace scenes
