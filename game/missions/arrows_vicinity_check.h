// ArrowsVicinityCheck and TurnOnInVicinity: vicinity switches. Each shows its first child only while the
// robot (or another followed object) is within `distanceToOn`, looked at again every 2 s; so far-away
// pointers and props cost nothing. TurnOnInVicinity also plays a sound when the player touches it.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

// What both switches share: the child, the range, the followed objects and the check every 2 s.
class VicinitySwitch : public engine::Component {
public:
    static constexpr double kCheckEvery = 2.0;  // game seconds between two checks

    std::string tagToFollow = "Player";                     // not used
    engine::Ref<engine::GameObject> objectToDisable;        // the first child, found at start
    float distanceToOn = 150;                               // m
    std::vector<engine::Ref<engine::GameObject>> toFollow;  // the robot is added at start

    void Start() override;

    // Hides the child, then shows it again when something followed is within range (one step: a child in
    // range never blinks).
    void Check();

private:
    engine::Routine CheckRoutine();
};

class ArrowsVicinityCheck : public VicinitySwitch {};

class TurnOnInVicinity : public VicinitySwitch {
public:
    engine::Ref<engine::AudioSource> audiosource;
    engine::AudioClipPtr audioclip;  // the touch sound

    TurnOnInVicinity() { distanceToOn = 50; }
    void OnTriggerEnter(engine::Collider& other) override;
};

REFLECT_OUT_OF_LINE(VicinitySwitch, FIELD(tagToFollow), FIELD(objectToDisable), FIELD(distanceToOn),
                    FIELD(toFollow), OP(Check))
REFLECT_OUT_OF_LINE(ArrowsVicinityCheck, BASE(VicinitySwitch), PROP_RO(shown, [](Self& s) {
                        return s.objectToDisable && s.objectToDisable->activeSelf();
                    }))
REFLECT_OUT_OF_LINE(TurnOnInVicinity, BASE(VicinitySwitch), FIELD(audiosource))
