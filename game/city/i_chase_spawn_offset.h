// IChaseSpawnOffset: what the chase cars' drivers read from the police response every physics step: how far
// (metres, along world x and z) beside the chase target to aim, so that several police cars do not all
// drive at one point. The wanted level publishes it; with no publisher the drivers aim at the target.
#pragma once

#include "game/core/published_interface.h"

class IChaseSpawnOffset : public PublishedInterface<IChaseSpawnOffset> {
public:
    // 0 with no police car active, otherwise the number of active police cars + 5.
    virtual float GetSpawnOffset() = 0;

protected:
    ~IChaseSpawnOffset() = default;
};
