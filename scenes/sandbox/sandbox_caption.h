// The one-line caption across the top of an engine demonstration scene, saying what it shows.
#pragma once

#include <string>

namespace scenes {

// Adds a screen canvas (drawn over the scene's own UI) with `text` on a dark strip at the top edge.
void AddSandboxCaption(const std::string& text);

}  // namespace scenes
