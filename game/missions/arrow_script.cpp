// ArrowScript: the pointer's turn each frame.
#include "game/missions/arrow_script.h"

#include <algorithm>

#include "game/missions/mega_mission_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/semi_mission.h"

// Follows the chain from the mega mission to its mission manager to the running mission, and faces
// the first usable entry of that mission's list. A gap anywhere in the chain leaves the direction
// as it was.
void ArrowScript::Update() {
    MegaMissionManager* mega = MegaMissionManager::megaMission.get();
    MissionManager* manager = mega ? mega->currentMission.get() : nullptr;
    SemiMission* mission = manager ? manager->currentMission.get() : nullptr;
    if (!mission || mission->temp.empty()) return;
    // The limit counts places in the list, not live targets: if entries 0 to 3 are gone, entry 4
    // is not tried.
    const size_t looked = std::min<size_t>(mission->temp.size(), 4);
    for (size_t i = 0; i < looked; ++i) {
        engine::GameObject* entry = mission->temp[i].get();
        if (entry && entry->activeInHierarchy()) {
            transform()->LookAt(entry->transform()->position());
            return;
        }
    }
}

REFLECT_DEFINE(ArrowScript)
