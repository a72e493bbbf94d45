// The control rows from the live bindings.
#include "scenes/gameplay/control_hints.h"

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "packages/joystick/control_bindings.h"

namespace scenes::gameplay {

namespace {

std::string KeyText(engine::KeyCode key) { return pkg::ControlBindings::KeyLabel(key); }

std::string ButtonKeys(const std::string& name) { return pkg::ControlBindings::ButtonLabel(name); }

// The move keys: the first pairs of the two axes ("W A S D"), then the arrows when bound.
std::string MoveKeys() {
    auto axis = [](const char* name) {
        std::vector<std::pair<engine::KeyCode, engine::KeyCode>> pairs;
        for (const auto& k : engine::Input::GetAxisKeys(name)) pairs.emplace_back(k.negative, k.positive);
        if (pairs.empty())
            for (const auto& d : pkg::ControlBindings::Defaults())
                if (d.name == name)
                    for (size_t i = 0; i < d.negative.size(); ++i)
                        pairs.emplace_back(d.negative[i], d.positive[i]);
        return pairs;
    };
    const auto h = axis("Horizontal"), v = axis("Vertical");
    if (h.empty() || v.empty()) return "";
    std::string text = KeyText(v[0].second) + " " + KeyText(h[0].first) + " " + KeyText(v[0].first) + " " +
                       KeyText(h[0].second);
    if (h.size() > 1 && h[1].first == engine::KeyCode::LeftArrow) text += " / ARROWS";
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ControlRows() {
    std::vector<std::pair<std::string, std::string>> rows = {{"MOVE", MoveKeys()}};
    // What works in every form, the robot's moves and the vehicles' keys, twelve rows in all: keys shared by
    // two controls share a row.
    auto pair = [](const char* a, const char* b) { return ButtonKeyText(a) + " / " + ButtonKeyText(b); };
    rows.emplace_back("ATTACK", ButtonKeys("Fire"));
    rows.emplace_back("STRONG PUNCH", ButtonKeys("StrongPunch"));
    rows.emplace_back("JUMP / FLY UP / DROP", ButtonKeys("Jump"));
    rows.emplace_back("FLY DOWN", ButtonKeys("Descend"));
    rows.emplace_back("AIM", ButtonKeys("Aim"));
    rows.emplace_back("ROPE / WEB", pair("Rope", "Web"));
    rows.emplace_back("BOOST / BRAKE", pair("Boost", "Handbrake"));
    rows.emplace_back("ROBOT / BIKE", ButtonKeys("Transform"));
    // The form keys, two rows of first keys (the panel holds twelve rows).
    auto keys = [](std::initializer_list<const char*> names) {
        std::string text;
        for (const char* name : names) text += (text.empty() ? "" : " / ") + ButtonKeyText(name);
        return text;
    };
    rows.emplace_back("ROBOT/BIKE/CAR", keys({"FormRobot", "FormBike", "FormCar"}));
    rows.emplace_back("FLYER/TANK/NEXT", keys({"FormFlyingCar", "FormTank", "NextForm"}));
    rows.emplace_back("PAUSE", ButtonKeys("Cancel"));
    return rows;
}

std::string ButtonKeyText(const std::string& name) {
    const std::string all = ButtonKeys(name);
    return all.substr(0, all.find(" /"));
}

std::string ControlsHint() {
    const char* sep = "   \xC2\xB7   ";  // a middle dot between the entries
    auto first = [](const std::string& keys) { return keys.substr(0, keys.find(" /")); };
    std::string move;  // "W A S D" -> "WASD"
    for (char c : first(MoveKeys()))
        if (c != ' ') move += c;
    return move + " MOVE" + sep + first(ButtonKeys("Jump")) + " JUMP" + sep + first(ButtonKeys("Fire")) +
           " PUNCH" + sep + first(ButtonKeys("Rope")) + "/" + first(ButtonKeys("Web")) + " ROPE/WEB" + sep +
           ButtonKeyText("FormRobot") + "-" + ButtonKeyText("FormTank") + " FORMS" + sep +
           first(ButtonKeys("Cancel")) + " PAUSE";
}

std::string ControllerHint() {
    // The engine's controller mapping (B rope, X web), the vehicles' additions (B boost, the right and left
    // triggers gas and brake, LB down for the flying car) and the HUD form buttons' stick clicks and Back.
    return "CONTROLLER:  LEFT STICK MOVE  \xC2\xB7  RIGHT STICK LOOK  \xC2\xB7  A JUMP/DROP  \xC2\xB7  "
           "RB PUNCH/FIRE\nB ROPE/BOOST  \xC2\xB7  X WEB  \xC2\xB7  RT/LT GAS/BRAKE  \xC2\xB7  "
           "LB AIM/DOWN  \xC2\xB7  BACK NEXT FORM  \xC2\xB7  START PAUSE";
}

}  // namespace scenes::gameplay
