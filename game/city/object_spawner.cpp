// ObjectSpawner: registration only.
#include "game/city/object_spawner.h"

REFLECT_DEFINE(ObjectSpawner)
