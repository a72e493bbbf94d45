// Text with the real face: measuring, word wrapping, truncation, best fit and alignment of the glyph quads;
// Shadow and Outline copies and their one-per-object rule. Cases that need the face skip without it.
#include "engine/ui/text.h"

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace engine::ui_test {
namespace {

class TextTest : public UITest {
protected:
    TextTest() {
        canvas_ = MakeCanvas();
        RectTransform* rt = Element("Label", canvas_->gameObject(), {0.5f, 0.5f}, {200, 100});
        text_ = rt->gameObject()->AddComponent<Text>();
        text_->fontSize = 20;
    }
    void SetUp() override {
        if (!Font::Default()->loaded()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    std::vector<UIVertexQuad> Mesh() const {
        std::vector<UIVertexQuad> quads;
        text_->BuildMesh(quads);
        return quads;
    }
    Canvas* canvas_ = nullptr;
    Text* text_ = nullptr;
};

TEST_F(TextTest, MeasuresWithUnhintedMetricsThatScaleWithTheSize) {
    Font& f = *Font::Default();
    const float w20 = f.MeasureWidth("Hello world", 20);
    EXPECT_GT(w20, 80.0f);
    EXPECT_LT(w20, 140.0f);
    EXPECT_NEAR(f.MeasureWidth("Hello world", 40), 2 * w20, 1e-3f);            // linear in the size
    EXPECT_NEAR(f.MeasureWidth("ab  ", 20), f.MeasureWidth("ab", 20), 1e-4f);  // trailing spaces are free
    EXPECT_GT(f.MeasureWidth("WWW", 20), f.MeasureWidth("iii", 20));           // proportional, not fixed
    EXPECT_NEAR(f.LineHeight(10), 11.64f, 0.05f);                              // the face's own line spacing
    text_->text = "Hello world\nHi";
    EXPECT_NEAR(text_->preferredWidth(), w20, 1e-3f);  // the longest line, unwrapped
}

TEST_F(TextTest, WrapsAtSpacesBreaksLongWordsAndKeepsLineBreaks) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three four", 1000, {"one two three four"}},
        {"one two three four", 100, {"one two", "three four"}},
        {"Supercalifragilistic", 100, {"Supercalif", "ragilistic"}},  // a word wider than the line
        {"a\n\nb", 100, {"a", "", "b"}},
        {"spaces   between", 100, {"spaces", "between"}},
    };
    for (const Case& c : cases) {
        text_->text = c.text;
        text_->rectTransform()->SetSizeDelta({c.width, 1000});
        const std::vector<std::string> got = text_->lines();
        if (std::string(c.text) == "Supercalifragilistic") {
            // Where a word breaks depends on the glyph widths: check each piece fits and nothing is lost.
            ASSERT_GE(got.size(), 2u);
            std::string joined;
            for (const std::string& l : got) {
                EXPECT_LE(Font::Default()->MeasureWidth(l, 20), c.width + 1e-3f) << l;
                joined += l;
            }
            EXPECT_EQ(joined, c.text);
            continue;
        }
        EXPECT_EQ(got, c.lines) << c.text << " at " << c.width;
    }
    // Overflow never wraps.
    text_->horizontalOverflow = HorizontalWrapMode::Overflow;
    text_->text = "one two three four";
    text_->rectTransform()->SetSizeDelta({50, 1000});
    EXPECT_EQ(text_->lines().size(), 1u);
}

TEST_F(TextTest, TruncateDropsLinesBelowTheRectangleAndBestFitShrinks) {
    text_->text = "one two three four five six seven eight";
    text_->rectTransform()->SetSizeDelta({100, 50});  // two lines of 20-unit text fit in 50
    EXPECT_EQ(text_->lines().size(), 2u);
    EXPECT_GT(text_->preferredHeight(), 50.0f);
    text_->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GT(text_->lines().size(), 2u);

    text_->verticalOverflow = VerticalWrapMode::Truncate;
    text_->resizeTextForBestFit = true;
    text_->resizeTextMinSize = 6;
    text_->resizeTextMaxSize = 30;
    const int size = text_->shownFontSize();
    EXPECT_LT(size, 20);
    EXPECT_GE(size, 6);
    std::string all;
    for (const std::string& l : text_->lines()) all += l + " ";
    EXPECT_EQ(all, text_->text + " ");  // at the best fit nothing is cut
}

TEST_F(TextTest, AlignmentPlacesTheGlyphsInTheRectangle) {
    text_->text = "Ab";
    struct Case {
        TextAnchor anchor;
        int column, row;  // 0 left/upper, 1 centre, 2 right/lower
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2}};
    const Rect r = text_->rectTransform()->rect();
    for (const Case& c : cases) {
        text_->alignment = c.anchor;
        const auto quads = Mesh();
        ASSERT_EQ(quads.size(), 2u);
        float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
        for (const auto& q : quads)
            for (const Vector2& p : q.position) {
                xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
                ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
            }
        EXPECT_GE(xmin, r.xMin() - 1) << int(c.anchor);
        EXPECT_LE(xmax, r.xMax() + 1) << int(c.anchor);
        const float cx = (xmin + xmax) * 0.5f, cy = (ymin + ymax) * 0.5f;
        const float wantX[3] = {r.xMin() + 12, r.center().x, r.xMax() - 12};
        const float wantY[3] = {r.yMax() - 10, r.center().y, r.yMin() + 10};
        EXPECT_NEAR(cx, wantX[c.column], 8.0f) << int(c.anchor);
        EXPECT_NEAR(cy, wantY[c.row], 8.0f) << int(c.anchor);
        for (const auto& q : quads) EXPECT_NE(q.texture, nullptr);
    }
}

TEST_F(TextTest, ShadowAndOutlineAddCopiesBehindTheText) {
    text_->text = "Hi";
    const size_t plain = Mesh().size();
    ASSERT_EQ(plain, 2u);
    Shadow* shadow = Shadow::EnsureOn(*text_->gameObject());
    shadow->effectColor = Color(1, 0, 0, 0.5f);
    text_->color = Color(1, 1, 1, 0.5f);
    auto quads = Mesh();
    ASSERT_EQ(quads.size(), 2 * plain);
    EXPECT_EQ(quads[0].color, Color(1, 0, 0, 0.25f));  // behind, in the effect colour, graphic alpha applied
    EXPECT_EQ(quads[0].position[0], quads[2].position[0] + shadow->effectDistance);
    Outline::EnsureOn(*text_->gameObject());
    EXPECT_EQ(Mesh().size(), 2 * plain * 5);  // the outline copies the shadowed text four more times
}

TEST_F(TextTest, EachEffectBelongsOnceOnAnObject) {
    GameObject* g = text_->gameObject();
    Shadow* s1 = Shadow::EnsureOn(*g);
    EXPECT_EQ(Shadow::EnsureOn(*g), s1);
    Outline* o1 = Outline::EnsureOn(*g);
    EXPECT_EQ(Outline::EnsureOn(*g), o1);
    EXPECT_EQ(g->GetComponent<Shadow>(), s1);  // an outline is never taken for a shadow
    g->AddComponent<Shadow>();                 // by hand: removed again with a warning
    engine_.Step(kFrame);
    EXPECT_EQ(g->GetComponents<Shadow>().size(), 1u);
    EXPECT_EQ(g->GetComponents<Outline>().size(), 1u);
    EXPECT_TRUE(log_.Has("already has one"));
}

}  // namespace
}  // namespace engine::ui_test
