// ActivePlayerScript: the route drawer's origin and the delayed announcement of the active form.
#include "game/player/active_player_script.h"

#include "game/core/pending_calls.h"

void ActivePlayerScript::OnEnable() {
    engine::Component* routes = mp_creator.get();
    if (!routes) routes = pending_calls::FindInScene("mapPathCreator");
    pending_calls::Set(routes, "targetSphere", engine::Value::FromObject(gameObject()));
    Invoke("ActivePlayerEventInvoke", 1.0f);
}

void ActivePlayerScript::ActivePlayerEventInvoke() {
    if (!activePlayerEvent.empty()) activePlayerEvent(transform());
    CancelInvoke("ActivePlayerEventInvoke");
}

REFLECT_DEFINE(ActivePlayerScript)
