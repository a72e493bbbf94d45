// EnableJetParticlesIfNosOn: the car's jets. The cruise jets show while the car is not boosting and the boost
// flames while it is; the jet sound is kept on or off after the nosParticlesOn setting.
#pragma once

#include <vector>

#include "engine/core.h"

namespace engine {
class AudioSource;
}
namespace pkg {
class VehicleController;
}

class EnableJetParticlesIfNosOn : public engine::Component {
public:
    engine::Ref<pkg::VehicleController> carController;               // the car, in a parent (found at start)
    engine::Ref<engine::AudioSource> jetSound;                       // the jet sound
    std::vector<engine::Ref<engine::GameObject>> jetparticles;       // cruise jets
    std::vector<engine::Ref<engine::GameObject>> nosParticleSystem;  // boost flames
    int totalJetParticles = 0;                                       // how many cruise jets (set at start)
    bool particlesOn = false;                                        // not used
    bool nosParticlesOn = false;                                     // scene setting: the jet sound plays

    void Start() override;
    void Update() override;
};

REFLECT_OUT_OF_LINE(EnableJetParticlesIfNosOn, FIELD(carController), FIELD(jetSound), FIELD(jetparticles),
                    FIELD(nosParticleSystem), FIELD(totalJetParticles), FIELD(particlesOn),
                    FIELD(nosParticlesOn))
