// CanvasGroup: the combined opacity and pointer rules of the groups above an object.
#include "engine/ui/canvas_group.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "ui_system.h"

namespace engine {
namespace {

// Visits the enabled groups from `object` upwards until one that ignores its parents; stops when `visit`
// returns false.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            if (!IsCanvasGroup(*c)) continue;
            auto* group = static_cast<CanvasGroup*>(c.get());
            if (!group->enabled() || group->destroyRequested()) continue;
            if (!visit(*group)) return;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

CanvasGroup::CanvasGroup() {
    if (Engine::Exists()) InstallUI(Engine::Current());
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

REFLECT_DEFINE(CanvasGroup)

}  // namespace engine
