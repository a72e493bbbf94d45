// DestroyEnemy: far and unseen enemies are cleared; the budget's live count follows.
#include "game/combat/destroy_enemy.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "game/city/ai_contoller.h"
#include "game/combat/enemy_container.h"
#include "game/combat/humanoid_ai.h"

namespace {
constexpr float kClearDelay = 0.5f;  // seconds
// Seconds after start-up before the first look: the cameras' visibility of a new body is known only from
// the end of its first frame on.
constexpr float kSettle = 0.25f;
}  // namespace

void DestroyEnemy::Start() {
    startedAt_ = engine::Time::time();
    m_humanoid = GetComponent<HumanoidAi>();
    if (HumanoidAi* ai = m_humanoid.get()) onDead_ = ai->OnDead.Add(this, [] {});
}

void DestroyEnemy::Update() {
    if (clearing_ || !human || engine::Time::time() - startedAt_ < kSettle) return;
    const AIContoller* population = AIContoller::manager.get();
    const engine::Transform* centre = population ? population->player.get() : nullptr;
    if (!centre) return;
    if (engine::Distance(transform()->position(), centre->position()) <= clearDistance) return;
    const engine::Renderer* body = myBody.get();
    if (body && body->isVisible()) return;
    clearing_ = true;
    if (EnemyContainer* container = EnemyContainer::enemyContainer.get())
        container->RemoveFromCachedEnemies(m_humanoid.get());
    engine::Destroy(gameObject(), kClearDelay);
}

void DestroyEnemy::OnDestroy() {
    if (AIContoller* population = AIContoller::manager.get())
        population->currentEnemies = std::max(0, population->currentEnemies - 1);
}

REFLECT_DEFINE(DestroyEnemy)
