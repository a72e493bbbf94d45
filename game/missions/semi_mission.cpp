// SemiMission: the start, the spawning and watching of the targets, the points, the completion and the
// restart of one career level's mission.
#include "game/missions/semi_mission.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "game/audio/sound_manager.h"
#include "game/city/civilian_ai_controller.h"
#include "game/core/i_level_flow.h"
#include "game/core/time_manager.h"
#include "game/missions/drug_deal_manager.h"
#include "game/missions/objective_manager.h"
#include "game/missions/player_enter_event_trigger.h"
#include "game/player/player_manager.h"
#include "game/ui/text_popup_controller.h"

void SemiMission::OnDestroy() { ForgetTargets(); }

void SemiMission::Update() {
    if (!isActive) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) OnCompleteCurrentMission();
    if (engine::Input::GetKeyDown(engine::KeyCode::Z) && hasFun) InitMission();
}

void SemiMission::StartMission(std::function<void()> fun, std::optional<std::string> type) {
    if (!fun) return;
    callNextMissionOnCompletion = std::move(fun);
    hasFun = true;
    isActive = true;
    if (type) missionType = *type;
    InitMission();
}

void SemiMission::InitMission() {
    if (hasTimeLimit) {
        startTimer = true;
        if (TimeManager* timer = TimeManager::instance.get())
            timer->StartTime(startTime);
        else
            engine::Debug::LogWarning("SemiMission {}: no TimeManager in the scene; the level runs untimed",
                                      name());
    }
    StartRoutine(TypeWhenFree(missionStatement, startHeading));
    if (SoundManager* sound = SoundManager::Instance()) {
        if (missionType == "Enemies")
            sound->PlayRandom(sound->effects.get(), sound->arrayEffectObjectiveStart);
        else
            sound->EffectsSounds(sound->missionStart);
    }
    SpawnEnemies(missionType);
    if (aiMission && drug) drug->Init();
    ILevelFlow* level = ILevelFlow::Current();
    if (level) level->TurnOnArrows(yard);
    if (level) level->RegisterSemiMission(this);
}

// [SECTION] Targets ------------------------------------------------------------------------------------

void SemiMission::SpawnEnemies(const std::string& type) {
    usedValues.clear();
    ForgetTargets();
    temp.clear();  // a restart spawns a fresh group
    for (int i = 0; i < totalEnemiesToSpawn; ++i) {
        engine::GameObject* target = TakeTarget(type);
        // A pooled target ("Chase" cars are the container's own objects) already out is drawn again.
        for (int draw = 0; draw < 8 && target && IsSpawned(*target); ++draw) target = TakeTarget(type);
        if (!target || IsSpawned(*target)) break;
        const int point = DrawSpawnPoint();
        if (point < 0) {
            // Fewer spawn points than targets: the targets that have a point of their own are all there is.
            engine::Debug::LogWarning("SemiMission {}: {} spawn points for {} targets; {} spawned", name(),
                                      position.size(), totalEnemiesToSpawn, i);
            if (type != "Chase") engine::Destroy(target);  // a copy that never joined the mission
            break;
        }
        engine::Debug::Log("Random no Selected = {}", point);
        if (engine::Transform* at = position[point].get())
            target->transform()->SetPositionAndRotation(at->position(), at->rotation());
        Watch(*target);
        RegisterTarget(*target);
        target->SetActive(true);
        temp.emplace_back(target);
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->MisssionBgSound(type == "Chase" ? sound->chaseChase : sound->enemyShooting);
}

bool SemiMission::IsSpawned(const engine::GameObject& target) const {
    return std::any_of(temp.begin(), temp.end(), [&](const auto& t) { return t.get() == &target; });
}

// A spawn point not used by this spawning yet; -1 when every point is taken.
int SemiMission::DrawSpawnPoint() {
    const int count = static_cast<int>(position.size());
    if (static_cast<int>(usedValues.size()) >= count) return -1;
    for (;;) {
        const int index = engine::Random::Range(0, count);
        if (std::find(usedValues.begin(), usedValues.end(), index) != usedValues.end()) continue;
        usedValues.push_back(index);
        return index;
    }
}

// How each kind of target tells that it is done: a gangster's death, a point reached or a car caught (the
// player entering its trigger), a hostage taker's surrender.
void SemiMission::Watch(engine::GameObject& target) {
    Watched w;
    w.target = &target;
    engine::Ref<SemiMission> self(this);
    engine::Ref<engine::GameObject> ref(&target);
    auto done = [self, ref] {
        if (SemiMission* mission = self.get()) mission->TargetDone(ref.get());
    };
    if (WatchEnemy(target, w, done)) {
        // an enemy on foot: its death event
    } else if (auto* trigger = target.GetComponentInChildren<PlayerEnterEventTrigger>(true)) {
        engine::Ref<PlayerEnterEventTrigger> t(trigger);
        const engine::EventHandle h = trigger->eventToInvoke += done;
        w.unsubscribe = [t, h] {
            if (PlayerEnterEventTrigger* live = t.get()) live->eventToInvoke -= h;
        };
    } else if (auto* captive = target.GetComponent<CivilianAiController>()) {
        engine::Ref<CivilianAiController> c(captive);
        const engine::EventHandle h = captive->surrenderDone += done;
        w.unsubscribe = [c, h] {
            if (CivilianAiController* live = c.get()) live->surrenderDone -= h;
        };
    } else {
        engine::Debug::LogWarning("SemiMission {}: the target {} has nothing to watch; it earns no points",
                                  name(), target.name());
    }
    watched_.push_back(std::move(w));
}

void SemiMission::TargetDone(engine::GameObject* target) {
    if (!isActive || !target) return;
    for (Watched& w : watched_) {
        if (w.target.get() != target || w.done) continue;
        w.done = true;
        if (w.unsubscribe) w.unsubscribe();
        w.unsubscribe = nullptr;
        EnemyKilled(target->transform());
        std::erase_if(temp, [target](const auto& t) { return t.get() == target; });
        ClearTarget(*target);
        return;
    }
}

void SemiMission::ForgetTargets() {
    for (Watched& w : watched_)
        if (w.unsubscribe) w.unsubscribe();
    watched_.clear();
}

int SemiMission::TargetsLeft() const {
    int left = 0;
    for (const Watched& w : watched_)
        if (!w.done && w.target) ++left;
    return left;
}

void SemiMission::EnemyKilled(engine::Transform* t) {
    if (t)
        if (TextPopupController* popups = TextPopupController::Instance())
            popups->CreatePopup(t->position(), std::to_string(kPointsPerTarget) + "+");
    if (ILevelFlow* level = ILevelFlow::Current()) level->AddPoints(kPointsPerTarget);
}

// [SECTION] Completion, failure and the player's place --------------------------------------------------

void SemiMission::OnCompleteCurrentMission() {
    if (!callNextMissionOnCompletion) {
        engine::Debug::Log("No Mission Defined");
        return;
    }
    if (aiMission && drug) drug->Reset();
    std::function<void()> next = std::move(callNextMissionOnCompletion);
    callNextMissionOnCompletion = nullptr;
    next();
    isActive = false;
    hasFun = false;
    engine::Debug::Log("Mission End Objective");
    StartRoutine(TypeWhenFree(missionEndStatement, endHeading));
}

// The objective panel types one statement at a time: one started over another would interleave their
// letters, so the mission's waits for the level's opening line to leave the panel.
engine::Routine SemiMission::TypeWhenFree(std::string statement, std::string heading) {
    co_await engine::WaitWhile([] {
        ObjectiveManager* objective = ObjectiveManager::instance.get();
        return objective && objective->isShowing();
    });
    if (ObjectiveManager* objective = ObjectiveManager::instance.get())
        objective->StartText(statement, heading);
}

void SemiMission::SetPlayerPosition() {
    PlayerManager* player = playerManager ? playerManager.get() : PlayerManager::instance.get();
    engine::GameObject* robot = player ? player->robotPlayer.get() : nullptr;
    if (!robot || !playerPosition) return;
    robot->transform()->SetPositionAndRotation(playerPosition->position(), playerPosition->rotation());
}

void SemiMission::Fail() { Invoke("WatchVideo", 0.0f); }

void SemiMission::WatchVideo() {
    if (isActive && hasFun) InitMission();
}

void SemiMission::OnMissionFail() {
    callNextMissionOnCompletion = nullptr;
    isActive = false;
    hasFun = false;
}

REFLECT_DEFINE(SemiMission)
