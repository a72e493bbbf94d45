// garage_gifts: how the garage and the shop reach the reward overlays (the gift overlay; the unlock offer
// of a car), which live with the cross-scene managers.
#pragma once

#include <string>

namespace garage_gifts {

// Opens the gift overlay with the first gift; false when there is no overlay in this run.
bool OpenGift();
// Offers the car of catalogue key `carKey` in the unlock panel; false when there is no panel.
bool OfferCar(const std::string& carKey);

}  // namespace garage_gifts
