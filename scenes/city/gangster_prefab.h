// The enemy on foot: a gangster in a dark suit and hat, or a policeman in uniform (the same enemy with its
// cop flag), on the gangster rig with a pistol in the right hand, a navigation agent, a solid body on the
// "Enemy" layer that punches, bullets and rams find, a trigger tagged "Enemy" that the player's body
// touches, a gunshot source, a muzzle flash and a tracer, blood on wounds, and a health bar over the head in
// the shared health-bar canvas.
#pragma once

#include "engine/core.h"

namespace scenes {

struct GangsterDef {
    bool isCop = false;  // a policeman on foot (uniform colours, his death is police violence)
    int totalHealth = 100;
    // The city's gangsters notice the player from farther than an enemy's usual 20 m, so one down the
    // street comes for him, and open fire from 12 m.
    float attackDistance = 12.0f;   // metres
    float detectDistance = 35.0f;   // metres
    float fireRate = 0.5f;          // seconds of each half of the shot cycle
    float walkSpeed = 2.2f;         // m/s
    float stoppingDistance = 2.0f;  // metres from the target the walk ends
    float radius = 0.35f;           // metres, body and avoidance
    float height = 1.82f;           // metres
    bool clearWhenFar = true;       // far, unseen enemies are cleared (the spawner's; not the police's)
    bool healthBar = true;
};

inline GangsterDef DefaultGangsterDef() { return GangsterDef(); }
// The policeman on foot: the same enemy in uniform with its cop flag, not cleared by distance (the police
// keep their own count).
inline GangsterDef DefaultPolicemanDef() {
    GangsterDef d;
    d.isCop = true;
    d.clearWhenFar = false;
    return d;
}

// The enemy template; each copy is built active (the spawner places it before it wakes).
engine::Prefab MakeGangsterPrefab(const GangsterDef& def = DefaultGangsterDef());
inline engine::Prefab MakePolicemanPrefab() { return MakeGangsterPrefab(DefaultPolicemanDef()); }

// The screen canvas the enemies' health bars live in (made on first use, one per scene).
engine::GameObject* HealthBarCanvas();

}  // namespace scenes
