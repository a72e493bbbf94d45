// Ids of textures and meshes destroyed since the renderer last asked, so it can free their GPU copies.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::render_internal {

std::vector<uint32_t> TakeReleasedTextureIds();
std::vector<uint32_t> TakeReleasedMeshIds();
void ReleaseMeshId(uint32_t id);

}  // namespace engine::render_internal
