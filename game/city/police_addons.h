// PoliceAddons: the chase data a chase car's driver owns: what it chases, how close the chase begins, the
// light bar (whose audio source is the siren) and the distance to the target.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

struct PoliceAddons {
    int ChaseRange = 25;                           // m: closer than this the car chases
    engine::Ref<engine::GameObject> PoliceLights;  // the light bar; its audio source is the siren
    std::string EnemyTag = "Enemy";                // not used
    engine::Ref<engine::GameObject> Target;        // the object chased (set by the police response)
    engine::Ref<engine::GameObject> Target2;       // not used
    float EnemyRange = 0;                          // m, current distance to Target
    std::vector<engine::Ref<engine::GameObject>> Enemys, Enemys2;  // not used
    bool Chase = false;                                            // in the chase set-up

    // Stops the siren (the audio source on the light bar).
    void StopChaseSound();
};

REFLECT_OUT_OF_LINE(PoliceAddons, FIELD(ChaseRange), FIELD(PoliceLights), FIELD(EnemyTag), FIELD(Target),
                    FIELD(Target2), FIELD(EnemyRange), FIELD(Enemys), FIELD(Enemys2), FIELD(Chase),
                    OP(StopChaseSound))
