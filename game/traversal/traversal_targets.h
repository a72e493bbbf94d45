// What the rope and the web do to the city's people and cars: the one place traversal reaches the
// pedestrians, traffic cars and enemies, so the moves read as the behaviour and the victims' own classes
// stay theirs.
#pragma once

#include "engine/math/types.h"

namespace engine {
class GameObject;
class Collider;
class Rigidbody;
}  // namespace engine

namespace traversal {

// A pedestrian caught by the rope dies its ordinary death. Returns the body to pull (null when `owner` is
// not a pedestrian that can die: then there is no pull and no score).
engine::Rigidbody* RopeKillPedestrian(engine::GameObject* owner);
// An enemy caught by the rope stops and dies.
void RopeKillEnemy(engine::GameObject* owner);

// A web that touched `touched`: a pedestrian's special death (true when it was one).
bool WebPedestrian(engine::GameObject* touched);
// A traffic car's wreck swap (true when it was a traffic car; `wrecked` tells whether it had a wreck to
// swap to).
bool WebTrafficCar(engine::GameObject* touched, bool& wrecked);
// An enemy's damage from a web (true when `touched` takes it).
bool WebEnemy(engine::GameObject* touched, int damage);

// Points and the floating text of a move: the text at `where`, the points to the running level.
void Score(const char* text, int points, const engine::Vector3& where);

}  // namespace traversal
