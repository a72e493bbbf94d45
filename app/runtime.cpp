// Runtime installation (see runtime.h).
#include "app/runtime.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace app {

void InstallRuntime(engine::Engine& engine) {
    engine::InstallInput(engine);
}

}  // namespace app
