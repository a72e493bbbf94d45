// CanvasGroup: opacity and pointer rules shared by an element and everything below it. Alphas of nested
// groups multiply; a group that does not block raycasts lets pointers through to what lies beneath, even
// while it is fully opaque, and a transparent group that blocks still catches them.
#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    CanvasGroup();

    float alpha = 1.0f;               // 0..1, multiplies the opacity of every graphic below
    bool interactable = true;         // false: the selectables below ignore pointers (and show disabled)
    bool blocksRaycasts = true;       // false: the graphics below are invisible to pointers
    bool ignoreParentGroups = false;  // true: groups above this one have no say below it

    // The combined rules of the enabled groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

REFLECT_OUT_OF_LINE(CanvasGroup, FIELD(alpha), FIELD(interactable), FIELD(blocksRaycasts),
                    FIELD(ignoreParentGroups))

}  // namespace engine
