// MinimapRegistry: installing it and keeping the icon lists in draw order.
#include "packages/minimap/minimap_registry.h"

#include <algorithm>
#include <memory>

#include "packages/minimap/minimap_icon.h"

namespace pkg {

void InstallMinimap(engine::Engine& engine) {
    if (engine.GetSubsystem<MinimapRegistry>()) return;
    engine.AddSubsystem(std::make_unique<MinimapRegistry>());
}

MinimapRegistry& MinimapRegistry::Get() {
    engine::Engine& e = engine::Engine::Current();
    InstallMinimap(e);
    return *e.GetSubsystem<MinimapRegistry>();
}

MinimapRegistry* MinimapRegistry::Find() {
    if (!engine::Engine::Exists()) return nullptr;
    return engine::Engine::Current().GetSubsystem<MinimapRegistry>();
}

void MinimapRegistry::Add(MinimapIcon& icon) {
    if (icon.registered_) return;
    icon.registered_ = true;
    if (icon.isPlayerMarker()) {
        markers_.push_back(&icon);
        return;
    }
    // After every icon of the same or a lower order, so equal orders keep the order they joined in.
    auto at = std::upper_bound(icons_.begin(), icons_.end(), icon.order,
                               [](int order, const MinimapIcon* other) { return order < other->order; });
    icons_.insert(at, &icon);
}

void MinimapRegistry::Remove(MinimapIcon& icon) {
    if (!icon.registered_) return;
    icon.registered_ = false;
    auto& list = icon.isPlayerMarker() ? markers_ : icons_;
    auto it = std::find(list.begin(), list.end(), &icon);
    if (it != list.end()) list.erase(it);
}

}  // namespace pkg
