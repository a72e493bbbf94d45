// Missions: the career level's mission and the bosses' phone calls. In a career level whose targets are
// beacons to reach, the flying car takes the pilot from one to the next (in its turns, and after its first
// tour of the city without a break until the level is done); targets to fight or to make surrender take
// their turns: the robot walks up along the sidewalks and punches. In any level without a running mission
// it answers a ringing phone (accepts after a moment), reads the quest's text and closes it, flies to each
// point of the quest in turn and lands in it, and closes the congratulation when the quest is done.
#include <algorithm>
#include <cmath>

#include "app/form_log.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/steering.h"
#include "app/pilot/stuck_watch.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/render/camera.h"
#include "game/missions/mega_mission_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/quest_manager.h"
#include "game/missions/semi_mission.h"

namespace app::pilot {

namespace {

constexpr double kLookEvery = 0.25;      // real seconds between looks at the panels
constexpr double kAnswerAfter = 1.5;     // real seconds the phone rings before the pilot answers
constexpr double kReadFor = 2.5;         // real seconds the quest's text is read before it is closed
constexpr double kTourFirst = 85.0;      // real seconds in a level before a level of beacons takes over
constexpr float kCruiseHeight = 60.0f;   // metres: the flying car's height over the city
constexpr float kDescendWithin = 25.0f;  // metres from the point (flat) where the flying car comes low
constexpr float kOverPoint = 2.0f;       // metres from the point (flat) where it lands straight down
constexpr float kPunchReach = 1.8f;      // metres
constexpr double kPunchEvery = 0.45;     // game seconds

SemiMission* RunningMission() {
    MegaMissionManager* mega = MegaMissionManager::megaMission.get();
    MissionManager* manager = mega ? mega->currentMission.get() : nullptr;
    SemiMission* mission = manager ? manager->currentMission.get() : nullptr;
    return mission && mission->isActive ? mission : nullptr;
}

// The mission's target nearest to `from` that is still to be done (active and listed).
engine::Transform* NearestTarget(const SemiMission& mission, const Vector3& from) {
    engine::Transform* best = nullptr;
    float bestDistance = INFINITY;
    for (const auto& t : mission.temp) {
        engine::GameObject* g = t.get();
        if (!g || !g->activeInHierarchy()) continue;
        const float d = engine::Magnitude(Flat(g->transform()->position() - from));
        if (d < bestDistance) {
            bestDistance = d;
            best = g->transform();
        }
    }
    return best;
}

bool Showing(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

class Missions : public Behaviour {
public:
    const char* name() const override { return "missions"; }
    double turnSeconds() const override { return 15.0; }

    // The phone, the quest's panel, a quest under way and a career level of points to reach.
    bool Interrupts(const Frame& frame) override {
        if (!InLevel(frame)) return false;
        if (frame.visit != visit_) {
            visit_ = frame.visit;
            ringingSince_ = panelSince_ = -1;
            lastLook_ = -1;
        }
        if (frame.realtime - lastLook_ >= kLookEvery || frame.realtime < lastLook_) {
            lastLook_ = frame.realtime;
            Look(frame);
        }
        return toClick_ != nullptr || questLeg_ || (reachLevel_ && frame.inScene > kTourFirst);
    }

    // Targets to reach, to fight or to make surrender.
    bool CanStart(const Frame& frame) const override {
        if (!InLevel(frame)) return false;
        SemiMission* mission = RunningMission();
        return mission && mission->missionType != "Chase" && mission->TargetsLeft() > 0;
    }
    void Begin(const Frame&) override {
        stuck_.Reset();
        lastPunch_ = -1e9;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (toClick_) {
            const char* path = toClick_;
            toClick_ = nullptr;
            hands.LetGo();
            hands.Click(path);
            return true;
        }
        SemiMission* mission = RunningMission();
        if (questLeg_ && !mission) {
            QuestManager* quests = QuestManager::instance.get();
            engine::Transform* point = quests ? quests->arrowPosition.get() : nullptr;
            return !point || FlyTo(frame, hands, point->position());
        }
        if (!mission) return false;
        const Vehicle v = Sense(frame.forms);
        engine::Transform* target = NearestTarget(*mission, v.position);
        if (!target) return false;
        if (mission->missionType == "MissionReach") return FlyTo(frame, hands, target->position());
        return WalkTo(frame, hands, target->position(), true);
    }

private:
    void Look(const Frame& frame) {
        toClick_ = nullptr;
        questLeg_ = false;
        SemiMission* mission = RunningMission();
        reachLevel_ = mission && mission->missionType == "MissionReach" && mission->TargetsLeft() > 0;
        QuestManager* quests = QuestManager::instance.get();
        if (quests && quests->isActiveAndEnabled()) {
            if (quests->IsRinging() && !mission) {  // no new job while the level's mission runs
                if (ringingSince_ < 0) ringingSince_ = frame.realtime;
                if (frame.realtime - ringingSince_ > kAnswerAfter)
                    toClick_ = "**/QuestCallPanel/AcceptButton";
            } else {
                ringingSince_ = -1;
            }
            if (Showing(quests->questUI.objectivePanel) && !toClick_) {
                if (panelSince_ < 0) panelSince_ = frame.realtime;
                if (frame.realtime - panelSince_ > kReadFor)
                    toClick_ = "**/QuestObjectivePanel/ContinueButton";
            } else {
                panelSince_ = -1;
            }
            questLeg_ = quests->isQuestStarted && quests->arrowPosition;
        }
    }

    // The flying car over the roofs to `point`, then straight down into its light column.
    bool FlyTo(const Frame& frame, Hands& hands, const Vector3& point) {
        // The tank turns back into the robot before anything else.
        if (frame.forms.form() == "tank" && !robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        if (!flyer_.Become(frame, hands, "flyingcar", "FormFlyingCar")) return true;
        const Vehicle v = Sense(frame.forms);
        const Vector3 to = Flat(point - v.position);
        const float distance = engine::Magnitude(to);
        const float heading = YawOf(to);
        const float error = Wrap(heading - v.yaw);
        const bool over = distance < kOverPoint;      // straight down from here
        const bool near = distance < kDescendWithin;  // slow and low, creeping to the point
        bool climb = !near && v.position.y < kCruiseHeight;
        // A building in the way climbs over it, close to the point too (it may lie behind a wall).
        const float look = near ? std::min(distance, 20.0f) : 30.0f;
        if (!over && !Clear(v.position + Vector3(0.0f, 1.0f, 0.0f), heading, look, kBuildingsMask))
            climb = true;
        float gas = 1.0f;
        if (distance < 60.0f) gas = std::clamp(distance / 60.0f, 0.15f, 1.0f);
        if (v.position.y < kCruiseHeight - 25.0f && !near && distance > 40.0f) gas = 0.3f;
        if (std::fabs(error) > 60.0f) gas = std::min(gas, 0.1f);  // turn first
        if (near) {
            gas = std::clamp(distance / 20.0f, 0.1f, 0.4f);
            if (v.speed > std::max(2.0f, distance * 0.6f) || std::fabs(error) > 45.0f) gas = -0.3f;  // brake
        }
        if (over) gas = v.speed > 1.0f ? -0.3f : 0.0f;
        hands.Hold("Boost", !near && distance > 120.0f && std::fabs(error) < 10.0f &&
                                v.position.y > kCruiseHeight - 10.0f);
        hands.Hold("Descend", over || (!climb && ((near && v.position.y > 8.0f) ||
                                                  (distance < 40.0f && v.position.y > 15.0f))));
        hands.Hold("Jump", climb);
        hands.Axis("Vertical", gas);
        hands.Axis("Horizontal", over ? 0.0f : std::clamp(error / 25.0f, -1.0f, 1.0f));
        return true;
    }

    // The robot along a navigation path to `target`; with `fight`, punches once there.
    bool WalkTo(const Frame& frame, Hands& hands, const Vector3& target, bool fight) {
        hands.Hold("Boost", false);
        hands.Hold("Descend", false);
        if (!robot_.Become(frame, hands, "robot", "FormRobot")) return true;
        const Vehicle v = Sense(frame.forms);
        if (frame.time - pathAt_ > 1.0 || engine::Magnitude(Flat(target - pathTarget_)) > 2.0f) {
            pathAt_ = frame.time;
            pathTarget_ = target;
            if (!engine::NavMesh::CalculatePath(v.position, target, engine::NavMesh::AllAreas, path_))
                path_.corners.clear();
            corner_ = 1;
        }
        Vector3 aim = target;
        while (corner_ < path_.corners.size() &&
               engine::Magnitude(Flat(path_.corners[corner_] - v.position)) < 1.5f)
            ++corner_;
        if (corner_ < path_.corners.size()) aim = path_.corners[corner_];
        const float distance = engine::Magnitude(Flat(target - v.position));
        switch (stuck_.Update(frame.time, v.position)) {
            case 0:
                break;
            default:
                hands.Press("Jump");
                break;
        }
        engine::Camera* camera = engine::Camera::main();
        float vertical = 0.0f, horizontal = 0.0f;
        const Vector3 way = FlatDirection(v.position, aim);
        if (camera) {
            const Vector3 forward = Flat(camera->transform()->forward());
            const Vector3 right = Flat(camera->transform()->right());
            if (engine::Magnitude(forward) > 1e-3f && engine::Magnitude(right) > 1e-3f) {
                vertical = glm::dot(way, engine::Normalized(forward));
                horizontal = glm::dot(way, engine::Normalized(right));
                const float tilt = std::max({std::fabs(vertical), std::fabs(horizontal), 1e-3f});
                const float pace = fight && distance < 3.0f ? 0.4f : 1.0f;
                vertical *= pace / tilt;
                horizontal *= pace / tilt;
            }
        }
        hands.Axis("Vertical", vertical);
        hands.Axis("Horizontal", horizontal);
        hands.Hold("Sprint", distance > 6.0f);
        if (fight && distance < kPunchReach && frame.time - lastPunch_ > kPunchEvery) {
            hands.Press("Fire");
            lastPunch_ = frame.time;
        }
        return true;
    }

    int visit_ = -1;  // the scene visit the looks belong to
    double lastLook_ = -1;
    double ringingSince_ = -1;  // real seconds when the phone was first seen ringing
    double panelSince_ = -1;    // real seconds when the quest's panel was first seen
    const char* toClick_ = nullptr;
    bool questLeg_ = false;    // a quest is under way
    bool reachLevel_ = false;  // a career level of points to reach is under way
    FormSwitch robot_, flyer_;
    StuckWatch stuck_{2.0, 1.5f, 6.0f};
    engine::NavMeshPath path_;
    size_t corner_ = 1;
    double pathAt_ = -1e9;
    Vector3 pathTarget_{0.0f};
    double lastPunch_ = -1e9;
};

}  // namespace

std::unique_ptr<Behaviour> MakeMissions() { return std::make_unique<Missions>(); }

}  // namespace app::pilot
