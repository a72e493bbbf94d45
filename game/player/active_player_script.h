// ActivePlayerScript: on each player form. When its form is shown it points the minimap route drawer at the
// form and, a second later, announces the form through the static `activePlayerEvent` (pickups and other
// listeners learn the new player from it; they subscribe while enabled).
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "game/city/map_path_creator.h"

class ActivePlayerScript : public engine::Component {
public:
    using ActivePlayer = engine::Event<engine::Transform*>;  // the form that became active

    static inline ActivePlayer activePlayerEvent;
    // The route drawer whose `targetSphere` follows the active form; empty: the scene's route drawer
    // (mapPathCreator::Instance), when the scene has one.
    engine::Ref<mapPathCreator> mp_creator;

    void OnEnable() override;  // re-points the route drawer; ActivePlayerEventInvoke 1 s later
    // Raises activePlayerEvent with this form (when anybody listens) and cancels further pending calls.
    void ActivePlayerEventInvoke();
};

REFLECT_OUT_OF_LINE(ActivePlayerScript, STATIC_FIELD(activePlayerEvent), FIELD(mp_creator),
                    OP(ActivePlayerEventInvoke))
