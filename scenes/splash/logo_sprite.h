// The game's drawn logo for the start-up screens: a robot's head with its visor over a night skyline, inside
// a gold-rimmed badge. Generated once in full colour (an Image shows it with a white tint).
#pragma once

#include <memory>

#include "engine/ui/image.h"

namespace scenes {

// The logo at `size` x `size` pixels, made on first use and shared.
std::shared_ptr<engine::Sprite> LogoSprite(int size = 256);

}  // namespace scenes
