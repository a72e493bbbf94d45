// The vicinity switches: the child found at start, the check routine and the touch sound.
#include "game/missions/arrows_vicinity_check.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "game/player/player_manager.h"

// Shows or hides the first child by distance, checked from a routine instead of every frame. Start
// finds the child and adds the robot before starting the routine, since Check works on both. The
// touch sound of TurnOnInVicinity is separate: it comes from the trigger and ignores the range.
void VicinitySwitch::Start() {
    if (transform()->childCount() > 0) objectToDisable = transform()->GetChild(0)->gameObject();
    if (PlayerManager* player = PlayerManager::instance.get())
        if (player->robotPlayer) toFollow.push_back(player->robotPlayer);
    StartRoutine(CheckRoutine());
}

void VicinitySwitch::Check() {
    engine::GameObject* child = objectToDisable.get();
    if (!child) return;
    child->SetActive(false);
    const engine::Vector3 here = transform()->position();
    for (const auto& followed : toFollow) {
        engine::GameObject* g = followed.get();
        // The range is exclusive: with 150, an object at 149.9 shows the child and one at exactly
        // 150 does not.
        if (g && engine::Distance(g->transform()->position(), here) < distanceToOn) {
            child->SetActive(true);
            return;
        }
    }
}

engine::Routine VicinitySwitch::CheckRoutine() {
    for (;;) {
        // Checked before the first wait, so the child does not keep its authored state for the
        // first interval.
        Check();
        co_await engine::Wait(kCheckEvery);
    }
}

void TurnOnInVicinity::OnTriggerEnter(engine::Collider& other) {
    // Matches "Player" anywhere in the tag, so a longer tag containing it counts too.
    if (other.gameObject()->tag().find("Player") == std::string::npos) return;
    if (audiosource && audioclip) audiosource->PlayOneShot(audioclip);
}

REFLECT_DEFINE(VicinitySwitch)
REFLECT_DEFINE(ArrowsVicinityCheck)
REFLECT_DEFINE(TurnOnInVicinity)
