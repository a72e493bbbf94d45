// GunsChildManager: hides the shown guns.
#include "game/player/guns_child_manager.h"

// Deactivates the rack's direct children by their own active flag, so guns are switched off even
// while the rack itself is hidden.
void GunsChildManager::DeactiveActiveChild() {
    const engine::Transform* parent = GunsParent.get();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* gun = parent->GetChild(i)->gameObject();
        if (gun->activeSelf()) gun->SetActive(false);
    }
}

REFLECT_DEFINE(GunsChildManager)
