// PlayerEnterEventTrigger: a trigger volume that raises its event when the player (an object tagged
// "Player") enters it. Mission points to reach and getaway cars to catch carry one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace engine {
class Collider;
}

class PlayerEnterEventTrigger : public engine::Component {
public:
    engine::Event<> eventToInvoke;  // listeners set in the scene or by the mission that placed it

    void OnTriggerEnter(engine::Collider& other) override;
};

REFLECT_OUT_OF_LINE(PlayerEnterEventTrigger,
                    PROP_RO(listeners, [](Self& s) { return static_cast<int>(s.eventToInvoke.size()); }))
