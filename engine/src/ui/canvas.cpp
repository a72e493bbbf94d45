// Canvas: the screen it covers (less the safe-area insets), its scale against the reference resolution and
// the display's density, and laying its tree out.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "ui_system.h"

namespace engine {

namespace {

// One set of values for the whole process, read again at each layout, so a change shows the next
// time a canvas is laid out. Insets are in screen pixels.
struct Display {
    float dpi = 0.0f;  // 0: unknown
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

Display& TheDisplay() {
    static Display d;
    return d;
}

// Negative, infinite and NaN insets count as none, so they cannot spoil the arithmetic in
// safeArea().
float Inset(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

void Canvas::SetDisplayDpi(float dpi) { TheDisplay().dpi = std::isfinite(dpi) && dpi > 0.0f ? dpi : 0.0f; }

// Callers get a usable fallback here, while OwnScale reads the stored 0 and so can tell that the
// density is unknown.
float Canvas::displayDpi() {
    const float dpi = TheDisplay().dpi;
    return dpi > 0.0f ? dpi : platform::kFallbackDpi;
}

void Canvas::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    Display& d = TheDisplay();
    d.left = Inset(left);
    d.top = Inset(top);
    d.right = Inset(right);
    d.bottom = Inset(bottom);
}

Rect Canvas::safeArea() {
    const Display& d = TheDisplay();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Insets wider than the screen leave a pixel in the middle of what they would cover.
    auto span = [](float size, float a, float b, float& start) {
        // For size 100 with insets 10 and 20, the span starts at 10 and is 70 long.
        if (a + b <= size - 1.0f) {
            start = a;
            return size - a - b;
        }
        const float total = a + b;
        // Splits the overlap in proportion: insets 90 and 30 on size 100 start at 99 * 90 / 120 =
        // 74.25. The length of 1 keeps later divisions and logarithms off zero.
        start = total > 0.0f ? (size - 1.0f) * a / total : 0.0f;
        return 1.0f;
    };
    float x = 0.0f, y = 0.0f;
    const float width = span(w, d.left, d.right, x);
    // Bottom is passed first, so y is measured up from the bottom edge of the screen.
    const float height = span(h, d.bottom, d.top, y);
    return Rect{x, y, width, height};
}

float Canvas::ScaleForDisplay(Vector2 screen, Vector2 reference, float match, float dpi) {
    const float bySize = ScaleFor(screen, reference, match);
    // Written as a negation so that a NaN density also falls back to the scale by size.
    if (!(dpi > 0.0f) || screen.x <= 0.0f || screen.y <= 0.0f) return bySize;
    // Pixels a touch target needs, per canvas unit; but never so many that the canvas loses its layout.
    const float byDensity = platform::kMinTouchTargetMm / 25.4f * dpi / kTouchTargetUnits;
    const float mostThatFits = std::min(screen.x / kMinCanvasUnits.x, screen.y / kMinCanvasUnits.y);
    // The cap limits only the density's share. With a size scale of 1, density 2 and cap 1.5 the
    // result is 1.5; with a size scale of 1.8 it stays 1.8.
    return std::max(bySize, std::min(byDensity, mostThatFits));
}

Canvas::Canvas() {
    if (Engine::Exists()) InstallUI(Engine::Current());
}

Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      scaleMode(other.scaleMode),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      constantScaleFactor(other.constantScaleFactor) {}

void Canvas::SetScreenSize(int width, int height) {
    Screen::SetSize(std::max(1, width), std::max(1, height));
}
int Canvas::screenWidth() { return Screen::width(); }
int Canvas::screenHeight() { return Screen::height(); }

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    // Without positive sizes the logarithms below have no usable value, so the scale is left at 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // Blends in logarithms so that opposite ratios cancel: width 2x and height 0.5x at match 0.5
    // give 2^0 = 1, where a plain average would give 1.25. Match 0 follows the width alone, 1 the
    // height alone.
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::OwnScale() const {
    // This mode ignores both resolution and density; a factor of zero or less becomes 1, as
    // UpdateLayout divides by the scale.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    const Rect safe = safeArea();
    // An unknown density (offscreen, a driver that does not tell) leaves the scale to the screen's size.
    return ScaleForDisplay(Vector2(safe.width, safe.height), referenceResolution, matchWidthOrHeight,
                           TheDisplay().dpi);
}

// Disabled canvases above do not count, so disabling an outer canvas turns the one nested in it
// into a root.
bool Canvas::isRootCanvas() const {
    const GameObject* g = gameObject();
    for (const GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Climbs to the top without stopping at the first match, so the outermost enabled canvas wins
    // even with a disabled one in between.
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    // A nested canvas reports its root's scale; its own scale settings have no effect while it is
    // nested.
    return root->OwnScale();
}

// Covers the full screen, safe-area insets included, unlike the rect UpdateLayout gives a root.
Rect Canvas::pixelRect() const { return Rect{0.0f, 0.0f, float(Screen::width()), float(Screen::height())}; }

RectTransform* Canvas::rectTransform() const { return AsRectTransform(transform()); }

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UISystem::Get().Register(*this); }

void Canvas::OnDisable() {
    // Looks the system up without insisting on it, so a canvas disabled after the engine or its UI
    // is gone does nothing.
    if (Engine::Exists())
        if (auto* ui = Engine::Current().GetSubsystem<UISystem>()) ui->Unregister(*this);
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Only a root is fitted to the screen; the rect of a nested canvas is left as it is.
    if (isRootCanvas()) {
        const float s = OwnScale();
        const Rect safe = safeArea();
        const Vector2 size(safe.width, safe.height);
        rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rt->SetPivot(Vector2(0.5f));
        // Size in canvas units: 1920x1080 pixels at scale 1.5 give 1280x720, and the local scale
        // below brings that back to pixels.
        rt->SetSizeDelta(size / s);
        // Scale, rotation and position are compared first, so a canvas that has not changed does
        // not write them again at each layout.
        if (rt->localScale() != Vector3(s, s, 1.0f)) rt->SetLocalScale(Vector3(s, s, 1.0f));
        if (rt->rotation() != kQuatIdentity) rt->SetRotation(kQuatIdentity);
        // The pivot is the middle, so the position is the safe area's centre: 100 pixels wide with
        // a left inset of 20 gives 20 + 80 / 2 = 60.
        const Vector3 centre(safe.x + size.x * 0.5f, safe.y + size.y * 0.5f, 0.0f);
        if (rt->position() != centre) rt->SetPosition(centre);
    }
}

void Canvas::ForceUpdateCanvases() {
    if (!Engine::Exists()) return;
    if (auto* ui = Engine::Current().GetSubsystem<UISystem>()) ui->LayoutAll();
}

REFLECT_DEFINE(Canvas)

}  // namespace engine
