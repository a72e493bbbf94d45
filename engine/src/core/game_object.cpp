// GameObject: creation, hierarchy ownership, activation, tags and layers, finding and messages.
#include "engine/core/game_object.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// The accepted tags. The lookup is an exact, case-sensitive comparison, so "water" is defined
// while "Water" is not.
const std::vector<std::string> kTags = {"Untagged", "Respawn", "Finish",   "EditorOnly", "MainCamera", "Player",
                                        "GameController", "NPC", "TrafficCar", "Police", "Enemy",  "Buildings",
                                        "Way", "water", "Human", "Vehicle", "Cone", "Danda"};

// The index in this table is the layer number, so moving an entry changes the result of every
// lookup by name and the bits that GetMask builds.
const std::array<const char*, 32> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Player", "Vehicle", "NPC",
    "Enemy", "Buildings", "Ground", "Pickup", "SpawnSlot", "Trigger", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", ""};
}  // namespace

bool Tags::IsDefined(const std::string& tag) { return std::find(kTags.begin(), kTags.end(), tag) != kTags.end(); }
const std::vector<std::string>& Tags::All() { return kTags; }

int LayerMask::NameToLayer(const std::string& name) {
    // Answered before the table is searched, so an empty name never yields a layer number.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (name == kLayerNames[i]) return i;
    return -1;
}
std::string LayerMask::LayerToName(int layer) { return (layer >= 0 && layer < 32) ? kLayerNames[layer] : ""; }
// Sets one bit per layer: {"Player", "Enemy"} are layers 8 and 11, giving 256 + 2048 = 2304.
// Unknown names add no bit, so a list with no known name returns 0.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (auto& n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
// Children and components are held through unique_ptr, so deleting an object deletes its whole
// subtree with it.
GameObject::~GameObject() = default;

const TypeInfo& GameObject::GetType() const { return TypeOf<GameObject>(); }

// Builds the object with its Transform already in place, then hands ownership to the parent's
// child list or, without a parent, to the active scene's roots. The returned pointer is
// non-owning; it stays valid through the moves because only the unique_ptr moves, not the object.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Engine& engine = Engine::Current();
    std::unique_ptr<GameObject> owned(new GameObject(name));
    GameObject* go = owned.get();
    auto t = std::make_unique<Transform>();
    go->transform_ = t.get();
    t->gameObject_ = go;
    t->type_ = &TypeOf<Transform>();
    // The Transform goes in first and so occupies slot 0, which ReplaceTransform relies on.
    go->components_.push_back(std::move(t));
    if (parent) {
        go->parent_ = parent;
        go->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
    } else {
        go->scene_ = &engine.activeScene();
        engine.activeScene().roots_.push_back(std::move(owned));
    }
    // Must follow the linking above, since the effective state is computed from parent_. The
    // engine is told only once that state is right.
    go->RefreshActiveInHierarchy();
    engine.SyncActivation(*go);
    return go;
}

void GameObject::SetTag(const std::string& tag) {
    if (!Tags::IsDefined(tag)) {
        Debug::LogError("Tag: {} is not defined (object '{}')", tag, name_);
        return;
    }
    tag_ = tag;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "SetLayer: a layer is 0..31; did you pass a layer mask?");
    // Where NDEBUG removes the assert, this check still keeps layer_ in 0..31: passing the mask
    // 256 instead of layer 8 changes nothing.
    if (layer < 0 || layer > 31) return;
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

// An object is effectively active only if its own flag and all its ancestors' flags are set. The
// parent's cached value stands in for the ancestors, so each object must be updated before its
// children. This only updates the cached flags; callers compare before and after and notify the
// engine.
void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    activeInHierarchy_ = now;
    for (auto& c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool before = activeInHierarchy_;
    RefreshActiveInHierarchy();
    // Under an inactive parent, activeSelf_ can flip while the effective state stays false; there
    // is then nothing to sync.
    if (before != activeInHierarchy_ && Engine::Exists()) Engine::Current().SyncActivation(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type, uint32_t hooks) {
    Component* raw = c.get();
    // Owner, type and hooks are filled in before SyncComponent, so the engine receives a fully
    // attached component.
    raw->gameObject_ = this;
    raw->type_ = &type;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    Engine::Current().SyncComponent(*raw);
    return raw;
}

// Swaps in another Transform while keeping the local position, rotation and scale. Pointers to the
// old one must not be used afterwards, as the slot assignment deletes it.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, const TypeInfo& type) {
    Transform* old = transform_;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->gameObject_ = this;
    t->type_ = &type;
    t->MarkDirty();
    // transform_ is redirected while the old object still exists, and Kill runs before the
    // assignment to slot 0 frees it. After that move t is empty, hence transform_ in the last
    // call.
    transform_ = t.get();
    old->Kill();
    components_[0] = std::move(t);
    Engine::Current().SyncComponent(*transform_);
}

// Moves this object, with its subtree, to the end of the new parent's children, or of its current
// scene's roots when newParent is null. The local transform values are not touched here.
void GameObject::SetParentInternal(GameObject* newParent) {
    if (newParent == parent_) return;
    // Take ownership out of the old owner.
    std::unique_ptr<GameObject> self;
    // Moves ownership into self before erasing the emptied slot; erasing first would delete this
    // object in the middle of its own method.
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
        if (it != v.end()) {
            self = std::move(*it);
            v.erase(it);
        }
    };
    if (parent_)
        take(parent_->children_);
    else if (scene_)
        take(scene_->roots_);
    assert(self && "SetParent: object not found in its owner (was it destroyed?)");
    // Leaves before any member has changed, so a failed lookup keeps the hierarchy as it was.
    if (!self) return;
    Scene* newScene = newParent ? newParent->scene_ : scene_;
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        newScene->roots_.push_back(std::move(self));
    // A std::function because the lambda has to call itself. The whole subtree must follow, as
    // every descendant stores its own scene_.
    std::function<void(GameObject&)> setScene = [&](GameObject& g) {
        g.scene_ = newScene;
        for (auto& c : g.children_) setScene(*c);
    };
    setScene(*this);
    bool before = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (before != activeInHierarchy_) Engine::Current().SyncActivation(*this);
}

// Walks one name per level: "Body/Wheel" looks for "Body" among the children, then "Wheel" among
// that child's children. The first match at each level is final, with no return to a later sibling
// of the same name. Inactive objects are found too.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->destroyRequested()) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

// Uses IsA, so asking for a base type also returns a derived component; the earliest attached
// match wins.
Component* GameObject::GetComponentByType(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyRequested() && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

// Returns how many components had a matching operation. An exact argument count is preferred, with
// the zero-argument form as fallback.
int GameObject::SendMessageValues(const std::string& op, const std::vector<Value>& args) const {
    if (!activeInHierarchy_) return 0;
    int received = 0;
    // Snapshot: a receiver may add components.
    std::vector<Component*> targets;
    targets.reserve(components_.size());
    for (auto& c : components_) targets.push_back(c.get());
    for (Component* c : targets) {
        // Asked right before each call, so it reflects what earlier receivers did.
        if (!c->alive()) continue;
        const OpInfo* o = c->GetType().FindOp(op, static_cast<int>(args.size()));
        if (!o && !args.empty()) o = c->GetType().FindOp(op, 0);  // a receiver may ignore the argument
        if (!o) continue;
        ++received;
        o->call(static_cast<Object*>(c), o->argc == 0 ? nullptr : args.data());
    }
    return received;
}

// Depth first: this object's components, then each child's subtree in turn, adding up the
// receivers.
int GameObject::BroadcastMessageValues(const std::string& op, const std::vector<Value>& args) const {
    int n = SendMessageValues(op, args);
    if (children_.empty()) return n;
    // The children as they were: a receiver may re-parent one or add more.
    std::vector<Ref<GameObject>> children;
    children.reserve(children_.size());
    for (auto& child : children_) children.emplace_back(child.get());
    for (const Ref<GameObject>& child : children)
        if (child) n += child->BroadcastMessageValues(op, args);
    return n;
}

// Visits parents before their children, scene by scene, until visit returns false. An object that
// is not alive is skipped along with its subtree.
void GameObject::ForEachObject(const std::function<bool(GameObject&)>& visit) {
    Engine& engine = Engine::Current();
    // Re-parenting from `visit` waits until the walk is over (it would shift the lists walked here).
    struct WalkLock {
        Engine& e;
        explicit WalkLock(Engine& engine) : e(engine) { e.BeginTreeWalk(); }
        // Releasing in the destructor ends the walk on the early return as well.
        ~WalkLock() { e.EndTreeWalk(); }
    } lock(engine);
    std::function<bool(GameObject&)> walk = [&](GameObject& g) {
        if (!g.alive()) return true;
        if (!visit(g)) return false;
        // Indexed and re-checked against size() because visit may append children, which would
        // invalidate iterators; appended ones are visited too.
        for (size_t i = 0; i < g.children_.size(); ++i)
            if (!walk(*g.children_[i])) return false;
        return true;
    };
    for (Scene* s : engine.loadedScenes())
        for (size_t i = 0; i < s->roots_.size(); ++i)
            if (!walk(*s->roots_[i])) return;
}

// Finds active objects only. A plain name searches every loaded scene, while a name containing '/'
// is resolved from the scene roots.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    GameObject* found = nullptr;
    if (nameOrPath.find('/') != std::string::npos) {
        std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (Scene* s : Engine::Current().loadedScenes())
            for (auto& r : s->roots_)
                if (r->name_ == rootName && r->activeInHierarchy_) {
                    // For "/Level/Door/Handle" the root is "Level" and FindChild receives
                    // "Door/Handle". If that fails, the search goes on to further roots of the
                    // same name.
                    GameObject* g = r->FindChild(path.substr(slash + 1));
                    if (g && g->activeInHierarchy_) return g;
                }
        return nullptr;
    }
    ForEachObject([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.name_ == nameOrPath && !g.destroyRequested()) {
            found = &g;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.tag_ == tag && !g.destroyRequested()) {
            found = &g;
            return false;
        }
        return true;
    });
    return found;
}

// Same filter as FindWithTag, but visit always returns true so the walk covers everything. The
// result is in walk order, and empty if nothing matches.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.tag_ == tag && !g.destroyRequested()) out.push_back(&g);
        return true;
    });
    return out;
}

// Only files a request with the engine; null or an object no longer alive is ignored, so repeated
// calls after its death do nothing.
void Destroy(Object* object, float delaySeconds) {
    if (!object || !object->alive()) return;
    Engine::Current().RequestDestroy(*object, delaySeconds);
}

// Keeping a nested object means keeping its topmost ancestor, and with it everything else under
// that root.
void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    if (object->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping the root of '{}'", object->name());
        while (root->parent()) root = root->parent();
    }
    Engine::Current().KeepAcrossLoads(*root);
}

REFLECT_DEFINE(GameObject)

}  // namespace engine
