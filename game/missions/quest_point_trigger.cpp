// QuestPointTrigger: the player's entry (the form itself, or a part of it whose root is the form).
#include "game/missions/quest_point_trigger.h"

#include "engine/physics/collider.h"
#include "game/missions/quest_manager.h"

void QuestPointTrigger::OnTriggerEnter(engine::Collider& other) {
    QuestManager* manager = QuestManager::instance.get();
    if (!manager || !manager->isQuestStarted) return;
    const engine::GameObject* entered = other.gameObject();
    const engine::GameObject* root = entered->transform()->root()->gameObject();
    if (!entered->CompareTag("Player") && !root->CompareTag("Player")) return;
    manager->questPointTriggerEvent();
}

REFLECT_DEFINE(QuestPointTrigger)
