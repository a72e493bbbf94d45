// croshairweb: aim, crosshair, the swing and the car yank, and the swing's end at a building.
#include "game/traversal/croshairweb.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/physics/physics.h"
#include "engine/render/screen.h"
#include "game/traversal/rope_pull.h"

using engine::Vector3;

// Each frame casts a ray through the screen centre and, outside a swing, remembers a building or
// traffic car as the target. Pressing the button turns that target into a swing or a push: webdown
// swaps gravity, colliders and the character's own control for the flight setup, and Update then
// steers the body at the target. Touching a building while flying leads to EndFlight, which puts
// the same settings back. The static flying flag ties these steps together, so whatever changes
// the flight setup must keep both ends matched.
REFLECT_DEFINE(croshairweb)

namespace {

// Walks up the parents, because the tag may sit on the building's root while the collider struck
// belongs to a child.
bool TaggedBuilding(const engine::Collider* c) {
    if (!c) return false;
    for (engine::Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag("Buildings")) return true;
    return false;
}

engine::GameObject* Owner(const engine::RaycastHit& h) { return h.collider ? h.gameObject() : nullptr; }

}  // namespace

void croshairweb::Show(const engine::Ref<engine::GameObject>& g, bool on) {
    // Update calls this every frame, so SetActive runs only when the state really changes.
    if (engine::GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}

void croshairweb::Awake() {
    if (!Instance) Instance = this;
    if (!CTH) CTH = GetComponent<pkg::CharacterMotor>();
    if (!rbody) rbody = GetComponent<engine::Rigidbody>();
    if (!Anim) Anim = GetComponentInChildren<engine::Animator>();
    if (!Player) Player = gameObject();
}

void croshairweb::Start() {
    if (gunlinestart)
        if (auto* line = gunlinestart->GetComponent<engine::LineRenderer>()) gunLine = line;
    // The handle is kept because the callback captures this; OnDestroy must remove it before the
    // object goes.
    if (pkg::CharacterMotor* m = CTH.get())
        contact_ = m->onBodyContact.Add(
            this, [this](const engine::Collision& c, bool first) { OnContact(c, first); });
}

void croshairweb::OnDestroy() {
    if (pkg::CharacterMotor* m = CTH.get()) m->onBodyContact -= contact_;
    if (Instance.get() == this) {
        Instance = nullptr;
        // flying is static and outlives the component; left true, it would make the next hero
        // start in mid-swing.
        flying = false;
    }
}

Vector3 croshairweb::targetDirection() const {
    const Vector3 d = target.point - (rbody ? rbody->position() : transform()->position());
    // A target practically at the body gives a zero direction instead of a division by almost
    // zero, so the swing velocity becomes zero too.
    return engine::SqrMagnitude(d) > 1e-10f ? engine::Normalized(d) : engine::kVec3Zero;
}

float croshairweb::targetDistance() const {
    return engine::Distance(target.point, rbody ? rbody->position() : transform()->position());
}

float croshairweb::ForceScale(float distance) { return RopeForceScale(distance); }

void croshairweb::Push(engine::Rigidbody* body, float dm, float um, Vector3 offset) {
    RopePush(body, targetDirection(), targetDistance(), dragVerticalSpeedComponent, dm, um, offset);
}

void croshairweb::Update() {
    engine::Camera* camera = cam ? cam.get() : engine::Camera::main();
    const bool grounded = CTH && CTH->isGrounded();
    const bool aiming = shooterCamera && shooterCamera->aiming;
    if (camera && grounded && !isClimbing && !aiming) {
        poss = camera->ScreenToWorldPoint(Vector3(std::floor(engine::Screen::width() * 0.5f),
                                                  std::floor(engine::Screen::height() * 0.5f), 160.0f));
        const Vector3 eye = camera->transform()->position();
        distvector = poss - eye;
        fwd = engine::Normalized(distvector);
        // The ray starts 0.1 ahead of the eye. On a miss, hit is emptied so no collider from an
        // earlier frame lingers in it.
        if (!engine::Physics::Raycast(eye + fwd * 0.1f, fwd, hit, 160.0f)) {
            hit = engine::RaycastHit{};
            Show(WebButton, false);
            Show(Crosshair, false);
        } else {
            engine::GameObject* struck = Owner(hit);
            const bool building = TaggedBuilding(hit.collider);
            const bool car = struck && struck->CompareTag("TrafficCar");
            if (engine::Input::GetKeyDown(engine::KeyCode::Tab) && car && autoDrag) {
                // Must come before Push, which takes its direction and distance from target, not
                // from hit.
                target = hit;
                if (auto* body = hit.rigidbody())
                    Push(body, directionMultiplier, upMultiplier,
                         transform()->position() - rbody->position());
            }
            if (!building && !car) {
                Show(WebButton, false);
                // While flying, target is left alone, so looking at another building cannot
                // redirect a swing under way.
                Show(Crosshair, false);
            } else if (!flying) {
                Show(WebButton, true);
                Show(Crosshair, true);
                webcliked = true;
                target = hit;
            }
        }
    } else {
        Show(WebButton, false);
        Show(Crosshair, false);
    }

    if (!flying) {
        Show(NotInteractibleScreen, false);
        if (gunLine) gunLine->SetEnabled(false);
        co = false;
        return;
    }
    Show(WebButton, false);
    Show(Crosshair, false);
    Show(NotInteractibleScreen, true);
    const bool toBuilding = TaggedBuilding(target.collider);
    // co marks that this swing's one-time actions have run; frames without flight clear it for the
    // next swing. The line is enabled a second later, but its ends are updated from the second
    // frame on, so it appears already in place.
    if (!co) {
        StartRoutine(WebOn(1.0f));
        if (Anim && toBuilding) Anim->SetBool("Fly", true);
        co = true;
    } else if (engine::LineRenderer* line = gunLine.get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, gunlinestart ? gunlinestart->transform()->position() : transform()->position());
        line->SetPosition(1, poss);
    }
    // The swing's motion: at the target, as the flying animation would carry the hero.
    if (toBuilding && rbody) rbody->SetVelocity(targetDirection() * flySpeed);
}

// Does nothing until Update has found a target. It freezes the character's own movement and ground
// check, which would otherwise work against the velocity Update sets.
void croshairweb::webdown() {
    if (!webcliked) return;
    flying = true;
    if (Player) Player->transform()->LookAt(poss);
    if (Anim) Anim->SetBool("Web", true);
    if (Owner(target) && Owner(target)->CompareTag("TrafficCar"))
        if (auto* body = target.rigidbody())
            Push(body, directionMultiplier, upMultiplier, transform()->position() - rbody->position());
    StartRoutine(particleon(0.25f));
    if (rbody) rbody->SetUseGravity(false);
    if (flyCollider) flyCollider->SetEnabled(true);
    if (CTH) {
        // The capsule goes off only when the box collider is there to replace it. With neither,
        // the body would touch nothing and no contact could end the swing.
        if (CTH->capsule() && flyCollider) CTH->capsule()->SetEnabled(false);
        CTH->groundCheck = false;
        CTH->SetSuspended(true);
    }
}

void croshairweb::webup() {
    if (gunLine) gunLine->SetEnabled(false);
    webcliked = false;
}

// If the flight is over before the wait ends, the next Update switches the line off again.
engine::Routine croshairweb::WebOn(float wait) {
    co_await engine::Wait(wait);
    if (gunLine) gunLine->SetEnabled(true);
}

// Runs 0.25 s after the press: the wind starts and the "Web" animation flag, set in webdown, is
// released.
engine::Routine croshairweb::particleon(float wait) {
    co_await engine::Wait(wait);
    Show(windObject, true);
    if (Anim) Anim->SetBool("Web", false);
}

// Contacts outside a flight are ignored, so walking against a wall changes nothing. First and
// continuing contacts count alike.
void croshairweb::OnContact(const engine::Collision& collision, bool) {
    if (flying && TaggedBuilding(collision.collider)) EndFlight();
}

// Undoes webdown's setup. The velocity is zeroed as well, or the hero would keep the swing's speed
// after the touch.
void croshairweb::EndFlight() {
    if (Anim) Anim->SetBool("Fly", false);
    Show(NotInteractibleScreen, false);
    if (rbody) {
        rbody->SetUseGravity(true);
        rbody->SetVelocity(engine::kVec3Zero);
    }
    if (flyCollider) flyCollider->SetEnabled(false);
    if (CTH) {
        if (CTH->capsule()) CTH->capsule()->SetEnabled(true);
        CTH->groundCheck = true;
        CTH->SetSuspended(false);
    }
    const float heading = transform()->eulerAngles().y;
    // Only the heading survives: LookAt in webdown may have pitched the hero up towards the
    // target. The body gets the same rotation so that physics and transform agree.
    transform()->SetRotation(engine::Euler(1.0f, heading, 1.0f));
    if (rbody) rbody->SetRotation(transform()->rotation());
    flying = false;
    Show(windObject, false);
}
