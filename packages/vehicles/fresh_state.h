// FreshState<T>: run-time state of a vehicle component that a copy (Instantiate of a vehicle) must not
// inherit. Copying gives a default T, so a cloned car finds its own wheels and starts at rest.
#pragma once

namespace pkg {

template <class T>
struct FreshState : T {
    FreshState() = default;
    FreshState(const FreshState&) : T() {}
    FreshState& operator=(const FreshState&) { return *this; }
    void Reset() { static_cast<T&>(*this) = T(); }
};

}  // namespace pkg
