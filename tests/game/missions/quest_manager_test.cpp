// The phone-call quests: the call after the wait, accept and decline, the three legs, the stored
// completion and the reward's event, the congratulation's 11 s, continue during and after a quest, the order
// of the quests from the save, random quests once all are done, the seeded picks, and the quest points'
// trigger.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/texture.h"
#include "game/level/level_fixture.h"
#include "game/missions/quest_manager.h"
#include "game/missions/quest_point_trigger.h"

using namespace game_test;

namespace {

class QuestTest : public LevelTest {
protected:
    static constexpr int kQuests = 3;

    // An open-world level with a quest manager of three quests of three points each.
    void BuildQuests(int completed = 0, uint32_t seed = 5) {
        // The save is filled before the manager exists, since the manager takes its first quest
        // from it when it starts.
        for (int i = 0; i < completed; ++i) engine::Prefs::SetInt(PrefKeys::Quest(i), 1);
        // The seed is also set before the build, because with all quests done the first pick is
        // already random.
        engine::Random::InitState(seed);
        BuildLevel(1);
        engine().BeginBatch();
        quests = engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
        quests->questUI.ringCallPanel = Panel("Call");
        quests->questUI.objectivePanel = Panel("QuestObjective");
        quests->questUI.objectiveContent = Label("Text", quests->questUI.objectivePanel.get());
        quests->questUI.bossName = Label("BossName", quests->questUI.ringCallPanel.get());
        quests->questUI.bossImage = engine::CreateUIObject("BossImage", quests->questUI.ringCallPanel.get())
                                        ->AddComponent<engine::Image>();
        for (int i = 0; i < 4; ++i) {
            quests->questUI.bossPics.push_back(engine::Sprite::Create(
                std::make_shared<engine::Texture2D>(2, 2), {}, "boss" + std::to_string(i)));
            // Names and pictures are two lists of equal length, four entries each, with entry i of
            // both belonging to one boss.
            quests->bossNames.push_back("BOSS " + std::to_string(i));
        }
        quests->CongratulationPanel = Panel("Congratulation");
        quests->IDC = Panel("Indicator");
        for (int q = 0; q < kQuests; ++q) {
            Quest quest;
            quest.questStarStatement = "start " + std::to_string(q);
            quest.questRescueStatement = "rescue " + std::to_string(q);
            quest.questEndStatement = "end " + std::to_string(q);
            quest.questPoint = Point("Q" + std::to_string(q));
            quest.rescuePoint = Point("R" + std::to_string(q));
            quest.endPoint = Point("E" + std::to_string(q));
            quest.questObjective = Point("O" + std::to_string(q));
            // The rewards are 100, 200 and 300, so the quests can be told apart by them.
            quest.reward = 100.0f * (q + 1);
            quests->allQuests.push_back(quest);
        }
        quests->questEndEvent += [this] { ++ended; };
        quests->questStartEvent += [this] { ++started; };
        engine().EndBatch();
        engine().Step(kFrame);
    }
    // The point starts hidden, so a test that finds it shown knows that the manager revealed it.
    // It also stays at the origin, which the last test relies on.
    engine::GameObject* Point(const std::string& name) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetActive(false);
        return g;
    }
    bool Ringing() { return Shown(quests->questUI.ringCallPanel); }
    std::string Objective() { return quests->questUI.objectiveContent->text; }
    void RingAndAccept() {
        // Asks the manager for the time left instead of assuming 60 s, so it works for the first
        // call and for later ones alike.
        RunReal(static_cast<float>(quests->SecondsToCall()) + 0.05f);
        // A failed ASSERT leaves only this helper and not the test that called it; the lines after
        // the call still run.
        ASSERT_TRUE(Ringing());
        quests->QuestStarted();
    }
    void PlayWholeQuest() {
        RingAndAccept();
        // One event per leg: the quest point, the rescue point and the end point. The third one
        // stores the quest and raises the end event.
        for (int leg = 0; leg < 3; ++leg) quests->questPointTriggerEvent();
    }

    QuestManager* quests = nullptr;
    int ended = 0, started = 0;
};

TEST_F(QuestTest, TheFirstCallComesAfterTheWaitAndTheNextOneTheSameTimeAfterContinue) {
    BuildQuests();
    // The two runs meet around the limit: silent at 59.9 s, ringing at 60.1 s.
    RunReal(59.9f);
    EXPECT_FALSE(Ringing());
    RunReal(0.2f);
    EXPECT_TRUE(Ringing()) << "60 s after the start";
    const std::string& boss = quests->questUI.bossName->text;
    // The boss is picked at random, so only the start of the name is compared; rfind from position
    // 0 returns 0 exactly when the text begins with "BOSS ".
    EXPECT_EQ(boss.rfind("BOSS ", 0), 0u);
    EXPECT_TRUE(quests->questUI.bossImage->sprite);

    quests->QuestStarted();
    for (int leg = 0; leg < 3; ++leg) quests->questPointTriggerEvent();
    RunReal(30.0f);
    EXPECT_FALSE(Ringing()) << "no call before continue is pressed on the congratulation";
    // The wait is counted from this press and not from the end of the quest, so the 30 s above do
    // not shorten it.
    quests->ContinuePress();
    RunReal(59.9f);
    EXPECT_FALSE(Ringing());
    RunReal(0.2f);
    EXPECT_TRUE(Ringing());
}

TEST_F(QuestTest, DecliningHangsUpAndTheBossRingsAgainAfterTheWait) {
    BuildQuests();
    RunReal(60.1f);
    quests->QuestDeclined();
    EXPECT_FALSE(Ringing());
    EXPECT_FALSE(quests->isQuestStarted);
    // The new wait starts with the refusal: 59.8 s after it the phone is silent, and at 60.1 s it
    // rings.
    RunReal(59.8f);
    EXPECT_FALSE(Ringing());
    RunReal(0.3f);
    EXPECT_TRUE(Ringing());
}

TEST_F(QuestTest, TheThreeLegsRevealTheNextPointAndTheEndStoresTheQuestAndRaisesItsEvent) {
    BuildQuests();
    RingAndAccept();
    // A reference into the manager's list and not a copy. Its points are the live objects, so
    // their visibility can be followed from leg to leg.
    const Quest& q = quests->allQuests[0];
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Ringing());
    EXPECT_TRUE(Shown(quests->IDC));
    EXPECT_EQ(Objective(), "start 0");
    EXPECT_TRUE(Shown(q.questPoint));
    EXPECT_EQ(quests->arrowPosition.get(), q.questPoint->transform());
    // The progress counts the leg under way: 1 after accepting, 2 on the way to the rescue, 3 on
    // the way to the end, and 0 again when no quest runs.
    EXPECT_EQ(quests->QuestProgress, 1);

    quests->questPointTriggerEvent();
    EXPECT_EQ(Objective(), "rescue 0");
    EXPECT_FALSE(Shown(q.questPoint));
    EXPECT_TRUE(Shown(q.rescuePoint));
    EXPECT_EQ(quests->arrowPosition.get(), q.rescuePoint->transform());

    quests->questPointTriggerEvent();
    EXPECT_EQ(Objective(), "end 0");
    // The quest's objective object is shown for the last leg only; it appears with the end point
    // and goes away with it.
    EXPECT_TRUE(Shown(q.questObjective));
    EXPECT_FALSE(Shown(q.rescuePoint));
    EXPECT_TRUE(Shown(q.endPoint));
    EXPECT_EQ(quests->QuestProgress, 3);
    EXPECT_EQ(ended, 0);

    quests->questPointTriggerEvent();
    EXPECT_EQ(Objective(), "Congratulations, You have Completed This Mission");
    EXPECT_FALSE(Shown(q.questObjective));
    EXPECT_FALSE(Shown(q.endPoint));
    EXPECT_FALSE(Shown(quests->IDC));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(quests->isQuestStarted);
    EXPECT_TRUE(quests->IsQuestCompleted);
    EXPECT_EQ(quests->QuestProgress, 0);
    // The key is written out in full, so a change to the name under which finished quests are
    // saved shows up here.
    EXPECT_EQ(engine::Prefs::GetInt("Quest0", 0), 1);
    EXPECT_EQ(quests->TotalQuestCompeted(), 1);

    // Without the check for a running quest this call would count a second end and pay the
    // reward's event twice.
    quests->questPointTriggerEvent();  // no quest runs: nothing happens
    EXPECT_EQ(ended, 1);
}

TEST_F(QuestTest, TheCongratulationIsHiddenElevenSecondsAfterTheEnd) {
    BuildQuests();
    PlayWholeQuest();
    EXPECT_TRUE(Shown(quests->CongratulationPanel));
    // 10.9 s and then 11.1 s after the end, one look on each side of the limit.
    RunReal(10.9f);
    EXPECT_TRUE(Shown(quests->CongratulationPanel));
    RunReal(0.2f);
    EXPECT_FALSE(Shown(quests->CongratulationPanel));
}

TEST_F(QuestTest, ContinueDuringAQuestOnlyHidesThePanel) {
    BuildQuests();
    RingAndAccept();
    quests->ContinuePress();
    EXPECT_FALSE(Shown(quests->questUI.objectivePanel));
    EXPECT_TRUE(quests->isQuestStarted);
    EXPECT_EQ(quests->CurrentQuestNumber, 0);
    // A negative value is how the manager says that no call is due, so it must not be read as a
    // time already past.
    EXPECT_LT(quests->SecondsToCall(), 0.0) << "no next call is scheduled";
    quests->questPointTriggerEvent();
    EXPECT_TRUE(Shown(quests->questUI.objectivePanel)) << "the next leg's text shows it again";
}

TEST_F(QuestTest, QuestsAreTakenInOrderFromTheSave) {
    struct Case {
        int completed;
        int first;
    };
    // With two quests stored as done, 0 and 1, the first open one is number 2, which is also the
    // last.
    for (const Case& c : {Case{0, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.completed);
        BuildQuests(c.completed);
        EXPECT_EQ(quests->CurrentQuestNumber, c.first);
        PlayWholeQuest();
        quests->ContinuePress();
        // After quest 2 there is no next one (2 + 1 is not below 3), and the pick is then random,
        // so nothing is expected of it.
        if (c.first + 1 < kQuests) {
            EXPECT_EQ(quests->CurrentQuestNumber, c.first + 1);
        }
        StartRunAndLoad();  // a fresh engine over a fresh save
    }
}

TEST_F(QuestTest, WithEveryQuestDoneEachCallPicksARandomOneAndASeedRepeatsThePicks) {
    auto picks = [this](uint32_t seed) {
        BuildQuests(kQuests, seed);
        // The list holds the pick made at the start and one after each of the eight rounds, nine
        // in all.
        std::vector<int> seen{quests->CurrentQuestNumber};
        for (int round = 0; round < 8; ++round) {
            PlayWholeQuest();
            quests->ContinuePress();
            seen.push_back(quests->CurrentQuestNumber);
        }
        // The second series must begin from the same state as the first. A leftover engine or save
        // could change the picks although the seed is the same.
        StartRunAndLoad();
        return seen;
    };
    const std::vector<int> a = picks(11);
    const std::vector<int> b = picks(11);
    EXPECT_EQ(a, b);
    for (int pick : a) {
        EXPECT_GE(pick, 0);
        EXPECT_LT(pick, kQuests);
    }
    // Equal series alone would also pass if the same quest came up each time, so at least two
    // different ones are required.
    EXPECT_GT(std::set<int>(a.begin(), a.end()).size(), 1u) << "not one quest over and over";
}

TEST_F(QuestTest, AQuestPointTellsTheManagerWhenThePlayerEntersItDuringAQuest) {
    BuildQuests();
    engine::GameObject* point = quests->allQuests[0].questPoint.get();
    engine::GameObject* playerRoot = engine::GameObject::Create("Robot");
    playerRoot->SetTag("Player");
    auto* body = playerRoot->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    // The collider is on a child without the tag, while the tag and the body are on the root. The
    // trigger therefore has to look up to the root to recognise the player.
    engine::GameObject* part = engine::GameObject::Create("Body", playerRoot);
    part->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    // 50 m is far outside the reach of 3 + 0.5 m, so the player does not touch the point before he
    // is moved.
    playerRoot->transform()->SetPosition(engine::Vector3(50, 0, 0));
    auto* ball = point->AddComponent<engine::SphereCollider>();
    ball->SetRadius(3.0f);
    ball->SetIsTrigger(true);
    point->AddComponent<QuestPointTrigger>();

    // Accepting comes first, because the point is inactive until then and an entry counts only
    // during a quest.
    RingAndAccept();
    RunReal(0.1f);
    // The point stands at the origin, so this puts the player in its centre. The run before it let
    // the physics see him outside, which makes this an entry.
    playerRoot->transform()->SetPosition(engine::Vector3(0, 0, 0));
    RunReal(0.1f);
    // The progress was 1 after accepting; the 2 shows that the entry was reported exactly once.
    EXPECT_EQ(quests->QuestProgress, 2) << "a part whose root is the player counts";
}

}  // namespace
