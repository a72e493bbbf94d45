// EnemyContainer: templates by kind, the spawned list and its clearing, and the spawner's hand-over.
#include "game/combat/enemy_container.h"

#include <algorithm>

#include "game/city/create_ai.h"
#include "game/combat/humanoid_ai.h"

namespace {

// Returns a pointer into the list, or nullptr when it is empty, so it must be used before the list
// changes. Range has to exclude its upper bound: three entries give index 0, 1 or 2.
template <class T>
const T* RandomOf(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void EnemyContainer::Start() {
    // A container started later leaves the first one registered.
    if (!enemyContainer) enemyContainer = this;
}

void EnemyContainer::OnEnable() {
    engine::Ref<EnemyContainer> self(this);
    // OnAIDeadEvent is shared by all HumanoidAi, so the handler holds a Ref and does nothing once
    // this container is gone.
    deaths_ = HumanoidAi::OnAIDeadEvent.Add(this, [self](HumanoidAi* enemy) {
        if (self) self->RemoveFromCachedEnemies(enemy);
    });
    ListenToSpawner();
}

void EnemyContainer::OnDisable() {
    HumanoidAi::OnAIDeadEvent -= deaths_;
    // Removing the handler and clearing the handle go together: ListenToSpawner returns early
    // while spawns_ is set, so a stale handle would keep the next OnEnable from subscribing.
    if (CreateAI* s = spawner.get()) s->enemySpawned -= spawns_;
    spawns_ = {};
}

void EnemyContainer::ListenToSpawner() {
    CreateAI* s = spawner.get();
    // A handle already held means the spawner is being listened to; a second handler would list
    // each new enemy twice.
    if (!s || spawns_) return;
    engine::Ref<EnemyContainer> self(this);
    spawns_ = s->enemySpawned.Add(this, [self](engine::GameObject& enemy) {
        if (self) self->TakeFromSpawner(enemy);
    });
}

// Leaves the old spawner before the pointer changes, as the handle belongs to its event. A
// disabled container only stores the new one, and OnEnable subscribes later.
void EnemyContainer::SetSpawner(CreateAI* newSpawner) {
    if (spawner.get() == newSpawner) return;
    if (CreateAI* old = spawner.get()) old->enemySpawned -= spawns_;
    spawns_ = {};
    spawner = newSpawner;
    if (isActiveAndEnabled()) ListenToSpawner();
}

void EnemyContainer::OnDestroy() {
    // Only the registered container clears the static reference, so destroying another one leaves
    // it intact.
    if (enemyContainer.get() == this) enemyContainer = nullptr;
}

engine::Prefab EnemyContainer::SelectPlayer(const std::string& type) const {
    const engine::Prefab* picked = nullptr;
    if (type == "Enemies")
        picked = RandomOf(enemies);
    else if (type == "Chase")
        picked = nullptr;
    else if (type == "MissionReach")
        picked = RandomOf(chasePoint);
    else
        picked = RandomOf(civilians);
    return picked ? *picked : engine::Prefab();
}

engine::GameObject* EnemyContainer::SpawnEnemy(const std::string& enemytype) {
    // Handled before SelectPlayer, which has no template for this kind; the car is returned as it
    // is, without being copied or deactivated.
    if (enemytype == "Chase") {
        const engine::Ref<engine::GameObject>* car = RandomOf(aiCars);
        return car ? car->get() : nullptr;
    }
    const engine::Prefab kind = SelectPlayer(enemytype);
    if (!kind) return nullptr;
    engine::GameObject* copy = engine::Instantiate(kind);
    if (copy) copy->SetActive(false);
    return copy;
}

void EnemyContainer::AddToSpawnedEnemiesList(engine::GameObject* enemy) {
    if (enemy) spawnedEnemies.emplace_back(enemy);
}

void EnemyContainer::RemoveFromCachedEnemies(HumanoidAi* enemy) {
    if (!enemy) return;
    engine::GameObject* object = enemy->gameObject();
    auto it = std::find_if(spawnedEnemies.begin(), spawnedEnemies.end(),
                           [object](const engine::Ref<engine::GameObject>& e) { return e.get() == object; });
    // An enemy not on the list is left alone. Since the entry is erased before the destruction is
    // asked for, a repeated call, say from DestroyEnemy and then the death event, finds nothing
    // and does not schedule a second one.
    if (it == spawnedEnemies.end()) return;
    spawnedEnemies.erase(it);
    engine::Destroy(object, removeDelay);
}

void EnemyContainer::TakeFromSpawner(engine::GameObject& enemy) {
    CreateAI* s = spawner.get();
    auto* ai = enemy.GetComponent<Enemy>();
    if (!s || !ai) return;
    engine::Ref<CreateAI> kills(s);
    // The enemy may outlive the spawner, so the handler keeps a Ref and tests it. Enemy::Dead does
    // not raise this event for policemen, so their deaths are not reported here.
    ai->EnemyDistroyed.Add(s, [kills](engine::Transform* t) {
        if (kills) kills->EnemyKilled(t);
    });
    AddToSpawnedEnemiesList(&enemy);
}

REFLECT_DEFINE(EnemyContainer)
