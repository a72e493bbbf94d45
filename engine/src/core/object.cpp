// Object identity and life tokens, and the stop for a null Ref dereferenced.
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {
int g_nextInstanceId = 1;

std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}
}  // namespace

Object::Object() : id_(g_nextInstanceId++), life_(std::make_shared<Life>()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { life_->alive = false; }

void RefDereferencedWhileNull(const std::type_info& type, bool wasSet) {
    const std::string message =
        wasSet
            ? "Ref<" + Demangled(type) +
                  "> used after its object was destroyed: check `if (ref)` first (a Destroy takes effect at "
                  "the end of the frame; a scene load destroys at once)"
            : "Ref<" + Demangled(type) + "> used while null (never set, or reset): check `if (ref)` first";
    // Straight to stderr: the program is stopping, and log listeners may be what holds the dead Ref.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
