// Cop: on a policeman on foot (the humanoid enemy with its cop flag): he remembers the police car he got out
// of and reports, ten times a second from 2 s on, when the player has escaped him (`coolDownDistance` from
// the car's chase target). His fighting is the enemy's own.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "game/city/ismart.h"

class AICarScript;

class Cop : public engine::Component {
public:
    // The player got away from a policeman; the wanted level listens.
    static inline engine::Event<> playerOutOfRangeEvent;

    engine::Ref<AICarScript> car;     // the police car he came from
    float coolDownDistance = 100;     // m from the car's chase target that counts as an escape
    engine::Ref<ISMART> m_ISmartCar;  // that car's driver
    bool coolDownEventCalled = false;

    // Called by the car that lets him out.
    void SetCopCar(AICarScript* parentCar);
    void CheckCoolDown();
};

REFLECT_OUT_OF_LINE(Cop, STATIC_FIELD(playerOutOfRangeEvent), FIELD(car), FIELD(coolDownDistance),
                    FIELD(m_ISmartCar), FIELD(coolDownEventCalled), OP(CheckCoolDown))
