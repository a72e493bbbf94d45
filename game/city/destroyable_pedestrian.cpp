// DestroyablePedestrian: a pooled pedestrian's deaths, pay-out and clearing.
#include "game/city/destroyable_pedestrian.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/renderer.h"
#include "game/city/ai_contoller.h"
#include "game/city/create_ai.h"
#include "game/city/pedestrian_animator_controller.h"
#include "game/city/pedestrian_walker.h"
#include "game/core/i_level_flow.h"
#include "game/core/level_states.h"
#include "game/ui/text_popup_controller.h"

namespace {

constexpr float kRemoveAfter = 10.0f;  // seconds from a death back to the pool
constexpr int kHitPoints = 50;         // points for a pedestrian shot
constexpr float kScreamHeard = 25.0f;  // metres within which the others run from a death

void ReportViolence(VictimType victim) {
    if (ILevelFlow* level = ILevelFlow::Current()) level->InvokeplayerVoilenceEvent(victim);
}

}  // namespace

// Undoes what Die did, since the same object is used again: the killed flag is cleared and the
// agent and walker it switched off are switched on.
void DestroyablePedestrian::OnEnable() {
    isKilled = false;
    placed_ = false;
    CancelInvoke("DestroyNPC");  // a removal left from an earlier life must not take this one
    engine::GameObject* root = myRoot ? myRoot.get() : gameObject();
    if (auto* agent = root->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);
    if (auto* walker = root->GetComponent<PedestrianWalker>()) walker->SetEnabled(true);
    if (!animator) animator = root->GetComponentInChildren<engine::Animator>();
    if (animator) animator->SetBool(pedestrian_anim::kSurrender, false);
    if (!Minimap) Minimap = engine::GameObject::Find("MinimapPlayer");
}

void DestroyablePedestrian::Update() {
    const AIContoller* population = AIContoller::manager.get();
    const engine::Transform* player = population ? population->player.get() : nullptr;
    if (!player) return;
    if (!placed_) {  // the camera test of its first frame comes after this update
        placed_ = true;
        return;
    }
    const engine::Vector3 d = transform()->position() - player->position();
    // Squared lengths are compared, which spares a square root: at 150 m the limit is 22500, so
    // 140 m (19600) stays and 160 m (25600) goes on to the visibility test.
    if (engine::Dot(d, d) <= clearDistance * clearDistance) return;
    // Without a body renderer the pedestrian counts as unseen, and distance alone decides.
    if (myBody && myBody->isVisible()) return;
    DestroyNPC();
}

// Reached both from Update and from the delayed call after a death. The active test lets only the
// first of them lower currentHumans, so one life gives back one place in the budget. With human
// false it does nothing.
void DestroyablePedestrian::DestroyNPC() {
    if (!human) return;
    engine::GameObject* root = myRoot ? myRoot.get() : gameObject();
    if (!root->activeSelf()) return;  // already back in the pool
    root->SetActive(false);
    if (AIContoller* population = AIContoller::manager.get())
        population->currentHumans = std::max(0, population->currentHumans - 1);
}

// Shared end of both kinds of death. It does not test isKilled itself, so callers must do that
// first, or the scream, the scare and the removal timer would start again.
void DestroyablePedestrian::Die(const char* trigger) {
    engine::GameObject* root = myRoot ? myRoot.get() : gameObject();
    // The walker is the motor of a pedestrian: it stops, and the death plays.
    if (auto* walker = root->GetComponent<PedestrianWalker>()) walker->SetEnabled(false);
    isKilled = true;
    if (animator) animator->SetTrigger(trigger);
    // Stays off until OnEnable turns it on for the next life.
    if (auto* agent = root->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* scream = root->GetComponent<engine::AudioSource>()) scream->Play();
    PedestrianWalker::Scare(transform()->position(), kScreamHeard);
    Invoke("DestroyNPC", kRemoveAfter);
}

void DestroyablePedestrian::KillNPC() {
    if (isKilled) return;
    if (human) ReportViolence(VictimType::CIVILIAN);
    Die(pedestrian_anim::kDie);
}

void DestroyablePedestrian::SpecialKill() {
    if (isKilled) return;
    Die(pedestrian_anim::kSpecialKill);
}

void DestroyablePedestrian::RopeKill() { KillNPC(); }

// The test must come before KillNPC, which sets isKilled. A pedestrian already dying from another
// cause therefore pays nothing when a weapon hits it.
void DestroyablePedestrian::OnHit(const pkg::HitRecord&) {
    if (isKilled) return;
    KillNPC();
    CreateAI* spawner = Minimap ? Minimap->GetComponent<CreateAI>() : nullptr;
    // Falls back to the population's own spawner when Minimap is missing or carries none, so the
    // kill still gets counted.
    if (!spawner && AIContoller::manager) spawner = AIContoller::manager->createAI.get();
    if (spawner) spawner->NpcKilled(transform());
    if (TextPopupController* popups = TextPopupController::Instance())
        popups->CreatePopup(transform()->position(), "50+");
    if (ILevelFlow* level = ILevelFlow::Current()) level->AddPoints(kHitPoints);
}

// Unlike OnHit, this has no second source for the spawner: without one on Minimap nothing happens.
// The pedestrian also stays as it is when the spawner finds no free point.
void DestroyablePedestrian::respawnNPC() {
    CreateAI* spawner = Minimap ? Minimap->GetComponent<CreateAI>() : nullptr;
    if (spawner) spawner->CeateAIHuman(myRoot ? myRoot.get() : gameObject(), true);
}

REFLECT_DEFINE(DestroyablePedestrian)
