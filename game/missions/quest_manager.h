// QuestManager: the phone-call quests of a game-play scene. After a wait a boss rings (a random picture and
// name on the call panel); accepting starts the next quest not yet done (a random one once all are done):
// the objective panel shows the quest's text and its first point comes up in the city, with the distance
// indicator and the route line leading there. Reaching it reveals the rescue point, that one the end point
// and the quest's objective; reaching the end point completes the quest: it is stored as done
// ("Quest" + number = 1), questEndEvent pays the reward, the congratulation shows for 11 s, and continue on
// the objective panel schedules the next call.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/missions/quest.h"

class mapPathCreator;

class QuestManager : public engine::Component {
public:
    static constexpr float kCongratulationSeconds = 11.0f;  // game seconds the congratulation shows

    engine::Ref<engine::GameObject> IDC;                  // the distance indicator; on while a quest runs
    engine::Ref<mapPathCreator> pc_LineRender;            // the route line to the current point
    engine::Ref<engine::GameObject> CongratulationPanel;  // shown for 11 s after a quest ends
    static inline engine::Ref<QuestManager> instance;     // the first manager created
    float recallWaitTime = 60;           // game seconds from the start (or continue) to the call
    engine::Event<> questStartEvent;     // a quest was accepted
    engine::Event<> questEndEvent;       // a quest ended (the scene pays the reward here)
    std::vector<std::string> bossNames;  // at least as many as questUI.bossPics
    QuestUI questUI;
    std::vector<Quest> allQuests;                  // in order
    engine::Event<> questPointTriggerEvent;        // raised by the quest points
    bool isQuestStarted = false;                   // a quest runs
    engine::Ref<engine::Transform> arrowPosition;  // the point the pointers aim at
    bool IsQuestCompleted = false;                 // the last quest ended; continue schedules the next call
    int CurrentQuestNumber = 0;                    // index of the current quest
    int QuestProgress = 0;  // 0 none, 1 to the quest point, 2 to the rescue point, 3 to the end point
    int totalQuestCompetedCache = 0;  // registered "_TotalQuestCompeted": the count of the last read

    void Awake() override;  // becomes `instance` when none is set
    void Start() override;  // quest numbers, the first quest, the call routine
    void OnDestroy() override;

    // Quests stored as completed (also kept in the cache).
    int TotalQuestCompeted();
    static bool IsQuestAlreadyCompleted(int questIndex);

    void QuestStarted();       // the call panel's accept button
    void QuestDeclined();      // the call panel's decline button: the boss rings again after the wait
    void ContinuePress();      // the objective panel's continue button
    void QuestPointTrigger();  // a quest point was entered (listens to questPointTriggerEvent)
    void NextQuestNo();
    void QuestEnded();
    void DisablePanel();  // by name, 11 s after the end

    // Seconds until the boss rings (negative when no call is waiting).
    double SecondsToCall() const;
    bool IsRinging() const;  // the call panel shows

private:
    engine::Routine CallRoutine();
    void StartCall();
    void ShowObjective(const std::string& text);
    void PointAt(engine::GameObject* point);
    void SetPlayerCamera(bool on);
    Quest* Current();

    engine::EventHandle pointHandle_;
    double callAt_ = -1;  // game time of the pending call
};

REFLECT_OUT_OF_LINE(QuestManager, FIELD(IDC), FIELD(pc_LineRender), FIELD(CongratulationPanel),
                    STATIC_FIELD(instance), FIELD(recallWaitTime), FIELD(bossNames), FIELD(questUI),
                    FIELD(allQuests), FIELD(isQuestStarted), FIELD(arrowPosition), FIELD(IsQuestCompleted),
                    FIELD(CurrentQuestNumber), FIELD(QuestProgress),
                    FIELD_NAMED("_TotalQuestCompeted", totalQuestCompetedCache), OP(TotalQuestCompeted),
                    OP(QuestStarted), OP(QuestDeclined), OP(ContinuePress), OP(QuestPointTrigger),
                    OP(NextQuestNo), OP(QuestEnded), OP(DisablePanel),
                    PROP_RO(SecondsToCall, [](Self& s) { return s.SecondsToCall(); }),
                    PROP_RO(IsRinging, [](Self& s) { return s.IsRinging(); }))
