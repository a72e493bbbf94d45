// Layout of rect transforms under a screen canvas: the canvas scale at several screen sizes, anchors and
// pivots placing a panel at the same relative spot on different screens, anchored positions that survive
// parent resizes, stretched elements, and rotated or scaled elements under the pointer.
#include "engine/ui/rect_transform.h"

#include "ui_fixture.h"

namespace engine::ui_test {
namespace {

void ExpectNear(Vector2 a, Vector2 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

using RectTransformTest = UITest;

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenAgainstTheReference) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1280, 720, 0.5f, 1.0f}, {2560, 1440, 0.5f, 2.0f},
        {640, 360, 0.5f, 0.5f},  {2400, 1080, 0.5f, 1.677051f},  // sqrt(1.875 * 1.5)
        {2560, 720, 0.0f, 2.0f}, {2560, 720, 1.0f, 1.0f},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        Canvas::SetScreenSize(c.w, c.h);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_EQ(canvas->pixelWidth(), c.w);
        // The canvas rectangle covers the screen exactly.
        const Rect r = canvas->rectTransform()->WorldRect();
        EXPECT_NEAR(r.xMin(), 0.0f, 1e-2f);
        EXPECT_NEAR(r.yMax(), float(c.h), 1e-2f);
        EXPECT_NEAR(r.width, float(c.w), 1e-2f);
    }
}

// Anchor, pivot and offset of one panel, and where its corners must land on a given screen.
struct PanelCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
};

TEST_F(RectTransformTest, AnchorsPlaceAPanelAtTheSameRelativeSpotOnEveryScreen) {
    const PanelCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
        {"top-right corner, pivot on the corner", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {300, 80}},
        {"bottom-left quarter point", {0.25f, 0.25f}, {0.25f, 0.25f}, {0, 0}, {0, 0}, {50, 50}},
        {"stretched band along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 60}},
    };
    const Vector2 screens[] = {{1280, 720}, {2400, 1080}};
    Canvas* canvas = MakeCanvas();
    for (const PanelCase& pc : cases) {
        RectTransform* rt = Element(pc.label, canvas->gameObject(), pc.anchorMin, pc.sizeDelta);
        rt->SetAnchors(pc.anchorMin, pc.anchorMax);
        rt->SetPivot(pc.pivot);
        rt->SetAnchoredPosition(pc.anchored);
        for (Vector2 screen : screens) {
            Canvas::SetScreenSize(int(screen.x), int(screen.y));
            Canvas::ForceUpdateCanvases();
            const float s = canvas->scaleFactor();
            // Expected: the anchor box in pixels, the pivot placed at the anchor point plus the offset.
            const Vector2 boxMin = screen * pc.anchorMin, boxMax = screen * pc.anchorMax;
            const Vector2 size = (boxMax - boxMin) + pc.sizeDelta * s;
            const Vector2 pivotAt = boxMin + (boxMax - boxMin) * pc.pivot + pc.anchored * s;
            const Vector2 lowerLeft = pivotAt - size * pc.pivot;
            const Rect r = rt->WorldRect();
            const std::string what = std::string(pc.label) + " at " + std::to_string(int(screen.x));
            ExpectNear(r.min(), lowerLeft, 0.05f, what);
            ExpectNear(r.size(), size, 0.05f, what);
            // The anchored position is a canvas-unit value: the same on both screens.
            ExpectNear(rt->anchoredPosition(), pc.anchored, 1e-3f, what);
        }
        Canvas::SetScreenSize(1280, 720);
        Canvas::ForceUpdateCanvases();
    }
}

TEST_F(RectTransformTest, AnchoredPositionHoldsWhileTheParentResizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Element("Panel", canvas->gameObject(), {0.5f, 0.5f}, {400, 200});
    RectTransform* child = Element("Child", panel->gameObject(), {1, 0}, {40, 40}, {-30, 25});
    const Vector2 before = Centre(child);
    EXPECT_NEAR(before.x, 640 + 200 - 30, 1e-3f);
    EXPECT_NEAR(before.y, 360 - 100 + 25, 1e-3f);
    panel->SetSizeDelta({600, 300});  // the child follows its bottom-right anchor at once
    ExpectNear(child->anchoredPosition(), {-30, 25}, 1e-4f, "anchored");
    ExpectNear(Centre(child), {640 + 300 - 30, 360 - 150 + 25}, 1e-3f, "after resize");
}

TEST_F(RectTransformTest, OffsetsOfAStretchedElementAreInsetsFromTheParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("Fill", canvas->gameObject(), {0, 0}, {0, 0});
    rt->Stretch();
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    const Rect r = rt->WorldRect();
    ExpectNear(r.min(), {10, 20}, 1e-3f, "min");
    ExpectNear(r.max(), {1250, 680}, 1e-3f, "max");
    ExpectNear(rt->rect().size(), {1240, 660}, 1e-3f, "size");
    rt->SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheWorldPositionIsReadBackAsAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("Panel", canvas->gameObject(), {0, 0}, {100, 100});
    rt->SetPosition({300.0f, 200.0f, 0.0f});  // pixels: the way the messaging panels are placed
    ExpectNear(rt->anchoredPosition(), {300, 200}, 1e-3f, "anchored");
    Canvas::SetScreenSize(2560, 1440);
    Canvas::ForceUpdateCanvases();
    ExpectNear(Vector2(rt->position()), {600, 400}, 1e-3f, "scaled with the canvas");
}

TEST_F(RectTransformTest, CornersAndHitsFollowRotationAndScale) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("Bar", canvas->gameObject(), {0.5f, 0.5f}, {200, 20});
    rt->SetLocalEulerAngles({0, 0, 90});
    rt->SetLocalScale({2, 1, 1});
    Vector3 c[4];
    rt->GetWorldCorners(c);  // bottom-left, top-left, top-right, bottom-right of the turned bar
    ExpectNear(Vector2(c[0]), {650, 160}, 1e-3f, "bottom-left");
    ExpectNear(Vector2(c[2]), {630, 560}, 1e-3f, "top-right");
    EXPECT_TRUE(rt->ContainsScreenPoint({640, 540}));
    EXPECT_FALSE(rt->ContainsScreenPoint({700, 360}));
    rt->SetLocalEulerAngles({0, 180, 0});  // turned round: still hit from the front
    EXPECT_TRUE(rt->ContainsScreenPoint({800, 360}));
    rt->SetLocalEulerAngles({0, 90, 0});  // edge-on: never hit
    EXPECT_FALSE(rt->ContainsScreenPoint({640, 360}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlace) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = Element("A", canvas->gameObject(), {0, 0}, {100, 100}, {200, 200});
    RectTransform* b = Element("B", canvas->gameObject(), {1, 1}, {50, 50}, {-100, -100});
    const Vector2 before = Centre(b);
    b->SetParent(a, true);
    ExpectNear(Centre(b), before, 1e-3f, "world place");
    a->SetSizeDelta({300, 300});  // now it follows its new parent's corner
    ExpectNear(Centre(b), before + Vector2(100, 100), 1e-3f, "follows");
}

}  // namespace
}  // namespace engine::ui_test
