// The game-play scene's part for the wanted level, its stars, the police cars and policemen.
#include "scenes/gameplay/gameplay_police.h"

#include <memory>

namespace scenes::gameplay {

void BuildPolice(Parts& parts) { parts.police = std::make_shared<PoliceParts>(); }

}  // namespace scenes::gameplay
