// The master canvas prefab: its eight panels and their parts, where they stand hidden and shown on a desktop
// and a phone screen (inside the screen, out of each other's way), the game's four messages on it, touches
// through the plain messages, and the Sandbox.Messages scene.
#include "scenes/messaging/messaging_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "game/ui/ubex_messaging_system.h"
#include "scenes/messaging/sandbox_messages.h"
#include "support/test_support.h"

using engine::Rect;
using engine::Vector2;

namespace {

// Builds the real messaging canvas at a chosen screen size and checks it in two ways: by
// arithmetic on each panel's placements, scales and alphas, and by running frames while messages
// are shown, time out or are answered. Build() sets the screen, creates the canvas, runs a frame
// and fills `system`, which Panel() and the tests then read; the sandbox test loads a scene
// instead and takes `system` from the static Instance. Screen size is global state, so the fixture
// puts it back when it is destroyed.
constexpr float kFrame = 1.0f / 60.0f;

// The two lists together must name the whole set: the first test expects eight panels and looks
// each of these up. A new panel needs an entry here and a new count there.
const char* const kGamePanels[] = {"OnScreenMessageTop", "OnScreenMessageMid", "OnScreenMessageCenter",
                                   "OnScreenMessageCenterQ"};
const char* const kDemoPanels[] = {"Panel_Ok_Cross", "Panel_SideMessageLeftMiddle",
                                   "Panel_SideMessageRightMiddle", "Panel_SideMessageRightMiddleWithOk"};

struct Screen {
    int width, height;
};
// One 16:9 and one wider 20:9 screen, so a placement that only works at one aspect ratio shows up.
const Screen kScreens[] = {{1280, 720}, {2400, 1080}};

class MessagingCanvasTest : public ::testing::Test {
protected:
    // The size is set through a static call and would otherwise carry over from a 2400x1080 test
    // into whichever test runs next.
    ~MessagingCanvasTest() override { engine::Canvas::SetScreenSize(1280, 720); }

    // The size is set before the canvas exists, and a frame is run before anything is read, so
    // placements are worked out for this screen. A later Build() overwrites `canvas` and `system`,
    // so the old canvas has to be destroyed by the caller first.
    void Build(int width, int height) {
        engine::Canvas::SetScreenSize(width, height);
        canvas = scenes::CreateMessagingCanvas();
        Frames(1);
        system = canvas->GetComponent<UbexMessagingSystem>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    UBEXUIPanel* Panel(const std::string& name) { return system->panel(name); }
    // Where the panel's rectangle lies shown (at its end scale) or hidden (at its initial scale), pixels.
    static Rect Shown(UBEXUIPanel* p) {
        // Positions are centres, so half the scaled size is taken off each. A 200x100 panel at end
        // scale 1.5 is 300x150; centred on (640, 360) its corner lies at (490, 285).
        const Vector2 size = Vector2(p->imageRect.width, p->imageRect.height) * p->endScale;
        return Rect{p->finalPosition.x - size.x / 2, p->finalPosition.y - size.y / 2, size.x, size.y};
    }
    // The same sum with the starting scale and position. Both read stored placement values, so a
    // panel need not be showing to be measured.
    static Rect Hidden(UBEXUIPanel* p) {
        const Vector2 size = Vector2(p->imageRect.width, p->imageRect.height) * p->initialScale;
        return Rect{p->initialPosition.x - size.x / 2, p->initialPosition.y - size.y / 2, size.x, size.y};
    }

    testing_support::LogCapture log;
    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    UbexMessagingSystem* system = nullptr;
};

}  // namespace

TEST_F(MessagingCanvasTest, HoldsTheEightPanelsWithTheirPartsOnItsOwnCanvas) {
    Build(1280, 720);
    EXPECT_EQ(canvas->parent(), nullptr);
    ASSERT_TRUE(canvas->GetComponent<engine::Canvas>());
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->sortingOrder, scenes::kMessagingCanvasSortingOrder);
    EXPECT_EQ(UbexMessagingSystem::Instance.get(), system);
    EXPECT_EQ(system->panelNames().size(), 8u);
    for (const char* name : kGamePanels) ASSERT_TRUE(Panel(name)) << name;
    for (const char* name : kDemoPanels) ASSERT_TRUE(Panel(name)) << name;
    // Nothing has been asked for yet, so every panel must be idle with its object switched off and
    // a priority of 0.
    for (const std::string& name : system->panelNames()) {
        UBEXUIPanel* p = Panel(name);
        EXPECT_TRUE(p->headingText) << name;
        EXPECT_TRUE(p->canvasGroup) << name;
        EXPECT_EQ(p->messageState, UBEXMessageState::idle) << name;
        EXPECT_FALSE(p->gameObject()->activeSelf()) << name;
        EXPECT_EQ(p->currentlyShowingMessagePriority, 0) << name;
    }
    for (const char* name : {"OnScreenMessageCenterQ", "Panel_Ok_Cross"}) {
        EXPECT_TRUE(Panel(name)->okButton && Panel(name)->closeButton) << name;
        EXPECT_TRUE(Panel(name)->okButtonText && Panel(name)->closeButtonText) << name;
    }
    EXPECT_TRUE(Panel("OnScreenMessageCenter")->contentText);
    EXPECT_TRUE(Panel("OnScreenMessageCenterQ")->contentText);
    // "Enemy Killed!" has no other panel of its kind to fall back on.
    int sameKind = 0;
    // Each comparison adds 0 or 1, and the panel matches itself, so a total of 1 means it is alone
    // in its type. The refusal in the phone screen test rests on this.
    for (const std::string& name : system->panelNames())
        sameKind += Panel(name)->messageType == Panel("OnScreenMessageMid")->messageType;
    EXPECT_EQ(sameKind, 1);
}

TEST_F(MessagingCanvasTest, ShownPanelsAreOnScreenAndHiddenOnesOffItOrInvisibleAtBothSizes) {
    for (const Screen& s : kScreens) {
        Build(s.width, s.height);
        const Rect screen{0, 0, float(s.width), float(s.height)};
        for (const std::string& name : system->panelNames()) {
            UBEXUIPanel* p = Panel(name);
            const Rect shown = Shown(p), hidden = Hidden(p);
            const std::string what = name + " at " + std::to_string(s.width);
            // Half a pixel of slack on each edge allows for rounding in the placement sums.
            EXPECT_GE(shown.xMin(), -0.5f) << what;
            EXPECT_GE(shown.yMin(), -0.5f) << what;
            EXPECT_LE(shown.xMax(), screen.width + 0.5f) << what;
            EXPECT_LE(shown.yMax(), screen.height + 0.5f) << what;
            // Lying wholly past one edge is enough. A panel whose right edge is at x = 0.3 counts
            // as off to the left, while one that still reaches in must start fully transparent.
            const bool offScreen = hidden.xMax() <= 0.5f || hidden.xMin() >= screen.width - 0.5f ||
                                   hidden.yMax() <= 0.5f || hidden.yMin() >= screen.height - 0.5f;
            EXPECT_TRUE(offScreen || p->startAlpha == 0.0f) << what;
            // The small margin lets equal alphas pass, as for a panel that slides in at 1 and
            // stays at 1; only fading down on the way in fails.
            EXPECT_LT(p->startAlpha, p->endAlpha + 1e-6f) << what;
        }
        // Panels that are on screen together keep out of each other's way.
        const std::vector<std::pair<std::string, std::string>> together = {
            {"OnScreenMessageTop", "OnScreenMessageMid"},
            {"Panel_SideMessageLeftMiddle", "OnScreenMessageCenterQ"},
            {"Panel_SideMessageRightMiddle", "OnScreenMessageCenterQ"},
            {"Panel_SideMessageRightMiddleWithOk", "OnScreenMessageCenterQ"},
            {"Panel_SideMessageRightMiddle", "Panel_SideMessageRightMiddleWithOk"},
            {"Panel_SideMessageLeftMiddle", "Panel_Ok_Cross"},
            {"Panel_SideMessageRightMiddleWithOk", "Panel_Ok_Cross"},
            {"OnScreenMessageTop", "OnScreenMessageCenterQ"},
        };
        // These are end positions, so panels may still cross while they are moving.
        for (auto& [a, b] : together)
            EXPECT_FALSE(Shown(Panel(a)).Overlaps(Shown(Panel(b)))) << a << " and " << b << " at " << s.width;
        // The old canvas goes, and a frame is run, before the next size is built, so two messaging
        // systems do not compete for Instance.
        engine::Destroy(canvas);
        Frames(1);
    }
}

TEST_F(MessagingCanvasTest, TheGamesMessagesOnAPhoneScreen) {
    Build(2400, 1080);
    // The 1 after the content limits how long the message stays: both panels are idle again after
    // 30 frames and 1.6 s, about 2.1 s in all. The question further down passes -1 and is still
    // showing after 5 s.
    system->showPanel(
        "OnScreenMessageTop", [] { return std::string(); }, "Taking Damage!", {}, 1, ShowAnimationType::none,
        nullptr, 0, false);
    EXPECT_TRUE(system->showPanelWithFallBack(
        "OnScreenMessageMid", [] { return std::string(); }, "Enemy Killed!", {}, 1, ShowAnimationType::none,
        nullptr, 0, false));
    Frames(30);
    // Half a second in, the panel is still busy and no other has its type, so the same request has
    // nowhere to go and is turned down.
    EXPECT_FALSE(system->showPanelWithFallBack("OnScreenMessageMid", nullptr, "Enemy Killed!", {}, 1,
                                               ShowAnimationType::none));
    for (const char* name : {"OnScreenMessageTop", "OnScreenMessageMid"}) {
        UBEXUIPanel* p = Panel(name);
        EXPECT_EQ(p->messageState, UBEXMessageState::showing) << name;
        // A shown panel rests on whole pixels, so the expected position is rounded before the
        // exact comparison.
        EXPECT_EQ(Vector2(p->transform()->position()), glm::round(p->finalPosition)) << name;
    }
    EXPECT_EQ(Panel("OnScreenMessageTop")->headingText->text, "Taking Damage!");
    engine.RunFor(1.6f, kFrame);
    EXPECT_EQ(Panel("OnScreenMessageTop")->messageState, UBEXMessageState::idle);
    EXPECT_EQ(Panel("OnScreenMessageMid")->messageState, UBEXMessageState::idle);

    system->showPanel("OnScreenMessageCenter", nullptr, "GOOD JOB!",
                      "Happy Patrolling in your new wheels\nInterceptor Unlocked", 3, ShowAnimationType::none,
                      [](bool) {});
    Frames(60);
    EXPECT_EQ(Panel("OnScreenMessageCenter")->contentText->text,
              "Happy Patrolling in your new wheels\nInterceptor Unlocked");
    engine.RunFor(3.0f, kFrame);
    EXPECT_EQ(Panel("OnScreenMessageCenter")->messageState, UBEXMessageState::idle);

    // The question, answered through the real pointer routing: yes, then no.
    for (bool yes : {true, false}) {
        // The callback keeps a reference to this vector, so each round sees its panel back to idle
        // before the vector goes out of scope.
        std::vector<bool> answers;
        system->showPanel("OnScreenMessageCenterQ", nullptr, "NOT ENOUGH MONEY",
                          "You Dont Have Enough Money Officer.\n Get Some ?.", -1, ShowAnimationType::none,
                          [&](bool a) { answers.push_back(a); });
        engine.RunFor(5.0f, kFrame);
        UBEXUIPanel* q = Panel("OnScreenMessageCenterQ");
        ASSERT_EQ(q->messageState, UBEXMessageState::showing);
        // The ok button must answer true and the close button false. The click has to report
        // success too, or a covered button would look like a missing answer.
        ASSERT_TRUE((yes ? q->okButton : q->closeButton)->SimulateClick());
        // Comparing the whole vector also catches a callback that runs twice for one click.
        EXPECT_EQ(answers, std::vector<bool>{yes});
        engine.RunFor(1.0f, kFrame);
        EXPECT_EQ(q->messageState, UBEXMessageState::idle);
    }
}

// All three messages use -1 so that none times out during the 60 frames before the raycasts.
TEST_F(MessagingCanvasTest, PlainMessagesLetTouchesThroughQuestionsCatchThem) {
    Build(1280, 720);
    system->showPanel("OnScreenMessageTop", nullptr, "Taking Damage!", {}, -1, ShowAnimationType::none);
    system->showPanel("Panel_SideMessageLeftMiddle", nullptr, "Kill 10 Enemies", {}, -1,
                      ShowAnimationType::none);
    system->showPanel("OnScreenMessageCenterQ", nullptr, "Q", "?", -1, ShowAnimationType::none);
    Frames(60);
    // Brings the canvases up to date before the raycasts, which depend on where the graphics now
    // lie.
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(engine::EventSystem::Raycast(Panel("OnScreenMessageTop")->finalPosition), nullptr);
    EXPECT_EQ(engine::EventSystem::Raycast(Panel("Panel_SideMessageLeftMiddle")->finalPosition), nullptr);
    engine::GameObject* hit = engine::EventSystem::Raycast(Panel("OnScreenMessageCenterQ")->finalPosition);
    ASSERT_NE(hit, nullptr);
    // The ray may land on a label or button inside the panel, so the panel is looked for upwards
    // from whatever was hit.
    EXPECT_EQ(hit->GetComponentInParent<UBEXUIPanel>(), Panel("OnScreenMessageCenterQ"));
}

TEST_F(MessagingCanvasTest, SandboxSceneShowsTheQuestionAndWalksThroughThePanels) {
    scenes::RegisterSandboxMessagesScene();
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox.Messages"));
    engine.RunFor(3.0f, kFrame);
    system = UbexMessagingSystem::Instance.get();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(Panel("OnScreenMessageCenterQ")->messageState, UBEXMessageState::showing);
    EXPECT_EQ(Panel("OnScreenMessageTop")->messageState, UBEXMessageState::showing);
    // rfind with position 0 is a starts-with test. "Time Left 0:4" accepts 0:40 to 0:49, so the
    // check does not hang on the exact second.
    EXPECT_EQ(Panel("Panel_SideMessageRightMiddle")->headingText->text.rfind("Time Left 0:4", 0), 0u)
        << Panel("Panel_SideMessageRightMiddle")->headingText->text;  // the live countdown
    engine.RunFor(15.0f, kFrame);                                     // the round goes through every panel
    engine::GameObject* director = engine::GameObject::Find("MessagesDirector");
    ASSERT_NE(director, nullptr);
    // The director is picked out by its type's name and its flag read through the registry, so no
    // declaration of its class is needed here.
    for (auto& c : director->components()) {
        if (c->GetType().name != "SandboxMessagesDirector") continue;
        const auto second = engine::Registry::Get(engine::Value::FromObject(c.get()), "secondKillShown");
        ASSERT_TRUE(second.has_value());
        EXPECT_FALSE(second->AsBool());  // the second kill notice found no free panel
    }
    // Panels may be idle again by now, so the state cannot tell who had a turn; a heading that is
    // no longer empty does.
    for (const std::string& name : system->panelNames())
        EXPECT_FALSE(Panel(name)->headingString.empty()) << name << " was never shown";
    EXPECT_TRUE(log.Has("the player wants coins"));
    EXPECT_TRUE(log.errors().empty()) << (log.errors().empty() ? "" : log.errors().front());
}
