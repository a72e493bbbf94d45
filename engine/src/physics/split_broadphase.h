// SplitBroadphase: Bullet's dynamic-tree broadphase with the static colliders and the static triggers kept
// in two trees of their own, beside Bullet's two sets (which then hold only bodies and what follows them:
// set 0 what moved in the last steps, set 1 what rests).
// Rays and sweeps that would only throw triggers away (wheel rays, traffic probes, any query that ignores
// triggers) never walk the triggers' tree, so the many small trigger markers along the streets cost them
// nothing. A wheel ray walks only the moving set and takes the resting things (statics and set 1) from
// its car's short list (see CarVehicle), so the city's thousands of overlapping road and kerb boxes are
// walked once per car move instead of once per ray: the resting content logs every change with the box it
// touched (a static added, moved or removed, a proxy coming to rest or leaving the resting set), so a list
// taken for a region can tell whether it is still good (RestingUnchanged).
// The pairs of a static with whatever moves are found as Bullet finds its own: when one of Bullet's
// proxies is added, or moves out of the fattened box its tree keeps for it, it is tested against both
// static trees (and a static added or moved against both of Bullet's sets), so contacts and enter, stay
// and exit callbacks are unchanged. Statics never pair with statics. Every static trigger joins its tree
// with the kStaticTriggerGroup filter group, every other static collider with kStaticGroup.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>

namespace engine::physics_detail {

class SplitBroadphase final : public btDbvtBroadphase {
public:
    static constexpr int kStaticTriggerGroup = btBroadphaseProxy::SensorTrigger;
    static constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter | 64;
    static constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

    // Whether rayTest and aabbTest visit the static triggers / the static colliders too. Queries set them
    // for their own call (see TriggerWalk); both are true otherwise.
    bool walkTriggers = true;
    bool walkStatics = true;
    btDbvt triggers;  // the static triggers' proxies
    btDbvt statics;   // the other static colliders' proxies
    // Counts every change to what rests (statics and set 1); the last kChangeLog changes keep the box they
    // touched, so a list of the resting things in a region taken at one count can tell whether it still
    // holds exactly what rests there, each of them alive (RestingUnchanged).
    uint32_t restingVersion = 0;
    static constexpr uint32_t kChangeLog = 128;
    bool RestingUnchanged(uint32_t since, const btVector3& aabbMin, const btVector3& aabbMax) const;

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
    static bool IsStatic(const btBroadphaseProxy* proxy) {
        return proxy->m_collisionFilterGroup == kStaticGroup;
    }
    // The resting things (statics, set 1) whose boxes overlap [aabbMin, aabbMax], into `out` (cleared
    // first).
    void CollectResting(const btVector3& aabbMin, const btVector3& aabbMax,
                        btAlignedObjectArray<const btBroadphaseProxy*>& out);
    // A ray through the moving set only (set 0).
    void RayTestMoving(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback);

private:
    btDbvt* OwnTree(const btBroadphaseProxy* proxy) {
        return IsStaticTrigger(proxy) ? &triggers : IsStatic(proxy) ? &statics : nullptr;
    }
    void RestingChanged(const btVector3& aabbMin, const btVector3& aabbMax);  // counts and logs one change
    void PairWithSets(btDbvtProxy* proxy);     // pairs one static with everything in the two Bullet sets
    void PairWithStatics(btDbvtProxy* proxy);  // pairs one of Bullet's proxies with the statics it touches
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    btNodeStack pairStack_;
    btVector3 changeMin_[kChangeLog], changeMax_[kChangeLog];
};

// Sets whether the broadphase walks the static triggers (and the static colliders) for the life of a query.
class TriggerWalk {
public:
    TriggerWalk(SplitBroadphase& bp, bool walk, bool walkStatics = true)
        : bp_(bp), before_(bp.walkTriggers), staticsBefore_(bp.walkStatics) {
        bp.walkTriggers = walk;
        bp.walkStatics = walkStatics;
    }
    ~TriggerWalk() {
        bp_.walkTriggers = before_;
        bp_.walkStatics = staticsBefore_;
    }
    TriggerWalk(const TriggerWalk&) = delete;
    TriggerWalk& operator=(const TriggerWalk&) = delete;

private:
    SplitBroadphase& bp_;
    bool before_;
    bool staticsBefore_;
};

}  // namespace engine::physics_detail
