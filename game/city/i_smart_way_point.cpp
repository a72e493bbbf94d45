// ISmartWayPoint: the slot lock.
#include "game/city/i_smart_way_point.h"

#include "engine/core/game_object.h"

// Marks a slot taken, then frees it through UnOccupy, which is invoked by its name string.
void ISmartWayPoint::SetOccupied() {
    occupied = true;
    Invoke("UnOccupy", kLockSeconds);
}

void ISmartWayPoint::UnOccupy() { occupied = false; }

REFLECT_DEFINE(ISmartWayPoint)
