// TrafficLights: a free-running decorative signal head (no car reads it) cycling its lamp objects: red,
// yellow, green and a blinking green. With the defaults a cycle takes 25 s: 10 s red, 1 s yellow, 10 s
// green and 4 s of blinking green.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

class TrafficLights : public engine::Component {
public:
    engine::Ref<engine::GameObject> Red, Yellow, Green;  // the lamp objects, shown and hidden
    float RedTime = 10;                                  // seconds of red
    float GreenTime = 10;                                // seconds of steady green
    float DelayTime = 1;                                 // seconds of yellow, and of each blink step

    // Starts the cycle, and again when the head is switched back on (routines end with their object).
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine Cycle();
    static void Show(const engine::Ref<engine::GameObject>& lamp, bool on);
};

REFLECT_OUT_OF_LINE(TrafficLights, FIELD(Red), FIELD(Yellow), FIELD(Green), FIELD(RedTime), FIELD(GreenTime),
                    FIELD(DelayTime))
