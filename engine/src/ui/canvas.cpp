// Canvas: the screen it covers, its scale against the reference resolution, and laying its tree out.
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "ui_system.h"

namespace engine {

// Fits the root rectangle of a UI tree to the screen and works out how many pixels one local unit
// covers. UpdateLayout does this for root canvases only; a nested canvas is left alone and reports
// the scale of the outermost enabled canvas above it. Enabled canvases are registered with the UI
// system, and ForceUpdateCanvases asks that system for a layout at once.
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
    // A side of zero or less has no usable logarithm, so the scale falls back to 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel. A 1600x300 screen against 800x600 gives 1
    // and -1, so a match of 0.5 yields scale 1, where averaging 2 and 0.5 would give 1.25.
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::OwnScale() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    return ScaleFor(Vector2(Screen::width(), Screen::height()), referenceResolution, matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
    const GameObject* g = gameObject();
    for (const GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk does not stop at the first hit: each enabled canvas higher up replaces the last, so
    // the outermost wins.
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    return root->OwnScale();
}

Rect Canvas::pixelRect() const { return Rect{0.0f, 0.0f, float(Screen::width()), float(Screen::height())}; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UISystem::Get().Register(*this); }

void Canvas::OnDisable() {
    // Looks the UI system up and does nothing if the engine or the system does not exist.
    if (Engine::Exists())
        if (auto* ui = Engine::Current().GetSubsystem<UISystem>()) ui->Unregister(*this);
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        const float s = OwnScale();
        const Vector2 screen(Screen::width(), Screen::height());
        // With both anchors at the same point the size is the size delta alone. It is in local
        // units: 1920x1080 at scale 1.5 becomes 1280x720, which the local scale turns back into
        // the full screen.
        rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rt->SetPivot(Vector2(0.5f));
        rt->SetSizeDelta(screen / s);
        if (rt->localScale() != Vector3(s, s, 1.0f)) rt->SetLocalScale(Vector3(s, s, 1.0f));
        if (rt->rotation() != kQuatIdentity) rt->SetRotation(kQuatIdentity);
        const Vector3 centre(screen * 0.5f, 0.0f);
        // The position comes last because changing anchors or pivot above can move the element.
        if (rt->position() != centre) rt->SetPosition(centre);
    }
}

void Canvas::ForceUpdateCanvases() {
    if (!Engine::Exists()) return;
    if (auto* ui = Engine::Current().GetSubsystem<UISystem>()) ui->LayoutAll();
}

REFLECT_DEFINE(Canvas)

}  // namespace engine
