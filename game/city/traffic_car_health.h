// TrafficCarHealth: the health of a traffic car (on the car's root). Shots, blasts and the player's body
// contact take it down; at zero the car counts as the player's violence, pays 100 points with a "100+"
// popup and is swapped for its wreck, which plays the crash. Every time the pool puts the car back on the
// road it is whole again.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "packages/character/hit_record.h"

namespace engine {
class AudioSource;
}

class DestroyableTrafficCar;

class TrafficCarHealth : public engine::Component {
public:
    float currentHealth = 0;                         // health left
    float Health = 50;                               // full health (registered as "_Health")
    engine::Ref<engine::AudioSource> aud;            // not used
    engine::AudioClipPtr clip;                       // not used
    engine::Ref<engine::GameObject> destroyableCar;  // the wreck child (carries DestroyableTrafficCar)

    static constexpr int kPoints = 100;  // paid for a destroyed car

    void Awake() override;     // hands the wreck this car's root
    void OnEnable() override;  // full health again

    // A hit from a weapon, a blast or a thrown thing.
    void OnHit(const pkg::HitRecord& hit);
    // Damage by a number (the player's body contact).
    void Damaged(int Damage);
    // Violence, points, popup, wreck swap and crash sound.
    void DestroyThisCar();

    // Cars destroyed so far in this run (the run report reads it).
    static inline int carsDestroyed = 0;

private:
    void TakeAway(float damage);
    DestroyableTrafficCar* Wreck() const;
};

REFLECT_OUT_OF_LINE(TrafficCarHealth, FIELD(currentHealth), FIELD_NAMED("_Health", Health), FIELD(aud),
                    FIELD(destroyableCar), STATIC_FIELD(carsDestroyed), OP(OnHit), OP(Damaged),
                    OP(DestroyThisCar))
