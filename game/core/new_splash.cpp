// The text-only loading screen.
#include "game/core/new_splash.h"

#include "engine/core/time.h"

// Steps a label through the four texts of kSteps, 2 + 2 + 2 + 1 = 7 s in all. Without a label the
// waits still run; the scene name is not used.
void NewSplash::Start() {
    engine::Time::SetTimeScale(1.0f);
    StartRoutine(LoadGame(""));
}

engine::Routine NewSplash::LoadGame(std::string) {
    struct Step {
        const char* text;
        double seconds;
    };
    static constexpr Step kSteps[] = {
        {"LOADING", 2.0}, {"LOADING.", 2.0}, {"LOADING..", 2.0}, {"LOADING...", 1.0}};
    for (const Step& step : kSteps) {
        if (timepassStrings) timepassStrings->text = step.text;
        co_await engine::Wait(step.seconds);
    }
}

REFLECT_DEFINE(NewSplash)
