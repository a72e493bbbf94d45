// VehicleInput: the player's driving controls as every vehicle driver reads them. It binds the named buttons
// and controller axes the vehicles add to the shared ones, and reads names safely (a name nobody bound reads
// 0 / false without logging).
//
// Keyboard and mouse (on top of the shared "Horizontal"/"Vertical" (WASD, arrows), "Fire", "Jump"):
//   "Boost"      Left Shift        nitro of the car and bike, afterburner of the flying car
//   "Handbrake"  Space             locks the rear wheels (car, bike)
//   "Jump"       Space             climb (flying car)
//   "Descend"    C, Left Alt       dive (flying car)
//   "Fire"       left mouse, Ctrl  the tank's cannon
// Game controller: left stick steers and drives, right trigger "Gas", left trigger "Brake", B "Boost",
// A "Handbrake" (and "Jump": climb), left shoulder "Descend", right shoulder "Fire", right stick looks.
#pragma once

#include <string_view>

namespace pkg {

class VehicleInput {
public:
    // Installs the input frame step, binds the names above that nobody has bound yet (a player's own
    // rebinding is kept) and adds the controller mapping once. Cheap when already done; drivers call it
    // whenever they read the controls.
    static void EnsureBindings();
    // GetAxis / GetButton of a name, 0 / false when the name is unknown.
    static float Axis(std::string_view name);
    static bool Button(std::string_view name);
    static bool ButtonDown(std::string_view name);
    // The drive axis of vehicles that go both ways on one control: "Vertical" plus "Gas" minus "Brake",
    // -1..1 (the tank, the flying car). The steering axis: "Horizontal", -1..1.
    static float Throttle();
    static float Steering();

    // Hands one control that was just read (`read`) on to the vehicle's input (`input`): written while the
    // control is touched and once more when it is let go, so an idle control leaves the input to whoever else
    // sets it (game code, a script, an AI). `last` holds the value read the frame before.
    template <class T>
    static void Merge(T read, T& last, T& input) {
        if (read != T{} || last != T{}) input = read;
        last = read;
    }
};

}  // namespace pkg
