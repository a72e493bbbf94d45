// Addressing of scene members by text, as scenarios write them:
//   "Type.member[.member...]"         the member of the first active component of that type (or the first
//                                     inactive one), following reference fields, plain records and getters
//   "OBJECT:Type.member"              a component on a given object; OBJECT is a path of names from a root
//                                     ("Canvas/HUD/Points", "**" matches any depth) or a reference expression
//   "Canvas/HUD/Points", "Type.field" a bare path or reference names the object itself
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace app {

struct Resolved {
    engine::Value value;  // what the expression names
    std::string error;    // why it could not be resolved ("" on success)
    bool ok() const { return error.empty(); }
};

// The first component whose type (or a base) is named `typeName`: active ones first.
engine::Component* FindComponentOfType(const std::string& typeName);
// Objects whose path from a root matches the pattern ("**" for any depth, "*" for any one name).
std::vector<engine::GameObject*> FindObjectsByPath(const std::string& pattern);

// Resolves an expression to a value (a member, an object or a component).
Resolved Resolve(const std::string& expr);
// Resolves all but the last member; `last` receives the last member name. For "set" and "call".
Resolved ResolveOwner(const std::string& expr, std::string& last);
// The game object an expression names (a component names its object).
engine::GameObject* AsGameObject(const engine::Value& v);

}  // namespace app
