// PickupSpawnerScript: places pickups on the city's spawn points around the active player form. Every 5 s it
// moves to the player (plus an offset) and walks the spawn points found around it: the first point nearer
// than `pickupDistanceFromPlayer` ends the pass; a free point with no pickup near it takes a copy of a
// template drawn at random. At most `totalObjectsToSpawn` pickups (and `totalWeaponPickupsToSpawn` weapon
// pickups beside them) are counted at a time; a pickup collected or left behind frees its point at once and
// its count 1 s later. Ramps stay where they are.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/math/types.h"
#include "engine/ui/text.h"
#include "game/pickups/pickup.h"

// A pickup template: what it is and how to build it (the root must carry a Pickup of that type).
struct PickupTemplate {
    PickupType pickupType = PickupType::COIN;
    engine::Prefab prefab;
};
REFLECT(PickupTemplate, FIELD(pickupType))

class PickupSpawnerScript : public engine::Component {
public:
    engine::Vector3 positionOffset{0.0f};            // the spawner's offset from the player
    engine::Ref<engine::Transform> playerTransform;  // the active form, set by the active-player event
    engine::Ref<engine::GameObject> pickUpParent;    // parent of the spawned pickups
    engine::Ref<engine::Text> Cointext;              // shows the coin total
    int totalObjectsToSpawn = 3;                     // limit of the general pickup count
    int totalWeaponPickupsToSpawn = 1;               // limit of the weapon pickup count
    float minDistanceBetweenPickups = 10.0f;         // metres round a point that must hold no pickup
    float pickupDistanceFromPlayer = 10.0f;          // metres: a nearer point ends a spawn pass
    int currentObjects = 0;                          // general pickup count
    int currentWeaponPickups = 0;                    // weapon pickup count
    std::vector<PickupTemplate> pickups;             // the templates to choose from
    int sphereCastMask = 0;                          // layers of the spawn points and pickups
    float radius = 10.0f;                            // metres searched round the spawner for spawn points
    static inline engine::Ref<PickupSpawnerScript> instance;  // the first spawner enabled
    // Metres beyond which a pass takes away a ramp the player has left (0: ramps stay for good). A ramp is
    // never removed for distance by itself, so without this the ramps left behind would keep the general
    // count full and stop the spawning.
    float rampReleaseDistance = 0.0f;

    static constexpr float kPassSeconds = 5.0f;   // between two spawn passes (the first after as long)
    static constexpr float kRecountDelay = 1.0f;  // seconds between a removal and its count going down

    void OnEnable() override;  // the coin total, `instance`, and the three events
    void OnDisable() override;
    void Start() override;  // the repeated spawn pass
    void OnDestroy() override;

    // The active-player event: follows the new form.
    void SetActivePlayer(engine::Transform* newPlayer);
    // One spawn pass.
    void SpawnPickupsFunction();
    // A pickup was collected (PickupTriggeredEvent): removes it and frees its point.
    void SpawnNewPickup(PickupType pickupType, Pickup* pickupObj);
    // A pickup is too far from the player (PickupOutOfCameraViewEvent): the same.
    void RespositionPickup(PickupType pickupType, Pickup* pickupObj);
    // Removes a pickup (never a ramp): frees its point, destroys it 0.1 s later and lowers the counts 1 s
    // later.
    void DespawnPickup(PickupType pickupType, Pickup* pickupObj);
    void ReduceWeaponPickups();  // the weapon count back to 0
    void ReduceOtherPickups();   // the general count down by one
    // The first template of that type; nullptr without one.
    const PickupTemplate* GetPickupByType(PickupType pickupToGet) const;

    // The pickups standing now, oldest first (the spawner's own list, for the HUD's pointers and the demo
    // pilot; a pickup leaves it when it is collected or removed).
    const std::vector<engine::Ref<Pickup>>& spawnedPickups() const { return spawned_; }
    // Pickups collected by the player in this scene.
    int pickupsCollected() const { return collected_; }

private:
    void Place(const PickupTemplate& chosen, engine::GameObject& point);
    void ReleaseFarRamps(const engine::Vector3& player);
    void Remove(Pickup* pickupObj, bool weapon);
    void Forget(Pickup* pickupObj);
    engine::EventHandle triggeredHandle_, outOfViewHandle_, playerHandle_;
    std::vector<engine::Ref<Pickup>> spawned_;
    int collected_ = 0;
};

REFLECT_OUT_OF_LINE(
    PickupSpawnerScript, FIELD(positionOffset), FIELD(playerTransform), FIELD(pickUpParent), FIELD(Cointext),
    FIELD(totalObjectsToSpawn), FIELD(totalWeaponPickupsToSpawn), FIELD(minDistanceBetweenPickups),
    FIELD(pickupDistanceFromPlayer), FIELD(currentObjects), FIELD(currentWeaponPickups), FIELD(pickups),
    FIELD(sphereCastMask), FIELD(radius), STATIC_FIELD(instance), FIELD(rampReleaseDistance),
    OP(SetActivePlayer), OP(SpawnPickupsFunction), OP(DespawnPickup), OP(ReduceWeaponPickups),
    OP(ReduceOtherPickups), PROP_RO(pickupsCollected, [](Self& s) { return s.pickupsCollected(); }),
    PROP_RO(spawnedCount, [](Self& s) { return static_cast<int>(s.spawnedPickups().size()); }))
