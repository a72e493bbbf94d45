// WantedLevelUI: lighting and dimming the stars.
#include "game/police/wanted_level_ui.h"

#include <algorithm>

// Colours the star images and activates the related HUD objects; a count above the number of stars
// is cut to fit, and 0 or less lights none.
void WantedLevelUI::SetStarsOn(int numberOfStarsToTurnOn) {
    const int count = std::min(numberOfStarsToTurnOn, static_cast<int>(stars.size()));
    for (int k = 0; k < count; ++k)
        if (engine::Image* star = stars[static_cast<size_t>(k)].get()) star->color = starOnColor;
}

void WantedLevelUI::SetAllStarsOff() {
    // Dims the whole row, whatever level was shown.
    for (const auto& star : stars)
        if (star) star->color = starOffColor;
}

void WantedLevelUI::EnableRelatedObjects() {
    for (const auto& object : relatedObjects)
        if (object) object->SetActive(true);
}

REFLECT_DEFINE(WantedLevelUI)
