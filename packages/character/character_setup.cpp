// Assembling a robot character from its components.
#include "packages/character/character_setup.h"

#include "engine/physics/physics.h"

namespace pkg {

// Builds the object from the outside in: identity and position first, then capsule and body, then
// the components that act on them. The returned pointers stay null for parts the definition leaves
// out.
CharacterParts BuildCharacter(const CharacterDef& def, const engine::Vector3& position,
                              engine::GameObject* parent) {
    CharacterParts parts;
    engine::GameObject* g = engine::GameObject::Create(def.name, parent);
    g->SetTag(def.tag);
    g->SetLayer(def.layer);
    g->transform()->SetPosition(position);
    auto* capsule = g->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(def.height);
    capsule->SetRadius(def.radius);
    // Half the height lifts the capsule so its bottom sits at the origin: 1.8 gives a centre at
    // 0.9.
    capsule->SetCenter(engine::Vector3(0.0f, def.height * 0.5f, 0.0f));
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->SetMass(def.mass);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    parts.root = g;
    parts.motor = g->AddComponent<CharacterMotor>();
    if (def.withHealth) {
        parts.health = g->AddComponent<CharacterHealth>();
        parts.health->maxHealth = def.maxHealth;
        // Current health is set along with the maximum, so a custom maxHealth starts full.
        parts.health->health = def.maxHealth;
        if (def.withReviver) parts.reviver = g->AddComponent<CharacterReviver>();
    }
    if (def.withInput) parts.input = g->AddComponent<CharacterInput>();
    return parts;
}

}  // namespace pkg
