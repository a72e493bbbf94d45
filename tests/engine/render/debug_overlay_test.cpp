// The debug overlay's state without a GL context: pages added by modules, replaced by name, drawn through
// a panel, and the inspector's selection that forgets destroyed objects.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/debug_overlay.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Writes every widget call as a line.
class RecordingPanel final : public DebugPanel {
public:
    std::vector<std::string> lines;
    void Text(const std::string& t) override { lines.push_back("text " + t); }
    void LabelValue(const std::string& l, const std::string& v) override { lines.push_back(l + "=" + v); }
    // A page that guards its action with Button runs that action on each draw here, so one
    // DrawPages call takes resets from 0 to 1.
    bool Button(const std::string& l) override {
        lines.push_back("button " + l);
        return true;  // as if clicked
    }
    // Flips the caller's variable through the reference and reports a change, so godMode goes from
    // false to true in a single draw.
    bool Checkbox(const std::string& l, bool& v) override {
        lines.push_back("check " + l);
        v = !v;
        return true;
    }
    bool SliderFloat(const std::string& l, float&, float, float) override {
        lines.push_back("slider " + l);
        return false;
    }
    bool DragInt(const std::string& l, int&, int, int) override {
        lines.push_back("drag " + l);
        return false;
    }
    void Separator() override { lines.push_back("---"); }
    void SameLine() override {}
    // Reports the section as open, so a page body that depends on the result still gets drawn.
    bool Section(const std::string& l) override {
        lines.push_back("section " + l);
        return true;
    }
};

class DebugOverlayTest : public ::testing::Test {
protected:
    // The overlay is one object behind Get(), so pages and visibility outlive a test. The "Player"
    // page holds references to locals of its test, and the toggle test expects a hidden overlay at
    // its start.
    void TearDown() override {
        for (const std::string& n : DebugOverlay::Get().pageNames()) DebugOverlay::Get().RemovePage(n);
        DebugOverlay::Get().SetVisible(false);
    }
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(DebugOverlayTest, PagesDrawThroughThePanelAndReplaceByName) {
    DebugOverlay& overlay = DebugOverlay::Get();
    bool godMode = false;
    int resets = 0;
    overlay.AddPage("Police", [](DebugPanel& p) { p.LabelValue("wanted", "2"); });
    overlay.AddPage("Player", [&](DebugPanel& p) {
        p.Checkbox("god mode", godMode);
        if (p.Button("reset")) ++resets;
    });
    // Pages keep the order in which they were added; sorted names would put "Player" first.
    EXPECT_EQ(overlay.pageNames(), (std::vector<std::string>{"Police", "Player"}));

    RecordingPanel panel;
    overlay.DrawPages(panel);
    EXPECT_EQ(panel.lines, (std::vector<std::string>{"section Police", "wanted=2", "section Player",
                                                     "check god mode", "button reset"}));
    EXPECT_TRUE(godMode);
    EXPECT_EQ(resets, 1);

    overlay.AddPage("Police", [](DebugPanel& p) { p.LabelValue("wanted", "5"); });
    RecordingPanel one;
    EXPECT_TRUE(overlay.DrawPage("Police", one));
    // One line shows two rules: the replaced body is gone, and DrawPage leaves out the "section"
    // heading that DrawPages writes.
    EXPECT_EQ(one.lines, (std::vector<std::string>{"wanted=5"}));
    EXPECT_FALSE(overlay.DrawPage("Missing", one));
    overlay.RemovePage("Police");
    EXPECT_EQ(overlay.pageNames(), (std::vector<std::string>{"Player"}));
}

TEST_F(DebugOverlayTest, ToggleAndSelectionThatForgetsDestroyedObjects) {
    DebugOverlay& overlay = DebugOverlay::Get();
    EXPECT_FALSE(overlay.visible());
    overlay.Toggle();
    EXPECT_TRUE(overlay.visible());
    GameObject* g = GameObject::Create("Crate");
    overlay.Select(g);
    EXPECT_EQ(overlay.selected(), g);
    Destroy(g);
    // The selection is read after a full step, so it must be gone by then; g is not used again
    // after Destroy.
    engine.Step(1.0f / 60);
    EXPECT_EQ(overlay.selected(), nullptr);
}

}  // namespace
