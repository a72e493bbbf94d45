// AliveCityManager: scatters street props at the city's prop points once, before the first frame: about
// three points in ten get a barrel (template 0) 10 m to their right, and every fourth of the others one of
// the remaining templates at the point itself.
#pragma once

#include <vector>

#include "engine/core.h"

class AliveCityManager : public engine::Component {
public:
    std::vector<engine::Prefab> prefabsToSpawn;  // entry 0 is the barrel; the others need one more entry
    std::vector<engine::Ref<engine::Transform>> pointsToTransformAt;   // the street points, in order
    std::vector<engine::Ref<engine::Transform>> pointsToTransformAt1;  // not used
    int j = 0;                                                         // points without a prop since the last
    engine::Ref<engine::GameObject> parent;  // where the props go (empty: scene roots)
    int spawned = 0;                         // props made

    void Start() override;
};

REFLECT_OUT_OF_LINE(AliveCityManager, FIELD(prefabsToSpawn), FIELD(pointsToTransformAt),
                    FIELD(pointsToTransformAt1), FIELD(j), FIELD(parent), FIELD(spawned))
