// LaneRoute (see lane_route.h).
#include "app/pilot/lane_route.h"

#include <algorithm>
#include <cmath>

#include "app/pilot/steering.h"
#include "packages/traffic/road_node.h"

namespace app::pilot {

using pkg::RoadNode;

void LaneRoute::FindNodes() {
    // Once per scene: the road graph the city laid out.
    const int loads = static_cast<int>(engine::Engine::Current().sceneHistory().size());
    if (loads == sceneLoads_) return;
    sceneLoads_ = loads;
    nodes_.clear();
    route_.clear();
    for (RoadNode* n : engine::GameObject::FindObjectsOfType<RoadNode>()) nodes_.emplace_back(n);
}

engine::Vector3 LaneRoute::along() const {
    if (route_.size() < 2 || !route_[0] || !route_[1]) return Vector3(0.0f);
    return FlatDirection(route_[0]->position(), route_[1]->position());
}

void LaneRoute::Extend() {
    // Plans the road ahead node by node, mostly straight on, a turning at every fourth junction.
    float length = 0.0f;
    for (size_t i = 1; i < route_.size(); ++i)
        if (route_[i] && route_[i - 1])
            length += engine::Magnitude(Flat(route_[i]->position() - route_[i - 1]->position()));
    while (route_.size() >= 2 && length < 60.0f) {
        RoadNode* from = route_[route_.size() - 2].get();
        RoadNode* at = route_.back().get();
        if (!from || !at) return;
        std::vector<RoadNode*> exits = at->Exits(from);
        if (exits.empty()) return;
        const Vector3 along = FlatDirection(from->position(), at->position());
        RoadNode* pick = exits.front();
        float straightest = -2.0f;
        for (RoadNode* e : exits) {
            const float d = glm::dot(FlatDirection(at->position(), e->position()), along);
            if (d > straightest) {
                straightest = d;
                pick = e;
            }
        }
        if (exits.size() > 1 && (turnOff_ || ++turns_ % 4 == 0)) {
            // A turning: the first exit that is not straight on.
            for (RoadNode* e : exits)
                if (glm::dot(FlatDirection(at->position(), e->position()), along) < 0.5f) {
                    pick = e;
                    turnOff_ = false;
                    break;
                }
        }
        // Never back the way it came unless the road ends.
        if (glm::dot(FlatDirection(at->position(), pick->position()), along) < -0.5f && exits.size() > 1)
            return;
        length += engine::Magnitude(Flat(pick->position() - at->position()));
        route_.emplace_back(pick);
    }
}

bool LaneRoute::Join(const Vector3& position, float heading) {
    // Join the road at the nearest node ahead, on a stretch that runs the way the form faces.
    route_.clear();
    const Vector3 forward = Direction(heading);
    float best = 1e9f;
    RoadNode *to = nullptr, *from = nullptr;
    for (const auto& ref : nodes_) {
        RoadNode* n = ref.get();
        if (!n) continue;
        const Vector3 d = Flat(n->position() - position);
        const float distance = engine::Magnitude(d);
        if (distance >= best || glm::dot(d, forward) < 8.0f) continue;
        for (RoadNode* p : n->Exits(nullptr)) {
            if (!p->CanDriveTo(n) || glm::dot(FlatDirection(p->position(), n->position()), forward) < 0.7f)
                continue;
            best = distance;
            to = n;
            from = p;
            break;
        }
    }
    if (!to) {
        // Off the road and facing away from it: head for the nearest node, joining the stretch that leads on
        // most nearly the way there.
        best = 1e9f;
        for (const auto& ref : nodes_) {
            RoadNode* n = ref.get();
            if (!n) continue;
            const float distance = engine::Magnitude(Flat(n->position() - position));
            if (distance >= best) continue;
            const Vector3 way = FlatDirection(position, n->position());
            float aligned = -2.0f;
            for (RoadNode* p : n->Exits(nullptr)) {
                const float a = glm::dot(FlatDirection(p->position(), n->position()), way);
                if (p->CanDriveTo(n) && a > aligned) {
                    aligned = a;
                    to = n;
                    from = p;
                }
            }
            if (aligned > -2.0f) best = distance;
        }
    }
    if (!to) return false;
    route_ = {engine::Ref<RoadNode>(from), engine::Ref<RoadNode>(to)};
    return true;
}

bool LaneRoute::Next(const Vector3& position, float heading, float lookahead, float cruise, Vector3& aim,
                     float& turnSpeed) {
    FindNodes();
    for (const auto& n : route_)
        if (!n) route_.clear();
    if (route_.size() < 2 && !Join(position, heading)) return false;
    // Reached (or passed) the node steered at: on to the next stretch.
    Vector3 laneStart, laneEnd;
    for (;;) {
        Extend();
        if (route_.size() < 2) return false;
        route_[0]->LaneOf(*route_[1], 0.0f, laneStart, laneEnd);
        const Vector3 left = Flat(laneEnd - position);
        const bool passed = glm::dot(left, Flat(laneEnd - laneStart)) < 0.0f;
        if ((engine::Magnitude(left) > 5.0f && !passed) || route_.size() < 3) break;
        route_.erase(route_.begin());
    }
    // Steer at a point `lookahead` metres on along the lanes ahead (from the form's place on the first).
    lanePath_.clear();
    {
        const Vector3 a = Flat(laneStart), ab = Flat(laneEnd) - a;
        const float length = engine::Magnitude(ab);
        const float at =
            length > 1e-3f ? std::clamp(glm::dot(Flat(position) - a, ab) / length, 0.0f, length) : 0.0f;
        lanePath_.push_back(length > 1e-3f ? a + ab * (at / length) : a);
        lanePath_.push_back(Flat(laneEnd));
        for (size_t k = 1; k + 1 < route_.size(); ++k) {
            Vector3 s0, s1;
            route_[k]->LaneOf(*route_[k + 1], 0.0f, s0, s1);
            lanePath_.push_back(Flat(s0));
            lanePath_.push_back(Flat(s1));
        }
    }
    aim = lanePath_.back();
    float left = lookahead;
    for (size_t k = 0; k + 1 < lanePath_.size(); ++k) {
        const float step = engine::Magnitude(lanePath_[k + 1] - lanePath_[k]);
        if (step >= left) {
            aim = lanePath_[k] + (lanePath_[k + 1] - lanePath_[k]) * (left / std::max(step, 1e-3f));
            break;
        }
        left -= step;
    }
    aim.y = laneEnd.y;
    // The speed the road allows: slow for the first sharp turn within reach, the sharper the slower.
    turnSpeed = cruise;
    float distance = engine::Magnitude(Flat(laneEnd - position));
    for (size_t i = 1; i + 1 < route_.size() && distance < 70.0f; ++i) {
        const Vector3 a = FlatDirection(route_[i - 1]->position(), route_[i]->position());
        const Vector3 b = FlatDirection(route_[i]->position(), route_[i + 1]->position());
        const float turn = engine::Mathf::Rad2Deg * std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
        if (turn > 30.0f) {
            const float corner = turn > 100.0f ? 6.0f : 9.0f;
            turnSpeed = std::min(turnSpeed, corner + std::max(0.0f, distance - 6.0f) * 0.4f);
            break;
        }
        distance += engine::Magnitude(Flat(route_[i + 1]->position() - route_[i]->position()));
    }
    return true;
}

}  // namespace app::pilot
