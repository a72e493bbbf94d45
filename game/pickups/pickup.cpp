// Pickup: the touch, the reward of each kind, and the distance check.
#include "game/pickups/pickup.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/stats.h"
#include "engine/physics/collider.h"
#include "game/audio/global_sound_manager.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_active_player.h"
#include "game/core/i_health.h"
#include "game/pickups/pickup_spawner_script.h"
#include "game/ui/text_popup_controller.h"
#include "packages/vehicles/weapon_launcher.h"

namespace {

// The object tagged "Player" that `collider` belongs to (itself or one of its parents); nullptr otherwise.
engine::GameObject* PlayerObjectOf(engine::Collider& collider) {
    for (engine::Transform* t = collider.transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag("Player")) return t->gameObject();
    return nullptr;
}

void Popup(const engine::Vector3& at, const std::string& text) {
    if (TextPopupController* popups = TextPopupController::Instance()) popups->CreatePopup(at, text);
}

}  // namespace

void Pickup::OnEnable() {
    engine::Ref<Pickup> self(this);
    playerHandle_ = IActivePlayer::formChanged += [self](engine::Transform* form) {
        if (Pickup* pickup = self.get()) pickup->GetPlayer(form);
    };
}

void Pickup::OnDisable() { IActivePlayer::formChanged -= playerHandle_; }

void Pickup::Start() {
    pickupDespawnDistance = 50.0f;
    InvokeRepeating("CheckIfPickupInCamView", kCheckSeconds, kCheckSeconds);
}

void Pickup::GetPlayer(engine::Transform* newPlayer) {
    if (newPlayer && newPlayer->gameObject()->CompareTag("Player"))
        player = newPlayer->gameObject();
    else
        player = engine::GameObject::FindWithTag("Player");
}

void Pickup::CheckIfPickupInCamView() {
    const engine::GameObject* p = player.get();
    if (!p || collected_ || pickupType == PickupType::RAMP) return;
    if (engine::Distance(transform()->position(), p->transform()->position()) <= pickupDespawnDistance)
        return;
    collected_ = true;  // leaving: a touch in the last 0.1 s collects nothing
    PickupOutOfCameraViewEvent(pickupType, this);
    engine::Destroy(gameObject(), kRemoveDelay);
}

void Pickup::OnTriggerEnter(engine::Collider& other) {
    if (engine::GameObject* form = PlayerObjectOf(other)) Collect(form);
}

void Pickup::Collect(engine::GameObject* form) {
    if (collected_) return;
    collected_ = true;
    // A ramp reports a coin or a diamond, with even odds, so the spawner takes it away like one.
    PickupType reported = pickupType;
    if (pickupType == PickupType::RAMP)
        reported = engine::Random::Range(0, 2) == 0 ? PickupType::COIN : PickupType::DIAMOND;
    PickupTriggeredEvent(reported, this);
    if (!PickupSpawnerScript::instance) engine::Destroy(gameObject(), kRemoveDelay);  // placed by hand

    const engine::Vector3 at = transform()->position() + engine::Vector3(0.0f, 1.5f, 0.0f);
    switch (pickupType) {
        case PickupType::COIN:
        case PickupType::DIAMOND:
            GiveReward();
            Popup(at, "+" + std::to_string(kCoinReward));
            break;
        case PickupType::HEALTH:
            GiveHealth(form);
            Popup(at, "HEALTH");
            break;
        case PickupType::WEAPON:
            GiveAmmo(form);
            Popup(at, "+" + std::to_string(kWeaponAmmo) + " AMMO");
            break;
        case PickupType::RAMP:
            break;
    }
    engine::Stats::Add("missions.pickups");
    if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->playThisEffect(sound->pickupSound);
}

void Pickup::GiveReward() {
    GlobalGameManager* global = GlobalGameManager::Instance();
    GameStateController* state = global ? global->gameStateController.get() : nullptr;
    if (!state) {
        engine::Debug::LogError("Pickup: no GlobalGameManager; the {} coins of '{}' are not added",
                                kCoinReward, gameObject()->name());
        return;
    }
    state->addToCoins(kCoinReward);  // saves the progress file
    if (PickupSpawnerScript* spawner = PickupSpawnerScript::instance.get())
        if (engine::Text* label = spawner->Cointext.get())
            label->text = std::to_string(state->getCurrentCoins());
}

// Full health for the form that touched it (the active form's health when the touching one has none).
void Pickup::GiveHealth(engine::GameObject* form) {
    IHealth* health = form ? IHealth::On(*form) : nullptr;
    if (!health) health = IHealth::Current();
    if (health && health->CurrentHealth() > 0.0f) health->Heal(health->MaximumHealth());
}

// More shots for every weapon of the form that counts its shots (weapons that never run out stay so).
void Pickup::GiveAmmo(engine::GameObject* form) {
    if (!form) return;
    for (pkg::WeaponLauncher* launcher : form->GetComponentsInChildren<pkg::WeaponLauncher>())
        for (pkg::VehicleWeapon& weapon : launcher->weapons)
            if (weapon.ammo >= 0) weapon.ammo += kWeaponAmmo;
}

REFLECT_DEFINE(Pickup)
