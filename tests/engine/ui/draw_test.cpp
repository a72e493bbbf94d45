// What the UI hands the renderer: image fills (horizontal, vertical, radial), the draw order by canvas and
// hierarchy, colours under state tints and canvas-group alpha, clipping, and glyph quads of text.
#include <cmath>

#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "ui_fixture.h"

namespace engine::ui_test {
namespace {

// Area of a quad (a triangle when its last two corners coincide), by the shoelace formula.
float Area(const Vector2 (&p)[4]) {
    float a = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // The modulo joins the last corner back to the first and so closes the outline.
        const Vector2 u = p[i], v = p[(i + 1) % 4];
        // Each edge adds the cross product of its end points. Two equal corners add zero, which is
        // why a triangle stored as a quad works. The square (0,0), (0,100), (100,100), (100,0)
        // gives 0 - 10000 - 10000 + 0 = -20000, so an area of 10000.
        a += u.x * v.y - v.x * u.y;
    }
    // The sign of the sum depends on the winding, so it is dropped and corners may run either way
    // round.
    return std::fabs(a) * 0.5f;
}

class DrawTest : public UITest {
protected:
    DrawTest() { canvas_ = MakeCanvas(); }
    // Anchored at the centre of its parent, so images made under the same parent overlap around
    // one point.
    Image* MakeImage(const std::string& name, GameObject* parent, Vector2 size, Color color = Color(1.0f)) {
        RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, size);
        Image* image = rt->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // Builds the mesh directly, without a frame or the draw list. Overlapping pieces would be
    // counted twice, so a matching sum also speaks against overlaps.
    float MeshArea(const Image& image) {
        std::vector<UIVertexQuad> quads;
        image.BuildMesh(quads);
        float a = 0.0f;
        for (const auto& q : quads) a += Area(q.position);
        return a;
    }
    // Steps one frame and returns a reference to the quads of the current list. A test that
    // compares several frames copies the result into a plain auto variable instead.
    const std::vector<UIQuad>& Frame() {
        engine_.Step(kFrame);
        return UIDrawList::Current().quads();
    }
    Canvas* canvas_ = nullptr;
};

TEST_F(DrawTest, FillsCoverTheirShareOfTheImage) {
    Image* image = MakeImage("Fill", canvas_->gameObject(), {100, 100});
    image->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f},
        {FillMethod::Horizontal, 1, 0.6f},
        {FillMethod::Vertical, 0, 0.5f},
        // On a square, multiples of an eighth of a turn cover exactly that share of the area.
        {FillMethod::Radial360, 0, 0.125f},
        {FillMethod::Radial360, 2, 0.25f},
        {FillMethod::Radial360, 1, 0.5f},
        {FillMethod::Radial360, 3, 0.875f},
        {FillMethod::Radial360, 0, 0.0f},
        {FillMethod::Radial360, 0, 1.0f},
    };
    // The image measures 100 by 100, so an amount of 0.25 must cover 2500 and 0.125 must cover
    // 1250. Only the area is compared: the origin may move the filled part but not change its
    // size.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        EXPECT_NEAR(MeshArea(*image), 10000.0f * c.amount, 1.0f) << int(c.method) << " " << c.amount;
    }
    image->fillAmount = 3.0f;  // out of range counts as full
    EXPECT_NEAR(MeshArea(*image), 10000.0f, 1.0f);
    image->type = ImageType::Simple;
    image->fillAmount = 0.1f;  // a simple image ignores the fill
    EXPECT_NEAR(MeshArea(*image), 10000.0f, 1.0f);
}

TEST_F(DrawTest, RadialFillRunsClockwiseFromItsOrigin) {
    Image* image = MakeImage("Clock", canvas_->gameObject(), {100, 100});
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;  // top
    image->fillAmount = 0.25f;
    std::vector<UIVertexQuad> quads;
    image->BuildMesh(quads);
    // Clockwise from the top, a quarter covers the top-right quadrant only.
    for (const auto& q : quads)
        for (const Vector2& p : q.position) {
            // Positions are relative to the image's centre here, so the top-right quadrant means x
            // and y from zero up. The small tolerance admits points that lie on the axes.
            EXPECT_GE(p.x, -1e-3f);
            EXPECT_GE(p.y, -1e-3f);
        }
}

TEST_F(DrawTest, DrawOrderFollowsCanvasesAndTheHierarchy) {
    // This canvas gets its image before the other one gets any, so plain creation order would draw
    // it first. Only the sorting order can put it last.
    Canvas* top = MakeCanvas("Top", 1);
    MakeImage("TopImage", top->gameObject(), {10, 10}, Color(0, 0, 1, 1));
    Image* parent = MakeImage("Parent", canvas_->gameObject(), {300, 300}, Color(1, 0, 0, 1));
    MakeImage("Child", parent->gameObject(), {100, 100}, Color(0, 1, 0, 1));
    MakeImage("Sibling", canvas_->gameObject(), {50, 50}, Color(1, 1, 0, 1));
    const auto& quads = Frame();
    // An assert, because the lines below index the quads.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, Color(1, 0, 0, 1));  // parent before its child
    EXPECT_EQ(quads[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(quads[2].color, Color(1, 1, 0, 1));       // then the next sibling
    EXPECT_EQ(quads[3].color, Color(0, 0, 1, 1));       // the higher canvas last, on top
    // 300 by 300 around the screen centre (640, 360): 640 - 150 = 490 and 360 - 150 = 210, with
    // the opposite corner at 790 and 510.
    EXPECT_EQ(quads[0].corners[0], Vector2(490, 210));  // canvas pixels, origin bottom-left
    EXPECT_EQ(quads[0].corners[2], Vector2(790, 510));
}

TEST_F(DrawTest, CanvasGroupAlphasMultiplyDownTheTree) {
    RectTransform* outer = Element("Outer", canvas_->gameObject(), {0.5f, 0.5f}, {100, 100});
    CanvasGroup* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    RectTransform* inner = Element("Inner", outer->gameObject(), {0.5f, 0.5f}, {100, 100});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = MakeImage("Image", inner->gameObject(), {10, 10}, Color(1, 1, 1, 0.8f));
    // 0.5 * 0.5 from the two groups; the image's own alpha is not part of it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*image->gameObject()), 0.25f);
    auto quads = Frame();
    ASSERT_EQ(quads.size(), 1u);
    // The quad does include the image's alpha: 0.8 * 0.25 = 0.2.
    EXPECT_NEAR(quads[0].color.a, 0.2f, 1e-6f);
    inner->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    quads = Frame();
    // Only the inner group counts now: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(quads[0].color.a, 0.4f, 1e-6f);
    outerGroup->alpha = 0.0f;  // ignored below the inner group
    EXPECT_EQ(Frame().size(), 1u);
    outerGroup->ignoreParentGroups = true;
    // The inner group still ignores its parents, so its own alpha of zero is what empties the
    // frame.
    inner->gameObject()->GetComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(Frame().empty());  // fully transparent: nothing to draw
}

TEST_F(DrawTest, ButtonTintAndMaskClipReachTheQuads) {
    RectTransform* view = Element("View", canvas_->gameObject(), {0.5f, 0.5f}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    Image* image = MakeImage("Item", view->gameObject(), {300, 50}, Color(1, 1, 1, 1));
    Button* b = image->gameObject()->AddComponent<Button>();
    // Gives the button its disabled tint. The image is white, so the tinted colour equals the tint
    // itself and can be compared directly.
    b->interactable = false;
    const auto& quads = Frame();
    // One quad only: the view carries a mask but no graphic of its own.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color, b->colors.disabledColor);
    EXPECT_TRUE(quads[0].clipped);
    // The view is 200 by 100 around (640, 360), so the clip runs from 540 to 740 across and from
    // 310 to 410 up.
    EXPECT_EQ(quads[0].clipRect.min(), Vector2(540, 310));
    EXPECT_EQ(quads[0].clipRect.max(), Vector2(740, 410));
}

TEST_F(DrawTest, SpriteRegionGivesTheTextureCoordinates) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    Image* image = MakeImage("Icon", canvas_->gameObject(), {10, 10});
    image->sprite = Sprite::Create(texture, Rect{16, 8, 32, 16});
    image->SetNativeSize();
    // The native size is that of the sprite's region, not of the 64 by 32 texture.
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(32, 16));
    const auto& quads = Frame();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, texture.get());
    // 16 / 64 and 8 / 32 both give 0.25; the far corner is (16 + 32) / 64 and (8 + 16) / 32, both
    // 0.75.
    EXPECT_EQ(quads[0].uvs[0], Vector2(0.25f, 0.25f));
    EXPECT_EQ(quads[0].uvs[2], Vector2(0.75f, 0.75f));
}

TEST_F(DrawTest, TextDrawsGlyphsFromAnAtlasAtTheScreenScale) {
    if (!Font::Default()->loaded()) GTEST_SKIP() << "DejaVu Sans is not installed";
    RectTransform* rt = Element("Label", canvas_->gameObject(), {0.5f, 0.5f}, {300, 60});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->text = "Hello";
    text->fontSize = 24;
    const auto quads = Frame();
    // One quad for each of the five letters.
    ASSERT_EQ(quads.size(), 5u);
    for (const UIQuad& q : quads) {
        ASSERT_NE(q.texture, nullptr);
        EXPECT_EQ(q.texture->width(), 512);
    }
    const float h1 = quads[0].corners[2].y - quads[0].corners[0].y;  // the "H"
    // Doubles the screen in both directions, and with it the canvas scale, while the font size in
    // the component stays 24.
    Canvas::SetScreenSize(2560, 1440);
    const auto big = Frame();
    ASSERT_EQ(big.size(), 5u);
    // The slack of 1.5 pixels leaves room for a glyph box that is not exactly doubled at the new
    // size.
    EXPECT_NEAR(big[0].corners[2].y - big[0].corners[0].y, 2 * h1, 1.5f);  // twice the pixels, re-rasterized
}

}  // namespace
}  // namespace engine::ui_test
