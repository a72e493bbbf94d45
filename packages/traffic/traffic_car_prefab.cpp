// The default traffic car template.
#include "packages/traffic/traffic_car_prefab.h"

#include "engine/physics/physics.h"

namespace pkg {

using engine::Vector3;

TrafficCarDef DefaultTrafficCarDef() { return TrafficCarDef(); }

engine::Prefab MakeTrafficCarPrefab(const TrafficCarDef& def,
                                    std::function<void(engine::GameObject&)> decorate) {
    return engine::Prefab(def.name, [def, decorate](engine::GameObject& root) {
        root.SetName(def.name);
        root.SetTag(def.tag);
        root.SetLayer(def.layer);
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetMass(def.mass);
        body->SetAngularDrag(0.5f);
        // Low centre of mass: a car that turns hard leans, it does not roll over.
        body->SetCenterOfMass(Vector3(0.0f, def.groundClearance, 0.0f));
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(def.bodySize);
        box->SetCenter(Vector3(0.0f, def.groundClearance + def.bodySize.y * 0.5f, 0.0f));

        // At rest the springs sit half compressed, so the wheel centre is at wheelRadius above the ground.
        const float mountY = def.wheelRadius + def.suspensionDistance * 0.5f;
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* w = engine::GameObject::Create(names[i], &root);
            w->SetLayer(def.layer);
            const float x = (i % 2 == 0 ? -0.5f : 0.5f) * def.track;
            const float z = (i < 2 ? 0.5f : -0.5f) * def.wheelBase;
            w->transform()->SetLocalPosition(Vector3(x, mountY, z));
            auto* wheel = w->AddComponent<engine::WheelCollider>();
            wheel->radius = def.wheelRadius;
            wheel->suspensionDistance = def.suspensionDistance;
            wheel->mass = 20.0f;
            // Spring for a quarter of the car: sinks about 4 cm per 1000 N.
            wheel->suspensionSpring.spring = def.mass * 25.0f;
            wheel->suspensionSpring.damper = def.mass * 3.0f;
        }
        auto* driver = root.AddComponent<TrafficCarDriver>();
        driver->cruiseSpeed = def.cruiseSpeed;
        driver->driveWheels = def.driveWheels;
        if (decorate) decorate(root);
    });
}

REFLECT_DEFINE(TrafficCarDef)

}  // namespace pkg
