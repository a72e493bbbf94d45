// AICarScript: the police car's own part of a chase. When its driver comes within `stoppingDistance` of the
// chase target the car stops where it is (its body held, its siren and driver off, its minimap icon gone)
// and lets its policeman out; 3 s later the body is free again. While the chase has not come to that, the
// car reports every half second whether the player has escaped it (`coolDownDistance` away).
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "game/city/ismart.h"

class AICarScript : public engine::Component {
public:
    // The player got away from a police car; the wanted level listens.
    static inline engine::Event<> playerOutOfRangeEvent;

    engine::Prefab copPrefab;                            // the policeman who gets out
    engine::Ref<engine::Transform> copInstantiatePoint;  // where he appears
    float stoppingDistance = 5;                  // m from the target at which the car stops (set at spawn)
    float coolDownDistance = 150;                // m from the target that counts as an escape
    bool coolDownEventCalled = false;            // the escape was reported
    engine::Ref<ISMART> m_ISmartCar;             // the car's driver
    bool chaseSuccessfull = false;               // the policeman got out
    engine::Ref<engine::GameObject> spawnedCop;  // the policeman created

    void Start() override;   // takes the driver; "CheckCoolDown" every 0.5 s from 1 s on
    void Update() override;  // the stop at the target

    // Removes the policeman 2 s later and the car 3 s later.
    void Despawn();
    void EnableCarPhysics();  // the body is dynamic again
    void CheckCoolDown();

private:
    void StopAtTarget();
};

REFLECT_OUT_OF_LINE(AICarScript, STATIC_FIELD(playerOutOfRangeEvent), FIELD(copInstantiatePoint),
                    FIELD(stoppingDistance), FIELD(coolDownDistance), FIELD(coolDownEventCalled),
                    FIELD(m_ISmartCar), FIELD(chaseSuccessfull), FIELD(spawnedCop), OP(Despawn),
                    OP(EnableCarPhysics), OP(CheckCoolDown))
