// Generated sprites of the game-play screens: rounded panels and buttons, circles (coins, badges), stars and
// small icons, drawn in white with soft edges so an Image's colour tints them. Each shape is made once per
// size and shared.
#pragma once

#include <memory>

#include "engine/ui/image.h"

namespace scenes::sprites {

// A rounded rectangle of `width` x `height` pixels with corner `radius`; with `border` > 0 only a ring of
// that width (an outline).
std::shared_ptr<engine::Sprite> RoundedRect(int width, int height, int radius, int border = 0);
// The lit upper half of a rounded button face: white, fading from the top edge to nothing at the middle.
std::shared_ptr<engine::Sprite> Gloss(int width, int height, int radius);
// A filled disc of `diameter` pixels; with `rim` > 0 a darker-edged coin face (the rim in 60 % grey).
std::shared_ptr<engine::Sprite> Circle(int diameter, int rim = 0);
// A five-pointed star of `size` pixels.
std::shared_ptr<engine::Sprite> Star(int size);
// A right-pointing triangle ("play") of `size` pixels.
std::shared_ptr<engine::Sprite> PlayIcon(int size);
// Two vertical bars ("pause") of `size` pixels.
std::shared_ptr<engine::Sprite> PauseIcon(int size);
// A diagonal cross ("close") of `size` pixels.
std::shared_ptr<engine::Sprite> CrossIcon(int size);
// A circular arrow ("retry") of `size` pixels.
std::shared_ptr<engine::Sprite> RetryIcon(int size);
// A house ("home") of `size` pixels.
std::shared_ptr<engine::Sprite> HomeIcon(int size);
// A clock face with hands of `size` pixels.
std::shared_ptr<engine::Sprite> ClockIcon(int size);
// A lightning bolt ("power") of `size` pixels.
std::shared_ptr<engine::Sprite> BoltIcon(int size);
// A vertical gradient (top `top` alpha to bottom `bottom` alpha) for shading panels.
std::shared_ptr<engine::Sprite> VerticalFade(float top, float bottom);

}  // namespace scenes::sprites
