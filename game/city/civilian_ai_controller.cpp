// CivilianAiController: health, death and the surrender of a standing civilian.
#include "game/city/civilian_ai_controller.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/audio/sound_manager.h"
#include "game/city/pedestrian_animator_controller.h"
#include "packages/character/melee_hit_box.h"

namespace {
// Counts from a death or a punch to the delayed Surrendered call.
constexpr float kSurrenderDone = 7.0f;  // seconds
}

void CivilianAiController::Start() {
    if (!anim) anim = GetComponentInChildren<engine::Animator>();
    if (!aud) aud = GetComponent<engine::AudioSource>();
    // Has to run before damage arrives, because currentHealth begins at 0 and TakeDamage treats 0
    // as already dead.
    currentHealth = health;
}

// Hits of 60 and 60 on 100 health leave 40, which returns, then -20, which goes on to OnDeath.
// Health at or below 0 is not lowered further.
void CivilianAiController::TakeDamage(int damage) {
    if (currentHealth > 0) {
        currentHealth -= damage;
        if (currentHealth > 0) return;
    }
    OnDeath();
}

void CivilianAiController::OnDeath() {
    killed = true;
    if (anim) anim->SetTrigger(pedestrian_anim::kDead);
    // Keeps later weapon touches and punches from starting a surrender on a dead civilian.
    su = true;
    Invoke("Surrendered", kSurrenderDone);
    if (SoundManager* sounds = SoundManager::Instance()) PlayClip(sounds->civilianDeath);
}

// Both a death and a punch schedule this call, so killed is read only now: a civilian who dies
// during the wait raises no event. The first flag keeps a repeated call from raising it twice.
void CivilianAiController::Surrendered() {
    const bool first = !isSurrended;
    isSurrended = true;
    if (first && !killed) surrenderDone();
}

void CivilianAiController::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (su || !other || !other->CompareTag("Danda")) return;
    if (SoundManager* sounds = SoundManager::Instance()) PlayClip(sounds->surrender);
    if (anim) anim->SetBool(pedestrian_anim::kSurrender, true);
    su = true;
}

void CivilianAiController::OnTriggerEnter(engine::Collider& other) {
    // A collider without a melee hit box is ignored, and su stops a second punch from replaying
    // the clip and scheduling another call.
    if (su || !other.GetComponent<pkg::MeleeHitBox>()) return;
    Surrender();
}

void CivilianAiController::Surrender() {
    if (anim) anim->SetBool(pedestrian_anim::kSurrender, true);
    su = true;
    if (SoundManager* sounds = SoundManager::Instance()) PlayClip(sounds->surrender);
    Invoke("Surrendered", kSurrenderDone);
}

void CivilianAiController::PlayClip(const engine::AudioClipPtr& clip) {
    if (aud && clip) aud->PlayOneShot(clip);
}

REFLECT_DEFINE(CivilianAiController)
