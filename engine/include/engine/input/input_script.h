// Scripted input for scenarios and the demo pilot: presses, holds, key taps and axis holds played over frames
// through the same input state a person's devices feed.
//
// Call order each frame: InputScript::Update(dt), then Input::BeginFrame(dt). An action asked for during a
// frame starts at the next Update, so its first held frame is the next frame; a hold of S seconds stays held
// for the frames whose lengths add up to S (60 frames for 1 s at 1/60 s), and always at least one frame.
// A name that is a key name (KeyCodeFromName) acts on that key, any other name on the named button.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"

namespace engine {

class InputScript {
public:
    InputScript();   // takes its own virtual source, so it never fights an on-screen control
    ~InputScript();  // lets go of everything still held
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // Each call returns the id of its action (> 0) for Done(); a rejected action (empty name, unknown key
    // name) logs one error and returns 0, which is always done.
    int Press(std::string_view name);                // held for one frame
    int Hold(std::string_view name, float seconds);  // held for that many seconds (>= one frame)
    int Key(std::string_view keyName);               // a key tapped for one frame; the name must be a key
    int SetAxis(std::string_view name, float value, float seconds);  // virtual axis value, then back to 0

    // Once per frame before Input::BeginFrame: starts new actions, counts the held time of running ones and
    // releases those that have lasted their time. unscaledDeltaTime is the length of the last frame
    // (seconds).
    void Update(float unscaledDeltaTime);

    bool Busy() const;        // any action not finished yet
    bool Done(int id) const;  // the action has been released (or the id is not a running action)

    // Lets go of everything at once and forgets all actions (scene reloads, end of a scenario).
    void Clear();

private:
    enum class Target { Key, Button, Axis };
    struct Action {
        int id = 0;
        Target target = Target::Button;
        KeyCode key = KeyCode::None;
        std::string name;
        float value = 0.0f;     // axis value
        double seconds = 0.0;   // how long to hold
        double elapsed = 0.0;   // held time counted so far
        bool started = false;   // its first frame has begun
        bool finished = false;  // has lasted its time: released at this Update
    };

    int Add(Action action);
    void Start(const Action& a);
    void Release(const Action& a);

    std::vector<Action> actions_;             // running, in the order they were asked for
    std::map<KeyCode, int> keyHolds_;         // running holds per key
    std::map<std::string, int> buttonHolds_;  // running holds per named button
    int nextId_ = 1;
    int source_ = 0;
};

}  // namespace engine
