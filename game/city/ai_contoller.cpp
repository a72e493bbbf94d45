// AIContoller: publishes itself, centres the population on its own object, measures the frame rate.
#include "game/city/ai_contoller.h"

#include "game/city/create_ai.h"

void AIContoller::Awake() {
    manager = this;
    player = transform();
}

void AIContoller::OnDestroy() {
    if (manager.get() == this) manager = nullptr;
}

void AIContoller::Update() {
    frameCount += 1.0f;
    dt += engine::Time::unscaledDeltaTime();
    if (updateRate > 0.0f && dt > 1.0f / updateRate) {
        fps = frameCount / dt;
        frameCount = 0.0f;
        dt = 0.0f;
    }
}

REFLECT_DEFINE(AIContoller)
