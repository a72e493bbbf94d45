// ActivePlayerScript: the route drawer's origin and the delayed announcement of the active form.
#include "game/player/active_player_script.h"

#include "game/player/named_parts.h"

void ActivePlayerScript::OnEnable() {
    engine::Component* routes = mp_creator.get();
    if (!routes) routes = player_parts::SceneComponentNamed("mapPathCreator");
    if (routes && routes->GetType().FindField("targetSphere")) {
        // The marker field may hold a transform or an object: whichever it takes.
        const engine::Value drawer = engine::Value::FromObject(routes);
        if (!engine::Registry::Set(drawer, "targetSphere", engine::Value::FromObject(transform())))
            engine::Registry::Set(drawer, "targetSphere", engine::Value::FromObject(gameObject()));
    }
    Invoke("ActivePlayerEventInvoke", 1.0f);
}

void ActivePlayerScript::ActivePlayerEventInvoke() {
    if (!activePlayerEvent.empty()) activePlayerEvent(transform());
    CancelInvoke("ActivePlayerEventInvoke");
}

REFLECT_DEFINE(ActivePlayerScript)
