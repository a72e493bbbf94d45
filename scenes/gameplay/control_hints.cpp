// The control rows from the live bindings.
#include "scenes/gameplay/control_hints.h"

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "game/player/player_manager.h"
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

std::string ControlsHint() { return ControlsHint(0); }

std::string ControlsHint(int form) {
    // Entries hold together with no-break spaces, so a narrow screen wraps the line between two entries
    // (after a middle dot), never inside "LEFT MOUSE PUNCH".
    const std::string nbsp = "\xC2\xA0";
    const std::string sep = nbsp + "\xC2\xB7 ";
    std::string line;
    // "KEY WORDS" for a named button with a key; nothing for one without.
    auto entry = [&](const std::string& keys, const std::string& words) {
        if (keys.empty()) return;
        std::string joined;
        for (char c : keys + " " + words) joined += c == ' ' ? nbsp : std::string(1, c);
        line += (line.empty() ? "" : sep) + joined;
    };
    auto key = [](const char* name) { return ButtonKeyText(name); };
    std::string move;  // "W A S D" -> "WASD"
    for (char c : MoveKeys().substr(0, MoveKeys().find(" /")))
        if (c != ' ') move += c;
    const std::string up = move.size() == 4 ? move.substr(0, 1) : "",
                      down = move.size() == 4 ? move.substr(2, 1) : "";
    const std::string sides = move.size() == 4 ? move.substr(1, 1) + "/" + move.substr(3, 1) : "";
    switch (form) {
        case 1:  // bike
            entry(move, "STEER");
            entry(key("Boost"), "BOOST");
            entry(key("Handbrake"), "BRAKE");
            entry(key("FormRobot"), "ROBOT");
            entry(key("FormCar"), "CAR");
            entry(key("FormFlyingCar"), "FLYER");
            break;
        case 2:  // car
            entry(up.empty() ? move : up + "/" + down, "GAS/BRAKE");
            entry(sides, "STEER");
            entry(key("Boost"), "BOOST");
            entry(key("Handbrake"), "HANDBRAKE");
            entry(key("FormRobot"), "ROBOT");
            entry(key("FormBike"), "BIKE");
            entry(key("FormFlyingCar"), "FLYER");
            break;
        case 3:  // flying car
            entry(move, "FLY");
            entry(key("Jump"), "UP");
            entry(key("Descend"), "DOWN");
            entry(key("Fire"), "FIRE");
            entry(key("Missile"), "MISSILE");
            entry(key("Boost"), "BOOST");
            entry(key("FormRobot"), "ROBOT");
            entry(key("FormBike"), "BIKE");
            entry(key("FormCar"), "CAR");
            break;
        case 4:  // tank
            entry(move, "DRIVE");
            entry(key("Fire"), "FIRE");
            entry(key("FormRobot"), "ROBOT");
            break;
        default:  // the robot
            entry(move, "MOVE");
            entry(key("Jump"), "JUMP");
            entry(key("Fire"), "PUNCH");
            entry(key("Aim"), "AIM");
            entry(key("Rope"), "ROPE");
            entry(key("Web"), "WEB");
            entry(key("Weapon"), "WEAPON");
            entry(key("FormRobot").empty() ? "" : key("FormRobot") + "-" + key("FormTank"), "FORMS");
            break;
    }
    entry(key("Cancel"), "PAUSE");
    return line;
}

void ControlHintLine::Update() {
    const PlayerManager* player = PlayerManager::instance.get();
    const int form = player ? static_cast<int>(player->playerState) : 0;
    if (form != shownForm_) Refresh();
}

void ControlHintLine::Refresh() {
    const PlayerManager* player = PlayerManager::instance.get();
    shownForm_ = player ? static_cast<int>(player->playerState) : 0;
    if (engine::Text* t = text.get()) t->text = ControlsHint(shownForm_);
}

std::string ControllerHint() {
    // The engine's controller mapping (B rope, X web), the vehicles' additions (B boost, the right and left
    // triggers gas and brake, LB down for the flying car) and the HUD form buttons' stick clicks and Back.
    return "CONTROLLER:  LEFT STICK MOVE  \xC2\xB7  RIGHT STICK LOOK  \xC2\xB7  A JUMP/DROP  \xC2\xB7  "
           "RB PUNCH/FIRE\nB ROPE/BOOST  \xC2\xB7  X WEB  \xC2\xB7  RT/LT GAS/BRAKE  \xC2\xB7  "
           "LB AIM/DOWN  \xC2\xB7  BACK NEXT FORM  \xC2\xB7  START PAUSE";
}

}  // namespace scenes::gameplay
