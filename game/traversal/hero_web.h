// HeroWeb: the thrown web ball. It flies straight along its facing, sticks to the first thing it touches and
// harms it: a pedestrian dies a special death (the web stays on the body, shrunk), a traffic car is wrecked,
// an enemy takes 100 damage. It is gone a second after the touch.
#pragma once

#include "engine/core.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

class HeroWeb : public engine::Component {
public:
    float speed = 10.0f;                // m/s
    engine::Ref<engine::Rigidbody> rb;  // its body (found when enabled)
    bool stop = false;                  // stuck: no longer flying
    engine::Prefab explosion;           // the burst on enemies and pedestrians

    static constexpr float kLifetime = 6.0f;  // s a web flies before it is gone, landing or not

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Pedestrians meet the world through a trigger around their body (nothing bumps into them): a web that
    // passes into one has hit the pedestrian.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Touch(engine::GameObject* touched);
    void Stick(engine::GameObject* on, bool keepCollider);
    void Burst(engine::GameObject* on);
};

REFLECT_OUT_OF_LINE(HeroWeb, FIELD(speed), FIELD(rb), FIELD(stop))
