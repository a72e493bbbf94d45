// SplitBroadphase: the static triggers' own tree beside Bullet's two sets (see split_broadphase.h).
#include "split_broadphase.h"

#include <new>

namespace engine::physics_detail {

namespace {

// Adds the pair of two proxies, as Bullet's own tree collider does (lower address first).
struct PairAdder final : btDbvt::ICollide {
    explicit PairAdder(SplitBroadphase& bp) : bp(bp) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        if (pa == pb) return;
        if (pa > pb) std::swap(pa, pb);
        bp.m_paircache->addOverlappingPair(pa, pb);
        ++bp.m_newpairs;
    }
    void Process(const btDbvtNode* leaf) override { Process(leaf, trigger->leaf); }
    SplitBroadphase& bp;
    btDbvtProxy* trigger = nullptr;
};

struct RayVisitor final : btDbvt::ICollide {
    explicit RayVisitor(btBroadphaseRayCallback& cb) : cb(cb) {}
    void Process(const btDbvtNode* leaf) override { cb.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseRayCallback& cb;
};

struct AabbVisitor final : btDbvt::ICollide {
    explicit AabbVisitor(btBroadphaseAabbCallback& cb) : cb(cb) {}
    void Process(const btDbvtNode* leaf) override { cb.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& cb;
};

}  // namespace

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int group, int mask,
                                                btDispatcher* dispatcher) {
    if (group != kStaticTriggerGroup)
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
    auto* proxy =
        new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
    proxy->stage = STAGECOUNT;  // in no stage list of Bullet's
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = triggers.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    PairWithSets(proxy);
    return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    if (!IsStaticTrigger(absproxy)) {
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    triggers.remove(proxy->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    if (!IsStaticTrigger(absproxy)) {
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (NotEqual(volume, proxy->leaf->volume)) {
        triggers.update(proxy->leaf, const_cast<btDbvtVolume&>(volume));
        PairWithSets(proxy);
        m_needcleanup = true;  // pairs it left are dropped by the cleanup of the next collide
    }
}

void SplitBroadphase::PairWithSets(btDbvtProxy* trigger) {
    PairAdder adder(*this);
    adder.trigger = trigger;
    for (btDbvt& set : m_sets)
        if (set.m_root) set.collideTV(set.m_root, trigger->leaf->volume, adder);
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
    if (!walkTriggers || !triggers.m_root) return;
    RayVisitor visitor(callback);
    triggers.rayTestInternal(triggers.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse,
                             callback.m_signs, callback.m_lambda_max, aabbMin, aabbMax, rayStack_, visitor);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    if (!walkTriggers || !triggers.m_root) return;
    AabbVisitor visitor(callback);
    triggers.collideTV(triggers.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), visitor);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Triggers against what moved into Bullet's dynamic set; resting objects kept their pairs, and a trigger
    // added or moved paired itself with both sets.
    if (triggers.m_root && m_sets[DYNAMIC_SET].m_root) {
        PairAdder adder(*this);
        const int before = m_newpairs;
        triggers.collideTTpersistentStack(triggers.m_root, m_sets[DYNAMIC_SET].m_root, adder);
        if (m_newpairs != before) m_needcleanup = true;
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (!triggers.m_root) return;
    const bool empty = m_sets[0].empty() && m_sets[1].empty();
    const btVector3 mn = triggers.m_root->volume.Mins(), mx = triggers.m_root->volume.Maxs();
    if (empty) {
        aabbMin = mn;
        aabbMax = mx;
    } else {
        aabbMin.setMin(mn);
        aabbMax.setMax(mx);
    }
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
    if (triggers.m_leaves == 0) btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace engine::physics_detail
