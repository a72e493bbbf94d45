// The in-house library's persistent multicast events: GameEvent without a payload and one typed event class
// per payload kind. Listeners connect in code (or in a scene builder) with += and leave with -=.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/types.h"

namespace UbexTechnologyLibrary::Managers {

class GameEvent : public engine::Event<> {};
class GameEventInt : public engine::Event<int> {};
class GameEventFloat : public engine::Event<float> {};
class GameEventString : public engine::Event<const std::string&> {};
class GameEventBool : public engine::Event<bool> {};
class GameEventVector2 : public engine::Event<engine::Vector2> {};
class GameEventVector3 : public engine::Event<engine::Vector3> {};
class GameEventQuaternion : public engine::Event<engine::Quaternion> {};
class GameEventColor : public engine::Event<engine::Color> {};
// The payload is the texture object (the renderer's texture type derives from engine::Object).
class GameEventTexture : public engine::Event<engine::Ref<engine::Object>> {};

}  // namespace UbexTechnologyLibrary::Managers
