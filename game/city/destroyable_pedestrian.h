// DestroyablePedestrian: on every pooled pedestrian (tagged "NPC"). Its deaths (the ordinary one, which
// counts as the player's violence, and the web's special one), the pay-out when a weapon hits it, and its
// clearing back into the pool when it is far from the player and nobody sees it. A dead pedestrian screams,
// plays its death and goes back to the pool 10 s later.
#pragma once

#include "engine/core.h"
#include "packages/character/hit_record.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

class DestroyablePedestrian : public engine::Component {
public:
    float clearDistance = 150.0f;  // metres from the population's centre beyond which an unseen one goes
    engine::Ref<engine::GameObject> myRoot;   // the pedestrian's root (carries the navigation agent)
    engine::Ref<engine::Renderer> myBody;     // its visible body, for the test whether a camera sees it
    engine::Ref<engine::GameObject> Minimap;  // "MinimapPlayer" (the spawner's host), found when enabled
    bool human = true;                        // counts as a pedestrian (violence, population count)
    bool vehicle = false;                     // not used
    engine::Ref<engine::Animator> animator;   // found when enabled
    bool isKilled = false;                    // death has begun
    bool isCop = false;                       // not used

    void OnEnable() override;
    void Update() override;

    void KillNPC();      // the ordinary death (body contact, rope, bullets, blasts)
    void SpecialKill();  // the web's death: its own animation, no violence reported
    void RopeKill();     // as KillNPC
    // A weapon's hit: the death, the kill report to the spawner, "50+" and 50 points (once per life).
    void OnHit(const pkg::HitRecord& hit);
    void DestroyNPC();  // back into the pool (also by name, 10 s after a death)
    void respawnNPC();  // asks the spawner on Minimap to place this pedestrian again

private:
    void Die(const char* trigger);

    bool placed_ = false;  // one frame out: from then on its visibility is known
};

REFLECT_OUT_OF_LINE(DestroyablePedestrian, FIELD(clearDistance), FIELD(myRoot), FIELD(myBody), FIELD(Minimap),
                    FIELD(human), FIELD(vehicle), FIELD(animator), FIELD(isKilled), FIELD(isCop), OP(KillNPC),
                    OP(SpecialKill), OP(RopeKill), OP(OnHit), OP(DestroyNPC), OP(respawnNPC))
