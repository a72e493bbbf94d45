// HeroWeb: flight, sticking and what the web does to what it touched.
#include "game/traversal/hero_web.h"

#include "engine/physics/box_collider.h"
#include "game/traversal/traversal_targets.h"

// Drives the web forward each frame until a collision or a pedestrian's trigger hands the struck
// object to Touch. Touch finds out what was hit by trying each kind in turn, attaches the web
// through Stick, and shortens its remaining life to a second.
REFLECT_DEFINE(HeroWeb)

void HeroWeb::OnEnable() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void HeroWeb::Start() {
    // A web that lands nowhere (thrown at the sky) goes after a while.
    engine::Destroy(gameObject(), kLifetime);
}

void HeroWeb::Update() {
    if (!stop && rb) rb->SetVelocity(transform()->forward() * speed);
}

void HeroWeb::Stick(engine::GameObject* on, bool keepCollider) {
    stop = true;
    if (rb) {
        rb->SetVelocity(engine::kVec3Zero);
        rb->SetIsKinematic(true);  // rides along with what it stuck to
    }
    // Traffic cars are the case that keeps the box collider on.
    if (!keepCollider)
        if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (on) transform()->SetParent(on->transform(), true);
}

void HeroWeb::Burst(engine::GameObject* on) {
    if (!explosion || !on) return;
    engine::GameObject* burst = engine::Instantiate(explosion, on->transform(), false);
    if (burst) {
        // The burst is a child of the struck object, not of the web, so it lasts its full 1.2 s
        // although the web goes after 1.
        burst->transform()->SetPosition(transform()->position());
        engine::Destroy(burst, 1.2f);
    }
}

void HeroWeb::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) Touch(collision.collider->gameObject());
}

void HeroWeb::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* touched = other.gameObject();
    // Other triggers are passed through without sticking.
    if (touched && touched->CompareTag("NPC")) Touch(touched);
}

void HeroWeb::Touch(engine::GameObject* touched) {
    if (!touched) return;
    bool wrecked = false;
    // These calls both test and harm, so the order matters: the first that accepts the object ends
    // the chain. Anything left, such as a wall, still holds the web but bursts only if WebEnemy
    // accepts it.
    if (traversal::WebPedestrian(touched)) {
        Stick(touched, false);
        transform()->SetLocalScale(engine::Vector3(0.4f));
        traversal::Score("20+", 20, transform()->position());
        Burst(touched);
    } else if (traversal::WebTrafficCar(touched, wrecked)) {
        Stick(touched, true);
        if (wrecked) traversal::Score("20+", 20, transform()->position());
    } else {
        Stick(touched, false);
        if (traversal::WebEnemy(touched, 100)) Burst(touched);
    }
    engine::Destroy(gameObject(), 1.0f);
}
