// Lookups of optional parts of the level by registered type name.
#include "game/player/named_parts.h"

#include "engine/core/component.h"

namespace player_parts {

// Finds components by registered type name and reaches their members through reflection, so
// callers need no header of the other module. SceneComponentNamed applies ComponentNamed to the
// objects it walks, and its result, null included, can go straight into CallIfPresent or ReadBool.
// Derived types match, components awaiting destruction do not, and the returned pointer is not the
// caller's to free.
engine::Component* ComponentNamed(const engine::GameObject& object, std::string_view typeName) {
    const engine::TypeInfo* type = engine::Registry::FindType(typeName);
    if (!type) return nullptr;
    for (auto& c : object.components())
        if (!c->destroyRequested() && c->GetType().IsA(*type)) return c.get();
    return nullptr;
}

engine::Component* SceneComponentNamed(std::string_view typeName) {
    if (!engine::Registry::FindType(typeName)) return nullptr;  // never created in this run
    engine::Component* active = nullptr;
    engine::Component* inactive = nullptr;
    engine::GameObject::ForEachObject([&](engine::GameObject& g) {
        engine::Component* c = ComponentNamed(g, typeName);
        if (!c) return true;
        if (g.activeInHierarchy() && c->enabled()) {
            active = c;
            return false;
        }
        // Only a fallback: returning true continues the walk, so an active component found later
        // still wins.
        if (!inactive) inactive = c;
        return true;
    });
    return active ? active : inactive;
}

bool CallIfPresent(engine::Component* target, std::string_view op, const std::vector<engine::Value>& args) {
    // The argument count is part of the lookup, so an op of the same name taking another number of
    // arguments counts as absent.
    if (!target || !target->GetType().FindOp(op, static_cast<int>(args.size()))) return false;
    return engine::Registry::Call(engine::Value::FromObject(target), op, args).has_value();
}

bool ReadBool(engine::Component* target, std::string_view member) {
    if (!target) return false;
    const std::optional<engine::Value> v = engine::Registry::Get(engine::Value::FromObject(target), member);
    return v && v->AsBool();
}

}  // namespace player_parts
