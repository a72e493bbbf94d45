// The live lists of enabled renderers, cameras and lights (kept by their OnEnable/OnDisable), read by the
// render system every frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Renderer;
class Light;
}  // namespace engine

namespace engine::render_internal {

std::vector<Renderer*>& Renderers();
std::vector<Light*>& Lights();

// Counts the frames whose camera views were taken for visibility (render_system.cpp).
uint64_t& VisibilityFrame();
// Whether the renderer's bounds are in the views taken last (with its layer in the camera's mask).
bool SeenByLastViews(const Renderer& r);

// Slot-tracked add and swap-remove for the lists above; `index` is the element's own slot field.
template <class T>
void Register(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}

}  // namespace engine::render_internal
