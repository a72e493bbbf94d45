// UBEXUIAnimator: the hidden and shown placements of every placement value at a desktop and a phone screen
// size, the real-time show and hide tweens (also at time scale 0), whole-pixel positions, the attention
// shakes, and animations that overlap (a new show during a hide, a hide during a shake, a new screen size).
#include "game/ui/ubex_ui_animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "messaging_fixture.h"

using engine::Vector2;
using messaging_test::MessagingFixture;
using messaging_test::PanelDef;

namespace {

// A placement as shares of the screen (W, H) and of the panel (w, h): x = sx * W + px * w, likewise y.
struct Spot {
    // The result is the panel's centre. For Top at 1280 x 720 with a 200 x 100 panel, the hidden
    // spot is y = 720 + 50 = 770, just above the screen, and the shown spot is y = 720 - 50 = 670,
    // just inside it; x is 640 in both.
    float sx, px, sy, py;
    Vector2 At(float W, float H, float w, float h) const { return {sx * W + px * w, sy * H + py * h}; }
};

struct PlacementCase {
    PlacementLocation where;
    Spot hidden;  // initialPlacement
    Spot shown;   // finalPlacement, before the offsets
};

// The corners slide vertically, so their x is the same in both spots, while MiddleLeft and
// MiddleRight slide sideways. Middle has one spot for both and moves only by its offsets. The
// value none has no row, since it depends on the designed position and has its own test.
const PlacementCase kPlacements[] = {
    {PlacementLocation::Top, {0.5f, 0, 1, 0.5f}, {0.5f, 0, 1, -0.5f}},
    {PlacementLocation::TopLeft, {0, 0.5f, 1, 0.5f}, {0, 0.5f, 1, -0.5f}},
    {PlacementLocation::TopRight, {1, -0.5f, 1, 0.5f}, {1, -0.5f, 1, -0.5f}},
    {PlacementLocation::MiddleLeft, {0, -0.5f, 0.5f, 0}, {0, 0.5f, 0.5f, 0}},
    {PlacementLocation::MiddleRight, {1, 0.5f, 0.5f, 0}, {1, -0.5f, 0.5f, 0}},
    {PlacementLocation::Middle, {0.5f, 0, 0.5f, 0}, {0.5f, 0, 0.5f, 0}},
    {PlacementLocation::Bottom, {0.5f, 0, 0, -0.5f}, {0.5f, 0, 0, 0.5f}},
    {PlacementLocation::BottomLeft, {0, 0.5f, 0, -0.5f}, {0, 0.5f, 0, 0.5f}},
    {PlacementLocation::BottomRight, {1, -0.5f, 0, -0.5f}, {1, -0.5f, 0, 0.5f}},
};

struct ScreenCase {
    int width, height;
};
// The first size equals the canvas's reference size, giving a scale of 1. The second has a
// different shape, with ratios 2400 / 1280 = 1.875 and 1080 / 720 = 1.5, so the blend of width and
// height in ScaleFor matters as well.
const ScreenCase kScreens[] = {{1280, 720}, {2400, 1080}};

class AnimatorTest : public MessagingFixture {};

// The label tells which panel and screen failed, as the checks run inside loops.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// Float positions may be a hair off a whole number: 769.9995 passes, 769.99 does not.
bool Whole(float v) { return std::abs(v - std::round(v)) < 1e-3f; }

}  // namespace

TEST_F(AnimatorTest, EveryPlacementAtBothScreenSizes) {
    for (const ScreenCase& screen : kScreens) {
        MakeCanvas(screen.width, screen.height);
        std::vector<UBEXUIPanel*> panels;
        for (const PlacementCase& c : kPlacements) {
            PanelDef def;
            // Each panel is named after its placement, which keeps the names distinct; a duplicate
            // would stop the registration of the panels behind it.
            def.name = *engine::EnumOf<PlacementLocation>().NameOf(int(c.where));
            // With the same placement for both ends, one panel checks the hidden and the shown
            // spot of its row.
            def.from = def.to = c.where;
            // Offsets are given as shares of the screen: at 1280 x 720 these are 128 and -36
            // pixels.
            def.xOffset = 0.1f;
            def.yOffset = -0.05f;
            panels.push_back(AddPanel(def));
        }
        Frames(1);
        const float W = float(screen.width), H = float(screen.height);
        // Turns the design units of the 1280 x 720 reference into pixels at this screen size.
        const float s = engine::Canvas::ScaleFor({W, H}, {1280, 720}, 0.5f);
        for (size_t i = 0; i < panels.size(); ++i) {
            UBEXUIPanel* p = panels[i];
            const std::string what = p->gameObject()->name() + " at " + std::to_string(screen.width);
            ExpectNear({p->imageRect.width, p->imageRect.height}, {200 * s, 100 * s}, what + " size");
            // The field itself is converted: it was set to 0.1 and reads 128 after the first frame
            // on the 1280 pixel wide screen.
            EXPECT_NEAR(p->xOffset, 0.1f * W, 0.01f) << what;
            EXPECT_NEAR(p->yOffset, -0.05f * H, 0.01f) << what;
            // The hidden spot is compared without offsets; they are added to the shown spot alone.
            ExpectNear(p->initialPosition, kPlacements[i].hidden.At(W, H, 200 * s, 100 * s),
                       what + " hidden");
            ExpectNear(p->finalPosition,
                       kPlacements[i].shown.At(W, H, 200 * s, 100 * s) + Vector2(0.1f * W, -0.05f * H),
                       what + " shown");
            // Hidden and waiting there.
            EXPECT_EQ(p->messageState, UBEXMessageState::idle);
            EXPECT_FALSE(p->gameObject()->activeSelf()) << what;
            ExpectNear(Position(p), p->initialPosition, what + " waits");
        }
        engine::Destroy(canvas);
        Frames(1);
    }
}

TEST_F(AnimatorTest, PlacementNoneKeepsTheDesignedPositionPlusTheOffsets) {
    for (const ScreenCase& screen : kScreens) {
        MakeCanvas(screen.width, screen.height);
        PanelDef def;
        def.from = def.to = PlacementLocation::none;
        def.position = {100.0f, 50.0f};
        def.xOffset = -0.1f;
        def.yOffset = 0.2f;
        UBEXUIPanel* p = AddPanel(def);
        Frames(1);
        const float W = float(screen.width), H = float(screen.height);
        const float s = engine::Canvas::ScaleFor({W, H}, {1280, 720}, 0.5f);
        // The designed position counts from the screen's centre. At 1280 x 720 the scale is 1, so
        // it is (640 + 100, 360 + 50) = (740, 410), and the offsets of -128 and 144 put the shown
        // spot at (612, 554).
        const Vector2 designed(W / 2 + 100 * s, H / 2 + 50 * s);
        ExpectNear(p->initialPosition, designed, "hidden");
        ExpectNear(p->finalPosition, designed + Vector2(-0.1f * W, 0.2f * H), "shown");
        // A second Init places it the same way (the offsets are not converted twice).
        p->Init();
        ExpectNear(p->finalPosition, designed + Vector2(-0.1f * W, 0.2f * H), "after a second Init");
        engine::Destroy(canvas);
        Frames(1);
    }
}

TEST_F(AnimatorTest, ShowAndHideRunOnRealTimeWhilePausedInWholePixels) {
    MakeCanvas(2400, 1080);  // fractional panel sizes in pixels
    PanelDef def;
    // From Bottom to Top, y can only grow, which the loop below uses to catch a step backwards.
    def.from = PlacementLocation::Bottom;
    def.to = PlacementLocation::Top;
    def.initialScale = 0.5f;
    def.startAlpha = 0.0f;
    def.duration = 0.5f;
    UBEXUIPanel* p = AddPanel(def);
    Frames(1);
    // Set after the first frame, so the panel is initialised and waiting before game time stops.
    engine::Time::SetTimeScale(0.0f);

    int inCalls = 0;
    p->showPanel(ShowAnimationType::none, [&] {
        ++inCalls;
        EXPECT_EQ(p->messageState, UBEXMessageState::animatingIn);  // the callback comes first
    });
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->messageState, UBEXMessageState::animatingIn);
    float lastY = Position(p).y;
    // 20 frames are a third of a second, inside the 0.5 s slide, so each position checked belongs
    // to a panel on its way.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const Vector2 at = Position(p);
        EXPECT_TRUE(Whole(at.x) && Whole(at.y)) << "frame " << i << ": " << at.x << ", " << at.y;
        EXPECT_GE(at.y, lastY);
        lastY = at.y;
    }
    EXPECT_EQ(p->messageState, UBEXMessageState::animatingIn);
    // 32 frames in all, about 0.53 s.
    Frames(12);  // past 0.5 s of real time
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
    EXPECT_EQ(inCalls, 1);
    // finalPosition keeps its fraction; it is the position applied to the panel that is rounded.
    EXPECT_EQ(Position(p), Vector2(std::round(p->finalPosition.x), std::round(p->finalPosition.y)));
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    int outCalls = 0;
    p->hidePanel([&] { ++outCalls; });
    EXPECT_EQ(p->messageState, UBEXMessageState::animatingOut);
    // Stops in the middle of the way out to check whole pixels there too; with the 22 frames that
    // follow, the 0.5 s hide is over.
    Frames(10);
    const Vector2 mid = Position(p);
    EXPECT_TRUE(Whole(mid.x) && Whole(mid.y));
    Frames(22);
    EXPECT_EQ(p->messageState, UBEXMessageState::idle);
    EXPECT_EQ(outCalls, 1);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // Position, scale and alpha must all return to their starting values, because the next show
    // begins from them.
    EXPECT_EQ(Position(p), Vector2(std::round(p->initialPosition.x), std::round(p->initialPosition.y)));
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha, 0.0f);
}

TEST_F(AnimatorTest, AttentionAnimationsShakeAfterArrivalAndSettle) {
    struct Case {
        ShowAnimationType anim;
        // Which of rotation, scale and position the animation is expected to change; the other two
        // must stay still.
        bool turns, scales, moves;
    };
    const Case cases[] = {{ShowAnimationType::shake, true, false, false},
                          {ShowAnimationType::scale, false, true, false},
                          {ShowAnimationType::position, false, false, true},
                          {ShowAnimationType::none, false, false, false}};
    MakeCanvas();
    std::vector<UBEXUIPanel*> panels;
    for (const Case& c : cases) {
        PanelDef def;
        def.name = *engine::EnumOf<ShowAnimationType>().NameOf(int(c.anim));
        def.duration = 0.25f;
        panels.push_back(AddPanel(def));
    }
    Frames(1);
    engine::Time::SetTimeScale(0.0f);  // attention animations are UI animations: real time
    for (size_t i = 0; i < panels.size(); ++i) panels[i]->showPanel(cases[i].anim, nullptr);
    // The slide takes 15 frames, so after 20 the panels have arrived and any attention animation
    // has begun.
    Frames(20);  // arrived
    std::vector<Vector2> shown;
    // The resting places are computed from finalPosition and not read from the panels, which may
    // already be shaking.
    for (UBEXUIPanel* p : panels) shown.push_back(glm::round(p->finalPosition));
    std::vector<float> maxTurn(panels.size()), maxScale(panels.size()), maxMove(panels.size());
    // Two of the five seconds are sampled, keeping the largest deviation, since a single frame
    // could catch a shake near its zero.
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        for (size_t i = 0; i < panels.size(); ++i) {
            engine::Transform* t = panels[i]->transform();
            // Angles beyond 180 are turns the other way: a reading of 345 counts as 360 - 345 = 15
            // degrees.
            maxTurn[i] = std::max(maxTurn[i], std::abs(engine::EulerAngles(t->localRotation()).z > 180
                                                           ? 360 - engine::EulerAngles(t->localRotation()).z
                                                           : engine::EulerAngles(t->localRotation()).z));
            maxScale[i] = std::max(maxScale[i], std::abs(t->localScale().x - 1.0f));
            EXPECT_FLOAT_EQ(t->localScale().z, 1.0f);
            maxMove[i] = std::max(maxMove[i], glm::length(Position(panels[i]) - shown[i]));
        }
    }
    for (size_t i = 0; i < panels.size(); ++i) {
        const std::string what = panels[i]->gameObject()->name();
        // Comparing with the flag works both ways: the animation has to exceed the threshold where
        // expected and stay below it elsewhere. The thresholds keep rounding noise from counting
        // as movement.
        EXPECT_EQ(maxTurn[i] > 1.0f, cases[i].turns) << what << " turned " << maxTurn[i];
        EXPECT_EQ(maxScale[i] > 0.01f, cases[i].scales) << what << " scaled " << maxScale[i];
        EXPECT_EQ(maxMove[i] > 1.0f, cases[i].moves) << what << " moved " << maxMove[i];
        // Upper bounds on the swing, with a small margin: about 20 degrees of turn and a tenth of
        // the scale.
        EXPECT_LE(maxTurn[i], 20.5f) << what;
        EXPECT_LE(maxScale[i], 0.11f) << what;
    }
    // 20 + 120 + 300 frames are about 7.3 s since the call, well past the 0.25 s slide and the
    // five seconds of shaking.
    Frames(5 * 60);  // the five seconds are over: each is back where it arrived
    for (size_t i = 0; i < panels.size(); ++i) {
        EXPECT_NEAR(glm::length(Position(panels[i]) - shown[i]), 0.0f, 0.01f);
        EXPECT_NEAR(panels[i]->transform()->localScale().x, 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(engine::EulerAngles(panels[i]->transform()->localRotation())), 0.0f, 0.01f);
    }
}

TEST_F(AnimatorTest, AShakeStillRunningWhenThePanelHasHiddenIsStoppedAtItsHiddenPlace) {
    MakeCanvas();
    PanelDef def;
    def.duration = 0.25f;
    UBEXUIPanel* p = AddPanel(def);
    Frames(1);
    p->showPanel(ShowAnimationType::position, nullptr);
    Frames(20);
    Frames(10);  // shaking
    p->hidePanel(nullptr);
    EXPECT_TRUE(p->gameObject()->activeSelf());  // the shake keeps going while it leaves
    // The hide takes 15 frames, so it has ended while the shake's own time is still running.
    Frames(20);
    ASSERT_EQ(p->messageState, UBEXMessageState::idle);
    // A shake left running would move the hidden panel during this second, and the exact
    // comparison below would catch it.
    Frames(60);  // the shake's five seconds are not over yet
    EXPECT_EQ(Position(p), Vector2(std::round(p->initialPosition.x), std::round(p->initialPosition.y)));
    // So the next show slides in from the hidden place again.
    p->showPanel(ShowAnimationType::none, nullptr);
    Frames(2);
    // The panel comes down from above; two frames into the slide it must still be well over 10
    // pixels above its goal. A panel left at its shown place would fail here.
    EXPECT_GT(Position(p).y, p->finalPosition.y + 10.0f);
}

TEST_F(AnimatorTest, ANewShowDuringTheHideWinsOverTheHidesEnd) {
    MakeCanvas();
    PanelDef def;
    def.duration = 0.5f;
    UBEXUIPanel* p = AddPanel(def);
    Frames(1);
    p->showPanel(ShowAnimationType::none, nullptr);
    // 40 frames outlast the 0.5 s show, which takes 30, so the hide starts from a panel at rest.
    Frames(40);
    p->hidePanel(nullptr);
    Frames(6);
    p->showPanel(ShowAnimationType::none, nullptr);  // the hide would have ended 24 frames later
    // One second passes the point where the first hide would have ended as well as the end of the
    // new show. If the old hide still finished, the panel would be idle and switched off here.
    Frames(60);
    EXPECT_EQ(p->messageState, UBEXMessageState::showing);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(Position(p), Vector2(std::round(p->finalPosition.x), std::round(p->finalPosition.y)));
}

TEST_F(AnimatorTest, AHideDuringTheShowEndsHidden) {
    MakeCanvas();
    PanelDef def;
    UBEXUIPanel* p = AddPanel(def);
    Frames(1);
    p->showPanel(ShowAnimationType::shake, nullptr);
    // The hide comes ten frames after the call that asked for a shake, and the panel must end
    // without any turn left over from it.
    Frames(10);
    p->hidePanel(nullptr);
    Frames(60);
    EXPECT_EQ(p->messageState, UBEXMessageState::idle);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_NEAR(glm::length(engine::EulerAngles(p->transform()->localRotation())), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, ResetPanelIsIdleAtOnceAndAnInterruptedShowNeverFinishes) {
    MakeCanvas();
    UBEXUIPanel* p = AddPanel(PanelDef{});
    Frames(1);
    int inCalls = 0;
    p->showPanel(ShowAnimationType::none, [&] { ++inCalls; });
    Frames(5);
    // The state and the switched-off object are checked with no frame in between, so the reset has
    // to take effect within the call.
    p->resetPanel();
    EXPECT_EQ(p->messageState, UBEXMessageState::idle);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // Leaves a second in which the interrupted show could still call back or set the state to
    // showing; neither may happen.
    Frames(60);
    EXPECT_EQ(inCalls, 0);
    EXPECT_EQ(p->messageState, UBEXMessageState::idle);
}

TEST_F(AnimatorTest, ANewScreenSizeMovesThePlacementsBeforeTheNextShow) {
    MakeCanvas(1280, 720);
    PanelDef def;
    def.from = PlacementLocation::MiddleRight;
    def.to = PlacementLocation::TopRight;
    def.yOffset = -0.1f;
    UBEXUIPanel* p = AddPanel(def);
    Frames(1);
    // The panel has already been placed for 1280 x 720, so its stored positions have to be worked
    // out again.
    engine::Canvas::SetScreenSize(2400, 1080);  // the window was resized
    Frames(1);
    const float s = engine::Canvas::ScaleFor({2400, 1080}, {1280, 720}, 0.5f);
    p->showPanel(ShowAnimationType::none, nullptr);
    ExpectNear(p->initialPosition, {2400 + 100 * s, 540}, "hidden");
    // The 108 is a tenth of the new height. The offset must come from the share given at the
    // start, as the 72 pixels worked out for a height of 720 would put the panel too low.
    ExpectNear(p->finalPosition, {2400 - 100 * s, 1080 - 50 * s - 108}, "shown");
    Frames(40);
    EXPECT_EQ(Position(p), Vector2(std::round(p->finalPosition.x), std::round(p->finalPosition.y)));
}

TEST_F(AnimatorTest, APanelOutsideACanvasSaysSoAndKeepsItsPosition) {
    engine::GameObject* g = engine::CreateUIObject("Loose", nullptr);
    g->transform()->SetPosition({30.0f, 40.0f, 0.0f});
    auto* a = g->AddComponent<UBEXUIAnimator>();
    // Neither end refers to a screen edge, so the object's own position is the one to keep.
    a->initialPlacement = a->finalPlacement = PlacementLocation::none;
    Frames(1);
    EXPECT_TRUE(log.HasError("not under a canvas"));
    EXPECT_EQ(a->finalPosition, Vector2(30.0f, 40.0f));
    // Hidden and shown place are the same here, yet the show must still run its course and reach
    // the showing state.
    a->ShowNow(ShowAnimationType::none);
    Frames(70);
    EXPECT_EQ(a->messageState, UBEXMessageState::showing);
}
