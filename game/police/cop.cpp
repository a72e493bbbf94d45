// Cop: the policeman's escape report.
#include "game/police/cop.h"

#include "engine/core/game_object.h"
#include "game/police/ai_car_script.h"

namespace {
constexpr float kCheckFirst = 2.0f, kCheckEvery = 0.1f;  // s
}  // namespace

void Cop::SetCopCar(AICarScript* parentCar) {
    car = parentCar;
    m_ISmartCar = parentCar ? parentCar->m_ISmartCar.get() : nullptr;
    InvokeRepeating("CheckCoolDown", kCheckFirst, kCheckEvery);
}

// Runs on the timer SetCopCar starts and gives up quietly while the driver or his target is
// missing, so a later tick can still succeed.
void Cop::CheckCoolDown() {
    const ISMART* driver = m_ISmartCar.get();
    if (!driver || coolDownEventCalled) return;
    const engine::GameObject* target = driver->policeAddons.Target.get();
    if (!target) return;
    // Measured from the policeman himself, not from his car; exactly 100 m already counts as an
    // escape.
    if (engine::Distance(transform()->position(), target->transform()->position()) < coolDownDistance) return;
    // Without a listener the flag stays unset, so the next tick tries again.
    if (playerOutOfRangeEvent.empty()) return;
    playerOutOfRangeEvent();
    coolDownEventCalled = true;
}

REFLECT_DEFINE(Cop)
