// PoliceLights: the light bar and siren of a police car. While active it flashes in steps of 1/`time` s:
// red, off, red, off, blue, off, blue, off and a pause of four steps (0.6 s a cycle at the default 20 steps
// a second), and keeps the siren on; inactive, everything is dark and silent. The lamps are the bar's light
// components and, beside them, its glowing lamp objects, switched together.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/render/light.h"

class PoliceLights : public engine::Component {
public:
    enum class LightsMode : int32_t { Active = 1, Inactive = 2 };

    std::vector<engine::Ref<engine::Light>> RedLights, BlueLights;     // lights cast on the street
    std::vector<engine::Ref<engine::GameObject>> RedLamps, BlueLamps;  // the bar's glowing lamp objects
    bool active = false;                                               // not used
    float time = 20;                                                   // flash steps per second
    float timer = 0;                                                   // 1 .. 0 through a step
    int lightNum = 0;                                                  // the flash step, 1 .. 12
    LightsMode lightsMode = LightsMode::Inactive;
    engine::Ref<engine::AudioSource> audiosource;  // the siren

    // Takes (or adds) the siren and switches the bar on (the default Inactive becomes Active).
    void Start() override;
    void FixedUpdate() override;

    // Toggles between Active and Inactive (for triggers set in a scene).
    void Active();

private:
    void ShowRed(bool on);
    void ShowBlue(bool on);
};

REFLECT_ENUM(PoliceLights::LightsMode, Active, Inactive)
REFLECT_OUT_OF_LINE(PoliceLights, FIELD(RedLights), FIELD(BlueLights), FIELD(RedLamps), FIELD(BlueLamps),
                    FIELD(active), FIELD(time), FIELD(timer), FIELD(lightNum), FIELD(lightsMode),
                    FIELD(audiosource), OP(Active))
