// PublishedInterface<I>: how a component on a higher floor of the game makes itself reachable from a lower
// one through an interface declared low. The implementing component publishes itself while it lives (usually
// in Awake) and withdraws in OnDestroy; callers ask `I::Current()`, which is nullptr once the publisher is
// gone (destroyed with its scene), so a stale pointer is never handed out.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

template <class I>
class PublishedInterface {
public:
    // The newest publisher that is still alive; nullptr when none is.
    static I* Current() { return owner_ ? current_ : nullptr; }

protected:
    PublishedInterface() = default;
    ~PublishedInterface() = default;

    // `owner` is the component that implements the interface as `self` (the same object).
    static void Publish(engine::Component* owner, I* self) {
        owner_ = owner;
        current_ = self;
    }
    // Withdraws `self` when it is the one published (a newer scene's publisher stays).
    static void Withdraw(const I* self) {
        if (current_ != self) return;
        owner_ = nullptr;
        current_ = nullptr;
    }

private:
    static inline engine::Ref<engine::Component> owner_;
    static inline I* current_ = nullptr;
};
