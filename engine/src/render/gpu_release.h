// Ids of textures destroyed since the renderer last asked, so it can free their GPU copies.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::render_internal {

std::vector<uint32_t> TakeReleasedTextureIds();

}  // namespace engine::render_internal
