// The UI step of the frame: canvas layout, the walk of the UI trees in draw order, pointer routing to the
// topmost raycast target, state colours, and the draw list for the renderer. Also the EventSystem facade
// and InstallUI.
//
// [SECTION] Install and registry
// [SECTION] Walking the trees
// [SECTION] Raycasts
// [SECTION] Routing helpers
// [SECTION] Pointer routing
// [SECTION] Drawing
// [SECTION] EventSystem facade
#include "ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui.h"

namespace engine {

//-----------------------------------------------------------------------------
// [SECTION] Install and registry
//-----------------------------------------------------------------------------

namespace {
// Holds the setting from before a UISystem exists; InstallUI copies it into the new one.
bool g_drawing = true;
}

void InstallUI(Engine& engine) {
    if (engine.GetSubsystem<UISystem>()) return;
    InstallInput(engine);
    auto ui = std::make_unique<UISystem>();
    ui->drawing = g_drawing;
    auto input = std::make_unique<UIInputSystem>(*ui);
    engine.AddSubsystem(std::move(ui));
    engine.AddSubsystem(std::move(input));
}

void SetUIDrawing(bool on) {
    g_drawing = on;
    if (!Engine::Exists()) return;
    if (auto* ui = Engine::Current().GetSubsystem<UISystem>()) ui->drawing = on;
}

// Creates the system on first use, so the result can be dereferenced as long as an engine exists.
UISystem& UISystem::Get() {
    Engine& e = Engine::Current();
    InstallUI(e);
    return *e.GetSubsystem<UISystem>();
}

// Registering twice keeps the first entry and its serial. A canvas that was unregered and comes
// back gets a new serial and so sorts behind others of the same order.
void UISystem::Register(Canvas& canvas) {
    for (auto& entry : canvases_)
        if (entry.canvas.get() == &canvas) return;
    canvases_.push_back({Ref<Canvas>(&canvas), nextSerial_++});
}

void UISystem::Unregister(Canvas& canvas) {
    // Entries whose canvas has died are dropped along the way.
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas.get() == &canvas || !e.canvas; });
}

const std::vector<Canvas*>& UISystem::RootCanvases() {
    std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
    std::vector<const CanvasEntry*>& roots = rootEntries_;
    roots.clear();
    for (const CanvasEntry& e : canvases_) {
        Canvas* c = e.canvas.get();
        if (c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas()) roots.push_back(&e);
    }
    // A handful of canvases: an insertion sort, which needs no buffer (serials are unique, so it is stable).
    auto before = [](const CanvasEntry* a, const CanvasEntry* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder < b->canvas->sortingOrder;
        return a->serial < b->serial;
    };
    for (size_t i = 1; i < roots.size(); ++i) {
        const CanvasEntry* e = roots[i];
        size_t j = i;
        for (; j > 0 && before(e, roots[j - 1]); --j) roots[j] = roots[j - 1];
        roots[j] = e;
    }
    roots_.clear();
    for (const CanvasEntry* e : roots) roots_.push_back(e->canvas.get());
    return roots_;
}

void UISystem::LayoutAll() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

//-----------------------------------------------------------------------------
// [SECTION] Walking the trees
//-----------------------------------------------------------------------------

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give size zero instead of a negative one: 0..10 and 20..30 end
    // up at 20 with width 0, which Draw skips.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// What a component is to the walk (a group, a mask, a graphic, a selectable), by its dynamic type: worked out
// with dynamic_cast the first time a type is met, then looked up by the identity of its type_info. The walk
// meets every component of every active UI object twice a frame, and a failed dynamic_cast through this
// many classes costs as much as the rest of the walk.
enum UIRole : uint8_t { kRoleGroup = 1, kRoleMask = 2, kRoleGraphic = 4, kRoleSelectable = 8 };

uint8_t RoleFromMap(Component& c) {
    static std::unordered_map<const std::type_info*, uint8_t> roles;
    const std::type_info* type = &typeid(c);
    auto it = roles.find(type);
    if (it != roles.end()) return it->second;
    uint8_t role = 0;
    if (dynamic_cast<CanvasGroup*>(&c)) role |= kRoleGroup;
    if (dynamic_cast<RectMask2D*>(&c)) role |= kRoleMask;
    if (dynamic_cast<Graphic*>(&c)) role |= kRoleGraphic;
    if (dynamic_cast<Selectable*>(&c)) role |= kRoleSelectable;
    roles.emplace(type, role);
    return role;
}

// In front of the map, a small table hashed by the type_info's address, holding the last type met in each
// slot: the UI uses a few dozen component types, so nearly every look-up is one compare.
uint8_t RoleOf(Component& c) {
    struct Slot {
        const std::type_info* type = nullptr;
        uint8_t role = 0;
    };
    static Slot slots[256];
    const std::type_info* type = &typeid(c);
    const uintptr_t hash = (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B1u;
    Slot& slot = slots[(hash >> 24) & 255u];
    if (slot.type != type) slot = {type, RoleFromMap(c)};
    return slot.role;
}

}  // namespace

bool IsCanvasGroup(Component& c) { return RoleOf(c) & kRoleGroup; }

namespace {

struct Walker {
    std::vector<UIDrawItem>& items;
    std::vector<Selectable*>* selectables;
    int sortingOrder = 0;
    int depth = 0;

    void Visit(GameObject& g, float alpha, bool raycasts, bool clipped, Rect clip) {
        if (!g.activeInHierarchy() || g.destroyRequested()) return;
        uint8_t roles = 0;  // of the enabled components
        for (auto& c : g.components()) {
            if (!c->enabled() || c->destroyRequested()) continue;
            const uint8_t role = RoleOf(*c);
            roles |= role;
            if (!(role & (kRoleGroup | kRoleMask))) continue;
            if (role & kRoleGroup) {
                auto* group = static_cast<CanvasGroup*>(c.get());
                if (group->ignoreParentGroups) {
                    alpha = group->alpha;
                    raycasts = group->blocksRaycasts;
                } else {
                    alpha *= group->alpha;
                    raycasts = raycasts && group->blocksRaycasts;
                }
            } else if (role & kRoleMask) {
                if (auto* rt = AsRectTransform(g.transform())) {
                    const Rect r = rt->WorldRect();
                    clip = clipped ? Intersect(clip, r) : r;
                    clipped = true;
                }
            }
        }
        for (auto& c : g.components()) {
            if (!(roles & (kRoleGraphic | kRoleSelectable))) break;
            if (!c->enabled() || c->destroyRequested()) continue;
            const uint8_t role = RoleOf(*c);
            if (role & kRoleGraphic) {
                auto* graphic = static_cast<Graphic*>(c.get());
                UIDrawItem item;
                item.graphic = graphic;
                item.alpha = std::clamp(alpha, 0.0f, 1.0f);
                item.raycasts = raycasts;
                item.clipped = clipped;
                item.clip = clip;
                item.sortingOrder = sortingOrder;
                item.depth = depth++;
                items.push_back(item);
            }
            if (selectables && (role & kRoleSelectable))
                selectables->push_back(static_cast<Selectable*>(c.get()));
        }
        for (auto& child : g.children()) Visit(*child, alpha, raycasts, clipped, clip);
    }
};

}  // namespace

// The list holds raw pointers to graphics, so it must not outlive the step it was made for.
// `selectables` is optional; pointer passes leave it out.
std::vector<UIDrawItem> UISystem::Gather(std::vector<Selectable*>* selectables) {
    std::vector<UIDrawItem> items;
    Walker walker{items, selectables};
    for (Canvas* canvas : RootCanvases()) {
        walker.sortingOrder = canvas->sortingOrder;
        // Groups above the canvas object count too (a canvas under a faded object).
        const GameObject& g = *canvas->gameObject();
        const float alpha = g.parent() ? CanvasGroup::EffectiveAlpha(*g.parent()) : 1.0f;
        const bool raycasts = g.parent() ? CanvasGroup::AllowsRaycasts(*g.parent()) : true;
        // Each root canvas starts without a clip area, so masks above it do not reach in.
        walker.Visit(*canvas->gameObject(), alpha, raycasts, false, Rect{});
    }
    return items;
}

//-----------------------------------------------------------------------------
// [SECTION] Raycasts
//-----------------------------------------------------------------------------

std::vector<RaycastResult> UISystem::RaycastAll(const std::vector<UIDrawItem>& items, Vector2 point) const {
    std::vector<RaycastResult> out;
    // Walks backwards because the last item drawn is the one the user sees on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const UIDrawItem& item = *it;
        if (!item.graphic->raycastTarget || !item.raycasts) continue;
        if (item.clipped && !(point.x >= item.clip.xMin() && point.x <= item.clip.xMax() &&
                              point.y >= item.clip.yMin() && point.y <= item.clip.yMax()))
            continue;
        // The graphic's own test runs last, only for items that passed the flags and the clip
        // area.
        if (!item.graphic->RaycastHit(point)) continue;
        out.push_back({item.graphic, item.graphic->gameObject(), item.sortingOrder, item.depth});
    }
    // Items are in draw order already, canvases ascending: reversed, the topmost comes first.
    return out;
}

//-----------------------------------------------------------------------------
// [SECTION] Routing helpers
//-----------------------------------------------------------------------------

namespace {

// Calls `fn` on every active, enabled component of `g` implementing I. Returns whether any did.
template <class I, class F>
bool Execute(GameObject* g, F&& fn) {
    // Stale targets are tolerated, so callers can pass on a weak reference without checking it.
    if (!g || !g->alive() || g->destroyRequested()) return false;
    // Handlers are collected before any is called, because a handler may add or remove components
    // and upset the loop over them.
    std::vector<I*> handlers;
    for (auto& c : g->components())
        if (c->isActiveAndEnabled() && !c->destroyRequested())
            if (auto* h = dynamic_cast<I*>(c.get())) handlers.push_back(h);
    for (I* h : handlers) fn(*h);
    return !handlers.empty();
}

// Looks for the nearest object from `g` upwards that can take the event. A hit on a label inside a
// button thus reaches the button.
template <class I>
GameObject* GetEventHandler(GameObject* g) {
    for (; g; g = g->parent())
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && !c->destroyRequested() && dynamic_cast<I*>(c.get())) return g;
    return nullptr;
}

// Executes on the first object from `g` upwards that handles I; returns it.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* g, F&& fn) {
    GameObject* target = GetEventHandler<I>(g);
    if (target) Execute<I>(target, fn);
    return target;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* g) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

// The threshold follows the screen size, measured against 1280 x 720, so a drag takes a similar
// hand movement on a denser screen.
float DragThresholdPixels() {
    const Vector2 screen(Canvas::screenWidth(), Canvas::screenHeight());
    return EventSystem::kDragThreshold * Canvas::ScaleFor(screen, Vector2(1280.0f, 720.0f), 0.5f);
}

}  // namespace

//-----------------------------------------------------------------------------
// [SECTION] Pointer routing
//-----------------------------------------------------------------------------

PointerEventData* UISystem::FindPointer(int pointerId) {
    // The pointer refers into pointers_ and becomes invalid once ForgetPointer erases the entry.
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void UISystem::ForgetPointer(int pointerId) { pointers_.erase(pointerId); }

// Keeps data.hovered as the chain from the hit object up to its root, innermost first, and sends
// events only for the part that differs.
void UISystem::EnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.get();
    // An unchanged target needs no work. The exception is null with a non-empty chain: the object
    // last entered may have been destroyed, and its surviving ancestors still need their exit.
    if (old == newEnter && (newEnter || data.hovered.empty())) return;
    // Exit everything up to (not including) the first common ancestor, then enter from the new hit up to it.
    GameObject* common = nullptr;
    // Moving from A to its sibling B under one panel finds the panel: A exits, B enters and the
    // panel hears nothing.
    for (GameObject* g = newEnter; g && !common; g = g->parent())
        if (old && IsAncestorOrSelf(g, old)) common = g;
    std::vector<Ref<GameObject>> stillHovered;
    for (Ref<GameObject>& h : data.hovered) {
        GameObject* g = h.get();
        // Objects destroyed while hovered drop out without an event.
        if (!g) continue;
        if (common && IsAncestorOrSelf(g, common)) {
            stillHovered.push_back(h);
            continue;
        }
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
    std::vector<Ref<GameObject>> entered;
    for (GameObject* g = newEnter; g && g != common; g = g->parent()) {
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        entered.push_back(g);
    }
    // New objects lie deeper than the kept ones, so they go in front to keep the innermost-first
    // order.
    entered.insert(entered.end(), stillHovered.begin(), stillHovered.end());
    data.hovered = std::move(entered);
    data.pointerEnter = newEnter;
}

// Resets the gesture, then picks two targets independently: one for press and click, one for
// dragging. On a button inside a scroll area these can be the button and the ScrollRect; Drag
// settles which one gets the gesture.
void UISystem::Press(PointerEventData& data, GameObject* hit) {
    data.eligibleForClick = true;
    data.delta = Vector2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = hit;

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses must still be remembered, or Release could not
    // match it.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);

    const double now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.get() &&
        now - data.clickTime < EventSystem::kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    // Sent before any movement, so the target can stop its motion or turn off the drag threshold
    // that was set above.
    if (data.pointerDrag)
        Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.get(),
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Sends up, click and end of drag in that order, then clears the targets.
void UISystem::Release(PointerEventData& data, GameObject* hit) {
    GameObject* pressed = data.pointerPress.get();
    // The pressed object gets its up event even if the pointer has left it, so it cannot stay
    // stuck in the pressed state.
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to lead to the same handler as the press; letting go elsewhere
    // cancels it.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        lastClicked_ = pressed;
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // OnEndDrag goes only to a target that has received OnBeginDrag.
    if (data.dragging && data.pointerDrag)
        Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void UISystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    // Without movement neither the begin nor the drag event is sent.
    if (!drag || data.delta == Vector2(0.0f)) return;
    if (!data.dragging) {
        const float threshold = DragThresholdPixels();
        const Vector2 moved = data.position - data.pressPosition;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 7) gives 85 <
        // 100 and does not start a drag yet.
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag on another object than the pressed one takes the gesture over: no click at the release.
    if (data.pointerPress && data.pointerPress.get() != drag) {
        // The up event comes early so the pressed object stops looking pressed; Release then finds
        // no pressed object and sends neither up nor click.
        Execute<IPointerUpHandler>(data.pointerPress.get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The frame that begins a drag also delivers its first OnDrag.
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void UISystem::ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released, Vector2 scroll,
                              bool touch) {
    // The entry keeps the gesture between frames. A new pointer starts at its present position, so
    // its first delta is zero and not a jump from the origin.
    auto [it, created] = pointers_.try_emplace(pointerId);
    PointerEventData& data = it->second;
    if (created) {
        data.pointerId = pointerId;
        data.position = position;
    }
    data.delta = position - data.position;
    data.position = position;
    data.scrollDelta = scroll;

    // Tests against frameItems_, so this must run between BeginPointerPass and EndPointerPass.
    const std::vector<RaycastResult> hits = RaycastAll(frameItems_, position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    data.pointerCurrentRaycast = hit;

    // A finger enters what it lands on before pressing it and leaves everything when it lifts; the mouse
    // hovers all the time.
    if (touch && pressed) EnterExit(data, hit);
    if (pressed) Press(data, hit);
    if (released) Release(data, hit);
    // Comes after the release, so a lifted finger gets its up and click events before the exits.
    EnterExit(data, touch && released ? nullptr : hit);
    // A release has already ended the drag and cleared its target.
    if (!released) Drag(data);
    if (scroll != Vector2(0.0f)) {
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

// While any finger is down the mouse is not processed, and its entry keeps its last state.
void UISystem::RouteDevices() {
    const int touches = Input::touchCount();
    if (touches > 0) {
        for (int i = 0; i < touches; ++i) {
            const Touch t = Input::GetTouch(i);
            const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            ProcessPointer(t.fingerId, t.position, t.phase == TouchPhase::Began, ended, Vector2(0.0f), true);
            // Dropping the entry lets the next finger with this id start with fresh state. The
            // mouse entry stays, since it goes on hovering.
            if (ended) ForgetPointer(t.fingerId);
        }
        return;
    }
    const Vector3 mouse = Input::mousePosition();
    ProcessPointer(PointerEventData::kMousePointerId, Vector2(mouse), Input::GetMouseButtonDown(0),
                   Input::GetMouseButtonUp(0), Input::mouseScrollDelta(), false);
}

// Refreshes the layout and the hit list. The previous list is stacked, not dropped, because a
// handler may simulate a pointer while RouteDevices is still using the outer one.
void UISystem::BeginPointerPass() {
    LayoutAll();
    savedItems_.push_back(std::move(frameItems_));
    frameItems_ = Gather();
}

// Must pair with BeginPointerPass: it restores the list of the enclosing pass, and back() needs a
// saved entry.
void UISystem::EndPointerPass() {
    frameItems_ = std::move(savedItems_.back());
    savedItems_.pop_back();
}

void UISystem::RoutePointers() {
    // No layout first: canvases keep the layout of the last end of frame, the one that was drawn. The walk
    // is fresh, so nothing destroyed or hidden since then takes a pointer.
    savedItems_.push_back(std::move(frameItems_));
    frameItems_ = Gather();
    RouteDevices();
    EndPointerPass();
}

void UISystem::EndFrame() {
    // The frame's game code may have moved, shown or hidden things: lay out, so the next frame's pointers
    // meet what this frame left.
    LayoutAll();
    if (!Engine::Current().frameDrawn()) {
        // Nobody sees this frame: the state colours and the draw list are worked out on the next frame that
        // is drawn, from the state it has then (a colour is only ever seen there). The next frame's pointers
        // are routed against a walk of their own.
        UIDrawList::Current().Clear();  // never leave an old frame's quads to the renderer
        return;
    }
    // Walk for the colours and the drawing.
    std::vector<Selectable*> selectables;
    frameItems_ = Gather(&selectables);
    for (Selectable* s : selectables) s->ApplyTransition();
    if (drawing && Engine::Current().frameDrawn())
        Draw(frameItems_);
    else
        UIDrawList::Current().Clear();  // never leave an old frame's quads to the renderer
    frameItems_.clear();
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing
//-----------------------------------------------------------------------------

void UISystem::Draw(const std::vector<UIDrawItem>& items) {
    // Rebuilds the list from nothing, in item order, which is also the stacking order on screen.
    UIDrawList& list = UIDrawList::Current();
    list.Clear();
    std::vector<UIVertexQuad> mesh;
    for (const UIDrawItem& item : items) {
        const Graphic& g = *item.graphic;
        const Transform* t = g.transform();
        if (!t || item.alpha <= 0.0f) continue;
        if (item.clipped && (item.clip.width <= 0.0f || item.clip.height <= 0.0f)) continue;
        // The buffer is cleared and reused, saving an allocation per graphic.
        mesh.clear();
        g.BuildMesh(mesh);
        const Color tint = g.tint();
        for (const UIVertexQuad& q : mesh) {
            UIQuad out;
            out.color = q.color * tint;
            // A quad alpha of 1 with a tint alpha of 0.8 and a group alpha of 0.5 ends at 0.4.
            // Quads that end up invisible are left out.
            out.color.a *= item.alpha;
            if (out.color.a <= 0.0f) continue;
            for (int i = 0; i < 4; ++i) {
                // Corners leave the graphic's local space here, the same world space the clip
                // rectangle is in.
                out.corners[i] = Vector2(t->TransformPoint(Vector3(q.position[i], 0.0f)));
                out.uvs[i] = q.uv[i];
            }
            out.texture = q.texture;
            out.clipped = item.clipped;
            out.clipRect = item.clip;
            list.Add(out);
        }
    }
}

//-----------------------------------------------------------------------------
// [SECTION] EventSystem facade
//-----------------------------------------------------------------------------

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    // Uses a layout and walk of its own, so the answer reflects the present state and leaves the
    // running pass untouched.
    UISystem& ui = UISystem::Get();
    ui.LayoutAll();
    return ui.RaycastAll(ui.Gather(), screenPoint);
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const PointerEventData* p = GetPointer(pointerId);
    // Answers from the pointer's last processed step, not from a new raycast; an unknown pointer
    // counts as over nothing.
    return p && p->pointerCurrentRaycast;
}

// Unlike UISystem::Get this creates nothing: without an engine or a UI system the result is null.
const PointerEventData* EventSystem::GetPointer(int pointerId) {
    if (!Engine::Exists()) return nullptr;
    auto* ui = Engine::Current().GetSubsystem<UISystem>();
    return ui ? ui->FindPointer(pointerId) : nullptr;
}

namespace {

// A simulated gesture step: up-to-date layout and hit list, then one pointer update (as a finger, so it
// leaves what it hovered when it lifts).
void SimulateStep(int pointerId, Vector2 point, bool pressed, bool released) {
    // Each step gathers its own hit list, so it also works from inside an event handler.
    UISystem& ui = UISystem::Get();
    ui.BeginPointerPass();
    ui.ProcessPointer(pointerId, point, pressed, released, Vector2(0.0f), true);
    ui.EndPointerPass();
}

}  // namespace

void EventSystem::SimulatePointerDown(int pointerId, Vector2 screenPoint) {
    UISystem& ui = UISystem::Get();
    // Clears what an unfinished earlier gesture with the same id may have left.
    ui.ForgetPointer(pointerId);
    SimulateStep(pointerId, screenPoint, true, false);
}

void EventSystem::SimulatePointerMove(int pointerId, Vector2 screenPoint) {
    SimulateStep(pointerId, screenPoint, false, false);
}

void EventSystem::SimulatePointerUp(int pointerId, Vector2 screenPoint) {
    // Without an earlier SimulatePointerDown there is no pressed object, so this causes no click.
    SimulateStep(pointerId, screenPoint, false, true);
    UISystem::Get().ForgetPointer(pointerId);
}

// Release notes the clicked object in lastClicked_. Clearing it beforehand makes a click that
// reaches no handler return null instead of an older result.
GameObject* EventSystem::SimulateClick(Vector2 screenPoint) {
    UISystem& ui = UISystem::Get();
    ui.ClearLastClicked();
    SimulatePointerDown(PointerEventData::kSimulatedPointerId, screenPoint);
    SimulatePointerUp(PointerEventData::kSimulatedPointerId, screenPoint);
    GameObject* clicked = ui.lastClicked();
    ui.ClearLastClicked();
    return clicked;
}

}  // namespace engine
