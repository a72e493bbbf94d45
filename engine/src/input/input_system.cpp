// The input subsystem: Input::BeginFrame at the start of every frame with the frame's real length.
#include "engine/input/input_system.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {
namespace {

class InputSubsystem final : public Subsystem {
public:
    const char* name() const override { return "Input"; }
    FrameSlot slot() const override { return FrameSlot::Input; }
    void BeginFrame() override { Input::BeginFrame(Time::unscaledDeltaTime()); }
};

}  // namespace

void InstallInput(Engine& engine) {
    if (engine.GetSubsystem<InputSubsystem>()) return;
    engine.AddSubsystem(std::make_unique<InputSubsystem>());
}

}  // namespace engine
