// The HUD's key hint line names the current form's own controls with the keys bound now: the robot's rope
// and web, the bike's and car's boost and brake, the flying car's climb and dive, the tank's fire, each
// with the forms it can turn into; a rebinding shows at once.
#include "scenes/gameplay/control_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "packages/joystick/control_bindings.h"
#include "support/test_support.h"

namespace {

// The line as a player reads it: the no-break spaces that hold each entry together as plain spaces.
std::string ControlsHint(int form = 0) {
    std::string line = scenes::gameplay::ControlsHint(form), out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line.compare(i, 2, "\xC2\xA0") == 0) {
            out += ' ';
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

class ControlHintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Prefs::Open(save.path());
        engine::Input::Reset();
        pkg::ControlBindings::Install();
        engine::Input::BindButton("Missile", {engine::KeyCode::G});
    }
    void TearDown() override {
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Input::Reset();
    }
    testing_support::LogCapture log;
    testing_support::TempDir save;
};

TEST_F(ControlHintsTest, EachFormListsItsOwnControls) {
    struct Case {
        int form;
        std::vector<std::string> has, hasNot;
    };
    const Case cases[] = {
        {0,
         {"WASD MOVE", "SPACE JUMP", "LEFT MOUSE PUNCH", "E ROPE", "Q WEB", "R WEAPON", "1-5 FORMS", "ESC"},
         {"STEER", "BOOST", "MISSILE"}},
        {1,
         {"WASD STEER", "LEFT SHIFT BOOST", "SPACE BRAKE", "1 ROBOT", "3 CAR", "4 FLYER"},
         {"ROPE", "WEB", "PUNCH", "2 BIKE", "TANK"}},
        {2,
         {"W/S GAS/BRAKE", "A/D STEER", "LEFT SHIFT BOOST", "1 ROBOT", "2 BIKE", "4 FLYER"},
         {"ROPE", "PUNCH", "3 CAR"}},
        {3,
         {"WASD FLY", "SPACE UP", "C DOWN", "LEFT MOUSE FIRE", "G MISSILE", "1 ROBOT"},
         {"ROPE", "WEB", "4 FLYER"}},
        {4, {"WASD DRIVE", "LEFT MOUSE FIRE", "1 ROBOT"}, {"JUMP", "ROPE", "BOOST", "2 BIKE"}},
    };
    for (const Case& c : cases) {
        const std::string line = ControlsHint(c.form);
        for (const std::string& part : c.has)
            EXPECT_NE(line.find(part), std::string::npos) << c.form << ": " << line;
        for (const std::string& part : c.hasNot)
            EXPECT_EQ(line.find(part), std::string::npos) << c.form << ": " << line;
        EXPECT_NE(line.find("PAUSE"), std::string::npos) << c.form;
    }
    EXPECT_EQ(scenes::gameplay::ControlsHint(), scenes::gameplay::ControlsHint(0))
        << "the robot's line is the default";
    EXPECT_EQ(ControlsHint(7), ControlsHint(0));
}

TEST_F(ControlHintsTest, ANarrowLineWrapsBetweenEntriesOnly) {
    const std::string line = scenes::gameplay::ControlsHint(0);
    // Every plain space sits next to the separator's dot: a wrap never splits "LEFT MOUSE PUNCH".
    for (size_t i = line.find(' '); i != std::string::npos; i = line.find(' ', i + 1))
        EXPECT_TRUE(line.compare(i - 2, 2, "\xC2\xB7") == 0 || line.compare(i - 1, 1, " ") == 0)
            << i << ": " << line;
}

TEST_F(ControlHintsTest, ARebindingShowsInTheLineAtOnce) {
    ASSERT_TRUE(pkg::ControlBindings::BindKey("Rope", engine::KeyCode::F));
    ASSERT_TRUE(pkg::ControlBindings::BindKey("Boost", engine::KeyCode::B));
    EXPECT_NE(ControlsHint(0).find("F ROPE"), std::string::npos) << ControlsHint(0);
    EXPECT_NE(ControlsHint(1).find("B BOOST"), std::string::npos) << ControlsHint(1);
    EXPECT_EQ(ControlsHint(1).find("LEFT SHIFT"), std::string::npos) << ControlsHint(1);
}

}  // namespace
