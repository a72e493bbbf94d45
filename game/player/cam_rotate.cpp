// CamRotate: circling, the firework sequence and the hand-back to the UI camera.
#include "game/player/cam_rotate.h"

using namespace engine;

// Circles a target while a timed routine spawns three fireworks. CreateEffects keeps the routine's
// handle in fireLoop, and Skip_Fire_Work, called directly or by the delayed Disable_Fire_Work,
// uses it to stop the sequence before removing the clones.
void CamRotate::FixedUpdate() {
    const Transform* circled = target.get();
    if (!circled) return;
    // Facing the target first puts the local x axis at right angles to it, so the sideways step
    // follows the circle.
    transform()->LookAt(*circled);
    transform()->Translate(Vector3(10.0f * Time::deltaTime(), 0.0f, 0.0f), Space::Self);
}

void CamRotate::Skip_Fire_Work() {
    if (fireLoop) {
        StopRoutine(fireLoop);
        fireLoop = {};
    }
    for (Ref<GameObject>* clone : {&clone1, &clone2, &clone3})
        if (GameObject* g = clone->get()) Destroy(g);
    if (GameObject* ui = ui_Camera.get()) ui->SetActive(true);
    gameObject()->SetActive(false);
}

void CamRotate::Disable_Fire_Work() { StartRoutine(DisableFireWorkRoutine()); }

void CamRotate::CreateEffects() {
    // Stops a running sequence, since two would overwrite the same clone fields.
    if (fireLoop) StopRoutine(fireLoop);
    fireLoop = StartRoutine(CreateEffectsRoutine());
}

Routine CamRotate::DisableFireWorkRoutine() {
    co_await Wait(10.0f);
    Skip_Fire_Work();
}

// A firework at an effect point, unturned. A missing point or template is reported and skipped.
GameObject* CamRotate::Spawn(const Prefab& effect, size_t point) {
    const Transform* at = point < effect_Point.size() ? effect_Point[point].get() : nullptr;
    if (!at) {
        Debug::LogError("CamRotate on '{}': effect point {} is missing", name(), point);
        return nullptr;
    }
    return Instantiate(effect, at->position(), kQuatIdentity);
}

Routine CamRotate::CreateEffectsRoutine() {
    co_await Wait(0.5f);
    clone1 = Spawn(EffectTemplate, 0);
    co_await Wait(2.0f);
    clone2 = Spawn(holly_Effect4, 1);
    if (GameObject* g = clone1.get()) Destroy(g, 1.0f);
    co_await Wait(2.0f);
    clone3 = Spawn(medi_Effect, 2);
    if (GameObject* g = clone2.get()) Destroy(g, 2.0f);
    // Spawned at 4.5 s, it is due to go at 10.5 s; a 10 s skip started at the same moment removes
    // it sooner.
    if (GameObject* g = clone3.get()) Destroy(g, 6.0f);
    // Marks the sequence as finished, so a later skip or restart does not try to stop it.
    fireLoop = {};
}

REFLECT_DEFINE(CamRotate)
