// CivilianAiController: a standing civilian with health. Damage ("TakeDamage") wears its health down and
// kills it at 0 (a dead one hit again dies again); a punch at it or a touch of the melee weapon tagged
// "Danda" makes it surrender (the bool "isSur"), and the surrender counts as done 7 s later: then
// `surrenderDone` is raised (a capture mission counts the civilian as caught; a killed one is not).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class CivilianAiController : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // the civilian's animator (scene set-up, else found at start)
    int health = 100;
    int currentHealth = 0;                 // = health at start
    bool isSurrended = false;              // the surrender has played out
    bool su = false;                       // surrendering or dead: no further reaction
    engine::Ref<engine::AudioSource> aud;  // found at start
    engine::AudioClipPtr death;            // not used: the sound manager's clips play instead
    engine::AudioClipPtr surreneder;       // not used
    bool killed = false;                   // it died rather than gave up
    engine::Event<> surrenderDone;         // once, when a surrender (not a death) has played out

    void Start() override;
    void TakeDamage(int damage);  // also by the message "TakeDamage"
    void OnDeath();
    void Surrendered();  // by name, 7 s after a death or a punch
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Surrender();
    void PlayClip(const engine::AudioClipPtr& clip);
};

REFLECT_OUT_OF_LINE(CivilianAiController, FIELD(anim), FIELD(health), FIELD(currentHealth),
                    FIELD(isSurrended), FIELD(su), FIELD(aud), FIELD(killed), OP(TakeDamage), OP(OnDeath),
                    OP(Surrendered))
