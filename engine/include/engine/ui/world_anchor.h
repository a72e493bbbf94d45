// WorldAnchor: keeps a screen-canvas element over a point of the 3D world (a health bar over a head, a name
// tag over a car). Each frame, after the cameras have followed their targets and before the UI is laid out,
// every enabled anchor projects its point through the main camera and moves its element there; while the
// point is behind the camera, off the screen, too far away or its target is inactive, the anchor's `content`
// is hidden. The element itself stays active, so it keeps being placed.
//
// Set-up: a UI object under a screen canvas carries the anchor; its child `content` holds the graphics.
// With `destroyWithTarget`, the element goes when its target is destroyed, so an element that lives in a
// shared canvas never outlives the character it labels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

class Camera;
class GameObject;
class Transform;

class WorldAnchor : public Component {
public:
    WorldAnchor();

    Ref<Transform> target;           // the object followed; none: `offset` is a fixed world point
    Vector3 offset{0.0f};            // metres added to the target's position along the world axes
    Ref<GameObject> content;         // shown only while the point is on screen (none: nothing is hidden)
    float maxDistance = 0.0f;        // metres from the camera beyond which the content hides (0: no limit)
    float screenMargin = 0.0f;       // pixels beyond the screen's edges still counted as on screen
    bool destroyWithTarget = false;  // the element is destroyed once a set target has been destroyed

    // Whether the point was on screen when the anchor was last placed.
    bool onScreen() const { return onScreen_; }
    // The world point followed now.
    Vector3 worldPoint() const;
    // Places the element for `camera` (nullptr: hides the content). The frame does this for every enabled
    // anchor with the main camera; tests and tools may call it directly.
    void Place(const Camera* camera);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool visible);

    bool onScreen_ = false;
    bool hadTarget_ = false;  // a target was set (a missing one then means it was destroyed)
    int registryIndex_ = -1;  // place in the frame's list of enabled anchors
    friend class WorldAnchorSystem;
};

REFLECT_OUT_OF_LINE(WorldAnchor, FIELD(target), FIELD(offset), FIELD(content), FIELD(maxDistance),
                    FIELD(screenMargin), FIELD(destroyWithTarget),
                    PROP_RO(onScreen, [](Self& a) { return a.onScreen(); }))

}  // namespace engine
