// The live lists of enabled renderers, cameras and lights (kept by their OnEnable/OnDisable), read by the
// render system every frame.
#pragma once

#include <vector>

namespace engine {
class Renderer;
class Light;
}  // namespace engine

namespace engine::render_internal {

std::vector<Renderer*>& Renderers();
std::vector<Light*>& Lights();

// Slot-tracked add and swap-remove for the lists above; `index` is the element's own slot field.
template <class T>
void Register(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}

}  // namespace engine::render_internal
