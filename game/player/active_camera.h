// ActiveCamera: announces a camera when its object is shown, so listeners can aim at (or follow) the view
// in use.
#pragma once

#include "engine/core.h"

class ActiveCamera : public engine::Component {
public:
    // Raised with the camera's node each time a camera with this component is shown.
    static inline engine::Event<engine::Transform*> activeCameraEvent;

    void OnEnable() override { activeCameraEvent(transform()); }
};

REFLECT_OUT_OF_LINE(ActiveCamera, STATIC_FIELD(activeCameraEvent))
