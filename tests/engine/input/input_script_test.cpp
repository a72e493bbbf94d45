// Scripted input over frames at 1/60 s: how many frames a press, hold, key tap or axis hold lasts, when its
// action is done, and how it shares names with other sources.
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/input.h"
#include "support/test_support.h"

namespace engine {
namespace {

// Runs InputScript against the real input state and counts the frames in which each scripted
// action can be seen. An action is started by a call that returns an id; script Update feeds the
// input state, and Input::BeginFrame then makes it visible. Done and Busy follow the same frames,
// so a caller can wait for one action before it asks for the next. The script is one source among
// several, and the later tests check that it gives up its own holds and leaves the others alone.
constexpr float kFrame = 1.0f / 60.0f;

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // One engine frame as the frame function runs it: the script first, then the input state.
    void Frame() {
        // Update feeds what BeginFrame then publishes. In the opposite order each press and
        // release would show one frame late.
        script_.Update(kFrame);
        Input::BeginFrame(kFrame);
    }

    testing_support::LogCapture log_;
    InputScript script_;
};

TEST_F(InputScriptTest, EachActionLastsItsFramesAndIsDoneWhenReleased) {
    // start launches the action and returns its id, and held reads the effect back through Input.
    // The expected frames are the duration times 60, with a minimum of one: 0.25 s gives 15 and 0
    // s gives 1.
    struct Case {
        const char* label;
        std::function<int(InputScript&)> start;
        std::function<bool()> held;
        int frames;  // at 1/60 s
    } cases[] = {
        {"hold a button 1 s", [](InputScript& s) { return s.Hold("Fire", 1.0f); },
         [] { return Input::GetButton("Fire"); }, 60},
        {"hold a button 0.5 s", [](InputScript& s) { return s.Hold("Fire", 0.5f); },
         [] { return Input::GetButton("Fire"); }, 30},
        {"hold a key 0.25 s", [](InputScript& s) { return s.Hold("W", 0.25f); },
         [] { return Input::GetKey(KeyCode::W); }, 15},
        {"hold for 0 s is one frame", [](InputScript& s) { return s.Hold("Jump", 0.0f); },
         [] { return Input::GetButton("Jump"); }, 1},
        {"hold two frames", [](InputScript& s) { return s.Hold("Jump", 2.0f / 60.0f); },
         [] { return Input::GetButton("Jump"); }, 2},
        {"press a button", [](InputScript& s) { return s.Press("Jump"); },
         [] { return Input::GetButton("Jump"); }, 1},
        {"press a key name acts on the key", [](InputScript& s) { return s.Press("space"); },
         [] { return Input::GetKey(KeyCode::Space) && Input::GetButton("Jump"); }, 1},
        {"press a mouse button", [](InputScript& s) { return s.Press("Mouse0"); },
         [] { return Input::GetMouseButton(0) && Input::GetButton("Fire"); }, 1},
        {"key tap", [](InputScript& s) { return s.Key("Escape"); },
         [] { return Input::GetKey(KeyCode::Escape) && Input::GetButton("Cancel"); }, 1},
        {"axis 2 s", [](InputScript& s) { return s.SetAxis("Vertical", 1.0f, 2.0f); },
         [] { return Input::GetAxisRaw("Vertical") == 1.0f; }, 120},
        {"axis 0.5 s at half", [](InputScript& s) { return s.SetAxis("Horizontal", -0.5f, 0.5f); },
         [] { return Input::GetAxisRaw("Horizontal") == -0.5f; }, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Input::Reset();
        script_.Clear();
        const int id = c.start(script_);  // asked for during a frame: held from the next one
        // The script is busy from the moment of the call, although nothing is held until the next
        // frame.
        EXPECT_TRUE(script_.Busy());
        EXPECT_FALSE(c.held());
        int heldFrames = 0, lastHeld = 0;
        // The 30 extra frames would catch a release that comes late or a name that gets held
        // again.
        for (int f = 1; f <= c.frames + 30; ++f) {
            Frame();
            if (c.held()) {
                ++heldFrames;
                lastHeld = f;
            }
            // Done turns true in the first frame that sees the name released. For a 60 frame hold
            // that is frame 61, and Busy turns false in the same frame.
            EXPECT_EQ(script_.Done(id), f > c.frames) << "frame " << f;
            EXPECT_EQ(script_.Busy(), f <= c.frames) << "frame " << f;
        }
        EXPECT_EQ(heldFrames, c.frames);
        EXPECT_EQ(lastHeld, c.frames);  // so the held frames were 1..frames, in one run
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(InputScriptTest, AHoldCountsFramesOfAnyLength) {
    // Frame lengths as floats: 0.02 s is a hair under 0.02, yet fifty of them still make the second.
    struct Case {
        float frame;
        int frames;
    } cases[] = {{1.0f / 60.0f, 60}, {0.02f, 50}, {1.0f / 30.0f, 30}, {0.1f, 10}, {0.3f, 4}};
    // A hold ends at the first frame that reaches its duration, so at 0.3 s three frames give just
    // 0.9 s and a fourth is needed. At 0.02 s the rounding shortfall must not add a 51st frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Input::Reset();
        const int id = script_.Hold("Fire", 1.0f);
        int held = 0;
        // The ten spare frames let the hold run out, so the next case starts with an idle script.
        for (int f = 0; f < c.frames + 10; ++f) {
            script_.Update(c.frame);
            Input::BeginFrame(c.frame);
            held += Input::GetButton("Fire");
        }
        EXPECT_EQ(held, c.frames);
        EXPECT_TRUE(script_.Done(id));
    }
}

TEST_F(InputScriptTest, AHoldGivesOneDownAndOneUp) {
    script_.Hold("Fire", 1.0f);
    std::vector<int> downs, ups;
    for (int f = 1; f <= 90; ++f) {
        Frame();
        if (Input::GetButtonDown("Fire")) downs.push_back(f);
        if (Input::GetButtonUp("Fire")) ups.push_back(f);
    }
    EXPECT_EQ(downs, std::vector<int>{1});
    // Frames 1 to 60 are held, so the Up edge falls in frame 61.
    EXPECT_EQ(ups, std::vector<int>{61});
}

TEST_F(InputScriptTest, PressesThatWaitForEachOtherGiveSeparateDowns) {
    int id = script_.Press("Jump");
    int downs = 0, presses = 1;
    for (int f = 0; f < 20; ++f) {
        Frame();
        downs += Input::GetButtonDown("Jump");
        // Done comes in the frame where Jump is already released, so the next press gets its own
        // edge. The three presses go down in frames 1, 3 and 5 of the loop.
        if (script_.Done(id) && presses < 3) {
            id = script_.Press("Jump");
            ++presses;
        }
    }
    EXPECT_EQ(downs, 3);
}

TEST_F(InputScriptTest, APressAskedForInTheLastFrameOfAHoldIsASeparatePress) {
    script_.Hold("Jump", 2.0f / 60.0f);
    std::vector<int> downs, ups;
    for (int f = 1; f <= 8; ++f) {
        Frame();
        if (Input::GetButtonDown("Jump")) downs.push_back(f);
        if (Input::GetButtonUp("Jump")) ups.push_back(f);
        if (f == 2) script_.Press("Jump");  // the hold ends at the same Update this press starts
    }
    // The hold covers frames 1 and 2, and frame 3 must show the release before the new press goes
    // down in frame 4. If the press took over directly in frame 3, Jump would stay held and the
    // second Down would be lost.
    EXPECT_EQ(downs, (std::vector<int>{1, 4}));
    EXPECT_EQ(ups, (std::vector<int>{3, 5}));
}

TEST_F(InputScriptTest, OverlappingHoldsOfOneNameKeepItHeldUntilTheLastEnds) {
    script_.Hold("Fire", 1.0f);
    std::vector<int> downs, ups;
    for (int f = 1; f <= 90; ++f) {
        // Asked for before this frame's Update, so the press is already held in frame 10. Its end
        // in frame 11 must not release Fire, which the first hold keeps until frame 60.
        if (f == 10) script_.Press("Fire");
        if (f == 20) script_.Hold("Fire", 2.0f);
        Frame();
        if (Input::GetButtonDown("Fire")) downs.push_back(f);
        if (Input::GetButtonUp("Fire")) ups.push_back(f);
    }
    EXPECT_EQ(downs, std::vector<int>{1});
    EXPECT_TRUE(ups.empty());  // the 2 s hold from frame 21 still runs
    EXPECT_TRUE(Input::GetButton("Fire"));

    script_.SetAxis("Vertical", 1.0f, 1.0f);
    Frame();
    script_.SetAxis("Vertical", -0.5f, 0.5f);
    // The second axis hold lasts 30 frames, so the 31st is the first without it. The first hold is
    // then in frame 32 of its 60.
    for (int f = 0; f < 31; ++f) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);  // the shorter, later hold ended: back to the first
}

TEST_F(InputScriptTest, ItNeverReleasesWhatAnotherSourceHolds) {
    const int touch = Input::NewVirtualSource();
    Input::SetVirtualButton("Rope", true, touch);
    Input::SetVirtualAxis("Horizontal", 0.25f, touch);
    script_.Press("Rope");
    // A duration of 0 s lasts one frame, so five frames later just the touch source's 0.25 may
    // remain.
    script_.SetAxis("Horizontal", 0.5f, 0.0f);
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_TRUE(Input::GetButton("Rope"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.25f);
}

TEST_F(InputScriptTest, ClearLetsGoAtOnce) {
    script_.Hold("Fire", 5.0f);
    script_.Hold("W", 5.0f);
    script_.SetAxis("Vertical", 1.0f, 5.0f);
    for (int f = 0; f < 3; ++f) Frame();
    script_.Clear();
    EXPECT_FALSE(script_.Busy());
    // BeginFrame is called without a script Update, which shows that Clear itself feeds the
    // releases.
    Input::BeginFrame(kFrame);
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputScriptTest, BadActionsLogAndAreDoneAtOnce) {
    EXPECT_EQ(script_.Key("Jump"), 0);  // a button, not a key
    EXPECT_EQ(script_.Press(""), 0);
    EXPECT_EQ(script_.SetAxis("Vertical", NAN, 1.0f), 0);
    // Refused actions return id 0, and Done(0) is true, so a caller waiting on the returned id
    // does not hang.
    EXPECT_TRUE(script_.Done(0));
    EXPECT_FALSE(script_.Busy());
    EXPECT_EQ(log_.errors().size(), 3u);
    EXPECT_TRUE(log_.HasError("\"Jump\" is not a key name"));

    // Unlike the three refused actions, a negative duration is logged but still runs and gets a
    // real id.
    const int id = script_.Hold("Fire", -1.0f);  // not a duration: one frame
    EXPECT_EQ(log_.errors().size(), 4u);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    Frame();
    EXPECT_TRUE(script_.Done(id));
}

TEST_F(InputScriptTest, AnUnboundButtonNameIsHeldWithAWarning) {
    script_.Press("Rope");
    // Press accepts a name with no key behind it as a virtual button, so this is a warning and not
    // an error.
    EXPECT_TRUE(log_.Has("\"Rope\""));
    EXPECT_TRUE(log_.errors().empty());
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Rope"));
}

}  // namespace
}  // namespace engine
