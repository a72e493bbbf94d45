// DrugDealManager: making and clearing the set-piece's props.
#include "game/missions/drug_deal_manager.h"

#include "engine/core/debug.h"

// Places copies of the templates by matching index, and remembers them in `list` so that Reset can
// destroy them. Init only appends to that list, so call Reset before running it again.
void DrugDealManager::Init() {
    if (gm.size() != lm.size())
        engine::Debug::LogError("DrugDealManager {}: {} templates for {} places; the extra ones are left out",
                                name(), gm.size(), lm.size());
    // Only complete pairs are made: 5 templates with 3 places give at most 3 props.
    const size_t count = std::min(gm.size(), lm.size());
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* place = lm[i].get();
        if (!place) continue;
        engine::GameObject* prop = engine::Instantiate(gm[i], place->position(), place->rotation());
        if (!prop) continue;
        list.emplace_back(prop);
        prop->SetActive(true);
    }
}

void DrugDealManager::Reset() {
    for (auto& prop : list)
        if (prop) engine::Destroy(prop.get());
    list.clear();
}

REFLECT_DEFINE(DrugDealManager)
