// GetawayDriver: the loop round the block.
#include "game/missions/getaway_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vector.h"
#include "game/city/ismart.h"
#include "game/missions/mega_mission_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/semi_mission.h"

// Drives the car round a rectangle by moving a marker that its driver targets. OnEnable builds the
// route from the running mission's positions and picks the first corner; Update steps to the next
// corner when the car is near, and Aim passes each change on to the driver. `corner` has to stay a
// valid index into `route`, hence the wrap at each step. The marker belongs to this component and
// is destroyed with it.
std::vector<engine::Vector3> GetawayDriver::LoopRound(const std::vector<engine::Vector3>& points,
                                                      float offset) {
    if (points.empty()) return {};
    engine::Vector3 lo = points.front(), hi = points.front();
    for (const engine::Vector3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float y = lo.y;
    // Points (0, 0, 0) and (40, 2, 30) with offset 8 give x from -8 to 48 and z from -8 to 38, all
    // at the lowest point's height, 0.
    return {
        engine::Vector3(lo.x - offset, y, lo.z - offset), engine::Vector3(hi.x + offset, y, lo.z - offset),
        engine::Vector3(hi.x + offset, y, hi.z + offset), engine::Vector3(lo.x - offset, y, hi.z + offset)};
}

void GetawayDriver::OnEnable() {
    if (!driver) driver = GetComponent<ISMART>();
    // Update does nothing while the car is parked, so the flag is cleared before the drive begins.
    if (ISMART* d = driver.get()) d->Parking = false;
    MegaMissionManager* mega = MegaMissionManager::megaMission.get();
    MissionManager* manager = mega ? mega->currentMission.get() : nullptr;
    if (SemiMission* mission = manager ? manager->currentMission.get() : nullptr) {
        std::vector<engine::Vector3> points;
        for (const auto& p : mission->position)
            if (p) points.push_back(p->position());
        route = LoopRound(points, roadOffset);
    }
    // Made once and kept, so enabling the component again reuses the same marker.
    if (!marker_) marker_ = engine::GameObject::Create("GetawayMarker");
    // Start at the corner nearest to where the car stands, driving on to the one after it.
    float best = INFINITY;
    for (size_t i = 0; i < route.size(); ++i) {
        const float d = engine::Distance(route[i], transform()->position());
        if (d < best) {
            best = d;
            corner = static_cast<int>(i);
        }
    }
    // Wraps after the last corner: nearest 3 of 4 gives (3 + 1) % 4 = 0. The empty check also
    // prevents a modulo by zero.
    if (!route.empty()) corner = (corner + 1) % static_cast<int>(route.size());
    Aim();
}

void GetawayDriver::OnDestroy() {
    if (marker_) engine::Destroy(marker_.get());
}

// Needed after every change of `corner`, because the driver follows the marker and knows nothing
// of the index.
void GetawayDriver::Aim() {
    ISMART* d = driver.get();
    if (!d || route.empty() || !marker_) return;
    marker_->transform()->SetPosition(route[corner]);
    d->policeAddons.Target = marker_;
}

void GetawayDriver::Update() {
    ISMART* d = driver.get();
    if (!d || d->Parking || route.empty()) return;
    engine::Vector3 to = route[corner] - transform()->position();
    // Height is left out, as the corners all share one height and a car on a slope would otherwise
    // measure as farther away.
    to.y = 0.0f;
    if (engine::Magnitude(to) > nextWithin) return;
    corner = (corner + 1) % static_cast<int>(route.size());
    Aim();
}

REFLECT_DEFINE(GetawayDriver)
