// AICarScript: the stop at the target, the policeman getting out and the escape report.
#include "game/police/ai_car_script.h"

#include "engine/core/debug.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/police/cop.h"
#include "packages/minimap/minimap_icon.h"

namespace {
// Runs a police car's chase from two sides: Update watches for arrival at the target, and a
// repeating check watches for the target's escape. Both read the target from the driver, and
// chaseSuccessfull ends both once the policeman is out. A timed call then frees the body.
constexpr float kCheckFirst = 1.0f, kCheckEvery = 0.5f;      // s, the escape check
constexpr float kFreeBodyAfter = 3.0f;                       // s after the policeman got out
constexpr float kCopGoesAfter = 2.0f, kCarGoesAfter = 3.0f;  // s, Despawn
}  // namespace

void AICarScript::Start() {
    m_ISmartCar = GetComponent<ISMART>();
    // The method is found by name, so renaming it means changing this string too.
    InvokeRepeating("CheckCoolDown", kCheckFirst, kCheckEvery);
}

void AICarScript::Update() {
    if (chaseSuccessfull) return;
    const ISMART* driver = m_ISmartCar.get();
    if (!driver || !driver->initialized || !driver->enabled()) return;
    // The range is measured in the driver's physics step; before its first step it reads 0 and means nothing.
    if (!driver->policeAddons.Target || driver->policeAddons.EnemyRange <= 0.0f) return;
    if (driver->policeAddons.EnemyRange <= stoppingDistance) StopAtTarget();
}

// Update has already checked the driver, so it is used here without a null test.
void AICarScript::StopAtTarget() {
    ISMART* driver = m_ISmartCar.get();
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    for (const auto& wheel : driver->m_Wheels)
        if (wheel) wheel->motorTorque = 0.0f;
    // playercollision matches this tag, so a stopped car can take contact damage if it has a
    // TrafficCarHealth.
    gameObject()->SetTag("TrafficCar");
    driver->policeAddons.StopChaseSound();
    // Update ignores a disabled driver, so the stop does not repeat even when no policeman
    // appears.
    driver->SetEnabled(false);
    if (auto* icon = GetComponentInChildren<pkg::MinimapIcon>(true)) engine::Destroy(icon);

    if (!copPrefab || !copInstantiatePoint) return;  // no policeman: the car itself reports the escape
    const engine::Transform* at = copInstantiatePoint.get();
    engine::GameObject* cop = engine::Instantiate(copPrefab, at->position(), at->rotation());
    if (!cop) return;
    spawnedCop = cop;
    if (Cop* onFoot = cop->GetComponentInChildren<Cop>(true))
        onFoot->SetCopCar(this);
    else
        engine::Debug::LogError("AICarScript: the policeman template '{}' has no Cop", copPrefab.name());
    chaseSuccessfull = true;
    Invoke("EnableCarPhysics", kFreeBodyAfter);
}

void AICarScript::EnableCarPhysics() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
}

void AICarScript::Despawn() {
    if (engine::GameObject* cop = spawnedCop.get()) engine::Destroy(cop, kCopGoesAfter);
    engine::Destroy(gameObject(), kCarGoesAfter);
}

void AICarScript::CheckCoolDown() {
    const ISMART* driver = m_ISmartCar.get();
    if (!driver || coolDownEventCalled || chaseSuccessfull) return;
    const engine::GameObject* target = driver->policeAddons.Target.get();
    if (!target) return;
    // At the default 150, a distance of 149 is no escape, but exactly 150 is.
    if (engine::Distance(transform()->position(), target->transform()->position()) < coolDownDistance) return;
    // With no listener the flag stays false, so later checks try again.
    if (playerOutOfRangeEvent.empty()) return;
    playerOutOfRangeEvent();
    coolDownEventCalled = true;
}

REFLECT_DEFINE(AICarScript)
