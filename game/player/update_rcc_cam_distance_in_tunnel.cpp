// UpdateRCCCamDistanceInTunnel: the remembered camera set-up.
#include "game/player/update_rcc_cam_distance_in_tunnel.h"

#include "packages/vehicles/vehicle_camera.h"

// Takes one snapshot of the camera's distance and height at start. If no camera is found, both
// defaults keep the values they had.
void UpdateRCCCamDistanceInTunnel::Start() {
    if (!rccCamera) rccCamera = GetComponent<pkg::VehicleCamera>();
    if (const pkg::VehicleCamera* camera = rccCamera.get()) {
        defaultDistance = camera->distance;
        defaultHeight = camera->height;
    }
}

REFLECT_DEFINE(UpdateRCCCamDistanceInTunnel)
