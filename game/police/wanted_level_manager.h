// WantedLevelManager: the wanted level of a game-play scene, 0 to 5 stars, and the police it sends. Violence
// against a traffic car or a pedestrian starts a chase at one star; police cars then come from roadside
// slots near the player but out of sight (one car at level 1, two from level 2), each stops at the player
// and lets a policeman out; killing the last policeman of a wave adds a star and opens the next wave. When a
// police car or a policeman reports that the player got away, the level cools down to 0 and the police go.
// The wanted level exists outside the career only: there the manager switches itself off at creation.
//
// Police cars' drivers read the formation offset (GetSpawnOffset) through IChaseSpawnOffset.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/prefab.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/city/i_chase_spawn_offset.h"
#include "game/core/level_states.h"
#include "game/police/cop_vehicle.h"
#include "game/police/wanted_level_ui.h"

namespace engine {
class Collider;
}

class WantedLevelManager : public engine::Component, public IChaseSpawnOffset {
public:
    static inline engine::Ref<WantedLevelManager> instance;  // the live manager (the first one created)

    int currentWantedLevel = 0;  // stars now, 0 .. maxWantedLevel
    int maxWantedLevel = 5;
    float overLapSphereRadius = 15;      // m round the player searched for spawn slots
    float minimumDistance = 10;          // m: a slot must be farther than this from the player
    float waitBeforeCoolDown = 3;        // s from an escape report to the reset (game data at start)
    float waitBeforeInreasingLevel = 3;  // s from a violence event to its effect (game data at start)
    float waitBeforespawningAI = 2;      // s from the effect to the star refresh
    std::vector<engine::Ref<CopVehicle>> spawnedCopVehicles;  // the police cars of the current chase
    // The police car of each level: entry level - 1 (at least maxWantedLevel entries).
    std::vector<engine::Prefab> vehiclesToSpawnBasedOnlevel;
    WantedLevelUI m_wantedLevelUI;
    int sphereCastLayer = 0;  // layers the spawn slots are found on
    int spawnedCops = 0;      // cars of this wave whose policeman is not dead yet
    bool cooledDown = false;  // a cool-down began and no chase has started since
    bool canSpawnNextWave = true;

    static constexpr float kSpawnEvery = 0.05f;  // s between two looks for slots
    static constexpr float kSlotLift = 3.0f;     // m above its slot a police car appears

    // Off in the career mode; otherwise becomes `instance` (when there is none) and shows the UI objects.
    void Awake() override;
    void OnEnable() override;   // listens to the violence and to both escape reports
    void OnDisable() override;  // stops listening
    void OnDestroy() override;
    void Start() override;  // the game data's waits; "SpawnAI" every 0.05 s

    // The violence event: one routine per event (several may run at once).
    void ManageWantedLevel(VictimType victim);
    // An escape report: the cool-down, once per chase.
    void CoolDown();
    // 0 without police cars of this wave, otherwise their number + 5 (m beside the target).
    float GetSpawnOffset() override;
    int GetCopCountBasedOnWantedLevel() const;  // 1 at level 1, otherwise 2
    // Whether a world point is in view of the player's active camera (false without a camera).
    bool OnScreen(const engine::Vector3& targetPoint) const;
    // Shows `wantedLevelIndex` stars.
    void IncreaseWantedLevel(int wantedLevelIndex);
    // Every police car of the chase now drives at `activePlayerTransform`'s object (a new player form).
    void UpdateCopVehicleTargets(engine::Transform* activePlayerTransform);
    // Sends police cars from free slots out of sight while the wave is open (by name, every 0.05 s).
    void SpawnAI();

private:
    engine::Routine WantedLevelRoutine(VictimType victim);
    engine::Routine CoolDownRoutine();
    void RaiseLevel();  // one star more, with the start voice lines
    void SpawnCar(class ISmartWayPoint& slot, engine::Transform& target);

    engine::EventHandle violence_, carEscape_, copEscape_;
    std::array<engine::Collider*, 64> overlaps_{};  // the slot search's buffer (no allocation per look)
};

REFLECT_OUT_OF_LINE(WantedLevelManager, STATIC_FIELD(instance), FIELD(currentWantedLevel),
                    FIELD(maxWantedLevel), FIELD(overLapSphereRadius), FIELD(minimumDistance),
                    FIELD(waitBeforeCoolDown), FIELD(waitBeforeInreasingLevel), FIELD(waitBeforespawningAI),
                    FIELD(spawnedCopVehicles),
                    PROP_RO(m_wantedLevelUI, [](Self& s) { return &s.m_wantedLevelUI; }),
                    FIELD(sphereCastLayer), FIELD(spawnedCops), FIELD(cooledDown), FIELD(canSpawnNextWave),
                    OP(ManageWantedLevel), OP(CoolDown), OP(GetSpawnOffset),
                    OP(GetCopCountBasedOnWantedLevel), OP(OnScreen), OP(IncreaseWantedLevel),
                    OP(UpdateCopVehicleTargets), OP(SpawnAI))
