// Time: the engine clock as game code reads it. Game time is scaled by timeScale (0 pauses game time, fixed
// steps and game-time waits); unscaled and real time always run. Values come from the current Engine.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static double time();               // game seconds since start (fixed-step time inside FixedUpdate)
    static float deltaTime();           // game seconds of this frame (fixedDeltaTime inside FixedUpdate)
    static double unscaledTime();       // real seconds since start, at the frame start
    static float unscaledDeltaTime();   // real seconds of this frame
    static float fixedDeltaTime();      // game seconds per fixed step, usually 0.02
    static void SetFixedDeltaTime(float seconds);
    static double fixedTime();          // game time of the latest fixed step
    static float timeScale();           // 1 running, 0 paused
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static double timeSinceLevelLoad(); // game seconds since the active scene finished loading
    static double realtimeSinceStartup();  // real seconds, also advancing within a frame for the clock
    static uint64_t frameCount();       // frames run so far
    static uint64_t fixedStepCount();   // fixed steps run so far (one per fixedDeltaTime of game time)
    static bool inFixedTimeStep();      // true inside FixedUpdate and the physics step
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // longest frame game time advances by
};

}  // namespace engine
