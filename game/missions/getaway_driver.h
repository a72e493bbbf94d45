// GetawayDriver: the getaway car of a chase mission. Placed by the mission at one of its spawn points, it
// loops round the mission's block on the roads (the corners of its spawn points' box, pushed out into the
// street), the car's chase driver aimed at a marker moved on to the next corner each time the car gets near,
// until the car is caught (parked).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

class ISMART;

class GetawayDriver : public engine::Component {
public:
    std::vector<engine::Vector3> route;  // the loop's corners, in driving order (made at enable)
    engine::Ref<ISMART> driver;          // the car's driver (found when empty)
    float roadOffset = 8.0f;             // m the corners stand out from the spawn points' box
    float nextWithin = 12.0f;            // m from a corner where the next one is taken
    int corner = 0;                      // the corner driven at

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // The loop round the box of `points` (flat), `offset` out, anticlockwise seen from above.
    static std::vector<engine::Vector3> LoopRound(const std::vector<engine::Vector3>& points, float offset);

private:
    void Aim();
    engine::Ref<engine::GameObject> marker_;  // what the driver chases
};

REFLECT_OUT_OF_LINE(GetawayDriver, FIELD(route), FIELD(driver), FIELD(roadOffset), FIELD(nextWithin),
                    FIELD(corner))
