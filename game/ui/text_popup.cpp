// TextPopup: rise, hold, fade, go.
#include "game/ui/text_popup.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

// SetUp writes the text and colour and sets setupDone, which Update waits for before it moves,
// counts down and fades the popup.
void TextPopup::SetUp(std::string val) {
    if (!textMeshPro) textMeshPro = GetComponent<engine::Text>();
    engine::Text* label = textMeshPro.get();
    if (!label) {
        engine::Debug::LogError("TextPopup {}: no text label; the popup \"{}\" is removed", name(), val);
        engine::Destroy(gameObject());
        return;
    }
    label->text = std::move(val);
    label->color = textColor;
    setupDone = true;
}

void TextPopup::Update() {
    if (!setupDone) return;
    const float dt = engine::Time::deltaTime();
    transform()->SetPosition(transform()->position() + engine::Vector3(0.0f, kRiseSpeed * dt, 0.0f));
    // With the default timer of 4 and alpha of 1, the fade adds about 0.33 s, so the popup rises
    // roughly 217 units in all.
    disableTimer -= dt;
    if (disableTimer >= 0) return;
    textColor.a -= kFadeSpeed * dt;
    if (engine::Text* label = textMeshPro.get()) label->color = textColor;
    if (textColor.a < 0) {
        // Clearing the flag makes any further Update return early.
        setupDone = false;
        engine::Destroy(gameObject());
    }
}

REFLECT_DEFINE(TextPopup)
