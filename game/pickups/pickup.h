// Pickup: a coin, diamond, weapon, health or ramp pickup lying in the city. Touched by the player it tells
// the spawner (which frees its spawn point and removes it), pays 50 coins for a coin or a diamond, refills
// the player's health or ammunition for a health or weapon pickup, and plays the pickup sound. Once it
// knows the player, it checks every 3 s how far the player is and removes itself beyond 50 m; a ramp stays.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "game/pickups/pickup_spawm_point.h"

enum class PickupType : int32_t { COIN = 0, DIAMOND = 1, WEAPON = 2, HEALTH = 3, RAMP = 4 };
REFLECT_ENUM(PickupType, COIN, DIAMOND, WEAPON, HEALTH, RAMP)

class Pickup : public engine::Component {
public:
    engine::Ref<PickupSpawmPoint> spawnPoint;  // the point this pickup occupies (none: placed by hand)
    PickupType pickupType = PickupType::COIN;  // set per template
    engine::Ref<engine::GameObject> player;    // the player's object, learnt from the active-player event
    float pickupDespawnDistance = 50.0f;       // metres beyond which the pickup is removed (set at start)

    static constexpr int kCoinReward = 50;        // coins of a coin or a diamond
    static constexpr float kCheckSeconds = 3.0f;  // between two distance checks
    static constexpr float kRemoveDelay = 0.1f;   // seconds between leaving and being destroyed
    static constexpr int kWeaponAmmo = 30;        // shots a weapon pickup adds to each counted weapon

    // Raised when the player touches a pickup: the kind it reports (a ramp reports a coin or a diamond) and
    // the pickup.
    static inline engine::Event<PickupType, Pickup*> PickupTriggeredEvent;
    // Raised when a pickup that knows the player finds it too far away.
    static inline engine::Event<PickupType, Pickup*> PickupOutOfCameraViewEvent;

    void OnEnable() override;  // follows the active-player event
    void OnDisable() override;
    void Start() override;  // the despawn distance and the repeated distance check
    void OnTriggerEnter(engine::Collider& other) override;  // the player's touch collects it

    // Learns the player: the form passed when it carries the "Player" tag, else the object tagged so.
    void GetPlayer(engine::Transform* newPlayer);
    // Removes the pickup (through the spawner) when it knows the player and the player is too far away. A
    // ramp is never removed for distance.
    void CheckIfPickupInCamView();
    // Adds the coins of a coin or a diamond and saves them.
    void GiveReward();
    // What the player's touch does; `form` is the player's object that touched it.
    void Collect(engine::GameObject* form);
    // True from the touch on: a pickup is collected once.
    bool collected() const { return collected_; }

private:
    void GiveHealth(engine::GameObject* form);
    void GiveAmmo(engine::GameObject* form);
    engine::EventHandle playerHandle_;
    bool collected_ = false;
};

REFLECT_OUT_OF_LINE(Pickup, FIELD(spawnPoint), FIELD(pickupType), FIELD(player), FIELD(pickupDespawnDistance),
                    OP(GetPlayer), OP(CheckIfPickupInCamView), OP(GiveReward),
                    PROP_RO(collected, [](Self& s) { return s.collected(); }))
