// AnimationEventReciever: the collider switch.
#include "game/player/animation_event_reciever.h"

#include "engine/physics/box_collider.h"

// Only switches the collider on, never off, and does nothing when no box collider is found.
void AnimationEventReciever::EnableCollider() {
    if (engine::BoxCollider* box = GetComponentInParent<engine::BoxCollider>()) box->SetEnabled(true);
}

REFLECT_DEFINE(AnimationEventReciever)
