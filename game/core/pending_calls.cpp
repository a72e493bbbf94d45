// pending_calls: lookups by registered name and the one-time report of a name or argument list that does not
// match.
#include "game/core/pending_calls.h"

#include <set>
#include <string>

#include "engine/core/debug.h"

namespace pending_calls {

namespace {

// Reaches components through registered type and member names, so a caller needs no header of the
// class it calls. A caller finds a component with ComponentOn or FindInScene and passes the
// pointer to Call, Get or Set. A null pointer gives false or nullopt without a log entry, so the
// two steps chain without a check; a member that does not match goes to ReportOnce. This table is
// only handed out by Entries; the lookups do not consult it.
constexpr Entry kEntries[] = {
    {"HumanoidAi", "TakeDamage", 1},
    {"HumanoidAi", "isDead", -1},
    {"WantedLevelManager", "UpdateCopVehicleTargets", 1},
    {"UnlockItemManager", "setCamera", 1},
    {"MegaMissionManager", "SetPlayerInitialPosition", 0},
    {"TutorialManager", "StartTutorialSeq", 0},
    {"", "totalPointToCollect", -1},
    {"", "OnCompleteCurrentMission", 0},
    {"", "currentRobotIndex", -1},
    {"", "currentIndex", -1},
};

// Reports a mismatch once per class, member and argument count, so a frame loop cannot flood the log.
// `argc` < 0 is a field read (-1) or write (-2).
void ReportOnce(const engine::Component& target, std::string_view member, int argc) {
    static std::set<std::string> reported;
    const std::string& type = target.GetType().name;
    // A TakeDamage call with one argument on a HumanoidAi gives "HumanoidAi.TakeDamage/1". The
    // object's name is left out, so a second HumanoidAi with the same mismatch adds no log line.
    std::string key = type + "." + std::string(member) + "/" + std::to_string(argc);
    if (!reported.insert(std::move(key)).second) return;
    if (argc >= 0)
        engine::Debug::LogError(
            "pending call: {} on '{}' has no operation {} taking {} argument(s); the call is "
            "skipped",
            type, target.name(), member, argc);
    else if (argc == -1)
        engine::Debug::LogError("pending call: {} on '{}' has no member {}; nothing is read", type,
                                target.name(), member);
    else
        engine::Debug::LogError(
            "pending call: {} on '{}' has no member {} that takes the value; nothing is "
            "written",
            type, target.name(), member);
}

}  // namespace

std::span<const Entry> Entries() { return kEntries; }

engine::Component* ComponentOn(const engine::GameObject& object, std::string_view typeName) {
    const engine::TypeInfo* type = engine::Registry::FindType(typeName);
    if (!type) return nullptr;  // not built in this run
    // IsA also accepts classes derived from the named one. A component marked for destruction is
    // passed over, so a later match on the same object can still be returned.
    for (auto& c : object.components())
        if (!c->destroyRequested() && c->GetType().IsA(*type)) return c.get();
    return nullptr;
}

engine::Component* FindInScene(std::string_view typeName) {
    if (!engine::Registry::FindType(typeName)) return nullptr;  // not built in this run
    engine::Component* active = nullptr;
    engine::Component* inactive = nullptr;
    engine::GameObject::ForEachObject([&](engine::GameObject& g) {
        engine::Component* c = ComponentOn(g, typeName);
        if (!c) return true;
        if (g.activeInHierarchy() && c->enabled()) {
            active = c;
            return false;
        }
        // Only the first inactive match is kept, as a fallback; the walk goes on because an
        // active, enabled one found later takes precedence.
        if (!inactive) inactive = c;
        return true;
    });
    return active ? active : inactive;
}

bool Call(engine::Component* target, std::string_view op, const std::vector<engine::Value>& args) {
    if (!target) return false;
    const int argc = static_cast<int>(args.size());
    // Looking up name and argument count first means a wrong count is reported and nothing is
    // called.
    if (!target->GetType().FindOp(op, argc)) {
        ReportOnce(*target, op, argc);
        return false;
    }
    return engine::Registry::Call(engine::Value::FromObject(target), op, args).has_value();
}

std::optional<engine::Value> Get(engine::Component* target, std::string_view member) {
    if (!target) return std::nullopt;
    std::optional<engine::Value> value = engine::Registry::Get(engine::Value::FromObject(target), member);
    if (!value) ReportOnce(*target, member, -1);
    return value;
}

bool Set(engine::Component* target, std::string_view member, const engine::Value& value) {
    if (!target) return false;
    if (engine::Registry::Set(engine::Value::FromObject(target), member, value)) return true;
    ReportOnce(*target, member, -2);
    return false;
}

}  // namespace pending_calls
