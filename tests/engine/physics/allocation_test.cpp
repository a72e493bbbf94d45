// Steady-state stepping allocates nothing: a busy scene (resting and woken props, a trigger crossed back and
// forth, a resting contact with a listener, a driving car, and the every-frame queries) is stepped while
// every operator new in the program is counted.
#include <atomic>
#include <cstdlib>
#include <new>

#include "physics_fixture.h"

namespace {
// Atomic because operator new can run on any thread. Both start from constants, so allocations
// made by static constructors before main already find them initialised.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// Shared by all the replaced forms of new. aligned_alloc wants a size that is a multiple of the
// alignment, so the size is rounded up: 100 bytes at alignment 64 become (100 + 63) / 64 * 64 =
// 128. malloc(0) may return null, which would look like a failure here, so zero becomes one byte.
void* Allocate(std::size_t n, std::size_t align) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                                : std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

// Replacing the global operator affects the whole program. Array new is counted too, since its
// default form calls this one; direct calls to malloc are not.
void* operator new(std::size_t n) { return Allocate(n, alignof(std::max_align_t)); }
void* operator new(std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
// Blocks from malloc and from aligned_alloc are both released with free, so every form of delete
// can share one body.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// The nothrow forms too (the standard library's temporary buffers use them), so every block this program
// takes comes from the same allocator that gives it back.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // This form is noexcept, so an escaping bad_alloc would end the program; failure must come
    // back as null.
    try {
        return Allocate(n, alignof(std::max_align_t));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n, static_cast<std::size_t>(a));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace physics_test {
namespace {

// Counts callbacks without storing anything.
class Counter : public Component {
public:
    // Collisions and triggers share the same counters, so their meaning depends on the object:
    // crossings for the trigger zone, ground contact for the resting box.
    int enters = 0, stays = 0, exits = 0, contacts = 0;
    void OnCollisionEnter(const Collision& c) override { ++enters, contacts += c.contactCount(); }
    void OnCollisionStay(const Collision& c) override { ++stays, contacts += c.contactCount(); }
    void OnCollisionExit(const Collision&) override { ++exits; }
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Sends its body back and forth along X between -4 and 4, and runs the usual queries every step.
class Shuttle : public Component {
public:
    // Must be set before the first step, because FixedUpdate uses it unchecked.
    Rigidbody* body = nullptr;
    int hits = 0;
    void FixedUpdate() override {
        const float x = body->position().x;
        // Testing the direction as well turns the ball only while it is still moving outwards. At
        // speed 6 the 8 units between the limits take about 1.3 seconds.
        if (x > 4.0f && body->velocity().x > 0.0f) body->SetVelocity({-6.0f, 0.0f, 0.0f});
        if (x < -4.0f && body->velocity().x < 0.0f) body->SetVelocity({6.0f, 0.0f, 0.0f});
        RaycastHit hit;
        hits += Physics::Raycast({0.0f, 5.0f, 0.0f}, kVec3Down, hit) ? 1 : 0;
        hits += Physics::SphereCast({0.0f, 5.0f, 3.0f}, 0.3f, kVec3Down, hit, 10.0f) ? 1 : 0;
        // The results go into fixed arrays on the stack, so the caller's side of the queries needs
        // no heap.
        Collider* found[16];
        hits += Physics::OverlapSphereNonAlloc({0.0f, 0.5f, 0.0f}, 6.0f, found, 16);
        RaycastHit many[8];
        hits += Physics::RaycastNonAlloc({-10.0f, 0.5f, 0.0f}, kVec3Right, many, 8, 20.0f);
        hits += Physics::CheckSphere({0.0f, 0.5f, 0.0f}, 1.0f) ? 1 : 0;
    }
};

class Waker : public Component {
public:
    // Filled during set-up only, since growing the vector allocates. The pointers are not owned.
    std::vector<Rigidbody*> bodies;
    void FixedUpdate() override {
        for (Rigidbody* rb : bodies) rb->WakeUp();
    }
};

TEST_F(PhysicsTest, SteppingABusySceneAllocatesNothingOnceWarm) {
    Ground(0.0f, 100.0f);
    auto* waker = GameObject::Create("Waker")->AddComponent<Waker>();
    for (int i = 0; i < 30; ++i) {
        GameObject* box = DynamicBox("Prop", {i * 1.5f - 22.0f, 0.5f, 8.0f});
        // Every second box is woken on each step, 15 of the 30, and the others are left to settle,
        // so the scene holds both kinds.
        if (i % 2 == 0) waker->bodies.push_back(box->GetComponent<Rigidbody>());
    }
    GameObject* zone = StaticBox("Zone", {0.0f, 0.5f, 0.0f}, {2.0f, 2.0f, 2.0f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneCount = zone->AddComponent<Counter>();
    GameObject* ball = DynamicSphere("Ball", {-4.0f, 0.5f, 0.0f}, 0.4f);
    // Without gravity the ball keeps its height and its straight path through the zone.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity({6.0f, 0.0f, 0.0f});
    auto* shuttle = ball->AddComponent<Shuttle>();
    shuttle->body = ball->GetComponent<Rigidbody>();
    GameObject* resting = DynamicBox("Resting", {0.0f, 0.5f, 3.0f});
    auto* restingCount = resting->AddComponent<Counter>();
    resting->AddComponent<Waker>()->bodies.push_back(resting->GetComponent<Rigidbody>());

    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0.0f, 0.6f, -20.0f});
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
    for (const Vector3& c : {Vector3(-0.8f, 0, 1.3f), Vector3(0.8f, 0, 1.3f), Vector3(-0.8f, 0, -1.3f),
                             Vector3(0.8f, 0, -1.3f)}) {
        GameObject* w = GameObject::Create("Wheel", car);
        w->transform()->SetLocalPosition(c - Vector3(0.0f, 0.3f, 0.0f));
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.35f;
        wheel->motorTorque = 150.0f;
        // Only the wheels with positive z steer, so the car drives a curve.
        wheel->steerAngle = c.z > 0.0f ? 15.0f : 0.0f;
    }
    car->AddComponent<Rigidbody>()->SetMass(1500.0f);

    Run(3.0f);  // every list and pool reaches its working size
    const int exitsBefore = zoneCount->exits;
    // Nothing but the stepping may stand between switching the count on and off; the checks come
    // afterwards because they may allocate themselves.
    g_allocations = 0;
    g_counting = true;
    Run(3.0f);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // A scene that had come to a standstill could also allocate nothing, so these checks prove
    // that it was busy. Exits are compared with the value from before counting, while stays and
    // hits include the warm-up.
    EXPECT_GT(zoneCount->exits, exitsBefore) << "the trigger was crossed while counting";
    EXPECT_GT(restingCount->stays, 100);
    EXPECT_GT(shuttle->hits, 0);
    EXPECT_GT(Magnitude(car->GetComponent<Rigidbody>()->velocity()), 1.0f);
}

}  // namespace
}  // namespace physics_test
