// GameUIStyleManager: the game's nine styles (real faces, distinct looks), looking styles up, and the
// cross-scene object the splash holds.
#include "game/ui/game_ui_style_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core.h"
#include "support/test_support.h"

namespace {

// Checks the style list twice: first as the plain vector GameStyles() returns, then through a live
// manager object whose GetStyle turns a TextStyles value into an index. Tests edit the manager's
// public styles list directly to move its end. The log is declared before the engine, so it is
// built first and destroyed last and spans the engine's whole life.
class StyleManagerTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    engine::Engine engine;
};

}  // namespace

TEST_F(StyleManagerTest, TheGameHasNineDistinctStylesOnRealFaces) {
    const std::vector<Style> styles = GameUIStyleManager::GameStyles();
    ASSERT_EQ(styles.size(), 9u);
    // The key leaves shadow and outline out, so two styles that differ only in an effect count as
    // one look and bring the set below nine.
    std::set<std::tuple<std::string, int, float, float, float>> looks;
    for (size_t i = 0; i < styles.size(); ++i) {
        const Style& s = styles[i];
        const std::string what = *engine::EnumOf<TextStyles>().NameOf(int64_t(i));
        ASSERT_TRUE(s.font) << what;
        EXPECT_TRUE(s.font->loaded()) << what;
        EXPECT_EQ(s.fontColor.a, 1.0f) << what;
        EXPECT_GE(s.fontSize, 16) << what;
        looks.emplace(s.font->name(), s.fontSize, s.fontColor.r, s.fontColor.g, s.fontColor.b);
    }
    EXPECT_EQ(looks.size(), 9u);
    // Headings stand out from contents, and every heading has a drop shadow.
    for (int h = 0; h < 3; ++h) {
        // Headings are indices 0 to 2 and their contents 3 to 5, so heading 1 is compared with
        // content 4.
        EXPECT_TRUE(styles[size_t(h)].ifShadow);
        EXPECT_GT(styles[size_t(h)].fontSize, styles[size_t(h + 3)].fontSize);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(StyleManagerTest, GetStyleAnswersNoneBeyondTheList) {
    engine::GameObject* g = CreateGameUIStyleManagerObject();
    auto* manager = g->GetComponent<GameUIStyleManager>();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(GameUIStyleManager::Instance(), manager);
    ASSERT_NE(manager->GetStyle(TextStyles::ButtonStyleC), nullptr);
    EXPECT_EQ(manager->GetStyle(TextStyles::HeadingStyleB), &manager->styles[1]);
    // Eight entries leave indices 0 to 7, and ButtonStyleC is 8, the first one past the end. The
    // -1 below tries the other bound.
    manager->styles.resize(8);
    EXPECT_EQ(manager->GetStyle(TextStyles::ButtonStyleC), nullptr);
    EXPECT_EQ(manager->GetStyle(static_cast<TextStyles>(-1)), nullptr);
    // Scenarios read a style by its name.
    auto style = engine::Registry::Call(engine::Value::FromObject(manager), "GetStyle",
                                        {engine::Value::String("HeadingStyleA")});
    ASSERT_TRUE(style.has_value());
    auto size = engine::Registry::Get(*style, "fontSize");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->AsInt(), manager->styles[0].fontSize);
}
