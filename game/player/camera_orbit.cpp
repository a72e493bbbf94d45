// CameraOrbit: zoom, turn and edge scrolling (one direction per frame, right, left, top, bottom).
#include "game/player/camera_orbit.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/screen.h"

using namespace engine;

// Turns wheel, button and pointer input into moves of the camera's own transform: zoom first, then
// the turn, then at most one edge scroll. Start widens the limits once, so a camera placed at x =
// -12 with a limit of 5 can range to about 17 either side of zero.
void CameraOrbit::Start() {
    const Vector3 start = transform()->position();
    scroll_limit_x += std::fabs(start.x);
    scroll_limit_z += std::fabs(start.z);
}

void CameraOrbit::Update() {
    const float dt = Time::deltaTime();
    Transform* self = transform();

    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    // World axes keep the zoom direction the same whatever the heading: wheel 0.1 at zoom_speed 2
    // moves 0.2 down and 0.2 along z.
    if (wheel != 0.0f) self->Translate(Vector3(0.0f, -wheel, wheel) * zoom_speed, Space::World);

    if (Input::GetMouseButton(1)) {
        rotation_y += Input::GetAxis("Mouse X") * speed_x * dt;
        self->SetLocalRotation(Euler(0.0f, rotation_y, 0.0f));
    }

    const Vector3 pointer = Input::mousePosition();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const Vector3 at = self->position();
    const float step = speed * dt;
    // The limit is part of each test, so in the top right corner the camera scrolls right until x
    // passes its limit, then falls through to the top edge.
    if (pointer.x >= width - edge_threshold && at.x <= scroll_limit_x)
        self->Translate(Vector3(step, 0.0f, 0.0f), Space::Self);
    else if (pointer.x <= edge_threshold && at.x >= -scroll_limit_x)
        self->Translate(Vector3(-step, 0.0f, 0.0f), Space::Self);
    else if (pointer.y >= height - edge_threshold && at.z <= scroll_limit_z)
        self->Translate(Vector3(0.0f, 0.0f, step), Space::Self);
    else if (pointer.y <= edge_threshold && at.z >= -scroll_limit_z)
        self->Translate(Vector3(0.0f, 0.0f, -step), Space::Self);
}

REFLECT_DEFINE(CameraOrbit)
