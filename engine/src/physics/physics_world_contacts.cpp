// PhysicsWorld contacts: after each step, reads Bullet's contact manifolds into collider pairs, compares them
// with the pairs of the last step and sends OnCollisionEnter/Stay/Exit and OnTriggerEnter/Stay/Exit.
//
// Rules:
//   - A pair is two colliders. Solid pairs touch while a manifold point is within kTouchSlop; trigger pairs
//     overlap while a point is at or below zero distance (Bullet keeps stale points a little while after
//     shapes part, so a pair is confirmed from the points, never from the broadphase alone).
//   - Only pairs with a listener on either side (a component overriding a collision or trigger hook on the
//     collider's object or its Rigidbody's object) are tracked.
//   - Pairs of two sleeping bodies are kept as they are without Stay calls.
//   - Exits come first, then enters, then stays. Callbacks go to the collider's object and, when different,
//     to its Rigidbody's object, also to disabled components (so they can enable themselves).
//   - A collider that is disabled or destroyed ends its pairs at once: the other side gets its Exit right
//     away; the leaving side gets none.
#include <algorithm>
#include <exception>

#include "bullet_math.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "physics_world.h"

namespace engine::physics_detail {

namespace {
constexpr float kTouchSlop = 0.01f;  // m: solid surfaces this close count as touching
enum EventKind { kEnter = 0, kStay = 1, kExit = 2 };

uint64_t KeyOf(const Collider& a, const Collider& b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a.GetInstanceID())) << 32) |
           static_cast<uint32_t>(b.GetInstanceID());
}

// Cheap fingerprint of an object's component list: its length and its last entry (components are
// appended, and removal shortens the list).
uint64_t ComponentSignature(const GameObject* g) {
    if (!g) return 0;
    const auto& comps = g->components();
    const uintptr_t last = comps.empty() ? 0 : reinterpret_cast<uintptr_t>(comps.back().get());
    return (static_cast<uint64_t>(comps.size()) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(last);
}

uint32_t HooksOf(const GameObject* g) {
    uint32_t mask = 0;
    if (!g) return 0;
    for (const auto& c : g->components()) mask |= c->hooks();
    return mask & (kHookCollision | kHookTrigger);
}

bool StillValid(const Collider* c, uint32_t generation) {
    const ColliderState* s = c->state();
    return s && s->registered && s->generation == generation;
}
}  // namespace

uint32_t PhysicsWorld::ListenMask(PhysObject& o) {
    if (o.listenStep == stepCount_) return o.listenMask;  // components cannot change during a step
    o.listenStep = stepCount_;
    const BodyState* body = o.body;
    const GameObject* bodyObject = body ? body->owner->gameObject() : nullptr;
    uint64_t sig = ComponentSignature(bodyObject);
    if (o.collider && o.collider->gameObject() != bodyObject) {
        sig = sig * 31 + ComponentSignature(o.collider->gameObject());
    } else if (body) {
        for (const Collider* c : body->solids) sig = sig * 31 + ComponentSignature(c->gameObject());
    }
    if (sig == o.listenSig) return o.listenMask;
    uint32_t mask = HooksOf(bodyObject);
    if (o.collider && o.collider->gameObject() != bodyObject) {
        mask |= HooksOf(o.collider->gameObject());
    } else if (body) {
        for (const Collider* c : body->solids) mask |= HooksOf(c->gameObject());
    }
    o.listenSig = sig;
    o.listenMask = mask;
    return mask;
}

Vector3 PhysicsWorld::VelocityOf(const Collider& c) const {
    const ColliderState* s = c.state();
    if (!s || !s->body) return Vector3(0.0f);
    const BodyState& b = *s->body;
    if (b.obj.kind == ObjectKind::Dynamic) return b.preStepVelocity;
    return FromBt(b.bt->getLinearVelocity());
}

void PhysicsWorld::CollectContacts() {
    points_.clear();
    uint32_t seq = 0;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        auto* p0 = static_cast<PhysObject*>(o0->getUserPointer());
        auto* p1 = static_cast<PhysObject*>(o1->getUserPointer());
        if (!p0 || !p1) continue;
        const bool sleeping = !o0->isActive() && !o1->isActive();
        const bool trigger = p0->trigger || p1->trigger;
        const uint32_t need = trigger ? kHookTrigger : kHookCollision;
        const uint32_t heard =
            sleeping ? (p0->listenMask | p1->listenMask) : (ListenMask(*p0) | ListenMask(*p1));
        if (!(heard & need)) continue;
        const float limit = trigger ? 0.0f : kTouchSlop;
        uint64_t lastTriggerKey = 0;  // a trigger pair needs one point: its callbacks carry no contacts
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > limit) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool flip = c0->GetInstanceID() > c1->GetInstanceID();
            PointRecord r;
            r.a = flip ? c1 : c0;
            r.b = flip ? c0 : c1;
            r.key = KeyOf(*r.a, *r.b);
            if (trigger) {
                if (r.key == lastTriggerKey) continue;
                lastTriggerKey = r.key;
            }
            r.seq = seq++;
            r.trigger = trigger;
            r.sleeping = sleeping;
            r.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal points from body1 towards body0.
            r.normalTowardA = flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            r.distance = pt.getDistance();
            r.impulse = pt.getAppliedImpulse();
            points_.push_back(r);
        }
    }
    std::sort(points_.begin(), points_.end(), [](const PointRecord& x, const PointRecord& y) {
        return x.key != y.key ? x.key < y.key : x.seq < y.seq;
    });
    current_.clear();
    for (uint32_t i = 0; i < points_.size();) {
        PairRecord pr;
        pr.key = points_[i].key;
        pr.a = points_[i].a;
        pr.b = points_[i].b;
        pr.trigger = points_[i].trigger;
        pr.first = i;
        while (i < points_.size() && points_[i].key == pr.key) {
            pr.sleeping = pr.sleeping && points_[i].sleeping;
            pr.trigger = pr.trigger || points_[i].trigger;
            ++i;
        }
        pr.count = i - pr.first;
        current_.push_back(pr);
    }

    // Compare with the last step (both lists are sorted by key).
    events_.clear();
    nextTracked_.clear();
    auto track = [&](const PairRecord& p) {
        nextTracked_.push_back(
            {p.key, p.a, p.b, p.trigger, p.a->state()->generation, p.b->state()->generation});
    };
    auto event = [&](int kind, Collider* a, Collider* b, bool trig, int pair) {
        events_.push_back({kind, a, b, trig, a->state()->generation, b->state()->generation, pair,
                           static_cast<uint32_t>(events_.size())});
    };
    size_t i = 0, j = 0;
    while (i < current_.size() || j < tracked_.size()) {
        if (j >= tracked_.size() || (i < current_.size() && current_[i].key < tracked_[j].key)) {
            event(kEnter, current_[i].a, current_[i].b, current_[i].trigger, static_cast<int>(i));
            track(current_[i]);
            ++i;
        } else if (i >= current_.size() || tracked_[j].key < current_[i].key) {
            event(kExit, tracked_[j].a, tracked_[j].b, tracked_[j].trigger, -1);
            ++j;
        } else {
            const PairRecord& c = current_[i];
            if (c.trigger != tracked_[j].trigger) {  // a collider switched its trigger flag
                event(kExit, tracked_[j].a, tracked_[j].b, tracked_[j].trigger, -1);
                event(kEnter, c.a, c.b, c.trigger, static_cast<int>(i));
            } else if (!c.sleeping) {
                event(kStay, c.a, c.b, c.trigger, static_cast<int>(i));
            }
            track(c);
            ++i;
            ++j;
        }
    }
    tracked_.swap(nextTracked_);
    std::sort(events_.begin(), events_.end(), [](const PendingEvent& x, const PendingEvent& y) {
        const int rx = x.kind == kExit ? 0 : x.kind == kEnter ? 1 : 2;
        const int ry = y.kind == kExit ? 0 : y.kind == kEnter ? 1 : 2;
        return rx != ry ? rx < ry : x.order < y.order;
    });
}

void PhysicsWorld::DispatchContacts() {
    for (size_t i = 0; i < events_.size(); ++i) {
        const PendingEvent e = events_[i];
        // Exits always reach the other side (both colliders are alive during the step); enters and stays
        // only while both colliders are still in the world as they were.
        auto valid = [&] {
            if (e.kind == kExit) return e.a->alive() && e.b->alive();
            return StillValid(e.a, e.genA) && StillValid(e.b, e.genB);
        };
        if (!valid()) continue;
        const PairRecord* pair = e.pair >= 0 ? &current_[static_cast<size_t>(e.pair)] : nullptr;
        if (e.trigger) {
            SendTrigger(e.kind, *e.a, *e.b);
            if (valid()) SendTrigger(e.kind, *e.b, *e.a);
        } else {
            SendCollision(e.kind, *e.a, *e.b, pair, true);
            if (valid()) SendCollision(e.kind, *e.b, *e.a, pair, false);
        }
    }
}

void PhysicsWorld::DropPairsOf(Collider& c) {
    if (tracked_.empty()) return;
    std::vector<TrackedPair> ending;
    auto it = std::remove_if(tracked_.begin(), tracked_.end(), [&](const TrackedPair& p) {
        if (p.a != &c && p.b != &c) return false;
        ending.push_back(p);
        return true;
    });
    tracked_.erase(it, tracked_.end());
    if (unloading_) return;
    for (const TrackedPair& p : ending) {
        Collider& other = p.a == &c ? *p.b : *p.a;
        const ColliderState* s = other.state();
        if (!s || !s->registered) continue;
        if (p.trigger)
            SendTrigger(kExit, other, c);
        else
            SendCollision(kExit, other, c, nullptr, true);
    }
}

namespace {
// Calls `call` on every component of `g` that overrides a hook of `hook`, guarding against exceptions.
template <class F>
void Deliver(GameObject* g, uint32_t hook, const char* what, F&& call) {
    if (!g || !g->activeInHierarchy() || g->destroyRequested()) return;
    for (size_t i = 0; i < g->components().size(); ++i) {
        Component* comp = g->components()[i].get();
        if (!(comp->hooks() & hook) || comp->destroyRequested()) continue;
        if (!g->activeInHierarchy()) return;
        try {
            call(*comp);
        } catch (const std::exception& ex) {
            Debug::LogError("{} of {} on '{}' threw: {}", what, comp->GetType().name, g->name(), ex.what());
        } catch (...) {
            Debug::LogError("{} of {} on '{}' threw an unknown exception", what, comp->GetType().name,
                            g->name());
        }
    }
}

const char* TriggerHookName(int kind) {
    return kind == kEnter ? "OnTriggerEnter" : kind == kStay ? "OnTriggerStay" : "OnTriggerExit";
}
const char* CollisionHookName(int kind) {
    return kind == kEnter ? "OnCollisionEnter" : kind == kStay ? "OnCollisionStay" : "OnCollisionExit";
}
}  // namespace

void PhysicsWorld::SendTrigger(int kind, Collider& self, Collider& other) {
    GameObject* own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    auto call = [&](Component& comp) {
        if (kind == kEnter)
            comp.OnTriggerEnter(other);
        else if (kind == kStay)
            comp.OnTriggerStay(other);
        else
            comp.OnTriggerExit(other);
    };
    Deliver(own, kHookTrigger, TriggerHookName(kind), call);
    if (bodyObject && bodyObject != own) Deliver(bodyObject, kHookTrigger, TriggerHookName(kind), call);
}

void PhysicsWorld::SendCollision(int kind, Collider& self, Collider& other, const PairRecord* pair,
                                 bool sideA) {
    // Callbacks may end other contacts (which sends more callbacks): each nesting level has its own record.
    static thread_local int depth = 0;
    static thread_local std::vector<std::unique_ptr<Collision>> pool;
    if (static_cast<int>(pool.size()) <= depth) pool.push_back(std::make_unique<Collision>());
    Collision& col = *pool[static_cast<size_t>(depth)];
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    col.impulse = Vector3(0.0f);
    col.contacts.clear();
    if (pair) {
        for (uint32_t k = pair->first; k < pair->first + pair->count; ++k) {
            const PointRecord& p = points_[k];
            const Vector3 normal = FromBt(sideA ? p.normalTowardA : -p.normalTowardA);
            col.contacts.push_back({FromBt(p.point), normal, p.distance, &self, &other});
            col.impulse += normal * p.impulse;
        }
    }
    GameObject* own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    auto call = [&](Component& comp) {
        if (kind == kEnter)
            comp.OnCollisionEnter(col);
        else if (kind == kStay)
            comp.OnCollisionStay(col);
        else
            comp.OnCollisionExit(col);
    };
    ++depth;
    Deliver(own, kHookCollision, CollisionHookName(kind), call);
    if (bodyObject && bodyObject != own) Deliver(bodyObject, kHookCollision, CollisionHookName(kind), call);
    --depth;
}

}  // namespace engine::physics_detail
