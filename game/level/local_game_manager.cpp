// LocalGameManager: the level's start, points, completion, failure and revive, pause, the open-world ad
// timer and the scene changes out of a level.
//
// [SECTION] Lifecycle and the mode start
// [SECTION] Points and completion
// [SECTION] Failure and the revive offer
// [SECTION] Pause, ads, rewards and scene changes
#include "game/level/local_game_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/stats.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "engine/io/save_folder.h"
#include "engine/io/settings.h"
#include "engine/math/vector.h"
#include "game/ads/custom_admanager.h"
#include "game/audio/global_sound_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/current_mode.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_health.h"
#include "game/core/pref_keys.h"
#include "game/missions/mega_mission_manager.h"
#include "game/missions/objective_manager.h"
#include "game/missions/semi_mission.h"
#include "game/player/player_manager.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/ubex_messaging_system.h"
#include "game/ui/ui_manager.h"
#include "packages/character/character_reviver.h"

using engine::Value;

namespace {

// Runs a level from its start to its result. Start prepares the scene for the saved mode and, in
// career, starts the mission after a delay; the mission registers its points target, AddPoints
// counts towards it, and reaching it leads through EndOfLevel and the mission's callback to
// OnComplete and the result panel. Fail takes the other road, to a revive offer or the failed
// result. The flag completed blocks late failures, levelEnded_ lets the win run once, and
// isRevived limits career to one offer. Pause, offer and results all stop the game through the
// engine's shared time scale.
constexpr int kCareerMode = static_cast<int>(CurrentMode::CAREER);
constexpr int kOpenWorldMode = static_cast<int>(CurrentMode::OPENWORLD);
constexpr float kReviveTimeScale = 0.00001f;  // almost frozen while the revive offer waits
constexpr float kReviveHealth = 20000.0f;     // a vehicle form's health after a revive
constexpr int kOpenWorldClosePenalty = 500;   // points target taken off when the offer is closed

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* g = object.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

// Opens the link of the settings key `key` ("links.rate", ...); an unset link opens nothing.
void OpenLink(const char* key) {
    const std::string url = engine::Settings::GetString(key, "");
    if (url.empty()) {
        engine::Debug::LogWarning("LocalGameManager: {} is not set in the settings; no page opens", key);
        return;
    }
    engine::Application::OpenURL(url);
}

// Callers must test the result for null. A missing ad manager costs only a warning, and the rest
// of the caller's flow goes on.
CustomAdmanager* Ads() {
    CustomAdmanager* ads = CustomAdmanager::instance.get();
    if (!ads)
        engine::Debug::LogWarning("LocalGameManager: no CustomAdmanager in the scene; no ad is requested");
    return ads;
}

}  // namespace

void LocalGameManager::ResetMessagePanels() {
    if (UbexMessagingSystem* messages = UbexMessagingSystem::Instance.get()) messages->forceResetAllPanels();
}

void LocalGameManager::SwitchUI(UIState state) {
    if (UIManager* ui = UIManager::instance.get())
        ui->UIHandler(state);
    else
        engine::Debug::LogError("LocalGameManager: no UIManager in the scene; the {} panel is not shown",
                                *engine::EnumOf<UIState>().NameOf(static_cast<int>(state)));
}

void LocalGameManager::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->EffectsSounds(sound->buttonSound);
}

void LocalGameManager::ReloadActiveScene() {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    // A scene with a negative build index cannot be loaded by number, so it is reloaded by name.
    if (scene.buildIndex() >= 0)
        engine::SceneManager::LoadScene(scene.buildIndex());
    else
        engine::SceneManager::LoadScene(scene.name());
}

// [SECTION] Lifecycle and the mode start --------------------------------------------------------------

void LocalGameManager::Awake() {
    instance = this;
    // The first argument is the component whose lifetime is watched, the second the interface
    // pointer handed out. TimeScript, for one, reaches Fail this way through
    // ILevelFlow::Current().
    Publish(this, this);
    SetActive(openWorldModeEnv, true);
    for (auto& object : openWorldObjects) SetActive(object, true);
    GlobalGameManager* global = GlobalGameManager::Instance();
    // Without a global manager the wait comes from a default-constructed JsonGameData, so the ad
    // timer still has a limit.
    adWaitInSeconds = global ? global->m_JsonData.waitBeforeShowingAdInSeconds
                             : JsonGameData{}.waitBeforeShowingAdInSeconds;
}

void LocalGameManager::Start() {
    tempTime = 0;
    isLevelFailed = false;

    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->CityBgSound(sound->citybg);
    if (GlobalSoundManager* music = GlobalSoundManager::Instance()) music->stopBGSound();
    // Volume and time scale outlive a scene change. A level entered from a stopped result screen,
    // as OnClose can do, would otherwise start frozen.
    engine::AudioListener::volume = 1.0f;
    engine::Time::SetTimeScale(1.0f);

    for (auto& object : startStuff) SetActive(object, true);
    ShowSaveFolderNotice();

    // The mode must be read before ShowPoints below and the delayed ShowObjective, which both
    // choose their text by it.
    currentMode = engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault);
    if (currentMode == kCareerMode) {
        SetActive(QuestManagerobj, true);
        // The player is placed at once, while the mission itself starts 2 seconds later, when he
        // already stands at his starting point.
        if (MegaMissionManager* missions = MegaMissionManager::megaMission.get())
            missions->SetPlayerInitialPosition();
        // The method is named by text, so renaming StartMission means changing this string and the
        // one in AfterTutorialTransformation too.
        Invoke("StartMission", 2.0f);
    }
    // Tank mode runs without the quest manager. The else branch covers the other modes, so career,
    // which switched it on above, merely sets it again.
    if (currentMode == kTankModeValue) {
        engine::Debug::Log("Tank Mode Should be Active..................");
        SetActive(QuestManagerobj, false);
        if (PlayerManager* player = PlayerManager::instance.get())
            player->TransformTo_Tank();
        else
            engine::Debug::LogWarning(
                "LocalGameManager: no PlayerManager in the scene; the tank mode has no tank");
    } else {
        SetActive(QuestManagerobj, true);
    }
    Invoke("ShowObjective", 2.0f);
    ShowPoints();

    if (sound) sound->MisssionBgSound(sound->enemyShooting);
    isRevived = false;
}

void LocalGameManager::OnDestroy() {
    // A newer level's manager may have become the instance before this one is destroyed, so only
    // its own entry is cleared. Withdraw makes the same check for the published interface.
    if (instance.get() == this) instance = nullptr;
    Withdraw(this);
}

// A level started directly (no splash) tells the player here that the save folder takes no files.
void LocalGameManager::ShowSaveFolderNotice() {
    UbexMessagingSystem* messages = UbexMessagingSystem::Instance.get();
    if (!messages) return;  // the notice waits for a screen that can show it
    const std::string notice = engine::SaveFolder::TakePlayerNotice();
    if (!notice.empty()) messages->showPanel("OnScreenMessageTop", "PROGRESS NOT SAVED", notice, 6);
}

void LocalGameManager::StartMission() {
    voiceOverAudioPlayed = false;
    // The callback may be called long after this start, so it holds a Ref and not a bare pointer:
    // once the manager is destroyed with its scene, the answer does nothing.
    engine::Ref<LocalGameManager> self(this);
    missionStartRequested([self] {
        if (LocalGameManager* manager = self.get()) manager->OnComplete();
    });
    OnStart();
}

void LocalGameManager::ShowObjective() {
    ObjectiveManager* objective = ObjectiveManager::instance.get();
    if (!objective) {
        engine::Debug::LogWarning(
            "LocalGameManager: no ObjectiveManager in the scene; the objective is not shown");
        return;
    }
    if (currentMode == kTankModeValue)
        objective->StartText("Kill All Gansgter AND WARLORDS And get Coins!", "Objective");
    else
        objective->StartText("SAVE THE CITY FROM EVIL ROBOTS AND WARLORDS!", "MISSION");
}

void LocalGameManager::StartTutorial() {
    if (TutorialManager* tutorial = TutorialManager::instance.get()) tutorial->StartTutorialSeq();
}

// The mission gets the same 2 second delay as a career start, whatever the current mode is.
void LocalGameManager::AfterTutorialTransformation() { Invoke("StartMission", 2.0f); }

void LocalGameManager::InvokeplayerVoilenceEvent(VictimType victim) {
    // One line per event, so a run's log shows what the player did to the city.
    engine::Debug::Log(std::string("Violence: ") + (victim == VictimType::TRAFFICCAR ? "TRAFFICCAR"
                                                    : victim == VictimType::CIVILIAN ? "CIVILIAN"
                                                                                     : "COP"));
    // The base version must still be called: this override only adds the log line.
    ILevelFlow::InvokeplayerVoilenceEvent(victim);
}

void LocalGameManager::TurnOnArrows(bool onOf) { SetActive(arrows, onOf); }

void LocalGameManager::ShowQuestManager(bool show) { SetActive(QuestManagerobj, show); }

// [SECTION] Points and completion -------------------------------------------------------------------

void LocalGameManager::RegisterSemiMission(engine::Component* newMission) {
    // The cast gives null both for a null argument and for a component of another type. Either way
    // no mission is kept and the old points target stays, but only the wrong type is logged.
    auto* semi = dynamic_cast<SemiMission*>(newMission);
    mission = semi;
    if (semi)
        totalPointToCollect = semi->totalPointToCollect;
    else if (newMission)
        engine::Debug::LogError(
            "LocalGameManager: {} on '{}' is no SemiMission, so it has no totalPointToCollect; the target "
            "stays {}",
            newMission->GetType().name, newMission->name(), totalPointToCollect);
    missionRegisteed = true;
    // Adding 0 points checks the points already held against the new target and refreshes the
    // label. In career, 300 points and a new target of 200 complete the level right here.
    AddPoints(0);
    startingTime = static_cast<float>(engine::Time::time());
}

// Only career has a finish line, and its points are capped there: with a target of 500, 480 + 50
// gives 530, ends the level and shows "500/500". A target of 0 counts as reached on any call that
// does not leave the points negative. In the other modes the points just add up.
void LocalGameManager::AddPoints(int i) {
    currentPoint += i;
    if (currentMode == kCareerMode && currentPoint >= totalPointToCollect) {
        PointsCollected();
        currentPoint = totalPointToCollect;
    }
    ShowPoints();
}

void LocalGameManager::ShowPoints() {
    std::string text = std::to_string(currentPoint);
    if (currentMode == kCareerMode) text += "/" + std::to_string(totalPointToCollect);
    SetText(textPoints, text);
}

void LocalGameManager::PointsCollected() {
    // Points can still come in during the 4 seconds before the level ends; without this check each
    // would start another EndOfLevel. From here on Fail is ignored as well.
    if (completed) return;
    completed = true;
    StartRoutine(EndOfLevel());
    // The end is taken when the points are reached, so the wait in EndOfLevel does not lengthen
    // the time GetTime reports.
    endingTime = static_cast<float>(engine::Time::time());
}

engine::Routine LocalGameManager::EndOfLevel() {
    // This wait runs on game time, so pausing the game holds it.
    co_await engine::Wait(4.0);
    SemiMission* finished = mission.get();
    // The field is cleared before the call, so a mission that registers itself during
    // OnCompleteCurrentMission is not wiped out afterwards.
    mission = nullptr;
    if (finished) {
        // The mission system answers with OnComplete through the callback StartMission gave it.
        finished->OnCompleteCurrentMission();
    } else {
        // A level without a mission (or whose mission is gone) would otherwise never end.
        engine::Debug::Log(
            "LocalGameManager: points reached without a registered mission; completing the level");
        OnComplete();
    }
}

void LocalGameManager::OnComplete() {
    if (levelEnded_) return;  // the result flow runs once per scene
    levelEnded_ = true;
    engine::Stats::Add("missions.levels_completed");
    OnEnd();
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PauseAll();

    const int current = engine::Prefs::GetInt(PrefKeys::CurrentLevel, 0);
    const int unlocked = engine::Prefs::GetInt(PrefKeys::TotalUnlockedLevels, 0);
    // Only finishing the highest open level opens another. With 3 unlocked, completing level 3
    // stores 4, while replaying level 1 leaves 3.
    if (unlocked == current) engine::Prefs::SetInt(PrefKeys::TotalUnlockedLevels, unlocked + 1);
    engine::Prefs::Save();

    // This comes after PauseAll, so the completion sound is not paused along with the rest.
    if (sound) sound->EffectsSounds(sound->onComplete);
    // The result panel waits for the objective text to go: the first look is after 4 seconds, then
    // one every 2 seconds until CheckingForObjective cancels it.
    InvokeRepeating("CheckingForObjective", 4.0f, 2.0f);
}

void LocalGameManager::CheckingForObjective() {
    ObjectiveManager* objective = ObjectiveManager::instance.get();
    // A scene without an ObjectiveManager has nothing to wait for and goes straight to the panel.
    if (objective && objective->isShowing()) return;
    // Without the cancel, the repeating call would open the panel again every 2 seconds.
    CancelInvoke("CheckingForObjective");
    ShowPanel();
}

void LocalGameManager::ShowPanel() {
    // Level indices 0 and 1 skip the rating prompt, as does a player with Rate set to 1. From
    // index 2 on, the prompt comes first, and both of its answers lead to the result panel.
    if (engine::Prefs::GetInt(PrefKeys::Rate, 0) == 1 || engine::Prefs::GetInt(PrefKeys::CurrentLevel, 0) < 2)
        SwitchUI(UIState::levelComplete);
    else
        SwitchUI(UIState::rateUS);
}

void LocalGameManager::OnRateUS() {
    OpenLink("links.rate");
    // The flag is saved even when no link is set, so the prompt stops either way. OnLater leaves
    // it alone, so the prompt returns after a later level.
    engine::Prefs::SetInt(PrefKeys::Rate, 1);
    engine::Prefs::Save();
    SwitchUI(UIState::levelComplete);
}

void LocalGameManager::OnLater() { SwitchUI(UIState::levelComplete); }

// Reading the score empties the counters, so call it once per result and keep the answer. With 7
// kills and 3 cars it gives 700 and 150, and a second call gives 0 for both.
ScoreStruct LocalGameManager::GetScoreStruct() {
    ScoreStruct score;
    score.killsScore = totalEnemiesKilled * 100;
    score.carsDestroyed = totalCarsDestroyed * 50;
    totalEnemiesKilled = 0;
    totalCarsDestroyed = 0;
    return score;
}

// Asked before the level has ended, the difference would be negative, because endingTime is not
// set yet; that reads as 0.
float LocalGameManager::GetTime() { return std::max(0.0f, endingTime - startingTime); }

engine::Transform* LocalGameManager::GetClosestEnemy(std::vector<engine::Ref<engine::Transform>>& enemies,
                                                     engine::Transform* fromThis) {
    // This shortens the caller's own list, and does so even when fromThis is null. The loop below
    // relies on it, since it uses each entry without a null check.
    enemies.erase(std::remove_if(enemies.begin(), enemies.end(), [](const auto& e) { return !e; }),
                  enemies.end());
    if (!fromThis) return nullptr;
    engine::Transform* closest = nullptr;
    float best = INFINITY;
    const engine::Vector3 from = fromThis->position();
    for (auto& enemy : enemies) {
        // Squared distances sort like real ones and save the square root. Of two enemies equally
        // far away the earlier in the list wins, and an empty list gives null.
        const float squared = engine::SqrMagnitude(enemy->position() - from);
        if (squared < best) {
            best = squared;
            closest = enemy.get();
        }
    }
    return closest;
}

// [SECTION] Failure and the revive offer -------------------------------------------------------------

void LocalGameManager::Fail(LevelFailReason levelFailReason) {
    // The reason is stored first because OnWacthVideo later decides by it whether to revive.
    levelFail = levelFailReason;
    if (completed) {
        // The points were reached: the level ends as won, a late time-up or death cannot turn it around.
        engine::Debug::Log("LocalGameManager: failure after the mission's points were reached is ignored");
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseAll();
    isLevelFailed = true;
    // The result screen pays for the time played up to the failure.
    endingTime = static_cast<float>(engine::Time::time());

    // Career grants one revive. On the next failure the offer is skipped, and
    // RewardedVideoPanelClose, taking its branch for modes other than open world, stops the clock
    // and shows the failed result.
    if (currentMode == kCareerMode && isRevived) {
        SwitchUI(UIState::levelComplete);
        RewardedVideoPanelClose();
        return;
    }
    switch (levelFailReason) {
        case LevelFailReason::timeUp:
        case LevelFailReason::healthDown:
        case LevelFailReason::carReach:
            // The game is all but frozen before the offer appears, so nothing more happens to the
            // player while he decides.
            engine::Time::SetTimeScale(kReviveTimeScale);
            ShowRewardedPanel();
            break;
        default:
            break;  // an unknown reason is recorded and offers nothing
    }
}

void LocalGameManager::ShowRewardedPanel() {
    // The offer needs a network for its video. Offline, every mode goes straight to the failed
    // result, so open world loses its revive there too.
    if (engine::Application::internetReachability() !=
        engine::Application::NetworkReachability::NotReachable) {
        engine::Debug::Log("Net availble ");
        SwitchUI(UIState::rewardedVideo);
        return;
    }
    engine::Debug::Log("Net not  availble ");
    SwitchUI(UIState::levelComplete);
    ResetMessagePanels();
    ShowFailedResult();
}

void LocalGameManager::ShowFailedResult() {
    SwitchUI(UIState::levelComplete);
    // Won and lost levels share the levelComplete panel; this heading marks the level as failed.
    SetText(LevelFailPanelHeading, "LEVEL FAILED");
    engine::Time::SetTimeScale(0.0f);
}

void LocalGameManager::OnWacthVideo() {
    engine::Time::SetTimeScale(1.0f);
    // The revive belongs to lost health. After any other reason the game only runs on.
    if (levelFail != LevelFailReason::healthDown) return;
    if (CustomAdmanager* ads = Ads()) ads->ShowAvailableRewardAds();
    StartRoutine(ReviveAfterVideo());
}

void LocalGameManager::RewardedVideoPanelClose() {
    engine::Time::SetTimeScale(0.0f);
    if (currentMode == kOpenWorldMode) {
        // Closing the offer in open world still revives the player, at the price of a lower points
        // target that stops at 0: 1200 becomes 700, and 300 becomes 0.
        totalPointToCollect = std::max(0, totalPointToCollect - kOpenWorldClosePenalty);
        engine::Debug::Log("mode if call");
        StartRoutine(ReviveAfterVideo());
        return;
    }
    engine::Debug::Log("mode else call");
    ResetMessagePanels();
    ShowFailedResult();
}

engine::Routine LocalGameManager::ReviveAfterVideo() {
    // The wait must use real time: RewardedVideoPanelClose has set the time scale to 0, and a wait
    // on game time would never end.
    co_await engine::WaitRealtime(1.0);
    SwitchUI(UIState::gamePlay);
    isLevelFailed = false;
    isRevived = true;
    // After a closed offer the clock still stands here, so the player has his health back before
    // the game moves again.
    HealCurrentPlayer();
    engine::Time::SetTimeScale(1.0f);
    PlayButtonSound();
    // This lifts the PauseAll made by Fail.
    if (SoundManager* sound = SoundManager::Instance()) sound->ResumeAll();
}

void LocalGameManager::HealCurrentPlayer() {
    engine::GameObject* form = engine::GameObject::FindWithTag("Player");  // the active player form
    if (!form) return;
    // A form with a CharacterReviver is healed by that alone. The fixed health value is for forms
    // without one, and a form with neither is left as it is.
    if (auto* reviver = form->GetComponent<pkg::CharacterReviver>()) {
        reviver->Heal();
        return;
    }
    if (IHealth* health = IHealth::On(*form)) health->SetCurrentHealth(kReviveHealth);
}

// [SECTION] Pause, ads, rewards and scene changes ---------------------------------------------------

void LocalGameManager::OnPause() {
    PlayButtonSound();
    engine::AudioListener::volume = 1.0f;
    engine::Time::SetTimeScale(0.0f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseAll();
    SwitchUI(UIState::pause);
    // The ad is requested last, when the game is already stopped and the pause panel is up.
    if (CustomAdmanager* ads = Ads()) ads->ShowAvailable_ad();
}

void LocalGameManager::OnResume() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ResumeAll();
    engine::AudioListener::volume = 1.0f;
    PlayButtonSound();
    engine::Time::SetTimeScale(1.0f);
    SwitchUI(UIState::resume);
}

void LocalGameManager::stopTime() { engine::Time::SetTimeScale(0.0f); }

void LocalGameManager::Update() {
    if (currentMode != kOpenWorldMode) return;
    // Both timers measure play, not waiting: at a time scale of 0.2 or less, as in pause or during
    // the revive offer, they stand still.
    if (engine::Time::timeScale() > 0.2f) {
        tempTime += engine::Time::deltaTime();
        analyticsTime += engine::Time::deltaTime();
    }
    // Reaching the wait switches the ad object on and starts the count again from 0.
    if (tempTime >= static_cast<float>(adWaitInSeconds)) {
        SetActive(addObject, true);
        tempTime = 0;
    }
    // Each 60 seconds of play add one minute; the fraction of a frame beyond 60 is dropped.
    if (analyticsTime >= 60.0f) {
        analyticsTime = 0;
        currentMinutes += 1;
    }
}

void LocalGameManager::ResumeGameAfterAd() {
    // The count restarts when the ad is over, so the next one comes a full wait later.
    tempTime = 0;
    engine::Time::SetTimeScale(1.0f);
}

void LocalGameManager::DoubleCoinsViedoClick() {
    if (CustomAdmanager* ads = Ads()) ads->ShowAvailableRewardAds();
    StartRoutine(AddVideoCoins());
}

engine::Routine LocalGameManager::AddVideoCoins() {
    // Real time is needed because the result screen may have stopped the game clock, as
    // ShowFailedResult does.
    co_await engine::WaitRealtime(5.0);
    GlobalGameManager* global = GlobalGameManager::Instance();
    if (global && global->gameStateController)
        global->gameStateController->addToCoins(100);
    else
        engine::Debug::LogError("LocalGameManager: no GlobalGameManager; the 100 video coins are not added");
}

void LocalGameManager::Show_InsAd() {
    if (CustomAdmanager* ads = Ads()) ads->ShowAvailable_ad();
}

void LocalGameManager::InGameAd() { OpenLink("links.crossPromotion"); }

void LocalGameManager::OnBack() {
    // The menu would inherit a stopped clock from the pause or result screen, so the time scale is
    // restored before the load.
    engine::Time::SetTimeScale(1.0f);
    ResetMessagePanels();
    engine::SceneManager::LoadScene("MainMenu");
    PlayButtonSound();
}

void LocalGameManager::Reset() {
    ResetMessagePanels();
    engine::Time::SetTimeScale(1.0f);
    ReloadActiveScene();
}

void LocalGameManager::ChangeCurrentSelectedLevel() {
    // The new index is saved before the reload, because OnComplete and ShowPanel read the level
    // from the settings store and not from this object.
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, engine::Prefs::GetInt(PrefKeys::CurrentLevel, 0) + 1);
    engine::Prefs::Save();
    StartMissionDelay();
}

void LocalGameManager::StartMissionDelay() { ReloadActiveScene(); }

void LocalGameManager::StartNextLevel() {
    // This takes the same step to the next index as ChangeCurrentSelectedLevel, but also restarts
    // the clock, sets the "next level" marker and closes open messages, since it leaves from a
    // result screen that may have stopped the game.
    engine::Time::SetTimeScale(1.0f);
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, engine::Prefs::GetInt(PrefKeys::CurrentLevel, 0) + 1);
    engine::Prefs::SetInt(PrefKeys::NextLevelClicked, 1);
    engine::Prefs::Save();
    ResetMessagePanels();
    PlayButtonSound();
    ReloadActiveScene();
}

void LocalGameManager::OnClose() {
    ResetMessagePanels();
    engine::SceneManager::LoadScene("DuskwebGamePlay");
}

// The arena scene has its own flow in EnemyWaveSystem, whose LoadMain_Gameplay leads back to the
// open world.
void LocalGameManager::PlayBeatumUp_Mode() { engine::SceneManager::LoadScene("BeatumupGameplay"); }

REFLECT_DEFINE(ScoreStruct)
REFLECT_DEFINE(LocalGameManager)
