// SignalHeadLamps: shows a junction signal's state on its signal head: one lit lamp sits over the dim red,
// yellow or green lamp of the housing and takes that colour's glowing material (shared materials, so every
// lit lamp of a colour still draws instanced).
#pragma once

#include <memory>

#include "engine/core.h"
#include "engine/render/material.h"
#include "packages/traffic/traffic_signal.h"

namespace engine {
class MeshRenderer;
}

namespace scenes {

class SignalHeadLamps : public engine::Component {
public:
    engine::Ref<pkg::TrafficSignal> signal;    // the stop line's signal this head shows
    engine::Ref<engine::MeshRenderer> lamp;    // the lit lamp, a child of the head
    std::shared_ptr<engine::Material> lit[3];  // red, yellow, green (not reflected: set by the city builder)

    // Local heights of the three lamps on the housing, top to bottom (metres), and how far in front.
    static constexpr float kLampHeight[3] = {3.35f, 3.0f, 2.65f};
    static constexpr float kLampFront = 0.19f;

    void Start() override;
    // Puts the lit lamp on the signal's current state (also by name).
    void Show();
};
REFLECT_OUT_OF_LINE(SignalHeadLamps, FIELD(signal), FIELD(lamp), OP(Show))

}  // namespace scenes
