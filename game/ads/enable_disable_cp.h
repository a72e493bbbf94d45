// EnableDisableCP: hides the cross-promotion icon while its panel is open and shows it again when the panel
// closes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class EnableDisableCP : public engine::Component {
public:
    engine::Ref<engine::GameObject> CpIcon;  // the cross-promotion icon

    void OnEnable() override {
        if (CpIcon) CpIcon->SetActive(false);
    }
    void OnDisable() override {
        if (CpIcon) CpIcon->SetActive(true);
    }
};

REFLECT(EnableDisableCP, FIELD(CpIcon))
