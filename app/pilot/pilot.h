// The demo pilot: plays the game through the same input a person uses (pointer clicks on buttons, named
// controls and axes), so a headless run walks through the game's flow by itself. It runs a list of
// behaviours (behaviour.h, behaviour_list.cpp): screens and panels interrupt whenever they have something to
// do (the terms, Play in the menu, a revive offer, a result, an ad, a pause); in a level the other behaviours
// take turns with the player's forms, round and round (walk, ride the bike, drive the car, fly the flying
// car, drive the tank). The first round's turns are short, so every form is seen early; later rounds give
// each form a longer turn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/pilot/behaviour.h"
#include "app/pilot/headway.h"

namespace app {

class FormLog;

class DemoPilot {
public:
    DemoPilot();
    ~DemoPilot();
    // After each frame: looks at the active scene and acts.
    void AfterFrame(const FormLog& forms);
    // How far it got the player in each minute it moved them.
    const pilot::Headway& headway() const { return headway_; }

private:
    void NextTurn(const pilot::Frame& frame);

    std::vector<std::unique_ptr<pilot::Behaviour>> behaviours_;
    pilot::Hands hands_;
    pilot::Headway headway_;
    std::string scene_;
    int visit_ = -1;                           // scene loads seen when the current visit began
    double sceneStart_ = 0;                    // real seconds when the pilot first saw the scene
    pilot::Behaviour* interrupter_ = nullptr;  // the behaviour that took the last frame, if one did
    int turn_ = -1;                            // index of the behaviour whose turn it is
    double turnStart_ = 0;                     // game seconds when the turn began
    double turnLength_ = 0;
    int round_ = 0;  // rounds of turns completed
};

}  // namespace app
