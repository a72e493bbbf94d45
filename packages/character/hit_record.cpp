// Hit records as reflected arguments, and their delivery to the struck object's "OnHit" receivers.
#include "packages/character/hit_record.h"

#include "engine/physics/collider.h"

namespace pkg {

// Carries hits from dealer to receiver. DeliverHit packs a record into one argument and climbs the
// parents until somebody takes it; FromValue unpacks that argument into the receiver's own copy,
// and returns false for other kinds of value.
bool FromValue(const engine::Value& value, HitRecord& out) {
    if (value.kind() == engine::Value::Kind::Object && value.objectType() == &engine::TypeOf<HitRecord>()) {
        const auto* record = static_cast<const HitRecord*>(value.object());
        if (!record) return false;
        out = *record;
        return true;
    }
    if (value.isNumber()) {
        // Clears what the caller's record held before, so 25 yields damage 25 with no attacker and
        // type None.
        out = HitRecord{};
        out.damage = static_cast<float>(value.AsFloat());
        return true;
    }
    return false;
}

int DeliverHit(engine::GameObject* target, const HitRecord& hit) {
    const std::vector<engine::Value> args{engine::ToValue(&hit)};
    for (engine::GameObject* g = target; g; g = g->parent()) {
        const int received = g->SendMessageValues("OnHit", args);
        // Stopping here keeps a limb and its character from both taking the same hit.
        if (received > 0) return received;
    }
    return 0;
}

engine::GameObject* BodyRootOf(const engine::Collider* collider) {
    if (!collider) return nullptr;
    if (engine::Rigidbody* body = collider->attachedRigidbody()) return body->gameObject();
    return collider->gameObject();
}

REFLECT_DEFINE(HitRecord)

}  // namespace pkg
