// Pointer events of the UI: the data of one pointer (mouse or finger), the handler interfaces components
// implement to receive events, and the EventSystem facade that routes each pointer to the topmost raycast
// target under it.
//
// Routing (at the start of every frame, right after input and before any game code, against the UI as the
// end of the last frame laid it out and drew it; so what a handler destroys is gone by the end of the frame):
//   - the topmost hit is the last raycast-target graphic drawn under the pointer on the highest canvas,
//     skipping graphics below a CanvasGroup that does not block raycasts and parts clipped by a RectMask2D;
//   - press: OnPointerDown goes to the first object from the hit upwards that handles it (else the press
//     goes to the first click handler); OnInitializePotentialDrag to the first drag handler;
//   - move while pressed: once the pointer has moved dragThreshold pixels, OnBeginDrag and then OnDrag every
//     move; a drag that starts on another object than the pressed one cancels the press (OnPointerUp, no
//     click), so dragging a list never clicks the button where the drag started;
//   - release: OnPointerUp to the pressed object; OnPointerClick to it when the pointer is still over it and
//     no drag took over; OnEndDrag to the dragged object;
//   - hover (mouse) and touch contact: OnPointerEnter/OnPointerExit on the objects entered and left;
//   - wheel: OnScroll to the first scroll handler above the hit.
// Touches are routed when any finger is down (one pointer per finger id); otherwise the mouse's left
// button is (pointer id -1).
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;
class Graphic;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    static constexpr int kMousePointerId = -1;
    static constexpr int kSimulatedPointerId = -100;  // SimulateClick and friends

    int pointerId = kMousePointerId;  // -1 the mouse; otherwise the finger id
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f};       // screen pixels, origin bottom-left
    Vector2 delta{0.0f};          // pixels moved since the last frame
    Vector2 pressPosition{0.0f};  // where the press began
    Vector2 scrollDelta{0.0f};    // wheel this frame
    int clickCount = 0;           // 2 for a double click
    double clickTime = 0.0;       // real seconds of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler may clear it in OnInitializePotentialDrag to drag at once

    Ref<GameObject> pointerEnter;           // the object the pointer is over (topmost hit)
    Ref<GameObject> pointerPress;           // the object that took the press
    Ref<GameObject> rawPointerPress;        // the hit at the press, handler or not
    Ref<GameObject> pointerDrag;            // the object being (or about to be) dragged
    Ref<GameObject> pointerCurrentRaycast;  // the topmost hit this frame
    Ref<GameObject> pointerPressRaycast;    // the topmost hit at the press
    std::vector<Ref<GameObject>> hovered;   // the entered objects, hit first, ancestors after
};

// ---- Handler interfaces: a component that implements one receives that event on its object (and, for
// objects without a handler, on the nearest ancestor that has one). Handlers run on the main thread in the
// frame's first phase; they may change the UI freely (destruction still waits for the end of the frame).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// One graphic under a screen point.
struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int sortingOrder = 0;  // of its root canvas
    int depth = 0;         // draw position in the frame, higher on top
};

// The routing facade (one per Engine; installs the UI when first used).
class EventSystem {
public:
    // Pixels a pressed pointer must move before a drag begins (scaled to the screen like the canvas: this
    // is the value at 1280 x 720).
    static constexpr float kDragThreshold = 10.0f;
    static constexpr double kDoubleClickSeconds = 0.3;

    // Every raycast target under the point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost raycast target's object under the point (nullptr: nothing, the game world).
    static GameObject* Raycast(Vector2 screenPoint);
    // Whether a pointer (mouse -1, or a finger id) is over a UI element this frame: game code uses it so a
    // tap on a button does not also fire the weapon.
    static bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId);

    // A press and release at a screen point right now, through the normal routing (layout is brought up to
    // date first). Returns the object that received the click, or nullptr when none did.
    static GameObject* SimulateClick(Vector2 screenPoint);
    // Pieces of a pointer gesture right now, for tests and scripted input (a drag: down, moves, up).
    static void SimulatePointerDown(int pointerId, Vector2 screenPoint);
    static void SimulatePointerMove(int pointerId, Vector2 screenPoint);
    static void SimulatePointerUp(int pointerId, Vector2 screenPoint);

    // The data of a pointer the system tracks (nullptr when it has none).
    static const PointerEventData* GetPointer(int pointerId);
};

}  // namespace engine
