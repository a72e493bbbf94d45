// UbexMessagingSystem: registration of the panels below the master canvas, the priority rule, the fallback
// search and its answers, unknown names, and the operations scenarios call by name.
#include "game/ui/ubex_messaging_system.h"

#include <gtest/gtest.h>

#include "messaging_fixture.h"

using messaging_test::MessagingFixture;
using messaging_test::PanelDef;

namespace {

// Exercises UbexMessagingSystem from panel registration to the choice of the panel that takes a
// message. A test calls MakeCanvas, adds panels, and runs a frame so that they are registered;
// only then does it send messages. Show uses the plain call, which applies the priority rule to
// the named panel, while ShowWithFallBack looks for an idle panel and reports whether one took the
// message. Results are read from the panels' headings and message states.
class MessagingSystemTest : public MessagingFixture {
protected:
    UBEXUIPanel* Panel(const std::string& name, UBEXUIMessageType type, int priority = 0) {
        PanelDef def;
        def.name = name;
        def.type = type;
        def.priority = priority;
        // A slide of 0.25 s takes 15 frames, short enough for the tests to wait out in a few
        // frames.
        def.duration = 0.25f;
        return AddPanel(def);
    }
    // turnOff is the time in seconds after which the panel leaves; -1 keeps it showing until
    // something else hides it.
    void Show(const std::string& name, const std::string& heading, int priority = 0, int turnOff = 1) {
        system->showPanel(name, nullptr, heading, {}, turnOff, ShowAnimationType::none, nullptr, priority);
    }
    bool ShowWithFallBack(const std::string& name, const std::string& heading, int priority = 0) {
        return system->showPanelWithFallBack(name, nullptr, heading, {}, 1, ShowAnimationType::none, nullptr,
                                             priority);
    }
};

}  // namespace

TEST_F(MessagingSystemTest, RegistersEveryPanelBelowItInHierarchyOrderAndIsTheInstance) {
    MakeCanvas();
    EXPECT_EQ(UbexMessagingSystem::Instance.get(), system);
    Panel("A", UBEXUIMessageType::edgeMessage);
    engine::GameObject* group = engine::CreateUIObject("Group", canvas);
    PanelDef nested;
    nested.name = "B";
    // B sits one level deeper between A and C, so the expected order A, B, C shows that the search
    // goes into a child before it moves on to the next sibling.
    AddPanel(nested, group);
    Panel("C", UBEXUIMessageType::edgeMessage);
    group->SetActive(false);  // inactive panels register too
    // The panels have to be in place before this frame, by whose end they are registered.
    Frames(1);
    EXPECT_EQ(system->masterCanvas.get(), canvas);
    EXPECT_EQ(system->panelNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(system->UBEXUIPanelDictionary.size(), 3u);
    EXPECT_EQ(system->panel("B")->gameObject()->parent(), group);
}

TEST_F(MessagingSystemTest, ADuplicatePanelNameStopsTheRegistrationThere) {
    MakeCanvas();
    Panel("A", UBEXUIMessageType::edgeMessage);
    UBEXUIPanel* first = Panel("Twin", UBEXUIMessageType::edgeMessage);
    Panel("Twin", UBEXUIMessageType::edgeMessage);
    Panel("Late", UBEXUIMessageType::edgeMessage);
    Frames(1);
    EXPECT_TRUE(log.HasError("two message panels are named 'Twin'"));
    // The second Twin ends the registration: the first one keeps the name, and Late, which comes
    // after the clash, cannot be found although its own name is unique.
    EXPECT_EQ(system->panelNames(), (std::vector<std::string>{"A", "Twin"}));
    EXPECT_EQ(system->panel("Twin"), first);
    EXPECT_EQ(system->panel("Late"), nullptr);
}

TEST_F(MessagingSystemTest, PriorityRuleDecidesWhetherABusyPanelTakesTheNewMessage) {
    struct Case {
        int panelPriority;
        bool busy;
        int callPriority;
        bool replaced;
    };
    const Case cases[] = {
        {0, false, 5, true},  // idle panels take everything
        {0, true, 0, true},   // the defaults: a showing panel restarts with the new texts at once
        {0, true, 1, false},  // a higher priority than the panel's threshold is dropped
        {3, true, 3, true},   // equal to the threshold
        {3, true, 2, true},   // below it
        {3, true, 4, false},
    };
    // Every case gets its own canvas and system, so no busy panel or leftover heading carries over
    // to the next.
    for (const Case& c : cases) {
        MakeCanvas();
        UBEXUIPanel* p = Panel("P", UBEXUIMessageType::onScreenMessage, c.panelPriority);
        Frames(1);
        if (c.busy) {
            // Priority 0 is taken because the panel is idle, and -1 keeps the message up. The 30
            // frames, half a second, outlast the 0.25 s slide, so the panel is showing when the
            // second call comes.
            Show("P", "first", 0, -1);
            Frames(30);
            ASSERT_EQ(p->messageState, UBEXMessageState::showing);
        }
        Show("P", "second", c.callPriority, -1);
        Frames(1);
        // A message is taken if the panel is idle or the call's priority is not above the panel's.
        // With panel priority 3 and a busy panel, a call of 3 replaces the heading, while a call
        // of 4 leaves "first" standing.
        EXPECT_EQ(Heading(p) == "second", c.replaced)
            << "panel " << c.panelPriority << (c.busy ? " busy" : " idle") << ", call " << c.callPriority;
        if (c.busy && c.replaced) {
            // Taking a message while busy starts the show afresh, so the state goes back from
            // showing to animatingIn.
            EXPECT_EQ(p->messageState, UBEXMessageState::animatingIn);
        }
        // The frame after Destroy lets the old canvas go before the next case builds another.
        engine::Destroy(canvas);
        Frames(1);
    }
}

TEST_F(MessagingSystemTest, EnemyKilledTwiceWithinASecondShowsOnceAndTheSecondCallIsFalse) {
    MakeCanvas();
    UBEXUIPanel* mid = Panel("OnScreenMessageMid", UBEXUIMessageType::onScreenMessage);
    Panel("OnScreenMessageTop", UBEXUIMessageType::edgeMessage);  // another kind: no fallback there
    Frames(1);
    EXPECT_TRUE(ShowWithFallBack("OnScreenMessageMid", "Enemy Killed!"));
    Seconds(0.5f);
    ASSERT_EQ(mid->messageState, UBEXMessageState::showing);
    EXPECT_FALSE(ShowWithFallBack("OnScreenMessageMid", "Enemy Killed!"));
    EXPECT_EQ(mid->messageState, UBEXMessageState::showing);  // not restarted
    // This makes 1.05 s since the first call. The turn-off time of 1 s has just passed and the
    // 0.25 s slide out is under way; a turn-off restarted by the second call would have fallen at
    // 1.5 s.
    Seconds(0.55f);  // so the first turn-off still holds: not extended by the second call
    EXPECT_EQ(mid->messageState, UBEXMessageState::animatingOut);
    Seconds(1.0f);  // hidden
    EXPECT_EQ(mid->messageState, UBEXMessageState::idle);
    EXPECT_TRUE(ShowWithFallBack("OnScreenMessageMid", "Enemy Killed!"));
}

TEST_F(MessagingSystemTest, FallbackGoesToTheFirstIdlePanelOfTheSameKind) {
    MakeCanvas();
    UBEXUIPanel* a = Panel("A", UBEXUIMessageType::edgeMessageWithButton);
    UBEXUIPanel* other = Panel("Other", UBEXUIMessageType::edgeMessage);
    UBEXUIPanel* b = Panel("B", UBEXUIMessageType::edgeMessageWithButton);
    UBEXUIPanel* c = Panel("C", UBEXUIMessageType::edgeMessageWithButton);
    Frames(1);
    EXPECT_EQ(system->getFreePanelOfType(UBEXUIMessageType::edgeMessageWithButton), a);
    EXPECT_EQ(system->getFreePanelOfType(UBEXUIMessageType::panelMessage), nullptr);
    // The named panel comes first when it is idle, even though A precedes it in the order of
    // registration.
    EXPECT_EQ(system->checkPanelAndReturnFallBack("C"), c);  // idle: itself
    EXPECT_TRUE(ShowWithFallBack("C", "one"));
    EXPECT_TRUE(ShowWithFallBack("C", "two"));  // C busy: the first idle one of its kind
    EXPECT_EQ(Heading(c), "one");
    EXPECT_EQ(Heading(a), "two");
    // C and A are busy by now, so B is next. Other is idle as well but of a different type, and
    // must be passed over.
    EXPECT_TRUE(ShowWithFallBack("C", "three"));
    EXPECT_EQ(Heading(b), "three");
    EXPECT_FALSE(ShowWithFallBack("C", "four"));  // all three busy
    EXPECT_EQ(other->messageState, UBEXMessageState::idle);
    EXPECT_EQ(system->checkPanelAndReturnFallBack("C"), nullptr);
}

TEST_F(MessagingSystemTest, TheFallbackOnlyEverFindsIdlePanelsSoAnyPriorityIsTaken) {
    MakeCanvas();
    UBEXUIPanel* p = Panel("P", UBEXUIMessageType::panelMessage, 0);
    Frames(1);
    EXPECT_TRUE(ShowWithFallBack("P", "high", 9));  // above the threshold, but the panel is idle
    EXPECT_EQ(Heading(p), "high");
    // Priority 0 would be enough to replace the text through showPanel; the fallback call refuses
    // because it does not consider busy panels at all.
    EXPECT_FALSE(ShowWithFallBack("P", "again", 0));  // busy, and no other panel of its kind
    Frames(1);
    EXPECT_EQ(Heading(p), "high");
}

TEST_F(MessagingSystemTest, UnknownNamesDoNothing) {
    MakeCanvas();
    UBEXUIPanel* p = Panel("P", UBEXUIMessageType::panelMessage);
    Frames(1);
    Show("Missing", "x");
    // A missing name does not lead to a fallback: P is idle, yet it stays untouched and the answer
    // is false.
    EXPECT_FALSE(ShowWithFallBack("Missing", "x"));
    EXPECT_EQ(system->checkPanelAndReturnFallBack("Missing"), nullptr);
    EXPECT_EQ(p->messageState, UBEXMessageState::idle);
    EXPECT_TRUE(log.errors().empty());
    // Both calls have to cope with a panel that was never shown.
    system->forceHideAllPanels();
    system->forceResetAllPanels();
}

TEST_F(MessagingSystemTest, TheGamesCallsReachTheRightPanelsWithTheirSettings) {
    MakeCanvas();
    PanelDef q;
    q.name = "OnScreenMessageCenterQ";
    q.buttons = true;
    UBEXUIPanel* question = AddPanel(q);
    UBEXUIPanel* top = Panel("OnScreenMessageTop", UBEXUIMessageType::edgeMessage);
    Frames(1);
    system->showPanel(
        "OnScreenMessageTop", [] { return std::string(); }, "Taking Damage!", {}, 1, ShowAnimationType::none,
        nullptr, 0, true);
    int gifts = 0;
    system->showPanel("OnScreenMessageCenterQ", nullptr, "NOT ENOUGH MONEY",
                      "You Dont Have Enough Money Officer.\n Get Some ?.", -1, ShowAnimationType::none,
                      [&](bool yes) { gifts += yes; });
    Frames(1);
    EXPECT_EQ(Heading(top), "Taking Damage!");
    EXPECT_EQ(Content(question), "You Dont Have Enough Money Officer.\n Get Some ?.");
    // Two seconds cover the top panel's turn-off after 1 s and its slide out, while the question,
    // sent with -1, goes on waiting for an answer.
    Seconds(2.0f);
    EXPECT_EQ(top->messageState, UBEXMessageState::idle);
    EXPECT_EQ(question->messageState, UBEXMessageState::showing);
    ASSERT_TRUE(question->okButton->SimulateClick());
    EXPECT_EQ(gifts, 1);
}

TEST_F(MessagingSystemTest, ScenariosCallTheShortFormsByName) {
    MakeCanvas();
    UBEXUIPanel* p = Panel("OnScreenMessageMid", UBEXUIMessageType::onScreenMessage);
    Frames(1);
    const engine::Value self = engine::Value::FromObject(system);
    using engine::Value;
    // Only the leading arguments are given: name, heading, content and turn-off time. The rest
    // take their defaults.
    auto shown = engine::Registry::Call(self, "showPanelWithFallBack",
                                        {Value::String("OnScreenMessageMid"), Value::String("Enemy Killed!"),
                                         Value::String(""), Value::Int(1)});
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->AsBool());
    EXPECT_EQ(Heading(p), "Enemy Killed!");
    // The panel type is passed as the enum value's name, and an empty search comes back as a null
    // value.
    auto free = engine::Registry::Call(self, "getFreePanelOfType", {Value::String("onScreenMessage")});
    ASSERT_TRUE(free.has_value());
    EXPECT_TRUE(free->isNull());  // the only one is busy
    // Unlike the fallback form, showPanel may replace the text of a busy panel, so the same panel
    // now reads "Again" and animates in once more.
    ASSERT_TRUE(engine::Registry::Call(
        self, "showPanel",
        {Value::String("OnScreenMessageMid"), Value::String("Again"), Value::String(""), Value::Int(-1)}));
    EXPECT_EQ(Heading(p), "Again");
    auto state = engine::Registry::Get(Value::FromObject(p), "messageState");
    ASSERT_TRUE(state.has_value());
    // The state reads back as the enum value's name, the form in which a scenario can compare it.
    EXPECT_EQ(state->ToString(), "animatingIn");
}
