// The canvas on phone screens: the scale follows the display's density so a HUD button is about 9 mm on the
// glass (never so far that the layout's minimum canvas is lost), an unknown density changes nothing, and the
// safe-area insets keep corner-anchored controls clear of a notch, also under the pointer.
#include "ui_fixture.h"

namespace engine::ui_test {
namespace {

class CanvasDisplayTest : public UITest {
protected:
    ~CanvasDisplayTest() override {
        Canvas::SetDisplayDpi(0.0f);
        Canvas::SetSafeAreaInsets(0, 0, 0, 0);
    }
};

float Millimetres(float canvasUnits, float scale, float dpi) { return canvasUnits * scale / dpi * 25.4f; }

TEST_F(CanvasDisplayTest, ButtonsAreAboutNineMillimetresOnPhonesAndDesktopsKeepTheirScale) {
    struct Case {
        const char* label;
        int w, h;
        float dpi;
        float minMm;  // the least a 64-unit button may measure
        float scale;  // expected scale, or 0 when only the size in mm is checked
    } cases[] = {
        {"desktop monitor, size rules", 1280, 720, 96.0f, 0.0f, 1.0f},
        {"4K desktop, size rules", 3840, 2160, 140.0f, 0.0f, 3.0f},
        {"phone 2400x1080 at 400 dpi", 2400, 1080, 400.0f, 8.9f, 0.0f},
        {"phone 1600x720 at 270 dpi", 1600, 720, 270.0f, 8.9f, 0.0f},
        {"small dense phone: the minimum canvas caps it", 1280, 576, 480.0f, 0.0f, 1.2f},  // 576 / 480
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Canvas::SetScreenSize(c.w, c.h);
        Canvas::SetDisplayDpi(c.dpi);
        Canvas::ForceUpdateCanvases();
        const float s = canvas->scaleFactor();
        if (c.scale > 0.0f) {
            EXPECT_NEAR(s, c.scale, 1e-3f) << c.label;
        }
        if (c.minMm > 0.0f) {
            EXPECT_GE(Millimetres(Canvas::kTouchTargetUnits, s, c.dpi), c.minMm) << c.label;
        }
        // Whatever the density, the canvas keeps room for the whole layout.
        const Vector2 units = canvas->rectTransform()->rect().size();
        EXPECT_GE(units.x, Canvas::kMinCanvasUnits.x - 0.5f) << c.label;
        EXPECT_GE(units.y, Canvas::kMinCanvasUnits.y - 0.5f) << c.label;
    }
}

TEST_F(CanvasDisplayTest, AnUnknownDensityLeavesTheScaleToTheScreenSize) {
    Canvas* canvas = MakeCanvas();
    Canvas::SetScreenSize(2400, 1080);
    for (float unknown : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Canvas::SetDisplayDpi(unknown);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), 1.677051f, 1e-4f);
        EXPECT_GT(Canvas::displayDpi(), 0.0f);  // a figure for whoever needs one
    }
}

TEST_F(CanvasDisplayTest, SafeAreaInsetsKeepCornerControlsClearAndUnderThePointer) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    // A button in the top-right corner, as the HUD's pause button sits.
    Button* b = MakeButton("Pause", canvas->gameObject(), Vector2(1.0f, 1.0f), Vector2(80.0f, 80.0f), &clicks,
                           Vector2(-50.0f, -50.0f));
    Canvas::SetScreenSize(2400, 1080);
    Canvas::SetSafeAreaInsets(0.0f, 40.0f, 120.0f, 30.0f);  // a notch on the right, rounded top and bottom
    Canvas::ForceUpdateCanvases();
    const Rect safe = Canvas::safeArea();
    EXPECT_FLOAT_EQ(safe.xMax(), 2280.0f);
    EXPECT_FLOAT_EQ(safe.yMax(), 1040.0f);
    EXPECT_FLOAT_EQ(safe.yMin(), 30.0f);
    const Rect canvasRect = canvas->rectTransform()->WorldRect();
    EXPECT_NEAR(canvasRect.xMax(), 2280.0f, 0.05f);
    EXPECT_NEAR(canvasRect.yMin(), 30.0f, 0.05f);
    const Rect button = b->GetComponent<RectTransform>()->WorldRect();
    EXPECT_LE(button.xMax(), safe.xMax() + 0.01f);
    EXPECT_LE(button.yMax(), safe.yMax() + 0.01f);
    MouseClick(button.center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasDisplayTest, InsetsThatCoverTheScreenLeaveAPixelAndBadOnesCountAsNone) {
    Canvas::SetScreenSize(1280, 720);
    Canvas::SetSafeAreaInsets(1000.0f, 0.0f, 1000.0f, -8.0f);
    Rect safe = Canvas::safeArea();
    EXPECT_FLOAT_EQ(safe.width, 1.0f);
    EXPECT_NEAR(safe.center().x, 640.0f, 1.0f);
    EXPECT_FLOAT_EQ(safe.height, 720.0f);  // the negative inset is none
    Canvas::SetSafeAreaInsets(std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f);
    safe = Canvas::safeArea();
    EXPECT_FLOAT_EQ(safe.width, 1280.0f);
    Canvas* canvas = MakeCanvas();  // lays out without a division by nothing
    EXPECT_TRUE(std::isfinite(canvas->scaleFactor()));
}

}  // namespace
}  // namespace engine::ui_test
