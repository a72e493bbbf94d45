// MinimapRegistry: the engine's list of minimap icons that are enabled and active, kept in draw order, and
// the player markers among them. Icons add and remove themselves; minimaps only read the lists, so drawing
// the map costs no scene search and no allocation.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace pkg {

class MinimapIcon;

class MinimapRegistry final : public engine::Subsystem {
public:
    const char* name() const override { return "Minimap"; }

    // The registry of the current engine, installed on first use.
    static MinimapRegistry& Get();
    // The registry if the current engine has one (nullptr without an engine or before the first icon).
    static MinimapRegistry* Find();

    // Icons that are not player markers, by ascending `order` (equal orders: in the order they joined).
    const std::vector<MinimapIcon*>& icons() const { return icons_; }
    // Player markers in the order they joined; the first one is the one maps follow.
    const std::vector<MinimapIcon*>& markers() const { return markers_; }
    size_t size() const { return icons_.size() + markers_.size(); }

    // Called by the icons themselves when they become enabled and active, and when they stop being so.
    void Add(MinimapIcon& icon);
    void Remove(MinimapIcon& icon);

private:
    std::vector<MinimapIcon*> icons_;
    std::vector<MinimapIcon*> markers_;
};

// Adds the minimap registry to the engine once; later calls do nothing. The first icon does it too.
void InstallMinimap(engine::Engine& engine);

}  // namespace pkg
