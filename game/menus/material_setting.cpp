// MaterialSetting: the equipped robot's paint.
#include "game/menus/material_setting.h"

#include "game/core/car_factory.h"
#include "game/core/game_state_controller.h"
#include "game/menus/menu_flow.h"

// Paints the model once, as it wakes: the equipped robot's key becomes a catalogue index, and the
// index picks three materials for the three renderers. A later change of robot needs another call
// to Paint. Without a save state the model keeps the materials it has.
void MaterialSetting::Awake() {
    GameStateController* state = menu_flow::SaveState();
    if (state) Paint(CatalogueIndexOfKey(state->getEquippedRobotKey(true)));
}

void MaterialSetting::Paint(int index) {
    // Holds pointers to the members, so choosing copies no shared_ptr. The order body, low head,
    // face must match renderers below.
    const std::shared_ptr<engine::Material>* set[3] = {nullptr, nullptr, nullptr};
    if (index == 2) {
        set[0] = &redBody, set[1] = &redLowHead, set[2] = &redFace;
    } else if (index == 1) {
        set[0] = &yellowBody, set[1] = &yellowLowead, set[2] = &yellowFace;
    } else if (index == 0) {
        set[0] = &blueBody, set[1] = &blueLowHead, set[2] = &blueFace;
    } else {
        return;
    }
    engine::MeshRenderer* renderers[3] = {body.get(), low.get(), face.get()};
    // An empty renderer or material skips that part alone.
    for (int i = 0; i < 3; ++i)
        if (renderers[i] && *set[i]) renderers[i]->SetSharedMaterial(*set[i]);
}

REFLECT_DEFINE(MaterialSetting)
