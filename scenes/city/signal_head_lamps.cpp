// SignalHeadLamps: mirrors a traffic signal's state onto the lamps of its head.
#include "scenes/city/signal_head_lamps.h"

#include "engine/render/mesh_renderer.h"

namespace scenes {

void SignalHeadLamps::Start() {
    if (signal) signal->changed.Add(this, [this](pkg::TrafficSignal&) { Show(); });
    Show();
}

void SignalHeadLamps::Show() {
    if (!signal || !lamp) return;
    // pkg::SignalState numbers green highest; the housing holds red on top.
    int slot = signal->state == pkg::SignalState::Red ? 0 : signal->state == pkg::SignalState::Yellow ? 1 : 2;
    lamp->transform()->SetLocalPosition(engine::Vector3(0.0f, kLampHeight[slot], kLampFront));
    if (lit[slot]) lamp->SetSharedMaterial(lit[slot]);
}

REFLECT_DEFINE(SignalHeadLamps)

}  // namespace scenes
