// Event<Args...>: a multicast event. `auto h = ev += fn;` subscribes, `ev -= h;` unsubscribes, `ev(args)` raises.
// Raising works on a snapshot of the listeners taken when the raise begins, so a subscription made during a
// raise is called only from the next raise on (and one removed during a raise is still called this time).
// A listener bound to an object (`ev.Add(this, fn)`) is skipped and dropped once that object is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct EventHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    EventHandle operator+=(Fn fn) { return Add(nullptr, std::move(fn)); }
    void operator-=(EventHandle handle) { Remove(handle); }

    // Subscribes on behalf of `owner`: the listener ends with the owner's life.
    EventHandle Add(const Object* owner, Fn fn) {
        auto next = std::make_shared<std::vector<Slot>>(slots_ ? *slots_ : std::vector<Slot>{});
        Slot slot{++lastId_, std::move(fn), owner ? owner->life() : nullptr, owner != nullptr};
        next->push_back(std::move(slot));
        slots_ = std::move(next);
        return EventHandle{lastId_};
    }

    void Remove(EventHandle handle) {
        if (!slots_ || !handle) return;
        auto next = std::make_shared<std::vector<Slot>>();
        next->reserve(slots_->size());
        for (const Slot& s : *slots_)
            if (s.id != handle.id) next->push_back(s);
        slots_ = std::move(next);
    }

    void Clear() { slots_.reset(); }
    size_t size() const { return slots_ ? slots_->size() : 0; }
    bool empty() const { return size() == 0; }

    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Slot>> snapshot = slots_;  // copy-on-write: no allocation here
        if (!snapshot) return;
        for (const Slot& s : *snapshot) {
            if (s.bound && !(s.owner && s.owner->alive)) continue;
            s.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Slot {
        int id;
        Fn fn;
        std::shared_ptr<Object::Life> owner;
        bool bound;
    };
    std::shared_ptr<const std::vector<Slot>> slots_;
    int lastId_ = 0;
};

}  // namespace engine
