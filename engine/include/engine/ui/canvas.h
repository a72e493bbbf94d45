// Canvas: the root of a screen-space UI tree. It covers the whole screen, scales its children with the
// screen size against a reference resolution, and orders itself against other canvases.
//
// World space under a canvas is screen pixels (origin bottom-left); the canvas rectangle spans the screen in
// canvas units of scaleFactor() pixels each. With the default scaler (1280 x 720, match 0.5) a 2400 x 1080
// screen gives scaleFactor 1.677 and a canvas of 1431 x 644 units.
//
// Phones: the scale also follows the display's pixel density, so that a control of kTouchTargetUnits is at
// least kMinTouchTargetMm on the glass (as far as the canvas keeps kMinCanvasUnits; a screen too small for
// both keeps the layout whole). Only a density the display (or the app) tells counts; an unknown one leaves
// the scale to the screen's size.
// A root canvas covers only the safe area: the screen less the insets of a notch or rounded corners, so
// everything anchored to its edges stays clear of them.
#pragma once

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace engine {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
REFLECT_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class Canvas : public Component {
public:
    Canvas();
    Canvas(const Canvas& other);

    // Canvases draw in ascending sortingOrder (equal orders: in the order they were enabled); the higher
    // one is on top and gets pointer events first.
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};  // pixels at which one canvas unit is one pixel
    // 0 matches the width, 1 the height, in between a logarithmic blend (0.5 default).
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;  // the scale of ConstantPixelSize

    // Pixels per canvas unit for the current screen (nested canvases report their root's).
    float scaleFactor() const;
    // The screen size this canvas covers, pixels.
    int pixelWidth() const { return screenWidth(); }
    int pixelHeight() const { return screenHeight(); }
    Rect pixelRect() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;

    // Lays the canvas rectangle over the screen and its tree against it (the UI step does this every
    // frame; ForceUpdateCanvases does it for every canvas now).
    void UpdateLayout();

    // ---- the display: its density and the insets the UI keeps clear of (the app sets them from the
    // window, or from options that simulate a phone)
    static constexpr float kTouchTargetUnits = 64.0f;  // the height of the HUD's action buttons
    static constexpr Vector2 kMinCanvasUnits{960.0f, 480.0f};
    // Dots per inch of the screen's pixels; 0, negative or not finite: unknown (displayDpi() then answers
    // the platform's fallback, for whoever needs a figure, and the canvas scale ignores density).
    static void SetDisplayDpi(float dpi);
    static float displayDpi();
    // Insets in pixels from each edge (negative or non-finite count as 0; insets that leave less than a
    // pixel are shrunk to leave one).
    static void SetSafeAreaInsets(float left, float top, float right, float bottom);
    static Rect safeArea();  // the screen less the insets, pixels from the bottom left
    // The scale a ScaleWithScreenSize canvas has on a safe area of `screen` pixels at `dpi`.
    static float ScaleForDisplay(Vector2 screen, Vector2 reference, float matchWidthOrHeight, float dpi);

    // ---- the screen: engine::Screen, which the app and the renderer keep up to date (1280 x 720 until)
    static void SetScreenSize(int width, int height);  // sizes below 1 become 1
    static int screenWidth();
    static int screenHeight();
    // The scale factor a ScaleWithScreenSize canvas has on a given screen.
    static float ScaleFor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);
    // Lays out every enabled canvas now, so positions read right after a change of screen size or layout.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float OwnScale() const;
};

REFLECT_OUT_OF_LINE(Canvas, FIELD(sortingOrder), FIELD(scaleMode), FIELD(referenceResolution),
                    FIELD(matchWidthOrHeight), FIELD(constantScaleFactor),
                    PROP_RO(scaleFactor, [](Self& c) { return c.scaleFactor(); }),
                    PROP_RO(pixelWidth, [](Self& c) { return c.pixelWidth(); }),
                    PROP_RO(pixelHeight, [](Self& c) { return c.pixelHeight(); }))

}  // namespace engine
