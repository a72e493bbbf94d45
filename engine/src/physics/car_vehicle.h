// CarVehicle: the Bullet raycast vehicle behind the WheelColliders of one Rigidbody. Bullet's suspension
// solver is used as it is; the tyre friction is worked out here (Bullet's sums, with the grip limit applied
// to every wheel that asks for more than its grip, see TyreFriction); the wheel rays are cast here so that
// they skip the car's own colliders, triggers and layers the wheel may not touch, reach the full suspension
// travel, and stand on other bodies (which feel the wheel's load and grip in return). A sleeping car is not
// updated at all.
#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <vector>

#include "physics_world.h"

namespace engine::physics_detail {

class CarVehicle final : public btRaycastVehicle {
public:
    CarVehicle(PhysicsWorld& world, BodyState& body);
    ~CarVehicle() override;

    // Wheels in order (0, 1 front; 2, 3 rear by convention). Positions are read now.
    void Rebuild(const std::vector<WheelCollider*>& wheels);
    void PushInputs(float dt);  // wheel fields -> Bullet, before the step
    void PullState(float dt);   // Bullet -> wheel fields, after the step

    // Called by the world before Bullet integrates each step (not registered as a Bullet action).
    void updateAction(btCollisionWorld* world, btScalar step) override;
    void updateVehicle(btScalar step) override;

    bool inWorld = false;  // its body is in the world: updated every step

private:
    struct Raycaster final : btVehicleRaycaster {
        void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
        CarVehicle* car = nullptr;
        WheelCollider* wheel = nullptr;  // the wheel being cast (its layer and ignore list apply)
        Collider* hitCollider = nullptr;
    };

    void CastWheel(int index);
    void TyreFriction(btScalar step);
    // Makes nearResting_ hold every resting thing (static collider, resting body or follower) whose box
    // overlaps [aabbMin, aabbMax]: the list is taken for a region a little larger than the car and kept
    // while the car's rays stay inside it and nothing that rests changes there.
    void NearResting(const btVector3& aabbMin, const btVector3& aabbMax);

    PhysicsWorld& world_;
    BodyState& body_;
    Raycaster raycaster_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Collider*> ground_;  // per wheel: what it stands on
    std::vector<float> lastSteer_, lastBrake_;
    std::vector<btVector3> forward_;                // per wheel: rolling direction on the ground this step
    std::vector<btScalar> pushForward_, pushSide_;  // per wheel: friction impulses this step
    btAlignedObjectArray<const btBroadphaseProxy*> nearResting_;
    btVector3 nearMin_{0.0f, 0.0f, 0.0f}, nearMax_{0.0f, 0.0f, 0.0f};  // the region they were taken for
    uint32_t nearVersion_ = 0;
    bool nearTaken_ = false;
};

}  // namespace engine::physics_detail
