// TextPopupController: popups over world points.
#include "game/ui/text_popup_controller.h"

#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/ui/text_popup.h"

// CreatePopup projects the world point through the main camera, copies the template under the
// parent, places the copy and hands it the text through SetUp. Instance caches the controller it
// finds, and OnDestroy drops that cache so a later call searches again.
TextPopupController* TextPopupController::Instance() {
    if (!instance) instance = engine::GameObject::FindObjectOfType<TextPopupController>(true);
    return instance.get();
}

void TextPopupController::OnDestroy() {
    // Another controller being destroyed leaves the remembered one in place.
    if (instance.get() == this) instance = nullptr;
}

void TextPopupController::CreatePopup(engine::Vector3 position, std::string val) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogError("TextPopupController: no main camera; the popup \"{}\" is not shown", val);
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(position);
    // Here z is the depth in front of the camera, so zero or less means the point is not ahead of
    // it.
    if (screen.z <= 0.0f) return;
    engine::GameObject* parent = parentObject.get();
    engine::GameObject* popup =
        engine::Instantiate(popupPrefab, parent ? parent->transform() : transform(), false);
    if (!popup) return;
    // Screen pixels are world units only under a canvas laid over the screen (not yet so in a scene's
    // first frame).
    if (auto* canvas = popup->GetComponentInParent<engine::Canvas>()) canvas->rootCanvas()->UpdateLayout();
    // The depth is replaced by 0 because only x and y are screen coordinates.
    popup->transform()->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
    if (auto* text = popup->GetComponent<TextPopup>())
        text->SetUp(std::move(val));
    else
        engine::Debug::LogError("TextPopupController: the popup template has no TextPopup");
}

REFLECT_DEFINE(TextPopupController)
