// The menu's screen fitting.
#include "scenes/mainmenu/menu_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace scenes {

// Does nothing unless the screen size changed or settle_ is still positive; OnEnable's reset to -1
// forces a fresh placement.
void AdaptiveRect::LateUpdate() {
    const int w = engine::Canvas::screenWidth(), h = engine::Canvas::screenHeight();
    if (w == width_ && h == height_ && settle_ <= 0) return;
    // One change places the element twice, as settle_ goes from 2 to 1 in this frame and to 0 in
    // the next.
    if (w != width_ || h != height_) settle_ = 2;
    --settle_;
    width_ = w;
    height_ = h;
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<engine::RectTransform*>(rt->parent()) : nullptr;
    if (!rt || !parent) return;
    const bool tall = w < h;
    const engine::Vector2 anchor = tall ? tallAnchor : wideAnchor;
    rt->SetAnchors(anchor, anchor);
    // Scale works about the pivot, so sharing the anchor's point keeps an edge-anchored element at
    // its edge while it shrinks.
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(tall ? tallPosition : widePosition);
    const engine::Rect room = parent->rect();
    const engine::Vector2 cover = tall ? tallCover : maxCover;
    const engine::Vector2 size = rt->sizeDelta();
    float scale = 1.0f;
    // A width of 1000 in an 800-wide parent with cover 0.98 gives 784 / 1000 = 0.784. Sizes of
    // zero or less are skipped, which avoids dividing by zero.
    if (size.x > 0.0f) scale = std::min(scale, room.width * cover.x / size.x);
    if (size.y > 0.0f) scale = std::min(scale, room.height * cover.y / size.y);
    // This floor outranks the cover limit, so a very small parent can still be overrun.
    scale = std::max(scale, 0.3f);
    rt->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

void MenuCameraFraming::LateUpdate() {
    const int w = engine::Canvas::screenWidth(), h = engine::Canvas::screenHeight();
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    const bool tall = w < h;
    const engine::Vector3 eye = tall ? tallEye : wideEye;
    engine::Vector3 target = tall ? tallTarget : wideTarget;
    // A very wide screen (2400 x 1080) leaves more room beside the panel: the plate moves further left.
    if (!tall) target.x *= std::clamp((static_cast<float>(w) / static_cast<float>(h)) / 1.78f, 1.0f, 1.4f);
    engine::Vector3 from = eye;
    // The eye takes the target's x to look straight ahead, so wideEye.x has no effect. At 2400 x
    // 1080 both land near 1.87.
    if (!tall) from.x = target.x;
    transform()->SetPosition(from);
    transform()->LookAt(target);
}

REFLECT_DEFINE(AdaptiveRect)
REFLECT_DEFINE(MenuCameraFraming)

}  // namespace scenes
