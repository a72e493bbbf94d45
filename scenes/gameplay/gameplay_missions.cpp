// The game-play scene's part for career missions, phone-call quests, enemy pointers and navigation aids.
#include "scenes/gameplay/gameplay_missions.h"

#include <memory>

namespace scenes::gameplay {

void BuildMissions(Parts& parts) { parts.missions = std::make_shared<MissionParts>(); }

}  // namespace scenes::gameplay
