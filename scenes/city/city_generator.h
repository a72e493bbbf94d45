// GenerateCityLayout: builds the plain-data layout of a whole city from a definition and its seed.
#pragma once

#include "scenes/city/city_def.h"
#include "scenes/city/city_layout.h"

namespace scenes {

// The definition is repaired first (ValidatedCityDef); the layout keeps the repaired copy in def. The same
// definition gives an equal layout (same LayoutHash) on every run and platform.
CityLayout GenerateCityLayout(const CityDef& def);

}  // namespace scenes
