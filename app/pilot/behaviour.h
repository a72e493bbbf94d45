// The demo pilot's behaviours. The pilot plays through the input a person uses (its hands: named controls,
// axes, pointer clicks on buttons) and does one thing at a time, each a Behaviour in its own file here:
//
//   - a behaviour that *interrupts* (screens, panels, menus) says each frame whether it has something to do
//     now (`Interrupts`); the first in the list that has takes the frame from everything else;
//   - the others take *turns* in list order, round and round (walking, riding, driving, flying, the tank):
//     each turn lasts `turnSeconds()` of game time, starts only when `CanStart` says so, and ends early when
//     `Act` returns false (it cannot go on here: the next behaviour, with another form, gets the player out).
//
// A new behaviour is a new file in this folder that defines `std::unique_ptr<Behaviour> Make<Name>()`, plus
// one line in behaviour_list.cpp.
#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.h"

namespace engine {
class GameObject;
}

namespace app {

class FormLog;

namespace pilot {

// The pilot's hands: everything it does to the game goes through here, as a person's input would.
class Hands {
public:
    // Clicks the first active, interactable button at `path` (a scene path, ** allowed); false if none.
    bool Click(const std::string& path);
    void Axis(const char* name, float value);  // holds a stick axis at `value` until changed or let go
    void Hold(const char* name, bool held);    // holds a named button down, or lets it go
    void Press(const char* name);              // one press of a named button
    void LetGo();                              // lets go of everything held

private:
    int Source();
    int source_ = -1;  // the pilot's own virtual input source
};

// What a behaviour sees in a frame.
struct Frame {
    const FormLog& forms;
    const std::string& scene;  // the active scene's name
    double inScene = 0;        // real seconds since the pilot first saw this scene
    double time = 0;           // game seconds
    double realtime = 0;       // real seconds
    double turnTime = 0;       // game seconds since the current turn began (turns only)
    double turnLeft = 0;       // game seconds left in the turn (turns only)
    int visit = 0;             // scene loads so far in the run: a reload of the same scene is a new visit
};

class Behaviour {
public:
    virtual ~Behaviour() = default;
    virtual const char* name() const = 0;

    // Interrupting behaviours: true when there is something to do this frame.
    virtual bool Interrupts(const Frame&) { return false; }
    // Turns: the length of a turn (0 = this behaviour takes no turns) and whether one can start now.
    virtual double turnSeconds() const { return 0; }
    virtual bool CanStart(const Frame&) const { return false; }
    virtual void Begin(const Frame&) {}  // a turn starts

    // One frame of acting. In a turn, false ends the turn now.
    virtual bool Act(const Frame& frame, Hands& hands) = 0;
};

// A button at `path` that a click would press: active and interactable.
bool Clickable(const std::string& path);

// In a level with a player in it, a moment after the level came up: where the turns are played.
bool InLevel(const Frame& frame);
bool IsLevelScene(const std::string& scene);

}  // namespace pilot
}  // namespace app
