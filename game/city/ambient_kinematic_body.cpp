// AmbientKinematicBody: frozen props that fall when touched and freeze again.
#include "game/city/ambient_kinematic_body.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace {
constexpr int kIgnoreRaycastLayer = 2;
constexpr float kConePush = 100.0f;    // times the prop's mass, along the cone's forward axis
constexpr float kConeRadius = 20.0f;   // metres of the cone's blast push
constexpr float kConeUpwards = 10.0f;  // upward modifier of that push
}  // namespace

void AmbientKinematicBody::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (rb && rb->isKinematic()) rb->Sleep();  // a frozen prop costs the physics step nothing
    gameObject()->SetLayer(kIgnoreRaycastLayer);
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetLayer(kIgnoreRaycastLayer);
}

void AmbientKinematicBody::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* toucher = other.gameObject();
    if (!toucher || !rb) return;
    const bool player = toucher->CompareTag("Player");
    const bool cone = toucher->CompareTag("Cone");
    if (!player && !cone) return;
    rb->SetIsKinematic(false);
    if (cone) {
        // The shove along the cone's way, and a blast push from where the cone is.
        const float mass = rb->mass();
        rb->AddForce(toucher->transform()->forward() * (kConePush * mass));
        rb->AddExplosionForce(kConePush * mass, toucher->transform()->position(), kConeRadius, kConeUpwards);
    }
    CancelInvoke("turnKinemtic");
    Invoke("turnKinemtic", kinematicTimeThreshold);
}

void AmbientKinematicBody::turnKinemtic() {
    if (!rb) return;
    rb->SetIsKinematic(true);
    rb->Sleep();
}

REFLECT_DEFINE(AmbientKinematicBody)
