// TrafficSpawnTrigger: distance-ring spawn requests from road nodes.
#include "packages/traffic/traffic_spawn_trigger.h"

#include "packages/traffic/road_node.h"

namespace pkg {

engine::Event<RoadNode&>& TrafficSpawnTrigger::anySpawnRequested() {
    static engine::Event<RoadNode&> event;
    return event;
}

void TrafficSpawnTrigger::Start() {
    // Triggers of one city start at different moments so their requests spread over the interval.
    timer_ = engine::Random::Range(0.0f, interval);
    if (!GetComponent<RoadNode>())
        engine::Debug::LogError("TrafficSpawnTrigger on '{}': the object has no RoadNode", name());
}

void TrafficSpawnTrigger::Request() {
    RoadNode* node = GetComponent<RoadNode>();
    if (!node) return;
    spawnRequested(*node);
    anySpawnRequested()(*node);
}

namespace {

// The player, looked up at most once a second for all triggers together (a scene-wide search is dear).
engine::Transform* SharedPlayer() {
    static engine::Ref<engine::Transform> player;
    static double lastLookup = -1e9;
    const double now = engine::Time::unscaledTime();
    if (!player && (now - lastLookup >= 1.0 || now < lastLookup)) {
        lastLookup = now;
        if (engine::GameObject* g = engine::GameObject::FindWithTag("Player")) player = g->transform();
    }
    return player.get();
}

}  // namespace

void TrafficSpawnTrigger::Update() {
    timer_ -= engine::Time::deltaTime();
    if (timer_ > 0.0f) return;
    timer_ = interval > 0.05f ? interval : 0.05f;
    engine::Transform* who = target ? target.get() : SharedPlayer();
    if (!who) return;
    const float d = engine::Distance(who->position(), transform()->position());
    if (d >= minDistance && d <= maxDistance) Request();
}

REFLECT_DEFINE(TrafficSpawnTrigger)

}  // namespace pkg
