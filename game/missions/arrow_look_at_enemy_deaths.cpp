// ArrowLookAtEnemy: listening to the enemies' deaths.
#include "game/combat/humanoid_ai.h"
#include "game/missions/arrow_look_at_enemy.h"

// Takes dead enemies off the pointer's list. The handler reaches the pointer through a Ref tested
// at each death, and `deathHandle_` is kept for the later removal.
void ArrowLookAtEnemy::SubscribeDeaths() {
    engine::Ref<ArrowLookAtEnemy> self(this);
    deathHandle_ = HumanoidAi::OnAIDeadEvent.Add(this, [self](HumanoidAi* ai) {
        if (ArrowLookAtEnemy* arrow = self.get(); arrow && ai) arrow->RemoveFromTargets(ai->gameObject());
    });
}

void ArrowLookAtEnemy::UnsubscribeDeaths() { HumanoidAi::OnAIDeadEvent -= deathHandle_; }
