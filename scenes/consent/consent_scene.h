// The "Consent" scene (build index 0): the terms panel with accept and privacy-policy buttons, the
// no-connection panel, and the inert analytics facade.
#pragma once

#include "engine/core/scene.h"

namespace scenes {
void BuildConsentScene(engine::Scene& scene);
}
