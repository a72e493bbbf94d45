// The engine subsystem that runs the singleton bases' resets when its engine is destroyed.
#include "game/util/singleton_lifetime.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace SingletonLifetime {

namespace {

// Owned by the engine; its destructor runs after the engine has destroyed every scene.
class SingletonStateReset final : public engine::Subsystem {
public:
    const char* name() const override { return "SingletonStateReset"; }
    ~SingletonStateReset() override {
        for (auto reset : resets_) reset();
    }
    void Add(void (*reset)()) {
        if (std::find(resets_.begin(), resets_.end(), reset) == resets_.end()) resets_.push_back(reset);
    }

private:
    std::vector<void (*)()> resets_;
};

}  // namespace

void ResetWhenEngineEnds(void (*reset)()) {
    if (!engine::Engine::Exists()) return;
    engine::Engine& current = engine::Engine::Current();
    auto* tracker = current.GetSubsystem<SingletonStateReset>();
    if (!tracker) {
        auto owned = std::make_unique<SingletonStateReset>();
        tracker = owned.get();
        current.AddSubsystem(std::move(owned));
    }
    tracker->Add(reset);
}

}  // namespace SingletonLifetime
