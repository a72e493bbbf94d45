// Time facade over the current Engine's clock.
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
const Engine::Clock& C() { return Engine::Current().clock(); }
}  // namespace

double Time::time() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
double Time::unscaledTime() { return C().unscaledTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) { Engine::Current().clock_.fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
double Time::fixedTime() { return C().fixedTime; }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float s) { Engine::Current().clock_.timeScale = s < 0 ? 0 : s; }
double Time::timeSinceLevelLoad() { return time() - C().levelLoadTime; }
double Time::realtimeSinceStartup() { return C().realtime; }
uint64_t Time::frameCount() { return C().frameCount; }
uint64_t Time::fixedStepCount() { return C().fixedStepCount; }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

}  // namespace engine
