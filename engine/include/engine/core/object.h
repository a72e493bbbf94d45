// Object: the base of game objects and components (name, instance id, destroyed state), and Ref<T>, the weak
// handle that reads as null once its target has been destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

struct TypeInfo;

class Object {
public:
    // Shared with every Ref to this object; `alive` turns false when the object is really destroyed (at the
    // end of the frame of a Destroy call, or at once for a scene unload).
    struct Life {
        bool alive = true;
    };

    Object();
    Object(const Object& other);  // a copy is a new object: new id, new life, same name
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return id_; }
    // The reflected type of the most derived class (components report their own class).
    virtual const TypeInfo& GetType() const = 0;

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }
    // True from the Destroy call on (the object is still usable until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

protected:
    friend class Engine;
    void MarkDestroyRequested() { destroyRequested_ = true; }
    void Kill() { life_->alive = false; }

private:
    int id_;
    bool destroyRequested_ = false;
    std::shared_ptr<Life> life_;
};

// Stops the program with a message naming the likely mistake: a Ref dereferenced (`->` or `*`) after its
// object was destroyed (`wasSet`), or while it was never set. Kept out of line so the check stays one test.
[[noreturn]] void RefDereferencedWhileNull(const std::type_info& type, bool wasSet);

// A weak reference to an object. Compares equal to null once the target is destroyed ("a missing or destroyed
// object"); converting a dead Ref gives nullptr. Dereferencing a null or dead Ref stops the program with a
// message (release builds too): check `if (ref)` first. Keep Refs in fields; raw pointers only within one
// call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(), ptr_ = nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* Checked() const {
        if (life_ && life_->alive) [[likely]]
            return ptr_;
        RefDereferencedWhileNull(typeid(T), life_ != nullptr);
    }

    std::shared_ptr<Object::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
