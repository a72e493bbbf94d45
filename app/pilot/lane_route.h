// LaneRoute: the road the pilot follows through the city's road graph, as a person follows the road they
// see: it joins the road at the nearest node ahead, plans a little way on node by node (mostly straight on,
// a turning at every fourth junction), keeps to the right-hand lane, and gives the point to steer at a little
// way on along the lanes (so corners are taken round their lane, not across the kerb) and the speed the road
// ahead allows.
#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/math/vector.h"

namespace pkg {
class RoadNode;
}

namespace app::pilot {

class LaneRoute {
public:
    // Forgets the road followed; the next call joins the road again.
    void Reset() { route_.clear(); }
    // The point `lookahead` metres on along the lanes ahead of `position` and the speed the road allows
    // there (m/s, at most `cruise`). `heading` (degrees) is the way to join the road when none is followed.
    // False when the scene has no road to follow.
    bool Next(const engine::Vector3& position, float heading, float lookahead, float cruise,
              engine::Vector3& aim, float& turnSpeed);
    // The direction of the stretch followed now (zero when none).
    engine::Vector3 along() const;
    // Takes the first turning off at the next junction (another way round what holds the pilot up).
    void TurnOffNext() { turnOff_ = true; }

private:
    void Extend();
    void FindNodes();
    bool Join(const engine::Vector3& position, float heading);

    std::vector<engine::Ref<pkg::RoadNode>> nodes_;  // the road graph of the scene
    int sceneLoads_ = -1;                            // the scene load the nodes were found for
    std::vector<engine::Ref<pkg::RoadNode>> route_;  // planned ahead; the first two the stretch driven now
    std::vector<engine::Vector3> lanePath_;          // the lanes along route_, as a line on the ground
    int turns_ = 0;
    bool turnOff_ = false;
};

}  // namespace app::pilot
