// UBEXUIPanel and UBEXUIMessage: finding the labels and buttons, the live "%=" texts (and when they stop),
// the game-time turn-off, ok and close with their callbacks, re-showing, and panels missing parts.
#include "game/ui/ubex_ui_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "messaging_fixture.h"

using messaging_test::MessagingFixture;
using messaging_test::PanelDef;

namespace {

// Each test starts a message on a panel, moves the clock with the inherited Frames and Seconds
// helpers, then reads messageState and the label texts. A message passes from showing to
// animatingOut and ends idle, either because its turn-off time ran out or because it was answered
// or hidden. Most tests get a started panel from MakeOne first, since labels and buttons are bound
// in the panel's Start.
class PanelTest : public MessagingFixture {
protected:
    // Buttons are switched on whatever the caller's def says, so tests that need a panel without
    // them call AddPanel directly.
    UBEXUIPanel* MakeOne(PanelDef def = {}) {
        MakeCanvas();
        def.buttons = true;
        UBEXUIPanel* p = AddPanel(def);
        // Start runs in this frame, so the label and button fields are filled before the caller
        // uses them.
        Frames(1);
        return p;
    }
    // A message as the messaging system starts it.
    static void Message(UBEXUIPanel* p, UbexOptionalText heading, UbexOptionalText content, int turnOff,
                        UbexTextFunc value = nullptr, UbexResultCallback result = nullptr) {
        // A turnOff of -1 leaves the message up until it is answered, while a positive number is
        // its lifetime in seconds of game time.
        p->initMessageWithParameters(std::move(value), 0, std::move(heading), std::move(content), turnOff,
                                     ShowAnimationType::none, nullptr, nullptr, std::move(result));
    }
};

}  // namespace

TEST_F(PanelTest, StartUpFindsTheNamedLabelsAndButtonsAndBindsTheButtons) {
    UBEXUIPanel* p = MakeOne();
    ASSERT_TRUE(p->headingText && p->contentText && p->okButtonText && p->closeButtonText);
    EXPECT_EQ(p->headingText->gameObject()->name(), "heading");
    // The label sits on a child of the button object, so it is the parent that carries the name
    // "ok".
    EXPECT_EQ(p->okButtonText->gameObject()->parent()->name(), "ok");
    ASSERT_TRUE(p->okButton && p->closeButton);
    EXPECT_EQ(p->closeButton->gameObject()->name(), "close");
    std::vector<bool> answers;
    Message(p, "Q", {}, -1, nullptr, [&](bool yes) { answers.push_back(yes); });
    Frames(40);
    ASSERT_TRUE(p->okButton->SimulateClick());
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PanelTest, ButtonNamesAreMatchedWithoutCaseLabelsExactly) {
    MakeCanvas();
    PanelDef def;
    def.labels = false;
    UBEXUIPanel* p = AddPanel(def);
    // The children are added before the first frame because the panel searches for them when it
    // starts.
    engine::GameObject* ok = Child(p->gameObject(), "OK");
    ok->AddComponent<engine::Button>();
    Child(p->gameObject(), "Heading")->AddComponent<engine::Text>();  // not "heading"
    Frames(1);
    EXPECT_EQ(p->okButton.get(), ok->GetComponent<engine::Button>());
    EXPECT_FALSE(p->headingText);
}

TEST_F(PanelTest, LiveValueIsWrittenEveryFrameUntilTheHideBegins) {
    UBEXUIPanel* p = MakeOne();
    int calls = 0;
    // The counter makes every call of the text function visible as a new number in the label.
    Message(p, "Time Left %=", "%= and %= again", -1, [&] { return std::to_string(++calls); });
    EXPECT_EQ(Heading(p), "Time Left 1");  // from the first frame
    Frames(1);
    EXPECT_EQ(Heading(p), "Time Left 2");
    // Both markers and the heading show 2, so one call per frame serves all the markers of a
    // message.
    EXPECT_EQ(Content(p), "2 and 2 again");
    Frames(40);  // showing
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
    EXPECT_EQ(Heading(p), "Time Left " + std::to_string(calls));
    EXPECT_EQ(p->headingString, Heading(p));
    // The copy keeps the marker after headingString has been filled in. Without it the second
    // frame would find no "%=" left to replace.
    EXPECT_EQ(p->headingStringCopy, "Time Left %=");
    p->hidePanel(nullptr);
    // Read after hidePanel, so this is the last text written, and ten more frames must neither
    // change it nor raise the call count.
    const std::string frozen = Heading(p);
    const int callsAtHide = calls;
    Frames(10);
    EXPECT_EQ(Heading(p), frozen);
    EXPECT_EQ(calls, callsAtHide);  // the text function went with the hide
    EXPECT_FALSE(p->replaceVarFunc);
}

TEST_F(PanelTest, MarkersWithoutAValueAreRemovedAndAMissingContentKeepsTheOldOne) {
    UBEXUIPanel* p = MakeOne();
    Message(p, "First", "Old content", 1);
    Frames(2);
    // Sent two frames into a one-second message, so it replaces a message that is still up.
    Message(p, "Kiss %= people", {}, 1);  // no text function, no content
    Frames(2);
    // Only the marker goes. The space on each side of it stays, which leaves two in a row.
    EXPECT_EQ(Heading(p), "Kiss  people");
    EXPECT_EQ(Content(p), "Old content");
}

TEST_F(PanelTest, TurnOffCountsGameTimeAndWaitsWhilePaused) {
    UBEXUIPanel* p = MakeOne();
    Message(p, "Taking Damage!", {}, 1);
    // The turn-off is 1 s: at 0.95 s the hide must not have begun, and at 1.05 s it must have.
    Seconds(0.95f);
    EXPECT_NE(p->messageState, UBEXMessageState::animatingOut);
    Seconds(0.1f);
    EXPECT_EQ(p->messageState, UBEXMessageState::animatingOut);
    Seconds(1.0f);
    EXPECT_EQ(p->messageState, UBEXMessageState::idle);

    Message(p, "Paused", {}, 1);
    engine::Time::SetTimeScale(0.0f);
    Seconds(10.0f);
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);  // shown on real time, waiting on game time
    engine::Time::SetTimeScale(1.0f);
    // None of the ten paused seconds counted, so the full second is still to run after the time
    // scale returns to 1.
    Seconds(1.05f);
    EXPECT_EQ(p->messageState, UBEXMessageState::animatingOut);
}

TEST_F(PanelTest, NoTurnOffWaitsForOkOrCloseAndEachAnswersAndHidesOnce) {
    struct Case {
        bool ok;
    };
    // Each button gets its own canvas and panel, so the second case can't inherit an answer or a
    // state from the first.
    for (Case c : {Case{true}, Case{false}}) {
        UBEXUIPanel* p = MakeOne();
        std::vector<bool> answers;
        Message(p, "NOT ENOUGH MONEY", "Get Some ?", -1, nullptr, [&](bool yes) { answers.push_back(yes); });
        // A minute passes with no turn-off set, and only a press may end the message.
        Seconds(60.0f);
        ASSERT_EQ(p->messageState, UBEXMessageState::showing);
        EXPECT_TRUE(p->gameObject()->activeSelf());
        engine::Button* button = c.ok ? p->okButton.get() : p->closeButton.get();
        ASSERT_TRUE(button->SimulateClick());
        EXPECT_EQ(p->messageState, UBEXMessageState::animatingOut);
        button->Press();  // a second press while it leaves
        (c.ok ? p->closeButton : p->okButton)->Press();
        // Three presses were made, yet the list holds one entry: the first press clears callBack,
        // so the later two find nothing to call.
        EXPECT_EQ(answers, std::vector<bool>{c.ok});
        EXPECT_FALSE(p->callBack);
        Seconds(1.0f);
        EXPECT_EQ(p->messageState, UBEXMessageState::idle);
        EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_EQ(answers, std::vector<bool>{c.ok});
        // The frame after Destroy lets the removal take effect before the next case builds its
        // canvas.
        engine::Destroy(canvas);
        Frames(1);
    }
}

// The turn-off is counted from the latest message: the second one starts at 2 s and lasts 3 s, so
// the hide is due at 5 s, not at 3 s. The checks at 4.9 s and 5.1 s sit on either side of that.
TEST_F(PanelTest, ReShowingWithATurnOffExtendsIt) {
    UBEXUIPanel* p = MakeOne();
    Message(p, "First", {}, 3);
    Seconds(2.0f);
    Message(p, "Second", {}, 3);
    Seconds(2.9f);  // 4.9 s after the first: the first turn-off has passed
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
    EXPECT_EQ(Heading(p), "Second");
    Seconds(0.2f);
    EXPECT_EQ(p->messageState, UBEXMessageState::animatingOut);
}

// A message without a turn-off of its own does not stop the earlier message's timer: when that runs out it
// hides the panel, the new message with it.
TEST_F(PanelTest, AMessageWithoutTurnOffLeavesTheEarlierTimerToHideThePanel) {
    UBEXUIPanel* p = MakeOne();
    Message(p, "Kill 10 Enemies", {}, 3);
    Seconds(1.0f);
    Message(p, "NOT ENOUGH MONEY", {}, -1);
    EXPECT_TRUE(p->turnOffPending());
    Seconds(1.9f);  // 2.9 s after the first message
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
    EXPECT_EQ(Heading(p), "NOT ENOUGH MONEY");
    Seconds(0.2f);
    EXPECT_EQ(p->messageState, UBEXMessageState::animatingOut);
    EXPECT_FALSE(p->turnOffPending());

    // Without an earlier timer the message stays until it is answered.
    Seconds(2.0f);
    Message(p, "NOT ENOUGH MONEY", {}, -1);
    Seconds(10.0f);
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
}

TEST_F(PanelTest, AnAnswerThatPutsANewMessageOnThePanelKeepsItShown) {
    UBEXUIPanel* p = MakeOne();
    // The callback starts the new message from inside okButtonPressed. The hide that normally
    // follows an answer must then be dropped, or it would take "Thanks!" away with the old
    // question.
    Message(p, "Are you sure?", {}, -1, nullptr, [&](bool) { Message(p, "Thanks!", {}, -1); });
    Seconds(1.0f);
    p->okButtonPressed();
    Seconds(1.0f);
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
    EXPECT_EQ(Heading(p), "Thanks!");
}

TEST_F(PanelTest, APanelWithoutLabelsOrButtonsStillShowsAndHides) {
    MakeCanvas();
    PanelDef def;
    def.labels = false;
    UBEXUIPanel* p = AddPanel(def);
    Frames(1);
    Message(p, "Heading %=", "Content", 1, [] { return std::string("x"); });
    // Still inside the one-second turn-off, so the panel is showing and the hide below comes from
    // the answer alone.
    Seconds(0.6f);
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
    EXPECT_EQ(p->headingString, "");  // nothing to write to
    p->okButtonPressed();             // no buttons: the operation still answers and hides
    EXPECT_EQ(p->messageState, UBEXMessageState::animatingOut);
    Seconds(1.0f);
    EXPECT_EQ(p->messageState, UBEXMessageState::idle);
}

TEST_F(PanelTest, AMessageSentBeforeThePanelStartedIsNotUndoneByItsStart) {
    MakeCanvas();
    UBEXUIPanel* p = AddPanel(PanelDef{});
    // Same frame as the panel was made: its Start has not run.
    ASSERT_FALSE(p->started_up());
    // Start runs during the second that follows and must leave the panel active with its heading,
    // although the message came first.
    system->showPanel("Panel", nullptr, "Early", {}, -1, ShowAnimationType::none);
    Seconds(1.0f);
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(Heading(p), "Early");
}
