// ActivePlayerScript: the route drawer's origin and the delayed announcement of the active form.
#include "game/player/active_player_script.h"


void ActivePlayerScript::OnEnable() {
    mapPathCreator* routes = mp_creator ? mp_creator.get() : mapPathCreator::Instance.get();
    if (routes) routes->targetSphere = gameObject();
    Invoke("ActivePlayerEventInvoke", 1.0f);
}

void ActivePlayerScript::ActivePlayerEventInvoke() {
    if (!activePlayerEvent.empty()) activePlayerEvent(transform());
    CancelInvoke("ActivePlayerEventInvoke");
}

REFLECT_DEFINE(ActivePlayerScript)
