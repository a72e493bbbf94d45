// Object identity and life tokens.
#include "engine/core/object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : id_(g_nextInstanceId++), life_(std::make_shared<Life>()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { life_->alive = false; }

}  // namespace engine
