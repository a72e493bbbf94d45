// CopVehicle: the marker's registration.
#include "game/police/cop_vehicle.h"

REFLECT_DEFINE(CopVehicle)
