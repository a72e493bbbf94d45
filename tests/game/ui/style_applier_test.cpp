// StyleApplier: a label takes its style each time it is switched on; a style missing from the list (or no
// style manager) leaves the label's own look; shadow and outline are added once however often it runs.
#include "game/ui/style_applier.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "support/test_support.h"

namespace {

// Creates labels with a recognisable look of their own, switches them on and compares what
// StyleApplier left on them with the manager's style at the same index. The manager is made in the
// constructor, before any label, because applying happens at the moment a label is switched on.
// Tests reach the applier's input by editing manager->styles in place, so the next switch-on sees
// the edit. A derived fixture leaves the manager out.
class StyleApplierTest : public ::testing::Test {
protected:
    explicit StyleApplierTest(bool withManager = true) {
        if (withManager) manager = CreateGameUIStyleManagerObject()->GetComponent<GameUIStyleManager>();
        canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
    }
    // A label with its own look (size 13, magenta) and an applier for `style`.
    engine::Text* Label(TextStyles style) {
        engine::GameObject* g = engine::CreateUIObject("Label", canvas);
        // Adding the applier to an active object would let it run before myStyle is set. Held
        // inactive, it first runs at SetActive(true) with the right style, and the label can be
        // checked straight away without a frame.
        g->SetActive(false);  // set up first, as a scene would, then switched on
        auto* text = g->AddComponent<engine::Text>();
        text->fontSize = 13;
        text->color = engine::Color(1, 0, 1, 1);
        g->AddComponent<StyleApplier>()->myStyle = style;
        g->SetActive(true);
        return text;
    }
    // True counts shadows and false outlines. With both effects on, a test below expects one of
    // each, so an outline must not turn up in the shadow count.
    static int Count(engine::Text* t, bool shadows) {
        return int(shadows ? t->gameObject()->GetComponents<engine::Shadow>().size()
                           : t->gameObject()->GetComponents<engine::Outline>().size());
    }

    // Members are built before the constructor body runs, so the engine is already up when the
    // body creates the manager and the canvas.
    testing_support::LogCapture log;
    engine::Engine engine;
    GameUIStyleManager* manager = nullptr;
    engine::GameObject* canvas = nullptr;
};

// Passing false leaves `manager` null, so tests on this fixture must not touch it.
class StyleApplierWithoutManagerTest : public StyleApplierTest {
protected:
    StyleApplierWithoutManagerTest() : StyleApplierTest(false) {}
};

}  // namespace

TEST_F(StyleApplierTest, EveryStyleIsAppliedWithItsEffects) {
    for (int i = 0; i < 9; ++i) {
        const auto style = static_cast<TextStyles>(i);
        engine::Text* t = Label(style);
        // The enum value doubles as the list index, so style 4 is compared with styles[4].
        const Style& s = manager->styles[size_t(i)];
        EXPECT_EQ(t->font, s.font) << i;
        EXPECT_EQ(t->fontSize, s.fontSize) << i;
        EXPECT_EQ(t->color, s.fontColor) << i;
        // A style without an effect must add no component at all, not one that is merely switched
        // off.
        EXPECT_EQ(Count(t, true), s.ifShadow ? 1 : 0) << i;
        EXPECT_EQ(Count(t, false), s.ifOutline ? 1 : 0) << i;
        if (s.ifShadow) {
            EXPECT_EQ(t->GetComponent<engine::Shadow>()->effectColor, s.shadowColor) << i;
        }
        if (s.ifOutline) {
            EXPECT_EQ(t->GetComponent<engine::Outline>()->effectColor, s.outlineColor) << i;
        }
    }
}

TEST_F(StyleApplierTest, AStyleBeyondTheListKeepsTheLabelsOwnLook) {
    // Indices 0 to 7 remain and ButtonStyleC is 8, so the lookup gives no style. That is an
    // accepted case, which is why the error log must stay empty.
    manager->styles.resize(8);
    engine::Text* t = Label(TextStyles::ButtonStyleC);
    EXPECT_EQ(t->fontSize, 13);
    EXPECT_EQ(t->color, engine::Color(1, 0, 1, 1));
    EXPECT_EQ(Count(t, true) + Count(t, false), 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(StyleApplierTest, ShadowAndOutlineAreAddedOnceHoweverOftenTheLabelIsSwitchedOn) {
    // A reference into the manager's own list, so changes made through it, including the later
    // font size, reach the applier without being stored back.
    Style& both = manager->styles[size_t(TextStyles::HeadingStyleA)];
    both.ifShadow = both.ifOutline = true;
    engine::Text* t = Label(TextStyles::HeadingStyleA);
    // Label() has already applied the style once; four more rounds make five runs, and there must
    // still be one shadow and one outline.
    for (int i = 0; i < 4; ++i) {
        t->gameObject()->SetActive(false);
        t->gameObject()->SetActive(true);
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(Count(t, true), 1);
    EXPECT_EQ(Count(t, false), 1);
    // A change of the style shows the next time the label is switched on.
    both.fontSize = 60;
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    EXPECT_EQ(t->fontSize, 60);
}

TEST_F(StyleApplierWithoutManagerTest, TheLabelKeepsItsOwnLook) {
    // Makes sure no manager is left from an earlier test, which would style the label and hide
    // what is tested here.
    ASSERT_EQ(GameUIStyleManager::Instance(), nullptr);
    engine::Text* t = Label(TextStyles::HeadingStyleA);
    EXPECT_EQ(t->fontSize, 13);
    EXPECT_EQ(Count(t, true), 0);
    EXPECT_TRUE(log.errors().empty());
}

// The object is active from the start, so the applier is added while there is no Text to find. It
// has to look again when switched on rather than settle for the first result.
TEST_F(StyleApplierTest, AnApplierAddedBeforeItsLabelStillFindsIt) {
    engine::GameObject* g = engine::CreateUIObject("Late", canvas);
    auto* applier = g->AddComponent<StyleApplier>();
    applier->myStyle = TextStyles::ContentStyleC;
    auto* label = g->AddComponent<engine::Text>();
    g->SetActive(false);
    g->SetActive(true);
    // ContentStyleC is index 5: three headings at 0 to 2, then contents A, B and C at 3 to 5.
    EXPECT_EQ(label->fontSize, manager->styles[5].fontSize);
    EXPECT_EQ(applier->myText.get(), label);
}
