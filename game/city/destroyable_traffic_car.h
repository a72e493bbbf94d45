// DestroyableTrafficCar: the wreck inside a traffic car (an inactive child named after this class). When the
// car is destroyed the wreck leaves the car where it stands and shows, the intact car is switched off, and
// 5 s later the wreck goes back inside the car, hidden, until the traffic pool puts the car on the road
// again.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class DestroyableTrafficCar : public engine::Component {
public:
    engine::Ref<engine::GameObject> trafficCar;                     // not used
    std::string trafficCarName;                                     // not used
    engine::Vector3 trafficCarPosition{0.0f};                       // not used
    engine::Quaternion trafficCarRotation = engine::kQuatIdentity;  // not used
    engine::Ref<engine::GameObject> parent;  // the traffic car's root (set by TrafficCarHealth)

    static constexpr float kWreckSeconds = 5.0f;  // how long the wreck stands alone

    void SetParent(engine::GameObject* newParent);
    // Detaches and shows the wreck, switches the intact car off, and calls "MakeChildAgain" 5 s later.
    void DestroyTrafficCar();
    // Puts the wreck back under `parent` at its origin and hides it.
    void MakeChildAgain();
};

REFLECT_OUT_OF_LINE(DestroyableTrafficCar, FIELD(trafficCar), FIELD(trafficCarName),
                    FIELD(trafficCarPosition), FIELD(trafficCarRotation), FIELD(parent), OP(SetParent),
                    OP(DestroyTrafficCar), OP(MakeChildAgain))
