// Runtime installation (see runtime.h).
#include "app/runtime.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace app {

namespace {
// Frame step 1: the input state of this frame from the events queued since the last one.
class InputFrame : public engine::Subsystem {
public:
    const char* name() const override { return "input"; }
    void BeginFrame() override { engine::Input::BeginFrame(engine::Time::unscaledDeltaTime()); }
    int order() const override { return -100; }
};
}  // namespace

void InstallRuntime(engine::Engine& engine) {
    if (!engine.GetSubsystem<InputFrame>()) engine.AddSubsystem(std::make_unique<InputFrame>());
}

}  // namespace app
