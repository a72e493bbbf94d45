// QuestPointTrigger: the trigger volume of a quest point. The player entering it while a quest runs tells
// the quest manager, which moves the quest on by its progress.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace engine {
class Collider;
}

class QuestPointTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

REFLECT_OUT_OF_LINE(QuestPointTrigger,
                    PROP_RO(active, [](Self& s) { return s.gameObject()->activeInHierarchy(); }))
