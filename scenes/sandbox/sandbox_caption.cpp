// A caption canvas of its own, sorted above the scene's canvases, so no scene's layout has to leave room.
#include "scenes/sandbox/sandbox_caption.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace scenes {

// Creates a root canvas holding a dark strip along the top edge, with a centred label stretched
// over it. Neither graphic is a raycast target, so clicks are left to the interface below. No
// handle is kept, so each call adds another caption.
void AddSandboxCaption(const std::string& text) {
    using engine::Vector2;
    engine::GameObject* canvasObject = engine::CreateUIObject("SandboxCaption", nullptr);
    canvasObject->SetLayer(5);  // "UI"
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 100;

    engine::GameObject* strip = engine::CreateUIObject("Strip", canvasObject);
    auto* rt = static_cast<engine::RectTransform*>(strip->transform());
    rt->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
    rt->SetPivot(Vector2(0.5f, 1.0f));
    // The anchors already span the full width, so the zero adds nothing to it, while 44 is the
    // height. With the pivot on the top edge, the strip hangs down from there.
    rt->SetSizeDelta(Vector2(0.0f, 44.0f));
    rt->SetAnchoredPosition(Vector2(0.0f));
    auto* back = strip->AddComponent<engine::Image>();
    back->color = engine::Color(0.04f, 0.05f, 0.08f, 0.72f);
    back->raycastTarget = false;

    engine::GameObject* label = engine::CreateUIObject("Caption", strip);
    static_cast<engine::RectTransform*>(label->transform())->Stretch();
    auto* caption = label->AddComponent<engine::Text>();
    caption->text = text;
    caption->fontSize = 22;
    caption->alignment = engine::TextAnchor::MiddleCenter;
    caption->color = engine::Color(0.94f, 0.95f, 0.98f, 1.0f);
    caption->raycastTarget = false;
}

}  // namespace scenes
