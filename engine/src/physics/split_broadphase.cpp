// SplitBroadphase: the static colliders' and static triggers' own trees beside Bullet's two sets (see
// split_broadphase.h).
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
    void Process(const btDbvtNode* leaf) override { Process(leaf, with->leaf); }
    SplitBroadphase& bp;
    btDbvtProxy* with = nullptr;  // the one proxy a tree is tested against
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

struct ProxyCollector final : btDbvt::ICollide {
    explicit ProxyCollector(btAlignedObjectArray<const btBroadphaseProxy*>& out) : out(out) {}
    void Process(const btDbvtNode* leaf) override {
        out.push_back(static_cast<const btBroadphaseProxy*>(leaf->data));
    }
    btAlignedObjectArray<const btBroadphaseProxy*>& out;
};

}  // namespace

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int group, int mask,
                                                btDispatcher* dispatcher) {
    if (group != kStaticTriggerGroup && group != kStaticGroup) {  // Bullet's: into set 0, moving
        auto* proxy = static_cast<btDbvtProxy*>(
            btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
        PairWithStatics(proxy);
        return proxy;
    }
    auto* proxy =
        new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
    proxy->stage = STAGECOUNT;  // in no stage list of Bullet's
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = OwnTree(proxy)->insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    if (IsStatic(proxy)) RestingChanged(aabbMin, aabbMax);
    PairWithSets(proxy);
    return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    btDbvt* tree = OwnTree(absproxy);
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!tree) {
        // A resting proxy has kept the box it was listed with; a moving one is in no list.
        if (proxy->stage == STAGECOUNT) RestingChanged(proxy->m_aabbMin, proxy->m_aabbMax);
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    if (tree == &statics) RestingChanged(proxy->m_aabbMin, proxy->m_aabbMax);
    tree->remove(proxy->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    btDbvt* tree = OwnTree(absproxy);
    if (!tree) {
        // Bullet pairs a proxy with its own sets again only when its tree box changes (a move out of the
        // fattened box, a teleport, or a resting proxy starting to move); the statics follow the same rule.
        const btDbvtVolume before = proxy->leaf->volume;
        const int stage = proxy->stage;
        // A resting proxy that moves leaves set 1 for set 0: the lists holding it are taken again.
        if (stage == STAGECOUNT) RestingChanged(proxy->m_aabbMin, proxy->m_aabbMax);
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        if (stage == STAGECOUNT || NotEqual(before, proxy->leaf->volume)) PairWithStatics(proxy);
        return;
    }
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (NotEqual(volume, proxy->leaf->volume)) {
        if (tree == &statics) {  // the lists around where it was and where it goes
            btVector3 mn = proxy->m_aabbMin, mx = proxy->m_aabbMax;
            mn.setMin(aabbMin);
            mx.setMax(aabbMax);
            RestingChanged(mn, mx);
        }
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        tree->update(proxy->leaf, const_cast<btDbvtVolume&>(volume));
        PairWithSets(proxy);
        m_needcleanup = true;  // pairs it left are dropped by the cleanup of the next collide
    } else {
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
    }
}

void SplitBroadphase::RestingChanged(const btVector3& aabbMin, const btVector3& aabbMax) {
    const uint32_t slot = restingVersion % kChangeLog;
    changeMin_[slot] = aabbMin;
    changeMax_[slot] = aabbMax;
    ++restingVersion;
}

bool SplitBroadphase::RestingUnchanged(uint32_t since, const btVector3& aabbMin,
                                       const btVector3& aabbMax) const {
    const uint32_t changes = restingVersion - since;
    if (changes == 0) return true;
    if (changes > kChangeLog) return false;
    for (uint32_t v = since; v != restingVersion; ++v) {
        const uint32_t slot = v % kChangeLog;
        if (TestAabbAgainstAabb2(aabbMin, aabbMax, changeMin_[slot], changeMax_[slot])) return false;
    }
    return true;
}

void SplitBroadphase::PairWithSets(btDbvtProxy* proxy) {
    PairAdder adder(*this);
    adder.with = proxy;
    for (btDbvt& set : m_sets)
        if (set.m_root) set.collideTVNoStackAlloc(set.m_root, proxy->leaf->volume, pairStack_, adder);
}

void SplitBroadphase::PairWithStatics(btDbvtProxy* proxy) {
    PairAdder adder(*this);
    adder.with = proxy;
    const int before = m_newpairs;
    for (btDbvt* tree : {&statics, &triggers})
        if (tree->m_root) tree->collideTVNoStackAlloc(tree->m_root, proxy->leaf->volume, pairStack_, adder);
    if (m_newpairs != before) m_needcleanup = true;
}

void SplitBroadphase::CollectResting(const btVector3& aabbMin, const btVector3& aabbMax,
                                     btAlignedObjectArray<const btBroadphaseProxy*>& out) {
    out.resize(0);
    ProxyCollector collector(out);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (btDbvt* tree : {&statics, &m_sets[FIXED_SET]})
        if (tree->m_root) tree->collideTVNoStackAlloc(tree->m_root, volume, pairStack_, collector);
}

void SplitBroadphase::RayTestMoving(const btVector3& rayFrom, const btVector3& rayTo,
                                    btBroadphaseRayCallback& callback) {
    btDbvt& moving = m_sets[DYNAMIC_SET];
    if (!moving.m_root) return;
    RayVisitor visitor(callback);
    moving.rayTestInternal(moving.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                           callback.m_lambda_max, btVector3(0, 0, 0), btVector3(0, 0, 0), rayStack_, visitor);
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
    RayVisitor visitor(callback);
    for (btDbvt* tree : {walkStatics ? &statics : nullptr, walkTriggers ? &triggers : nullptr})
        if (tree && tree->m_root)
            tree->rayTestInternal(tree->m_root, rayFrom, rayTo, callback.m_rayDirectionInverse,
                                  callback.m_signs, callback.m_lambda_max, aabbMin, aabbMax, rayStack_,
                                  visitor);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    AabbVisitor visitor(callback);
    for (btDbvt* tree : {walkStatics ? &statics : nullptr, walkTriggers ? &triggers : nullptr})
        if (tree && tree->m_root)
            tree->collideTV(tree->m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), visitor);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Pairs with statics were added as proxies moved (setAabb); Bullet's collide drops the pairs whose
    // boxes parted, those with statics among them. The static trees get the same gradual re-balancing as
    // Bullet gives its resting set each step (they are built by insertion as the city loads).
    for (btDbvt* tree : {&statics, &triggers})
        if (tree->m_root) tree->optimizeIncremental(1 + (tree->m_leaves * m_fupdates) / 100);
    // Bullet's collide moves into set 1 every proxy of the next stage (those that did not move for the
    // stages' count of steps), each with its present box.
    for (btDbvtProxy* p = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]; p; p = p->links[1])
        RestingChanged(p->m_aabbMin, p->m_aabbMax);
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    bool empty = m_sets[0].empty() && m_sets[1].empty();
    for (const btDbvt* tree : {&statics, &triggers}) {
        if (!tree->m_root) continue;
        const btVector3 mn = tree->m_root->volume.Mins(), mx = tree->m_root->volume.Maxs();
        if (empty) {
            aabbMin = mn;
            aabbMax = mx;
            empty = false;
        } else {
            aabbMin.setMin(mn);
            aabbMax.setMax(mx);
        }
    }
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
    if (triggers.m_leaves == 0 && statics.m_leaves == 0) btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace engine::physics_detail
