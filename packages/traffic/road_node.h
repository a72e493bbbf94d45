// RoadNode: one point of the road graph the traffic drives on. Nodes link to their previous and next nodes
// (extra branches at junctions); a two-way road carries a lane on each side of the node line, a one-way road
// several lanes side by side in its one direction. A node may hold the signal of its stop line for cars that
// arrive going forward and for cars that arrive going backward.
#pragma once

#include <vector>

#include "engine/core.h"
#include "packages/traffic/traffic_signal.h"

namespace pkg {

enum class RoadMode {
    OneWay = 0,  // traffic only goes previous -> next; cars keep their own lane offset
    TwoWay = 1,  // one lane each way, `widthDistance` to the right of the node line
};
REFLECT_ENUM(RoadMode, OneWay, TwoWay)

class RoadNode : public engine::Component {
public:
    engine::Ref<RoadNode> previousNode;
    engine::Ref<RoadNode> nextNode;
    std::vector<engine::Ref<RoadNode>> previousBranches;  // further previous nodes at a junction
    std::vector<engine::Ref<RoadNode>> nextBranches;      // further next nodes at a junction
    // Two-way: distance from the node line to the middle of each lane. One-way: half the width of the
    // carriageway (cars keep an offset within +-widthDistance / 2). Metres, usually 2-4.
    float widthDistance = 2.0f;
    RoadMode mode = RoadMode::TwoWay;
    engine::Ref<TrafficSignal> signalForward;   // stop line here for cars arriving from a previous node
    engine::Ref<TrafficSignal> signalBackward;  // stop line here for cars arriving from a next node

    // Links `from` -> `to` on both sides: `to` becomes from's next node (or a next branch when it has one)
    // and `from` becomes to's previous node (or a previous branch).
    static void Connect(RoadNode& from, RoadNode& to);

    engine::Vector3 position() const;
    // Next nodes: nextNode then the branches (missing ones left out).
    std::vector<RoadNode*> Nexts() const;
    std::vector<RoadNode*> Previouses() const;
    bool IsNext(const RoadNode* n) const;
    bool IsPrevious(const RoadNode* n) const;
    // Whether a car may go from this node to `n`: `n` is a next node, or a previous node on a two-way road
    // (both ends two-way).
    bool CanDriveTo(const RoadNode* n) const;
    // Where a car at this node, having come from `from`, may go on: every drivable neighbour but `from`; a
    // dead end offers the way back when that is drivable. Empty when nothing is.
    std::vector<RoadNode*> Exits(const RoadNode* from) const;
    // The lane of the stretch this -> `to`: its start and end points, for a car keeping `laneOffset`
    // (metres to the right of the travel direction) on one-way stretches.
    void LaneOf(const RoadNode& to, float laneOffset, engine::Vector3& start, engine::Vector3& end) const;
    // The sideways offset, right of the travel direction, a car drives at on this -> `to`.
    float LaneOffsetTo(const RoadNode& to, float ownOffset) const;
    // The signal a car going from `from` to this node has to obey (null when none).
    TrafficSignal* SignalFor(const RoadNode* from) const;
};
REFLECT_OUT_OF_LINE(RoadNode, FIELD(previousNode), FIELD(nextNode), FIELD(previousBranches),
                    FIELD(nextBranches), FIELD(widthDistance), FIELD(mode), FIELD(signalForward),
                    FIELD(signalBackward))

// The travel direction's right-hand side on the ground (+X for a car heading +Z).
inline engine::Vector3 RightOf(const engine::Vector3& direction) {
    const engine::Vector3 d = engine::Normalized(engine::Vector3(direction.x, 0.0f, direction.z));
    return engine::Vector3(d.z, 0.0f, -d.x);
}

}  // namespace pkg
