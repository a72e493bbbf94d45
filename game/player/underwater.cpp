// Underwater: the fog switch, only when the side changes (so other code may tune the fog meanwhile).
#include "game/player/underwater.h"

#include "engine/render/render_settings.h"

using namespace engine;

void Underwater::Update() {
    const bool below = transform()->position().y < waterHeight;
    if (below == isUnderwater) return;
    isUnderwater = below;
    RenderSettings::fogColor = below ? underwaterColor : normalColor;
    RenderSettings::fogDensity = below ? kUnderwaterDensity : kNormalDensity;
}

REFLECT_DEFINE(Underwater)
