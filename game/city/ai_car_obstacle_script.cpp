// AICarObstacleScript: registration only; the component has no behaviour.
#include "game/city/ai_car_obstacle_script.h"

REFLECT_DEFINE(AICarObstacleScript)
