// WantedLevelManager: start-up, the wanted-level routine of each violence event, the spawning of police cars
// on free slots out of sight, the re-targeting after a change of form, and the cool-down.
//
// [SECTION] Start-up
// [SECTION] The wanted level
// [SECTION] Spawning
// [SECTION] Cool-down
#include "game/police/wanted_level_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/stats.h"
#include "engine/io/prefs.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/audio/sound_manager.h"
#include "game/city/i_smart_way_point.h"
#include "game/city/ismart.h"
#include "game/core/current_mode.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_active_player.h"
#include "game/core/i_level_flow.h"
#include "game/core/pref_keys.h"
#include "game/police/ai_car_script.h"
#include "game/police/cop.h"

using engine::Vector3;

namespace {

constexpr float kFirstCarStop = 8.0f;    // m: the first car of a wave stops this close to the target
constexpr float kSecondCarStop = 12.0f;  // m: the second a little farther off

bool CareerMode() {
    return engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault) ==
           static_cast<int>(CurrentMode::CAREER);
}

void RecordLevel(int level) { engine::Stats::Max("police.wanted_level_max", level); }

}  // namespace

// [SECTION] Start-up ---------------------------------------------------------------------------------------

void WantedLevelManager::Awake() {
    // Leaving here also keeps a career scene's manager out of `instance` and unpublished, with the
    // related UI objects not activated.
    if (CareerMode()) {
        SetEnabled(false);
        return;
    }
    if (!instance) instance = this;
    Publish(this, this);
    m_wantedLevelUI.EnableRelatedObjects();
}

void WantedLevelManager::OnEnable() {
    // The three handles are kept because OnDisable needs them to remove exactly these
    // subscriptions.
    violence_ =
        ILevelFlow::playerCausedVoilenceEvent.Add(this, [this](VictimType v) { ManageWantedLevel(v); });
    carEscape_ = AICarScript::playerOutOfRangeEvent.Add(this, [this] { CoolDown(); });
    copEscape_ = Cop::playerOutOfRangeEvent.Add(this, [this] { CoolDown(); });
}

void WantedLevelManager::OnDisable() {
    ILevelFlow::playerCausedVoilenceEvent -= violence_;
    AICarScript::playerOutOfRangeEvent -= carEscape_;
    Cop::playerOutOfRangeEvent -= copEscape_;
}

void WantedLevelManager::OnDestroy() {
    // Only the manager that holds `instance` clears it, so destroying a second one leaves the live
    // one in place.
    if (instance.get() == this) instance = nullptr;
    Withdraw(this);
}

void WantedLevelManager::Start() {
    // Without a global manager the default waits of 3 s stay in force.
    if (const GlobalGameManager* global = GlobalGameManager::Instance()) {
        waitBeforeInreasingLevel = global->m_JsonData.waitBeforeStartingWantedLevel;
        waitBeforeCoolDown = global->m_JsonData.waitBeforeCoolDown;
    }
    InvokeRepeating("SpawnAI", kSpawnEvery, kSpawnEvery);
}

// [SECTION] The wanted level --------------------------------------------------------------------------------

void WantedLevelManager::ManageWantedLevel(VictimType victim) { StartRoutine(WantedLevelRoutine(victim)); }

// Checks no upper limit itself: one caller comes from level 0, the other tests maxWantedLevel
// first.
void WantedLevelManager::RaiseLevel() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayWantedLevelStart();
    ++currentWantedLevel;
    RecordLevel(currentWantedLevel);
}

// Each event waits by itself and looks at the level only afterwards. Of two pedestrian hits a
// second apart, the first raises 0 to 1; the second then finds 1 and merely redraws the stars.
engine::Routine WantedLevelManager::WantedLevelRoutine(VictimType victim) {
    co_await engine::Wait(waitBeforeInreasingLevel);
    if (victim != VictimType::COP) {
        // A chase begins at one star; later violence of this kind only refreshes the stars.
        if (currentWantedLevel == 0) {
            // Re-arms CoolDown, which ignores every escape report while this flag is set.
            cooledDown = false;
            canSpawnNextWave = true;
            RaiseLevel();
        }
    } else if (spawnedCops > 0) {
        // Stays 0 when there is no sound manager, source or clip, so the death then counts without
        // the voice line's delay.
        float officerDown = 0.0f;
        if (SoundManager* sound = SoundManager::Instance())
            if (engine::AudioSource* source = sound->officerDownSource.get()) {
                // Stopping first makes the line start from its beginning even if an earlier one is
                // still playing.
                source->Stop();
                source->Play();
                if (source->clip()) officerDown = source->clip()->length();
            }
        co_await engine::Wait(officerDown);
        // Read after the voice line, since another death may have changed the count meanwhile.
        // With two cars out, the first death leaves 1 and closes the wave, which keeps SpawnAI
        // from replacing him; the second leaves 0 and opens the next.
        const bool lastOfWave = spawnedCops == 1;
        --spawnedCops;
        // The wave stays closed until its last policeman is down; then the next, one star higher, opens.
        canSpawnNextWave = lastOfWave;
        // At the maximum the level stays put, but the wave has still reopened, so police keep
        // coming.
        if (lastOfWave && currentWantedLevel < maxWantedLevel) RaiseLevel();
    }
    co_await engine::Wait(waitBeforespawningAI);
    // Passes the level as it stands after the wait; if a cool-down reset it to 0 meanwhile, no
    // star is lit.
    IncreaseWantedLevel(currentWantedLevel);
}

void WantedLevelManager::IncreaseWantedLevel(int wantedLevelIndex) {
    // Must come first: SetStarsOn only lights stars, so a drop from 3 to 1 would otherwise leave
    // three lit.
    m_wantedLevelUI.SetAllStarsOff();
    m_wantedLevelUI.SetStarsOn(wantedLevelIndex);
}

float WantedLevelManager::GetSpawnOffset() {
    // One car gives 6 and two give 7.
    return spawnedCops <= 0 ? 0.0f : static_cast<float>(spawnedCops) + 5.0f;
}

// Level 0 would also give 2, but SpawnAI turns that level away before it asks.
int WantedLevelManager::GetCopCountBasedOnWantedLevel() const { return currentWantedLevel == 1 ? 1 : 2; }

bool WantedLevelManager::OnScreen(const Vector3& targetPoint) const {
    const IActivePlayer* player = IActivePlayer::Current();
    const engine::Camera* camera = player ? player->ActiveCamera() : nullptr;
    if (!camera) return false;
    const Vector3 v = camera->WorldToViewportPoint(targetPoint);
    // A point behind the camera can still project into the 0 to 1 range, hence the depth test.
    // Walls in between are not considered: a slot hidden by a building but inside the view counts
    // as on screen.
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
}

void WantedLevelManager::UpdateCopVehicleTargets(engine::Transform* activePlayerTransform) {
    // A null form clears the target of each car's driver, and Cop::CheckCoolDown then reports
    // nothing until a new one is set.
    engine::GameObject* target = activePlayerTransform ? activePlayerTransform->gameObject() : nullptr;
    for (const auto& car : spawnedCopVehicles)
        if (car)
            if (auto* driver = car->GetComponent<ISMART>()) driver->policeAddons.Target = target;
}

// [SECTION] Spawning ----------------------------------------------------------------------------------------

void WantedLevelManager::SpawnAI() {
    if (currentWantedLevel <= 0 || spawnedCops >= GetCopCountBasedOnWantedLevel() || !canSpawnNextWave)
        return;
    const IActivePlayer* player = IActivePlayer::Current();
    engine::Transform* form = player ? player->CurrentForm() : nullptr;
    engine::Transform* target = player ? player->ChasePoint() : nullptr;
    if (!form || !target) return;
    const Vector3 at = form->position();
    // Slots are found through their colliders, triggers included, so a slot needs a collider on
    // sphereCastLayer; one look takes in at most the 64 that fit the buffer.
    const int found = engine::Physics::OverlapSphereNonAlloc(
        at, overLapSphereRadius, overlaps_.data(), static_cast<int>(overlaps_.size()), sphereCastLayer,
        engine::QueryTriggerInteraction::Collide);
    // The limit is tested again on each pass because SpawnCar raises spawnedCops; at level 2 the
    // loop ends as soon as two cars are out.
    for (int k = 0; k < found && spawnedCops < GetCopCountBasedOnWantedLevel(); ++k) {
        auto* slot = overlaps_[static_cast<size_t>(k)]->GetComponent<ISmartWayPoint>();
        if (!slot || slot->occupied) continue;
        const Vector3 place = slot->transform()->position();
        // A slot exactly 10 m away is still too close.
        if (engine::Distance(place, at) <= minimumDistance || OnScreen(place)) continue;
        SpawnCar(*slot, *target);
    }
}

void WantedLevelManager::SpawnCar(ISmartWayPoint& slot, engine::Transform& target) {
    // Level 1 takes entry 0 and level 5 entry 4.
    const int entry = currentWantedLevel - 1;
    if (entry < 0 || entry >= static_cast<int>(vehiclesToSpawnBasedOnlevel.size())) {
        engine::Debug::LogError("WantedLevelManager: no police car template for wanted level {}",
                                currentWantedLevel);
        canSpawnNextWave = false;  // one line, not one every 0.05 s; the next wave opens again
        return;
    }
    slot.SetOccupied();
    engine::GameObject* car = engine::Instantiate(
        vehiclesToSpawnBasedOnlevel[static_cast<size_t>(entry)],
        slot.transform()->position() + Vector3(0.0f, kSlotLift, 0.0f), slot.transform()->rotation());
    if (!car) return;
    // Has to run before spawnedCops goes up below: the first car sees 0 and stops at 8 m, the next
    // sees 1 and stops at 12 m, so they don't aim for the same spot.
    if (auto* script = car->GetComponent<AICarScript>())
        script->stoppingDistance = spawnedCops <= 0 ? kFirstCarStop : kSecondCarStop;
    // The car faces the target, standing upright (only its heading turns).
    engine::Transform* t = car->transform();
    // The car hangs 3 m above its slot, so without flattening the direction it would tip its nose
    // down at the target.
    Vector3 towards = target.position() - t->position();
    towards.y = 0.0f;
    t->SetRotation(engine::LookRotation(towards, engine::kVec3Up, t->rotation()));
    // This is also the point Cop::CheckCoolDown measures the player's escape from.
    if (auto* driver = car->GetComponent<ISMART>()) driver->policeAddons.Target = target.gameObject();
    // UpdateCopVehicleTargets and the cool-down reach the car only through this list, so a
    // template has to carry the CopVehicle marker.
    spawnedCopVehicles.emplace_back(car->GetComponent<CopVehicle>());
    ++spawnedCops;
    engine::Stats::Add("police.police_cars_spawned");
}

// [SECTION] Cool-down ---------------------------------------------------------------------------------------

void WantedLevelManager::CoolDown() {
    // Car and policeman reports both end here, so two reports of one escape start a single
    // routine.
    if (cooledDown) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayWantedLevelEnd();
    StartRoutine(CoolDownRoutine());
    cooledDown = true;
}

// During the wait the level and the wave stay as they are, so SpawnAI may still send a car; it
// joins the same list and is removed with the others.
engine::Routine WantedLevelManager::CoolDownRoutine() {
    co_await engine::Wait(waitBeforeCoolDown);
    m_wantedLevelUI.SetAllStarsOff();
    // At 0 SpawnAI returns at once, and the next violence against a non-policeman begins a new
    // chase.
    currentWantedLevel = 0;
    spawnedCops = 0;
    for (const auto& vehicle : spawnedCopVehicles)
        if (vehicle)
            if (auto* script = vehicle->GetComponent<AICarScript>()) script->Despawn();
    spawnedCopVehicles.clear();
    engine::Stats::Add("police.cooldowns");
}

REFLECT_DEFINE(WantedLevelManager)
