// IUnlockPanel: the car unlock offer as the player folder sees it. The offer's panel renders with the game's
// UI camera, which the player manager hands over whenever it switches cameras. UnlockItemManager implements
// it and publishes itself while it lives.
#pragma once

#include "engine/render/camera.h"
#include "game/core/published_interface.h"

class IUnlockPanel : public PublishedInterface<IUnlockPanel> {
public:
    virtual void setCamera(engine::Camera* cam) = 0;

protected:
    ~IUnlockPanel() = default;
};
