// QuestManager: the call, the three legs of a quest, its end and the next call.
//
// [SECTION] Start and the call
// [SECTION] The legs of a quest
// [SECTION] The end and the next call
#include "game/missions/quest_manager.h"

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/stats.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/render/camera.h"
#include "game/audio/sound_manager.h"
#include "game/city/map_path_creator.h"
#include "game/core/pref_keys.h"
#include "game/missions/intelligent_distance_calculator.h"
#include "game/missions/objective_manager.h"
#include "game/player/player_manager.h"

namespace {

// Runs one quest at a time through a cycle: a timed routine rings, QuestStarted opens the first
// leg, each questPointTriggerEvent moves QuestProgress on, and ContinuePress after the end
// schedules the next ring. CurrentQuestNumber selects the record these steps work on, while
// completion is kept in the stored preferences and recounted from there. Start must have run
// before a point can advance a quest, since it adds the listener. Panels, labels and the other
// scene references may be unset; the step that needs one is then skipped.
constexpr int kTankModeValue = 2;  // the stored mode of the tank start

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* g = object.get()) g->SetActive(on);
}

void Ring(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PhoneRing(on);
}

}  // namespace

// [SECTION] Start and the call ---------------------------------------------------------------------

void QuestManager::Awake() {
    if (!instance) instance = this;
}

void QuestManager::OnDestroy() {
    questPointTriggerEvent -= pointHandle_;
    // A second manager never took over `instance`, so its destruction must not clear the first
    // one's registration.
    if (instance.get() == this) instance = nullptr;
}

void QuestManager::Start() {
    // The quests draw from the game's shared generator: a run with a seed repeats its calls and picks.
    for (size_t i = 0; i < allQuests.size(); ++i) allQuests[i].questNumber = static_cast<int>(i);
    // The count of completed quests doubles as the index of the next: with two of five done, index
    // 2 is taken.
    CurrentQuestNumber = TotalQuestCompeted();
    QuestProgress = 0;
    engine::Ref<QuestManager> self(this);
    pointHandle_ = questPointTriggerEvent.Add(this, [self] {
        if (QuestManager* manager = self.get()) manager->QuestPointTrigger();
    });
    const int count = static_cast<int>(allQuests.size());
    // With all five of five quests done, 5 > 4 holds and the index is drawn at random; the tank
    // start draws at random whatever has been completed.
    if (TotalQuestCompeted() > count - 1 ||
        engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault) == kTankModeValue)
        CurrentQuestNumber = engine::Random::Range(0, count);
    // Stopping earlier routines first keeps a single call pending.
    StopAllRoutines();
    StartRoutine(CallRoutine());
}

int QuestManager::TotalQuestCompeted() {
    int done = 0;
    for (int i = 0; i < static_cast<int>(allQuests.size()); ++i)
        if (IsQuestAlreadyCompleted(i)) ++done;
    totalQuestCompetedCache = done;
    return done;
}

bool QuestManager::IsQuestAlreadyCompleted(int questIndex) {
    // A quest with no stored entry reads as 0 and so counts as not completed.
    return engine::Prefs::GetInt(PrefKeys::Quest(questIndex), 0) == 1;
}

double QuestManager::SecondsToCall() const { return callAt_ < 0 ? -1.0 : callAt_ - engine::Time::time(); }

bool QuestManager::IsRinging() const {
    const engine::GameObject* panel = questUI.ringCallPanel.get();
    return panel && panel->activeSelf();
}

engine::Routine QuestManager::CallRoutine() {
    // The due time is recorded for SecondsToCall and reset to -1 before ringing, so a ringing
    // phone no longer counts as a waiting call.
    callAt_ = engine::Time::time() + recallWaitTime;
    co_await engine::Wait(recallWaitTime);
    callAt_ = -1;
    StartCall();
}

void QuestManager::StartCall() {
    if (allQuests.empty()) return;
    Ring(true);
    const int pictures = static_cast<int>(questUI.bossPics.size());
    const int picture = engine::Random::Range(0, pictures);
    // Picture and name are separate draws over the same range, so they need not belong together. A
    // name index past the end of bossNames leaves the label as it was.
    const int boss = engine::Random::Range(0, pictures);
    if (engine::Image* image = questUI.bossImage.get(); image && picture < pictures)
        image->sprite = questUI.bossPics[picture];
    if (engine::Text* label = questUI.bossName.get(); label && boss < static_cast<int>(bossNames.size()))
        label->text = bossNames[boss];
    SetActive(questUI.ringCallPanel, true);
}

void QuestManager::QuestDeclined() {
    Ring(false);
    SetActive(questUI.ringCallPanel, false);
    StopAllRoutines();
    // CurrentQuestNumber is untouched, so the next call offers the declined quest again.
    StartRoutine(CallRoutine());
}

// [SECTION] The legs of a quest --------------------------------------------------------------------

Quest* QuestManager::Current() {
    // Callers must handle nullptr, which stands for an index outside the list, including an empty
    // list.
    if (CurrentQuestNumber < 0 || CurrentQuestNumber >= static_cast<int>(allQuests.size())) return nullptr;
    return &allQuests[CurrentQuestNumber];
}

void QuestManager::ShowObjective(const std::string& text) {
    SetActive(questUI.objectivePanel, true);
    if (engine::Text* content = questUI.objectiveContent.get()) content->text = text;
}

// The pointers, the distance indicator and the route line lead to `point`.
void QuestManager::PointAt(engine::GameObject* point) {
    arrowPosition = point ? point->transform() : nullptr;
    if (engine::GameObject* idc = IDC.get())
        if (auto* indicator = idc->GetComponent<IntelligentDistanceCalculator>())
            indicator->ResetTarget(point ? point->transform() : nullptr);
    if (mapPathCreator* route = pc_LineRender.get()) {
        if (point)
            route->SwitchTarget(point);
        else
            route->HideLine();
    }
}

void QuestManager::QuestStarted() {
    Quest* quest = Current();
    if (!quest) {
        engine::Debug::LogError("QuestManager {}: no quest {} of {}; the call is dropped", name(),
                                CurrentQuestNumber, allQuests.size());
        Ring(false);
        SetActive(questUI.ringCallPanel, false);
        return;
    }
    SetActive(IDC, true);
    // Listeners run before the quest's own state is set: isQuestStarted and QuestProgress still
    // hold their old values here.
    questStartEvent();
    Ring(false);
    // Cleared so that continue on the opening text only closes the panel; left true, it would
    // schedule another call in the middle of the quest.
    IsQuestCompleted = false;
    SetActive(questUI.ringCallPanel, false);
    ShowObjective(quest->questStarStatement);
    isQuestStarted = true;
    SetActive(quest->questPoint, true);
    PointAt(quest->questPoint.get());
    // Start and QuestEnded leave the progress at 0, so this gives 1, the leg to the quest point.
    QuestProgress += 1;
}

void QuestManager::QuestPointTrigger() {
    Quest* quest = Current();
    if (!quest || !isQuestStarted) return;
    // The event does not say which point was entered, so the progress alone picks the leg: the
    // first entry takes 1 to 2, the second 2 to 3, and the third ends the quest.
    if (QuestProgress == 1) {
        ShowObjective(quest->questRescueStatement);
        SetActive(quest->questPoint, false);
        SetActive(quest->rescuePoint, true);
        PointAt(quest->rescuePoint.get());
        QuestProgress = 2;
    } else if (QuestProgress == 2) {
        ShowObjective(quest->questEndStatement);
        SetActive(quest->questObjective, true);
        SetActive(quest->rescuePoint, false);
        SetActive(quest->endPoint, true);
        PointAt(quest->endPoint.get());
        QuestProgress = 3;
    } else {
        SetActive(quest->questObjective, false);
        SetActive(quest->endPoint, false);
        QuestEnded();
        // The arrow target and route line are cleared only after QuestEnded, so questEndEvent
        // listeners still find arrowPosition at the end point.
        PointAt(nullptr);
        SetActive(IDC, false);
    }
}

// [SECTION] The end and the next call --------------------------------------------------------------

void QuestManager::QuestEnded() {
    if (Quest* quest = Current()) {
        // Stored before questEndEvent, so a listener that recounts already sees this quest.
        // Repeating a finished quest writes 1 again and leaves the count unchanged.
        engine::Prefs::SetInt(PrefKeys::Quest(quest->questNumber), 1);
        engine::Prefs::Save();
    }
    ShowObjective("Congratulations, You have Completed This Mission");
    QuestProgress = 0;
    isQuestStarted = false;
    IsQuestCompleted = true;
    engine::Stats::Add("missions.quests_completed");
    questEndEvent();
    SetActive(CongratulationPanel, true);
    SetPlayerCamera(false);
    // The method is found by its text, so renaming DisablePanel means changing this string too.
    Invoke("DisablePanel", kCongratulationSeconds);
}

void QuestManager::DisablePanel() {
    SetActive(CongratulationPanel, false);
    SetPlayerCamera(true);
}

void QuestManager::SetPlayerCamera(bool on) {
    PlayerManager* player = PlayerManager::instance.get();
    engine::Camera* camera = player ? player->activeCamera.get() : nullptr;
    // Switches the camera's whole object, which also affects the other components on it.
    if (camera) camera->gameObject()->SetActive(on);
}

void QuestManager::ContinuePress() {
    SetActive(questUI.objectivePanel, false);
    if (IsQuestCompleted) NextQuestNo();
}

void QuestManager::NextQuestNo() {
    const int count = static_cast<int>(allQuests.size());
    CurrentQuestNumber += 1;
    // With five quests, finishing index 4 gives 5, which is past the end, so a random index is
    // drawn even if earlier quests are still open.
    if (TotalQuestCompeted() > count - 1 || CurrentQuestNumber > count - 1)
        CurrentQuestNumber = engine::Random::Range(0, count);
    StopAllRoutines();
    StartRoutine(CallRoutine());
}

REFLECT_DEFINE(QuestManager)
