// The in-level tutorial: lessons report 2 s after the action (the transformation lesson at once) and only
// once started; the sequencer plays its lessons in order, wraps to the fire lesson, and marks "Tu" done only
// when a lesson outside any run ends; a stored "Tu" or a scene that plays no sequence starts nothing; a name
// while a lesson plays does nothing, a position starts anyway, an unknown name is reported; a custom run
// plays its names in order and ends without marking the tutorial done.
#include "game/tutorials/tutorial_manager.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/io/prefs.h"
#include "game/tutorials/custom_tutorial.h"
#include "game/tutorials/mini_tutorial.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
constexpr float kFrame = 1.0f / 60.0f;

// The sequencer starts with no lessons; each test adds its own through Lesson before the first
// frame is stepped.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        engine::Prefs::DeleteAll();
        GameObject* g = GameObject::Create("TutorialManager");
        sequencer = g->AddComponent<TutorialManager>();
        // With this off StartTutorialSeq starts nothing, so it is on by default here and the tests
        // that need it off clear it themselves.
        sequencer->isPlayingSequence = true;
        // Counts how often the tutorial reports that it is over: once after the fire lesson, and
        // not at all after a custom run.
        sequencer->tutorialTransformationDone += [this] { ++handedBack; };
    }
    ~TutorialTest() override { engine::Prefs::DeleteAll(); }

    // The order of the calls is the order of the sequence, and positions count from it. Pass false
    // for a lesson that is reached another way, such as the fire lesson, or is tested by itself.
    MiniTutorial* Lesson(const std::string& name, bool inSequence = true) {
        auto* lesson = GameObject::Create("Lesson" + name)->AddComponent<MiniTutorial>();
        lesson->tutorialName = name;
        if (inSequence) sequencer->seq.emplace_back(lesson);
        return lesson;
    }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }

    engine::Engine engine;
    testing_support::LogCapture log;
    TutorialManager* sequencer = nullptr;
    int handedBack = 0;
};

TEST_F(TutorialTest, ALessonReportsTwoSecondsAfterTheActionAndTheTransformationAtOnce) {
    MiniTutorial* jump = Lesson("Jump");
    MiniTutorial* transformer = Lesson(MiniTutorial::kTransformerLesson, false);
    int reports = 0;
    // Both lessons add to one counter, so it should read 1 after the jump and 2 after the
    // transformation.
    for (MiniTutorial* l : {jump, transformer}) l->completed += [&](MiniTutorial&) { ++reports; };
    engine.Step(kFrame);

    jump->ActionToComplete();  // before it starts: nothing
    jump->StartTutorail();
    // Longer than the 2 s delay, so an early action that had been remembered would have reported
    // by now.
    Run(3.0f);
    EXPECT_EQ(reports, 0) << "an early action does not count";
    jump->ActionToComplete();
    Run(1.9f);
    EXPECT_EQ(reports, 0);
    // Brings the wait to 2.1 s, just past the delay; at 1.9 s there must be no report yet.
    Run(0.2f);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(jump->isActive);

    transformer->StartTutorail();
    engine.Step(kFrame);
    transformer->ActionToComplete();
    engine.Step(kFrame);
    EXPECT_EQ(reports, 2) << "the transformation lesson reports in the frame of the action";
}

TEST_F(TutorialTest, ASequencePlaysInOrderWrapsToFireAndTheFireLessonMarksTheTutorialDone) {
    MiniTutorial* move = Lesson("Joystick");
    MiniTutorial* jump = Lesson("Jump");
    // Kept out of the sequence: it is reached only through this field, when the listed lessons
    // have run out.
    sequencer->fire = Lesson("Fire", false);
    engine.Step(kFrame);
    sequencer->StartTutorialSeq();
    EXPECT_EQ(sequencer->currentTutorial.get(), move);
    move->ActionToComplete();
    // The 2 s report delay plus a small margin, after which the next lesson should already be the
    // current one.
    Run(2.2f);
    EXPECT_EQ(sequencer->currentTutorial.get(), jump);
    jump->ActionToComplete();
    Run(2.2f);
    EXPECT_TRUE(log.Has("Tutorial Sequence Complete"));
    EXPECT_TRUE(log.Has("Tutorial Complete Next Sequence"));
    EXPECT_TRUE(sequencer->sequenceComplete);
    EXPECT_EQ(sequencer->currentTutorial.get(), sequencer->fire.get());
    // Finishing the listed lessons is not enough to store the key; that waits for the fire lesson,
    // which is played after the sequence has been marked complete.
    EXPECT_FALSE(engine::Prefs::HasKey(TutorialManager::kDoneKey));

    sequencer->fire->ActionToComplete();
    Run(2.2f);
    EXPECT_EQ(engine::Prefs::GetInt(TutorialManager::kDoneKey, 0), 1);
    EXPECT_EQ(handedBack, 1);
    EXPECT_TRUE(log.Has("Tutorial Complete Not Sequence "));
}

TEST_F(TutorialTest, AStoredDoneOrNoSequenceStartsNothing) {
    Lesson("Joystick");
    engine.Step(kFrame);
    engine::Prefs::SetInt(TutorialManager::kDoneKey, 1);
    sequencer->StartTutorialSeq();
    EXPECT_FALSE(sequencer->currentTutorial);
    // Clears the first reason for refusing, so the second call can be turned down only because no
    // sequence is to be played.
    engine::Prefs::DeleteKey(TutorialManager::kDoneKey);
    sequencer->isPlayingSequence = false;
    sequencer->StartTutorialSeq();
    EXPECT_FALSE(sequencer->currentTutorial);
}

TEST_F(TutorialTest, NamesWaitForThePlayingLessonPositionsDoNotUnknownNamesAreReported) {
    MiniTutorial* move = Lesson("Joystick");
    MiniTutorial* jump = Lesson("Jump");
    engine.Step(kFrame);
    // An unknown name is logged and leaves no current lesson, so the known name that follows
    // starts from a clean state.
    sequencer->TriggerTutorial(std::string("Nope"));
    EXPECT_TRUE(log.Has("Sequence Not Found"));
    EXPECT_FALSE(sequencer->currentTutorial);
    sequencer->TriggerTutorial(std::string("Joystick"));
    EXPECT_EQ(sequencer->currentTutorial.get(), move);
    EXPECT_TRUE(log.Has("you have stared : Joystick"));
    sequencer->TriggerTutorial(std::string("Jump"));
    EXPECT_EQ(sequencer->currentTutorial.get(), move) << "a name waits for the playing lesson";
    // Positions count from zero, so 1 is "Jump", the second lesson added. It replaces "Joystick"
    // although that one has not finished.
    sequencer->TriggerTutorial(1);
    EXPECT_EQ(sequencer->currentTutorial.get(), jump) << "a position starts anyway";
}

TEST_F(TutorialTest, ACustomRunPlaysItsNamesInOrderAndEndsWithoutMarkingDone) {
    sequencer->isPlayingSequence = false;
    MiniTutorial* aim = Lesson("Aim");
    MiniTutorial* jump = Lesson("Jump");
    // The names run opposite to the order in which the lessons were added, so "Jump" coming first
    // shows that this list decides the order.
    sequencer->cusChecking = {"Jump", "Aim"};
    engine.Step(kFrame);
    sequencer->TriggerTutorial(sequencer->cusChecking);
    EXPECT_EQ(sequencer->currentTutorial.get(), jump);
    jump->ActionToComplete();
    Run(2.2f);
    EXPECT_EQ(sequencer->currentTutorial.get(), aim);
    aim->ActionToComplete();
    Run(2.2f);
    EXPECT_TRUE(log.Has("Completed"));
    // The end of the run empties the list and returns the index to zero, leaving nothing behind
    // for a later run to continue from.
    EXPECT_TRUE(sequencer->customArray.empty());
    EXPECT_EQ(sequencer->cusIndexSequence, 0);
    EXPECT_FALSE(engine::Prefs::HasKey(TutorialManager::kDoneKey));
    EXPECT_EQ(handedBack, 0);
}

TEST(CustomTutorialTest, HoldersKeepTheirLessonAndCallbacks) {
    // This test does not use the fixture, so it needs its own engine, built before the first
    // object is created.
    engine::Engine engine;
    auto* holder = GameObject::Create("Custom")->AddComponent<CustomTutorial>();
    auto* lesson = GameObject::Create("Lesson")->AddComponent<MiniTutorial>();
    int acted = 0;
    // Without a lesson the callback is not called; with one it is called once, within
    // StartTutorial itself, as no frame is stepped before the check.
    holder->StartTutorial(nullptr, [&] { ++acted; });
    EXPECT_EQ(acted, 0);
    holder->StartTutorial(lesson, [&] { ++acted; });
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(holder->currentTutorial.get(), lesson);
    holder->EndTutorail();
    EXPECT_FALSE(holder->currentTutorial);
    auto* master = GameObject::Create("Master")->AddComponent<MasterMiniTutorail>();
    // One frame lets the component's start-up run before its list is checked.
    engine.Step(kFrame);
    EXPECT_TRUE(master->act.empty()) << "its start-up leaves the list as it was";
}

}  // namespace
