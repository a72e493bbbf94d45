// MaterialSetting: the paint of a robot model. At creation it reads the equipped robot and puts the blue
// (robot 0), yellow (1) or red (2) body, low head and face materials on the model's three renderers.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

class MaterialSetting : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> body, low, face;
    std::shared_ptr<engine::Material> blueBody, yellowBody, redBody;
    std::shared_ptr<engine::Material> blueLowHead, yellowLowead, redLowHead;
    std::shared_ptr<engine::Material> blueFace, yellowFace, redFace;

    void Awake() override;  // the equipped robot's paint
    // Puts robot `index`'s paint on the renderers; another index leaves them as they are.
    void Paint(int index);
};

REFLECT_OUT_OF_LINE(MaterialSetting, FIELD(body), FIELD(low), FIELD(face), OP(Paint))
