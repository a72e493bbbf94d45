// The input state over frames: down, held and up edges, taps between frames, axis smoothing, virtual sources,
// bindings and the single error line for an unknown name.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "support/test_support.h"

namespace engine {
namespace {

// Feeds keys, mouse, wheel and virtual sources into the input state and checks what each frame
// then reports. Events are queued between frames, and Input::BeginFrame turns them into held
// states, down and up edges, axis values and mouse deltas that stay fixed until the next call. The
// tests therefore feed first, call Frame and read afterwards. Input is static and shared, so the
// fixture resets it around each test, and tests that loop over cases reset it again for each case.
// The log capture lets a test count the errors that its calls produced.
constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // The frame time is a parameter because axis smoothing depends on it; one test passes values
    // that are not usable times.
    static void Frame(float dt = kFrame) { Input::BeginFrame(dt); }

    testing_support::LogCapture log_;
};

//-----------------------------------------------------------------------------
// Edges of everything that can be held
//-----------------------------------------------------------------------------

// One thing that can be held, fed and read the way its device does it.
struct Holdable {
    const char* label;
    // Takes true for a press and false for a release. It just queues the event, so a frame has to
    // run before the readers below can change.
    std::function<void(bool)> feed;
    std::function<bool()> held, down, up;
};

// Four routes into the state that must show the same edges: a key, a mouse button, a named button
// driven by its key, and a virtual button. Rope has no built-in key, so its name becomes known
// through the first feed. That is why a test has to feed it before reading it if the log is to
// stay empty.
std::vector<Holdable> Holdables() {
    return {
        {"key W", [](bool d) { Input::QueueKey(KeyCode::W, d); }, [] { return Input::GetKey(KeyCode::W); },
         [] { return Input::GetKeyDown(KeyCode::W); }, [] { return Input::GetKeyUp(KeyCode::W); }},
        {"mouse button 1", [](bool d) { Input::QueueMouseButton(1, d); },
         [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonDown(1); },
         [] { return Input::GetMouseButtonUp(1); }},
        {"button Jump from Space", [](bool d) { Input::QueueKey(KeyCode::Space, d); },
         [] { return Input::GetButton("Jump"); }, [] { return Input::GetButtonDown("Jump"); },
         [] { return Input::GetButtonUp("Jump"); }},
        {"virtual button Rope", [](bool d) { Input::SetVirtualButton("Rope", d); },
         [] { return Input::GetButton("Rope"); }, [] { return Input::GetButtonDown("Rope"); },
         [] { return Input::GetButtonUp("Rope"); }},
    };
}

// Groups the three flags so that one comparison checks a whole frame and a failure shows them
// together.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

// GoogleTest uses this operator to print a mismatch; without it the struct would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

TEST_F(InputTest, EdgesAndTapsOfEverythingThatCanBeHeld) {
    // Feeds before each frame (true = press, false = release) and what that frame must see.
    struct Sequence {
        const char* label;
        // feeds[f] holds the events queued before frame f and seen[f] what that frame must report,
        // so both lists need the same length. An empty entry is a frame without events.
        std::vector<std::vector<bool>> feeds;
        std::vector<Seen> seen;
    } sequences[] = {
        {"press, hold with a repeat, release",
         {{true}, {true}, {false}, {}},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"tap between two frames",
         {{true, false}, {}, {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"two taps between two frames",
         {{true, false, true, false}, {}, {}, {}, {}},
         {{true, true, false},
          {false, false, true},
          {true, true, false},
          {false, false, true},
          {false, false, false}}},
        {"release of something never held", {{false}, {}}, {{false, false, false}, {false, false, false}}},
    };
    for (const Holdable& h : Holdables()) {
        for (const Sequence& seq : sequences) {
            SCOPED_TRACE(std::string(h.label) + ", " + seq.label);
            Input::Reset();
            for (size_t f = 0; f < seq.seen.size(); ++f) {
                for (bool press : seq.feeds[f]) h.feed(press);
                Frame();
                EXPECT_EQ((Seen{h.held(), h.down(), h.up()}), seq.seen[f]) << "frame " << f + 1;
                // Nothing else is held during a case, so anyKey must agree with the one thing
                // under test. This also shows that it counts mouse buttons and virtual buttons.
                EXPECT_EQ(Input::anyKey(), seq.seen[f].held) << "frame " << f + 1;
                EXPECT_EQ(Input::anyKeyDown(), seq.seen[f].down) << "frame " << f + 1;
            }
        }
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(InputTest, FedEventsWaitForTheNextFrame) {
    for (const Holdable& h : Holdables()) {
        SCOPED_TRACE(h.label);
        Input::Reset();
        h.feed(true);
        EXPECT_FALSE(h.held());
        Frame();
        EXPECT_TRUE(h.held() && h.down());
        h.feed(false);  // mid-frame: the rest of this frame still sees it held and just pressed
        EXPECT_TRUE(h.held() && h.down());
        Frame();
        // The release that was fed mid-frame shows up here, one frame later, as an Up edge.
        EXPECT_TRUE(!h.held() && h.up());
    }
}

TEST_F(InputTest, AButtonOnTwoKeysHasOneEdgeEachWay) {
    Input::QueueMouseButton(0, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    Input::QueueKey(KeyCode::LeftControl, true);  // second key of the same button
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    // Fire counts as held while either of its keys is down. Letting go of the mouse button gives
    // no Up, because LeftControl still holds it.
    Input::QueueMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FALSE(Input::GetButtonUp("Fire"));
    Input::QueueKey(KeyCode::LeftControl, false);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
}

//-----------------------------------------------------------------------------
// Axes
//-----------------------------------------------------------------------------

TEST_F(InputTest, KeyAxisRisesToOneInAThirdOfASecondAndFallsBack) {
    Input::QueueKey(KeyCode::D, true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The smoothed value moves 3 units per second, so the first frame adds 3 / 60 = 0.05, while
    // the raw value is 1 at once.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f * kFrame, 1e-5f);
    int frames = 1;
    // The limit of 100 frames ends the loop if the axis never reaches 1; the range check below
    // then fails.
    while (Input::GetAxis("Horizontal") < 1.0f && frames < 100) {
        Frame();
        ++frames;
    }
    // One frame of slack on each side, because adding 0.05 twenty times in floats may land just
    // short of 1.
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 21);  // 20 frames of 1/60 s at 3 units/s
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // never overshoots

    Input::QueueKey(KeyCode::D, false);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // On release the raw value drops to 0 at once, while the smoothed one starts its way down with
    // 1 - 0.05 = 0.95.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - 3.0f * kFrame, 1e-5f);
    frames = 1;
    while (Input::GetAxis("Horizontal") > 0.0f && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 21);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // never undershoots
}

TEST_F(InputTest, ReversingTheKeysSnapsTheAxisThroughZero) {
    Input::QueueKey(KeyCode::W, true);
    // Thirty frames are more than the twenty needed to reach full deflection.
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Input::QueueKey(KeyCode::W, false);
    Input::QueueKey(KeyCode::S, true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    // Without the snap the first frame would still read 0.95 the wrong way. With it, the value
    // starts at 0 and reads -0.05.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -3.0f * kFrame, 1e-5f);  // from 0, not from 1
}

TEST_F(InputTest, KeysOfAnAxisCombine) {
    struct Case {
        const char* axis;
        std::vector<KeyCode> keys;
        // Pressed keys count by direction and not by number: two positive keys still give 1, and
        // one from each side gives 0.
        float expected;
    } cases[] = {
        {"Horizontal", {KeyCode::A, KeyCode::D}, 0.0f},
        {"Horizontal", {KeyCode::A, KeyCode::RightArrow}, 0.0f},  // opposite keys of different pairs
        {"Vertical", {KeyCode::W, KeyCode::S}, 0.0f},
        {"Horizontal", {KeyCode::D, KeyCode::RightArrow}, 1.0f},  // two positives are still 1
        {"Horizontal", {KeyCode::LeftArrow}, -1.0f},
        {"Vertical", {KeyCode::UpArrow}, 1.0f},
        {"Vertical", {KeyCode::S}, -1.0f},
        {"Vertical", {KeyCode::D}, 0.0f},  // another axis' key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " with " + std::to_string(c.keys.size()) + " keys, first " +
                     std::string(KeyName(c.keys[0])));
        Input::Reset();
        for (KeyCode k : c.keys) Input::QueueKey(k, true);
        // Long enough for the smoothing to settle, so the raw and smoothed values must agree at
        // the end.
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.expected);
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.expected);
    }
}

TEST_F(InputTest, VirtualAxisValuesAddToTheKeysAndClamp) {
    // The two source ids are taken once and stay usable across the Reset calls in the loop.
    const int joystick = Input::NewVirtualSource();
    const int pad = Input::NewVirtualSource();
    struct Case {
        const char* label;
        KeyCode key;          // held on Horizontal, or None
        float joystickValue;  // from one source
        float padValue;       // from another
        float raw;            // GetAxisRaw on the first frame
        float axis;           // GetAxis on the first frame: virtual values are not smoothed
    } cases[] = {
        {"joystick alone", KeyCode::None, 0.5f, 0.0f, 0.5f, 0.5f},
        {"key and joystick", KeyCode::D, 0.5f, 0.0f, 1.0f, 3.0f * kFrame + 0.5f},
        {"joystick against the key", KeyCode::A, 0.5f, 0.0f, -0.5f, -3.0f * kFrame + 0.5f},
        {"beyond one", KeyCode::None, 3.0f, 0.0f, 1.0f, 1.0f},
        {"beyond minus one", KeyCode::None, -3.0f, 0.0f, -1.0f, -1.0f},
        {"two sources add", KeyCode::None, 0.4f, 0.4f, 0.8f, 0.8f},
        {"two sources cancel", KeyCode::None, 0.7f, -0.7f, 0.0f, 0.0f},
    };
    // Keys are smoothed, virtual values are not, and the sum is clamped to -1..1. With D held and
    // 0.5 from the joystick the raw value is 1.5 clamped to 1, while the axis reads 0.05 + 0.5 =
    // 0.55. With A held the raw value is -1 + 0.5 = -0.5, yet the axis reads -0.05 + 0.5 = 0.45.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Input::Reset();
        if (c.key != KeyCode::None) Input::QueueKey(c.key, true);
        Input::SetVirtualAxis("Horizontal", c.joystickValue, joystick);
        Input::SetVirtualAxis("Horizontal", c.padValue, pad);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);  // not before the frame
        Frame();
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.raw, 1e-6f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axis, 1e-5f);
        Input::SetVirtualAxis("Horizontal", 0.0f, joystick);  // 0 lets go
        Input::SetVirtualAxis("Horizontal", 0.0f, pad);
        Input::QueueKey(c.key, false);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    }
}

TEST_F(InputTest, MouseAxesReadThisFramesMotionAndWheelOnly) {
    Input::QueueMouseMotion({30.0f, -10.0f});
    Input::QueueMouseMotion({10.0f, 0.0f});
    Input::QueueScroll({0.0f, 2.0f});
    Input::QueueScroll({0.0f, 1.0f});
    Frame();
    // Motion queued between two frames adds up before scaling: 30 + 10 = 40 px. The wheel adds up
    // as well, 2 + 1 = 3, but is not scaled.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);  // 40 px * 0.1, not clamped
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 3.0f);
    // The delta accessors return the unscaled sums, in contrast to the axes.
    EXPECT_EQ(Input::mouseDelta(), Vector2(40.0f, -10.0f));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, 3.0f));
    Frame();
    // Motion belongs to one frame, so with nothing new queued the axes return to 0 at once and do
    // not fall back gradually.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f));
}

TEST_F(InputTest, MousePositionIsTheLastFedBeforeTheFrameAndStays) {
    Input::QueueMousePosition({100.0f, 200.0f});
    Input::QueueMousePosition({120.0f, 210.0f});
    // A queued position is not visible before the frame, so this still reads the zero left by
    // Reset.
    EXPECT_EQ(Input::mousePosition(), Vector3(0.0f));
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(120.0f, 210.0f, 0.0f));
    // A frame without a new position keeps the last one, unlike motion, which starts from zero
    // each frame.
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(120.0f, 210.0f, 0.0f));
    // One NaN coordinate rejects the whole position, including the valid 5, and logs an error.
    Input::QueueMousePosition({NAN, 5.0f});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(120.0f, 210.0f, 0.0f));
    EXPECT_EQ(log_.errors().size(), 1u);
}

TEST_F(InputTest, ABadFrameTimeDoesNotMoveTheSmoothing) {
    Input::QueueKey(KeyCode::D, true);
    // The raw value follows the key whatever the frame time is, but the smoothing takes no step.
    // An infinite time in particular must not jump the axis to 1, nor a NaN stay behind in the
    // smoothed value.
    for (float dt : {NAN, -1.0f, 0.0f, INFINITY}) {
        Frame(dt);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << dt;
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f) << dt;
    }
}

//-----------------------------------------------------------------------------
// Virtual buttons
//-----------------------------------------------------------------------------

TEST_F(InputTest, PressButtonOnceLastsOneFrame) {
    Input::PressButtonOnce("Web");
    // The name is registered by the call itself, before a frame has run, so reading it logs no
    // error.
    EXPECT_TRUE(Input::HasButton("Web"));
    // One held frame with its Down, one frame with the Up, then nothing. No release has to be fed
    // by the caller.
    const std::vector<Seen> expected = {{true, true, false}, {false, false, true}, {false, false, false}};
    for (size_t f = 0; f < expected.size(); ++f) {
        Frame();
        EXPECT_EQ((Seen{Input::GetButton("Web"), Input::GetButtonDown("Web"), Input::GetButtonUp("Web")}),
                  expected[f])
            << "frame " << f + 1;
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(InputTest, PressButtonOnceNeverReleasesWhatAnotherSourceHolds) {
    Input::SetVirtualButton("Fire", true);  // the default source, as an on-screen button would
    Frame();
    // Fire is already held, so the one-frame press adds no Down, and its end must not cause an Up
    // while the default source still holds the button.
    Input::PressButtonOnce("Fire");
    for (int f = 0; f < 3; ++f) {
        Frame();
        EXPECT_TRUE(Input::GetButton("Fire")) << f;
        EXPECT_FALSE(Input::GetButtonDown("Fire") || Input::GetButtonUp("Fire")) << f;
    }
}

TEST_F(InputTest, AButtonHeldByTwoSourcesIsReleasedByTheLast) {
    const int touch = Input::NewVirtualSource();
    const int pad = Input::NewVirtualSource();
    EXPECT_NE(touch, pad);
    Input::SetVirtualButton("Jump", true, touch);
    Input::SetVirtualButton("Jump", true, pad);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Holds are kept per source. Touch letting go removes just its own share, and the Up edge
    // waits until the pad lets go too.
    Input::SetVirtualButton("Jump", false, touch);
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    Input::SetVirtualButton("Jump", false, pad);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(InputTest, ClearVirtualLetsGoOfButtonsAndAxes) {
    const int pad = Input::NewVirtualSource();
    Input::SetVirtualButton("Rope", true);
    Input::SetVirtualButton("Jump", true, pad);
    Input::SetVirtualAxis("Vertical", 0.7f);
    Input::SetVirtualAxis("Horizontal", 0.3f, pad);
    Frame();
    ASSERT_TRUE(Input::GetButton("Rope") && Input::GetButton("Jump"));

    Input::ClearVirtual(pad);  // one source only
    Frame();
    EXPECT_TRUE(Input::GetButton("Rope"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    // The two values set through the default source survive, while the pad's button and axis are
    // gone.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.7f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    Input::PressButtonOnce("Web");  // queued presses are dropped too
    // Without an argument the call lets go of every source. Without the drop of queued presses,
    // Web would go down in the next frame.
    Input::ClearVirtual();
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Rope"));
    EXPECT_FALSE(Input::GetButton("Web") || Input::GetButtonDown("Web"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

//-----------------------------------------------------------------------------
// Bindings and names
//-----------------------------------------------------------------------------

TEST_F(InputTest, BindingsAddAndReplaceNamesAndResetRestoresTheBuiltIns) {
    Input::BindButton("Rope", {KeyCode::E});
    // Binding an existing name replaces its keys, and None entries are left out, so the result is
    // F alone.
    Input::BindButton("Fire", {KeyCode::F, KeyCode::None});
    Input::BindAxis("Horizontal", KeyCode::J, KeyCode::L);
    EXPECT_EQ(Input::GetButtonKeys("Fire"), std::vector<KeyCode>{KeyCode::F});
    // Horizontal has two built-in key pairs, and BindAxis puts the single new pair in their place.
    ASSERT_EQ(Input::GetAxisKeys("Horizontal").size(), 1u);

    // Presses the old keys first, to show that the built-in bindings of Fire and Horizontal no
    // longer act.
    Input::QueueKey(KeyCode::E, true);
    Input::QueueMouseButton(0, true);
    Input::QueueKey(KeyCode::D, true);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(Input::GetButton("Rope"));
    EXPECT_FALSE(Input::GetButton("Fire"));  // Mouse0 is no longer Fire
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Input::QueueKey(KeyCode::F, true);
    Input::QueueKey(KeyCode::L, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(log_.errors().empty());

    // Reset covers bindings as well as held state: added names disappear and replaced ones get
    // their built-in keys back.
    Input::Reset();
    EXPECT_FALSE(Input::HasButton("Rope"));
    EXPECT_EQ(Input::GetButtonKeys("Fire"), (std::vector<KeyCode>{KeyCode::Mouse0, KeyCode::LeftControl}));
    EXPECT_EQ(Input::GetAxisKeys("Horizontal").size(), 2u);
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        EXPECT_TRUE(Input::HasAxis(axis)) << axis;
    for (const char* button : {"Fire", "Jump", "Submit", "Cancel"})
        EXPECT_TRUE(Input::HasButton(button)) << button;
}

TEST_F(InputTest, KeysBoundToAMouseAxisAddToTheMotion) {
    Input::BindAxis("Mouse X", KeyCode::Q, KeyCode::E);
    Input::QueueKey(KeyCode::E, true);
    Input::QueueMouseMotion({20.0f, 0.0f});
    Frame();
    // The motion gives 20 * 0.1 = 2 and the key adds a full 1. On a mouse axis the key is not
    // smoothed; otherwise it would add just 0.05 in the first frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    Frame();
    // The motion is gone in the second frame, and the held key alone gives 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
}

TEST_F(InputTest, AVirtualButtonNameIsKnownAsSoonAsItIsSet) {
    // Setting a released button or a zero value presses nothing but makes the name known, so the
    // reads below log no error even before a frame has run.
    Input::SetVirtualButton("Rope", false);
    Input::SetVirtualAxis("Steer", 0.0f);
    EXPECT_FALSE(Input::GetButton("Rope"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), 0.0f);
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(InputTest, AnUnknownNameLogsOneErrorAndReadsNothing) {
    for (int frame = 0; frame < 3; ++frame) {
        // Space is down in the second frame only, so the misspelt button is also read while the
        // real Jump is held.
        Input::QueueKey(KeyCode::Space, frame == 1);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizonta"), 0.0f);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizonta"), 0.0f);
        EXPECT_FALSE(Input::GetButton("Jmp"));
        EXPECT_FALSE(Input::GetButtonDown("Jmp"));
        EXPECT_FALSE(Input::GetButtonUp("Jmp"));
        EXPECT_FALSE(Input::GetMouseButton(7));
        EXPECT_FALSE(Input::GetMouseButtonDown(7));
        Input::QueueMouseButton(-1, true);
    }
    // One error for each distinct unknown name or button number, however often and through
    // whichever call it is used: Horizonta, Jmp, mouse button 7 and mouse button -1. Repeating
    // them per frame would flood the log.
    ASSERT_EQ(log_.errors().size(), 4u);
    EXPECT_TRUE(log_.HasError("\"Horizonta\""));
    EXPECT_TRUE(log_.HasError("\"Jmp\""));
    EXPECT_TRUE(log_.HasError("mouse button 7"));
    EXPECT_TRUE(log_.HasError("mouse button -1"));
}

}  // namespace
}  // namespace engine
