// RoadNode: links, drivable neighbours and lane geometry of the road graph.
#include "packages/traffic/road_node.h"

#include <algorithm>

#include "packages/traffic/traffic_signal.h"

namespace pkg {

using engine::Vector3;

// Each side is checked on its own, so repeating a call adds nothing and a link present on one side
// only is completed. Connect(A, B) then Connect(A, C) leaves B as A's nextNode and C in its
// nextBranches.
void RoadNode::Connect(RoadNode& from, RoadNode& to) {
    if (!from.IsNext(&to)) {
        if (!from.nextNode)
            from.nextNode = &to;
        else
            from.nextBranches.emplace_back(&to);
    }
    if (!to.IsPrevious(&from)) {
        if (!to.previousNode)
            to.previousNode = &from;
        else
            to.previousBranches.emplace_back(&from);
    }
}

Vector3 RoadNode::position() const { return transform()->position(); }

namespace {

// Main link first, then the branches in order, without empty or repeated entries. A repeat would
// make a random pick among the exits favour that node.
std::vector<RoadNode*> Collect(const engine::Ref<RoadNode>& first,
                               const std::vector<engine::Ref<RoadNode>>& more) {
    std::vector<RoadNode*> out;
    if (first) out.push_back(first.get());
    for (const auto& n : more)
        if (n && std::find(out.begin(), out.end(), n.get()) == out.end()) out.push_back(n.get());
    return out;
}

}  // namespace

std::vector<RoadNode*> RoadNode::Nexts() const { return Collect(nextNode, nextBranches); }
std::vector<RoadNode*> RoadNode::Previouses() const { return Collect(previousNode, previousBranches); }

bool RoadNode::IsNext(const RoadNode* n) const {
    if (!n) return false;
    if (nextNode == n) return true;
    for (const auto& b : nextBranches)
        if (b == n) return true;
    return false;
}

bool RoadNode::IsPrevious(const RoadNode* n) const {
    if (!n) return false;
    if (previousNode == n) return true;
    for (const auto& b : previousBranches)
        if (b == n) return true;
    return false;
}

bool RoadNode::CanDriveTo(const RoadNode* n) const {
    if (!n || n == this) return false;
    if (IsNext(n)) return true;
    // Going against the link needs both ends two-way; a single one-way end closes it.
    return IsPrevious(n) && mode == RoadMode::TwoWay && n->mode == RoadMode::TwoWay;
}

std::vector<RoadNode*> RoadNode::Exits(const RoadNode* from) const {
    std::vector<RoadNode*> out;
    for (RoadNode* n : Nexts())
        if (n != from && n->isActiveAndEnabled()) out.push_back(n);
    // A node linked as both next and previous is already in the list from the first loop and must
    // not appear twice.
    for (RoadNode* n : Previouses())
        if (n != from && n->isActiveAndEnabled() && CanDriveTo(n) &&
            std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    if (out.empty() && from && CanDriveTo(from)) out.push_back(const_cast<RoadNode*>(from));
    return out;
}

// The width is the mean of both ends: 2 and 3 give a two-way lane 2.5 to the right. If either end
// is one-way, the car's own offset is held within half that mean, so with a mean of 4 an offset of
// 3 becomes 2. Widths must not be negative, or the clamp's lower bound would exceed its upper one.
float RoadNode::LaneOffsetTo(const RoadNode& to, float ownOffset) const {
    const float w = (widthDistance + to.widthDistance) * 0.5f;
    const bool twoWay = mode == RoadMode::TwoWay && to.mode == RoadMode::TwoWay;
    if (twoWay) return w;
    return std::clamp(ownOffset, -w * 0.5f, w * 0.5f);
}

void RoadNode::LaneOf(const RoadNode& to, float laneOffset, Vector3& start, Vector3& end) const {
    const Vector3 a = position(), b = to.position();
    // One side vector shifts both ends, keeping the lane parallel to the node line. It follows the
    // travel direction, so opposing cars get opposite sides: with width 2, heading +Z drives at x
    // = +2 and heading -Z at x = -2.
    const Vector3 side = RightOf(b - a) * LaneOffsetTo(to, laneOffset);
    start = a + side;
    end = b + side;
}

TrafficSignal* RoadNode::SignalFor(const RoadNode* from) const {
    if (!from) return nullptr;
    // Either node's record of the link is enough to count as arriving forward. Any other origin
    // gets the backward signal, even a node with no link here.
    if (IsPrevious(from) || from->IsNext(this)) return signalForward.get();
    return signalBackward.get();
}

REFLECT_DEFINE(RoadNode)

}  // namespace pkg
