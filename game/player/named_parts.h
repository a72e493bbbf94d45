// Reaching parts of the level that other modules bring (the wanted level, the route drawer, the enemies'
// and pedestrians' own components) by their registered type names: a part that is not in this build or not
// in the scene is simply not there, and the caller skips it without an error.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace player_parts {

// The component of `object` whose type (or a base) is registered as `typeName`; nullptr without one.
engine::Component* ComponentNamed(const engine::GameObject& object, std::string_view typeName);
// The first active component of that type in the loaded scenes, else the first inactive one; nullptr when
// the type was never registered in this run or the scene has none. Walks the scene: call it on events,
// never per frame.
engine::Component* SceneComponentNamed(std::string_view typeName);
// Calls `op` on `target` when the target is there and has it; false (and nothing happens) otherwise.
bool CallIfPresent(engine::Component* target, std::string_view op,
                   const std::vector<engine::Value>& args = {});
// A readable member of `target` as a bool (false when the target or the member is missing).
bool ReadBool(engine::Component* target, std::string_view member);

}  // namespace player_parts
