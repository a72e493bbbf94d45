// SplitBroadphase: Bullet's dynamic-tree broadphase with the static triggers kept in a tree of their own.
// Rays and sweeps that would only throw triggers away (wheel rays, traffic probes, any query that ignores
// triggers) never walk that tree, so the many small trigger markers along the streets cost them nothing;
// the pairs of a static trigger with whatever moves are still found every step, so enter, stay and exit
// callbacks are unchanged. Every static trigger joins this tree: its object is added with the
// kStaticTriggerGroup filter group.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine::physics_detail {

class SplitBroadphase final : public btDbvtBroadphase {
public:
    static constexpr int kStaticTriggerGroup = btBroadphaseProxy::SensorTrigger;

    // Whether rayTest and aabbTest visit the static triggers too. Queries set it for their own call (see
    // TriggerWalk); it is true otherwise.
    bool walkTriggers = true;
    btDbvt triggers;  // the static triggers' proxies

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

    static bool IsStaticTrigger(const btBroadphaseProxy* proxy) {
        return proxy->m_collisionFilterGroup == kStaticTriggerGroup;
    }

private:
    void PairWithSets(btDbvtProxy* trigger);  // pairs one trigger with everything in the two Bullet sets
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

// Sets whether the broadphase walks the static triggers for the life of a query.
class TriggerWalk {
public:
    TriggerWalk(SplitBroadphase& bp, bool walk) : bp_(bp), before_(bp.walkTriggers) {
        bp.walkTriggers = walk;
    }
    ~TriggerWalk() { bp_.walkTriggers = before_; }
    TriggerWalk(const TriggerWalk&) = delete;
    TriggerWalk& operator=(const TriggerWalk&) = delete;

private:
    SplitBroadphase& bp_;
    bool before_;
};

}  // namespace engine::physics_detail
