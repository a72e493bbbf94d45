// The UI subsystems (internal): the registry of canvases, the per-frame walk of the UI trees in draw order,
// pointer routing at the start of the frame (UIInputSystem) and, at its end, layout, state colours and the
// draw list (UISystem). The public face is Canvas, EventSystem and InstallUI.
#pragma once

#include <map>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;

// Whether a component is a CanvasGroup, from a table of the types met (a failed dynamic_cast is slow).
bool IsCanvasGroup(Component& c);

// The transform as a RectTransform (nullptr when it is a plain Transform). The exact type is one compare;
// anything else goes through dynamic_cast.
template <class T>
auto* AsRectTransform(T* t) {
    using R = std::conditional_t<std::is_const_v<T>, const RectTransform, RectTransform>;
    if (!t) return static_cast<R*>(nullptr);
    if (typeid(*t) == typeid(RectTransform)) return static_cast<R*>(t);
    return dynamic_cast<R*>(t);
}

// One graphic of the frame, in draw order, with what its ancestors decide for it.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;    // product of the canvas group alphas above
    bool raycasts = true;  // no group above turns raycasts off
    bool clipped = false;  // a RectMask2D above clips it to `clip` (screen pixels)
    Rect clip;
    int sortingOrder = 0;
    int depth = 0;
};

class UISystem final : public Subsystem {
public:
    const char* name() const override { return "UI"; }
    FrameSlot slot() const override { return FrameSlot::UILayout; }
    // Layout of every canvas; on a frame that is drawn, the selectables' state colours and the draw list too.
    // What it lays out is also what the next frame's pointers are routed against.
    void EndFrame() override;
    // The start of the frame (UIInputSystem): this frame's pointer states routed against the UI as last laid
    // out, so a click lands on what the player saw. Handlers run here.
    void RoutePointers();

    // The subsystem of the current engine, installed on first use.
    static UISystem& Get();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Root canvases that are enabled and active, in draw order (ascending sortingOrder, then enable order).
    // The list is the system's own, rebuilt by the next call: walk it before anything that may lay out again.
    const std::vector<Canvas*>& RootCanvases();
    void LayoutAll();

    // The frame's graphics in draw order (and, when asked, every active Selectable met on the way).
    std::vector<UIDrawItem> Gather(std::vector<Selectable*>* selectables = nullptr);
    std::vector<RaycastResult> RaycastAll(const std::vector<UIDrawItem>& items, Vector2 point) const;

    // A pointer pass: lays out and walks the trees for hit tests (passes nest: a handler may simulate a
    // click of its own), then restores the outer pass's hit list.
    void BeginPointerPass();
    void EndPointerPass();
    // Pointer routing of one pointer state within a pass.
    void ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released, Vector2 scroll,
                        bool touch);
    PointerEventData* FindPointer(int pointerId);
    void ForgetPointer(int pointerId);
    GameObject* lastClicked() const { return lastClicked_; }
    void ClearLastClicked() { lastClicked_ = nullptr; }

    bool drawing = true;

private:
    void RouteDevices();
    void Press(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, GameObject* newEnter);
    void Draw(const std::vector<UIDrawItem>& items);

    struct CanvasEntry {
        Ref<Canvas> canvas;
        uint64_t serial = 0;
    };
    std::vector<CanvasEntry> canvases_;
    std::vector<const CanvasEntry*> rootEntries_;  // RootCanvases' lists, kept for their storage
    std::vector<Canvas*> roots_;
    uint64_t nextSerial_ = 1;
    std::map<int, PointerEventData> pointers_;
    std::vector<UIDrawItem> frameItems_;  // the items of the pointer pass in progress
    std::vector<std::vector<UIDrawItem>> savedItems_;
    GameObject* lastClicked_ = nullptr;
};

// The begin-frame half of the UI: right after input, before any game code of the frame.
class UIInputSystem final : public Subsystem {
public:
    explicit UIInputSystem(UISystem& ui) : ui_(ui) {}
    const char* name() const override { return "UIInput"; }
    FrameSlot slot() const override { return FrameSlot::UIInput; }
    void BeginFrame() override { ui_.RoutePointers(); }

private:
    UISystem& ui_;  // installed with it, in the same engine
};

}  // namespace engine
