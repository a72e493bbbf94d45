// Text addressing of scene members (see object_paths.h).
#include "app/object_paths.h"

#include <functional>

#include "engine/core.h"

namespace app {

using engine::Component;
using engine::GameObject;
using engine::Value;

namespace {

// Gives at least one piece, which lets callers read element 0 unchecked: "" yields one empty
// string, and "a..b" yields "a", "", "b".
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// The star stands for a whole name only; "Btn*" is compared literally.
bool NameMatches(const std::string& pattern, const std::string& name) { return pattern == "*" || pattern == name; }

void MatchFrom(GameObject& g, const std::vector<std::string>& seg, size_t i, std::vector<GameObject*>& out) {
    if (i >= seg.size()) return;
    if (seg[i] == "**") {
        // "**" as zero levels: the same object against the next segment; as one or more: descend.
        MatchFrom(g, seg, i + 1, out);
        // Passing i unchanged keeps "**" in force for the deeper levels.
        for (auto& c : g.children()) MatchFrom(*c, seg, i, out);
        return;
    }
    if (!NameMatches(seg[i], g.name())) return;
    if (i + 1 == seg.size()) {
        out.push_back(&g);
        return;
    }
    for (auto& c : g.children()) MatchFrom(*c, seg, i + 1, out);
}

// The component type named, or an error.
const engine::TypeInfo* ComponentType(const std::string& name) {
    // A registered type that is not a component is refused as well, so callers treat its name as
    // unknown.
    const engine::TypeInfo* t = engine::Registry::FindType(name);
    return (t && t->isComponent) ? t : nullptr;
}

// Follows ".member" steps from a value.
Resolved Follow(Value v, const std::vector<std::string>& members, size_t from, size_t to, const std::string& expr) {
    // The messages name members[i - 1], the step that produced v, so from must be at least 1.
    for (size_t i = from; i < to; ++i) {
        // Checked only before taking a further step: a chain whose last member is null succeeds
        // and returns that null.
        if (v.isNull()) return {Value(), "'" + expr + "': '" + members[i - 1] + "' is null"};
        if (v.kind() != Value::Kind::Object)
            return {Value(), "'" + expr + "': '" + members[i - 1] + "' is not an object"};
        auto next = engine::Registry::Get(v, members[i]);
        if (!next) {
            // A member not on a game object may be on one of its components ("Canvas/Panel.Image" style).
            if (GameObject* g = dynamic_cast<GameObject*>(v.asObject())) {
                if (const engine::TypeInfo* t = ComponentType(members[i])) {
                    if (Component* c = g->GetComponentByType(*t)) {
                        // Reached only when the object has no such member, so a real member wins
                        // over a component type of the same name.
                        v = Value::FromObject(c);
                        continue;
                    }
                }
            }
            std::string type = v.objectType() ? v.objectType()->name : "?";
            return {Value(), "'" + expr + "': " + type + " has no member '" + members[i] + "'"};
        }
        v = *next;
    }
    return {v, ""};
}

// "Type.a.b" or a path; returns the value of the whole dotted chain up to `upTo` members.
Resolved ResolveChain(const std::string& expr, std::vector<std::string>& members, bool dropLast) {
    // The split at dots comes first, so object names in the path cannot contain one.
    members = Split(expr, '.');
    size_t end = members.size() - (dropLast ? 1 : 0);
    // Component types are tried before object names; an object that shares a type's name can still
    // be reached with a leading slash, as in "/Name".
    if (const engine::TypeInfo* t = ComponentType(members[0])) {
        Component* c = FindComponentOfType(members[0]);
        if (!c) return {Value(), "'" + expr + "': no " + t->name + " in the loaded scenes"};
        return Follow(Value::FromObject(c), members, 1, end, expr);
    }
    // Not a type: a path of object names, then members.
    auto objects = FindObjectsByPath(members[0]);
    // Several matches are no error: the first is followed, an active one if there is any.
    if (objects.empty()) return {Value(), "'" + expr + "': no object or component type '" + members[0] + "'"};
    return Follow(Value::FromObject(objects[0]), members, 1, end, expr);
}

}  // namespace

Component* FindComponentOfType(const std::string& typeName) {
    const engine::TypeInfo* t = ComponentType(typeName);
    if (!t) return nullptr;
    Component* active = nullptr;
    Component* inactive = nullptr;
    GameObject::ForEachObject([&](GameObject& g) {
        for (auto& c : g.components()) {
            // IsA also accepts derived types, and objects already marked for destruction are
            // passed over although they are still listed.
            if (c->destroyRequested() || !c->GetType().IsA(*t)) continue;
            if (g.activeInHierarchy() && c->enabled()) {
                active = c.get();
                return false;
            }
            // Remembers the first inactive or disabled match as a fallback, used only if the walk
            // meets no active one.
            if (!inactive) inactive = c.get();
        }
        return true;
    });
    return active ? active : inactive;
}

std::vector<GameObject*> FindObjectsByPath(const std::string& pattern) {
    // The leading slash is optional, so "/Canvas/HUD" and "Canvas/HUD" split alike. An empty
    // pattern reads the string's terminator here and becomes one empty segment.
    std::vector<std::string> seg = Split(pattern[0] == '/' ? pattern.substr(1) : pattern, '/');
    std::vector<GameObject*> found;
    for (engine::Scene* s : engine::Engine::Current().loadedScenes())
        for (GameObject* r : s->GetRootGameObjects()) MatchFrom(*r, seg, 0, found);
    // Active objects first, keeping the hierarchy order otherwise.
    std::stable_partition(found.begin(), found.end(), [](GameObject* g) { return g->activeInHierarchy(); });
    return found;
}

// A null pointer fails both casts and comes out as nullptr.
GameObject* AsGameObject(const Value& v) {
    engine::Object* o = v.asObject();
    if (auto* g = dynamic_cast<GameObject*>(o)) return g;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

Resolved Resolve(const std::string& expr) {
    if (expr.empty()) return {Value(), "empty address"};
    // Splits at the first colon, so the left part has none and the recursion goes one level deep.
    // "Canvas/HUD:Image.color" resolves "Canvas/HUD", finds its Image, then follows "color".
    size_t colon = expr.find(':');
    if (colon != std::string::npos) {
        // OBJECT:Type.member
        Resolved owner = Resolve(expr.substr(0, colon));
        if (!owner.ok()) return owner;
        // The left part may name a component; its game object is then searched.
        GameObject* g = AsGameObject(owner.value);
        if (!g) return {Value(), "'" + expr + "': '" + expr.substr(0, colon) + "' is not an object"};
        std::vector<std::string> members = Split(expr.substr(colon + 1), '.');
        const engine::TypeInfo* t = ComponentType(members[0]);
        if (!t) return {Value(), "'" + expr + "': no component type '" + members[0] + "'"};
        Component* c = g->GetComponentByType(*t);
        if (!c) return {Value(), "'" + expr + "': '" + g->Path() + "' has no " + members[0]};
        return Follow(Value::FromObject(c), members, 1, members.size(), expr);
    }
    std::vector<std::string> members;
    return ResolveChain(expr, members, false);
}

Resolved ResolveOwner(const std::string& expr, std::string& last) {
    size_t dot = expr.rfind('.');
    size_t colon = expr.find(':');
    // "A.b.c" gives last "c" and owner "A.b". In "A.b:Type" the only dot lies before the colon, so
    // no member follows the type and it is refused.
    if (dot == std::string::npos || (colon != std::string::npos && dot < colon))
        return {Value(), "'" + expr + "': expected Owner.member"};
    last = expr.substr(dot + 1);
    return Resolve(expr.substr(0, dot));
}

}  // namespace app
