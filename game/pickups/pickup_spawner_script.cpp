// PickupSpawnerScript: the spawn pass, the removals and the counts.
#include "game/pickups/pickup_spawner_script.h"

#include <algorithm>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_active_player.h"
#include "game/pickups/pickup_spawm_point.h"

// Stocks the spawn points round the player through a repeating pass and takes pickups away when
// events report them collected or left behind. Start schedules SpawnPickupsFunction, which picks
// points and hands each to Place. Removals come in through DespawnPickup or ReleaseFarRamps and
// meet in Remove, which frees the point and schedules the count changes. The list spawned_ and the
// two counters are shared by both paths, so a change to one side has to be matched on the other.
void PickupSpawnerScript::OnEnable() {
    if (engine::Text* label = Cointext.get())
        if (GlobalGameManager* global = GlobalGameManager::Instance(); global && global->gameStateController)
            label->text = std::to_string(global->gameStateController->getCurrentCoins());
    if (!instance) instance = this;
    // The handlers capture a Ref and test it on each call, so an event that arrives when the
    // spawner is gone does nothing.
    engine::Ref<PickupSpawnerScript> self(this);
    triggeredHandle_ = Pickup::PickupTriggeredEvent += [self](PickupType type, Pickup* pickup) {
        if (PickupSpawnerScript* spawner = self.get()) spawner->SpawnNewPickup(type, pickup);
    };
    outOfViewHandle_ = Pickup::PickupOutOfCameraViewEvent += [self](PickupType type, Pickup* pickup) {
        if (PickupSpawnerScript* spawner = self.get()) spawner->RespositionPickup(type, pickup);
    };
    playerHandle_ = IActivePlayer::formChanged += [self](engine::Transform* form) {
        if (PickupSpawnerScript* spawner = self.get()) spawner->SetActivePlayer(form);
    };
}

void PickupSpawnerScript::OnDisable() {
    // Pairs with the subscriptions in OnEnable. Without it, disabling and enabling again would
    // leave two handlers, and one collected pickup would be counted twice.
    Pickup::PickupTriggeredEvent -= triggeredHandle_;
    Pickup::PickupOutOfCameraViewEvent -= outOfViewHandle_;
    IActivePlayer::formChanged -= playerHandle_;
}

void PickupSpawnerScript::OnDestroy() {
    // Only the spawner that holds `instance` clears it; destroying another one leaves it alone.
    if (instance.get() == this) instance = nullptr;
}

void PickupSpawnerScript::Start() {
    // The form shown when the level came up, in case its event went out before this spawner listened.
    if (!playerTransform)
        if (IActivePlayer* active = IActivePlayer::Current()) playerTransform = active->CurrentForm();
    // The pass is named by a string, so renaming the method means changing this text too.
    InvokeRepeating("SpawnPickupsFunction", kPassSeconds, kPassSeconds);
}

void PickupSpawnerScript::SetActivePlayer(engine::Transform* newPlayer) { playerTransform = newPlayer; }

void PickupSpawnerScript::SpawnPickupsFunction() {
    engine::Transform* player = playerTransform.get();
    if (!player || !player->gameObject()->activeInHierarchy()) return;
    // Comes before the limit test because ramps can be what fills the count. The count itself
    // drops only after kRecountDelay: with 3 of 3 counted and one ramp released, this pass still
    // stops at the next line, the count is 2 a second later, and the following pass can fill the
    // gap.
    if (rampReleaseDistance > 0.0f) ReleaseFarRamps(player->position());
    if (currentObjects >= totalObjectsToSpawn) return;
    // Without templates the random draw below would have no valid index.
    if (pickups.empty()) return;

    const engine::Vector3 at = player->position();
    const engine::Vector3 own = transform()->position();
    transform()->SetPosition(
        engine::Vector3(at.x + positionOffset.x, own.y + positionOffset.y, at.z + positionOffset.z));
    // The distances below are measured from the moved spawner, offset included, not from the
    // player itself.
    const engine::Vector3 centre = transform()->position();

    constexpr int kCapacity = 128;
    engine::Collider* found[kCapacity];
    const int n = engine::Physics::OverlapSphereNonAlloc(centre, radius, found, kCapacity, sphereCastMask,
                                                         engine::QueryTriggerInteraction::Collide);
    // A pickup that goes into the weapon count leaves currentObjects as it was, so the loop can go
    // on after it.
    for (int i = 0; i < n && currentObjects < totalObjectsToSpawn; ++i) {
        engine::GameObject* g = found[i]->gameObject();
        PickupSpawmPoint* point = g ? g->GetComponent<PickupSpawmPoint>() : nullptr;
        if (!point) continue;
        // Ends the whole pass, not just this point: pickups already placed stay, and the points
        // not yet visited wait for a later pass.
        if (engine::Distance(point->transform()->position(), centre) < pickupDistanceFromPlayer) return;
        // The occupied flag is tested first, which spares a physics query for points known to be
        // taken.
        if (point->occupied || !point->CanSpawnPickup(minDistanceBetweenPickups, sphereCastMask)) continue;
        // A pickup placed earlier in this pass is not in the physics world until the next step.
        const engine::Vector3 spot = point->transform()->position();
        const bool crowded = std::any_of(spawned_.begin(), spawned_.end(), [&](const engine::Ref<Pickup>& p) {
            return p && engine::Distance(p->transform()->position(), spot) < minDistanceBetweenPickups;
        });
        if (crowded) continue;
        const PickupTemplate& chosen = pickups[engine::Random::Range(0, static_cast<int>(pickups.size()))];
        Place(chosen, *g);
    }
}

// Builds the pickup at the point, unrotated, and then does all the bookkeeping. The point is
// marked and the counts are raised only once a Pickup is confirmed, so both early returns leave
// the point free.
void PickupSpawnerScript::Place(const PickupTemplate& chosen, engine::GameObject& pointObject) {
    engine::Transform* parent = pickUpParent ? pickUpParent->transform() : nullptr;
    engine::GameObject* made = engine::Instantiate(chosen.prefab, pointObject.transform()->position(),
                                                   engine::kQuatIdentity, parent);
    if (!made) return;  // an empty template (logged by Instantiate)
    Pickup* pickup = made->GetComponent<Pickup>();
    if (!pickup) {
        engine::Debug::LogError("PickupSpawnerScript: the template '{}' makes no Pickup; nothing is placed",
                                chosen.prefab.name());
        engine::Destroy(made);
        return;
    }
    auto* point = pointObject.GetComponent<PickupSpawmPoint>();
    pickup->spawnPoint = point;
    point->occupied = true;
    // It knows the player from the start, so a pickup left behind is removed even while the player keeps
    // to one form.
    pickup->GetPlayer(playerTransform.get());
    spawned_.emplace_back(pickup);
    // With a weapon limit of 1, the first weapon takes currentWeaponPickups from 0 to 1; a second
    // one placed while it is still 1 goes into the general count.
    if (pickup->pickupType == PickupType::WEAPON && currentWeaponPickups < totalWeaponPickupsToSpawn)
        ++currentWeaponPickups;
    else
        ++currentObjects;
}

// Places nothing itself; the freed point is filled by a later pass. The tally goes up before
// DespawnPickup tests the type, so a ramp reported here counts as collected although it stays.
void PickupSpawnerScript::SpawnNewPickup(PickupType pickupType, Pickup* pickupObj) {
    if (pickupObj) ++collected_;
    DespawnPickup(pickupType, pickupObj);
}

// The same removal without touching collected_; the pickup is not moved anywhere.
void PickupSpawnerScript::RespositionPickup(PickupType pickupType, Pickup* pickupObj) {
    DespawnPickup(pickupType, pickupObj);
}

void PickupSpawnerScript::DespawnPickup(PickupType pickupType, Pickup* pickupObj) {
    // Ramps leave only through ReleaseFarRamps, which calls Remove directly and so bypasses this
    // test.
    if (pickupType == PickupType::RAMP || !pickupObj) return;
    Remove(pickupObj, pickupType == PickupType::WEAPON);
}

// Needs a non-null pickup; both callers check before calling.
void PickupSpawnerScript::Remove(Pickup* pickupObj, bool weapon) {
    if (PickupSpawmPoint* point = pickupObj->spawnPoint.get()) {
        point->occupied = false;
        point->canSpawn = false;
        // Cuts the link so that the dying pickup can no longer free a point which may already hold
        // its successor.
        pickupObj->spawnPoint = nullptr;
    }
    engine::Destroy(pickupObj->gameObject(), Pickup::kRemoveDelay);
    // The object outlives this call by kRemoveDelay, but it leaves the list at once and no longer
    // crowds nearby points there.
    Forget(pickupObj);
    if (weapon) Invoke("ReduceWeaponPickups", kRecountDelay);
    Invoke("ReduceOtherPickups", kRecountDelay);
}

void PickupSpawnerScript::ReleaseFarRamps(const engine::Vector3& player) {
    // Remove erases the entry through Forget, so the index advances only when nothing was taken
    // out. In a list of coin, far ramp, far ramp, removing index 1 moves the last ramp to index 1,
    // where it is tested next.
    for (size_t i = 0; i < spawned_.size();) {
        Pickup* p = spawned_[i].get();
        if (p && p->pickupType == PickupType::RAMP && !p->collected() &&
            engine::Distance(p->transform()->position(), player) > rampReleaseDistance)
            Remove(p, false);  // takes it out of the list
        else
            ++i;
    }
}

void PickupSpawnerScript::Forget(Pickup* pickupObj) {
    // Also drops entries whose pickup has been destroyed elsewhere.
    std::erase_if(spawned_, [pickupObj](const engine::Ref<Pickup>& p) { return !p || p.get() == pickupObj; });
}

void PickupSpawnerScript::ReduceWeaponPickups() {
    if (currentWeaponPickups > 0) currentWeaponPickups = 0;
}

void PickupSpawnerScript::ReduceOtherPickups() {
    // The guard keeps the count from going below 0.
    if (currentObjects > 0) --currentObjects;
}

// The result points into `pickups`, so it must not be kept across a change to that vector.
const PickupTemplate* PickupSpawnerScript::GetPickupByType(PickupType pickupToGet) const {
    for (const PickupTemplate& t : pickups)
        if (t.pickupType == pickupToGet) return &t;
    return nullptr;
}

REFLECT_DEFINE(PickupSpawnerScript)
