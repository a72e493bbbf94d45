// The brains that drive the kit's fighters: the player's (the named axes and buttons, so keys, a controller
// and the on-screen controls all work) and an enemy's (close in on the nearest player fighter, keep its turn
// to attack: only `maxAttackers` enemies fight at once, the others wait a few metres off).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "packages/beatemup/fighter_unit.h"

namespace pkg {

// Reads "Horizontal"/"Vertical" to walk, "Fire" to punch and "StrongPunch" to kick.
class PlayerFighterInput : public engine::Component {
public:
    engine::Ref<FighterUnit> unit;  // empty: the one on this object
    void Update() override;
};
REFLECT_OUT_OF_LINE(PlayerFighterInput, FIELD(unit))

class EnemyFighterAI : public engine::Component {
public:
    engine::Ref<FighterUnit> unit;  // empty: the one on this object
    float attackDistance = 1.2f;    // m along the street from the target where it strikes
    float waitDistance = 3.5f;      // m it keeps while another has the turn
    float laneTolerance = 0.35f;    // m of depth that counts as the same lane
    float attackInterval = 1.3f;    // s between its blows
    float kickChance = 0.3f;

    // How many enemies may attack at once (the wave system sets it); the turns go to the nearest.
    static inline int maxAttackers = 2;
    // The player fighters the enemies look for, and the enemies alive (kept by the fighters themselves as
    // they come and go, so nobody searches the scene).
    static const std::vector<FighterUnit*>& players() { return players_; }
    static const std::vector<EnemyFighterAI*>& enemies() { return enemies_; }
    static void AddPlayer(FighterUnit* unit);
    static void RemovePlayer(FighterUnit* unit);

    bool hasTurn() const { return hasTurn_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    FighterUnit* Target() const;
    bool TakeTurn(const FighterUnit& target);

    static inline std::vector<FighterUnit*> players_;
    static inline std::vector<EnemyFighterAI*> enemies_;
    float cooldown_ = 0.6f;
    bool hasTurn_ = false;
};
REFLECT_OUT_OF_LINE(EnemyFighterAI, FIELD(unit), FIELD(attackDistance), FIELD(waitDistance),
                    FIELD(attackInterval), FIELD(kickChance), STATIC_FIELD(maxAttackers),
                    PROP_RO(hasTurn, [](Self& a) { return a.hasTurn(); }))

// Keeps a player fighter in the enemies' list while it is enabled.
class PlayerFighterMarker : public engine::Component {
public:
    engine::Ref<FighterUnit> unit;  // empty: the one on this object
    void OnEnable() override;
    void OnDisable() override;
};
REFLECT_OUT_OF_LINE(PlayerFighterMarker, FIELD(unit))

}  // namespace pkg
