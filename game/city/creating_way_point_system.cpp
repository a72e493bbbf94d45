// CreatingWayPointSystem: cube markers under the pointer.
#include "game/city/creating_way_point_system.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

// The button is read as held, not as just pressed, so each call while it is down adds another
// cube. Nothing here keeps or removes the cubes; the returned pointer is the caller's way to reach
// the new one.
engine::GameObject* CreatingWayPointSystem::OnSceneGUI() {
    if (!engine::Input::GetMouseButton(0)) return nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider) return nullptr;
    engine::GameObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Cube");
    cube->transform()->SetPosition(hit.point);
    return cube;
}

REFLECT_DEFINE(CreatingWayPointSystem)
