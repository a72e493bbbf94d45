// ISmartWayPoint: a roadside spawn slot for police cars. Spawning a car on it locks it for 5 s, so two cars
// never appear on one slot within that time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class ISmartWayPoint : public engine::Component {
public:
    bool occupied = false;  // locked by a recent spawn

    static constexpr float kLockSeconds = 5.0f;

    // Locks the slot and frees it again 5 s later ("UnOccupy" by name: a second lock adds a second release,
    // and the first release frees the slot).
    void SetOccupied();
    void UnOccupy();
};

REFLECT_OUT_OF_LINE(ISmartWayPoint, FIELD(occupied), OP(SetOccupied), OP(UnOccupy))
