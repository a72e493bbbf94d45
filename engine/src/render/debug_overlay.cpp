// The debug overlay's pages and selection (the drawing is in debug_overlay_gl.cpp).
#include "engine/render/debug_overlay.h"

#include "engine/core/game_object.h"

namespace engine {

// Keeps the overlay's named pages and the selected object in one shared instance, created on first
// use. Modules register pages by name, and the drawing code fetches the names and draws pages
// through the DebugPanel it passes in.
DebugOverlay& DebugOverlay::Get() {
    static DebugOverlay overlay;
    return overlay;
}

void DebugOverlay::AddPage(const std::string& name, Page page) {
    for (auto& [n, p] : pages_) {
        if (n == name) {
            // A known name has its page replaced in place, so names stay unique and the page keeps
            // its position.
            p = std::move(page);
            return;
        }
    }
    pages_.emplace_back(name, std::move(page));
}

void DebugOverlay::RemovePage(const std::string& name) {
    std::erase_if(pages_, [&](const auto& entry) { return entry.first == name; });
}

std::vector<std::string> DebugOverlay::pageNames() const {
    std::vector<std::string> names;
    for (const auto& [n, p] : pages_) names.push_back(n);
    return names;
}

bool DebugOverlay::DrawPage(const std::string& name, DebugPanel& panel) const {
    for (const auto& [n, p] : pages_) {
        if (n != name) continue;
        // A page with an empty function draws nothing but still counts as found.
        if (p) p(panel);
        return true;
    }
    return false;
}

void DebugOverlay::DrawPages(DebugPanel& panel) const {
    for (const auto& [n, p] : pages_) {
        if (!p) continue;
        if (panel.Section(n)) p(panel);
    }
}

void DebugOverlay::Select(GameObject* object) { selected_ = object; }

}  // namespace engine
