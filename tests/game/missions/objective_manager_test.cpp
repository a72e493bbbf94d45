// The objective panel: upper-case typing one character per step of game time, the 2.5 s hold, the clearing,
// the pause, two statements at once, and multi-byte characters.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "game/missions/objective_manager.h"
#include "support/test_support.h"

namespace {

// Steps an engine at a fixed 60 frames a second and reads the objective panel's labels after
// chosen frames. Starting a statement shows the panel, sets the heading and types the first
// character at once; each later frame of running game time adds one more, then the text is held
// and cleared. Statements share a single label, so those that overlap affect each other.
constexpr float kFrame = 1.0f / 60.0f;

// The engine is a member declared after the log and before the constructor body runs, so it exists
// when the objects are created and is destroyed while the log can still capture.
class ObjectiveManagerTest : public ::testing::Test {
protected:
    ObjectiveManagerTest() {
        objective = engine::GameObject::Create("ObjectiveManager")->AddComponent<ObjectiveManager>();
        objective->panel = engine::CreateUIObject("ObjectivePanel", nullptr);
        // Starts hidden, so a showing panel can only come from StartText.
        objective->panel->SetActive(false);
        objective->txt = engine::CreateUIObject("Statement", objective->panel)->AddComponent<engine::Text>();
        objective->missionStatement =
            engine::CreateUIObject("Heading", objective->panel)->AddComponent<engine::Text>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    const std::string& Typed() { return objective->txt->text; }

    testing_support::LogCapture log;
    engine::Engine engine;
    ObjectiveManager* objective = nullptr;
};

TEST_F(ObjectiveManagerTest, TypesInUpperCaseOneCharacterAFrameHoldsThenClears) {
    EXPECT_EQ(ObjectiveManager::instance.get(), objective);
    objective->StartText("Save me", "MISSION");
    EXPECT_TRUE(objective->isShowing());
    EXPECT_EQ(objective->missionStatement->text, "MISSION");
    EXPECT_EQ(objective->objectivetext, "SAVE ME");
    EXPECT_EQ(Typed(), "S") << "the first character goes in at once";
    std::vector<std::string> seen{Typed()};
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        seen.push_back(Typed());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"S", "SA", "SAV", "SAVE", "SAVE ", "SAVE M", "SAVE ME"}));

    // Held for 2.5 s of game time after the last character's step.
    Frames(1 + 149);
    // The hold of 2.5 s is 150 frames. After these 150 the text is still up, and two more are
    // enough to end it.
    EXPECT_TRUE(objective->isShowing());
    EXPECT_EQ(Typed(), "SAVE ME");
    Frames(2);
    EXPECT_FALSE(objective->isShowing());
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(objective->missionStatement->text, "");
}

TEST_F(ObjectiveManagerTest, APausedGameHoldsTheTyping) {
    objective->StartText("abc", "H");
    engine::Time::SetTimeScale(0.0f);
    // These frames carry no game time, so nothing is typed, and typing later resumes at the second
    // character.
    Frames(60);
    EXPECT_EQ(Typed(), "A");
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(Typed(), "ABC");
}

TEST_F(ObjectiveManagerTest, TwoStatementsAtOnceInterleaveAndTheFirstToEndClears) {
    objective->StartText("ab", "ONE");
    objective->StartText("xy", "TWO");
    EXPECT_EQ(objective->missionStatement->text, "TWO");
    Frames(1);
    // Both statements append to the one label in turn: A and X on starting, then B and Y in the
    // next frame.
    EXPECT_EQ(Typed(), "AXBY");
    Frames(160);
    EXPECT_FALSE(objective->isShowing());
    EXPECT_EQ(Typed(), "");
}

TEST_F(ObjectiveManagerTest, MultiByteCharactersAreTypedWhole) {
    objective->StartText("\xC3\xA9t\xC3\xA9", "H");  // "été": accented letters keep their case
    // The letter takes two bytes. Typing byte by byte would show a broken character here, so the
    // step has to cover the whole sequence.
    EXPECT_EQ(Typed(), "\xC3\xA9");
    Frames(1);
    EXPECT_EQ(Typed(), "\xC3\xA9T");
    Frames(1);
    EXPECT_EQ(Typed(), "\xC3\xA9T\xC3\xA9");
}

TEST_F(ObjectiveManagerTest, WithoutALabelItSaysSoAndShowsNothing) {
    // Clears the label set by the fixture, so StartText meets a null and must log it instead of
    // using it.
    objective->txt = nullptr;
    objective->StartText("x", "H");
    EXPECT_TRUE(log.HasError("`txt` is not set"));
}

}  // namespace
