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
};

}  // namespace pkg
