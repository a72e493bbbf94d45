// Scripted presses, holds and axis values, played frame by frame into the input state.
#include "engine/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/debug.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Frame lengths are floats: sixty of 1/60 s may add up to a hair under 1 s, which must not cost a frame.
constexpr double kTimeSlack = 1e-5;

}  // namespace

InputScript::InputScript() : source_(Input::NewVirtualSource()) {}

InputScript::~InputScript() { Clear(); }

int InputScript::Press(std::string_view name) { return Hold(name, 0.0f); }

int InputScript::Hold(std::string_view name, float seconds) {
    if (name.empty()) {
        Debug::LogError("InputScript: press or hold without a name ignored");
        return 0;
    }
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Debug::LogError("InputScript: hold of \"{}\" for {} s is not a duration; holding it for one frame",
                        name, seconds);
        seconds = 0.0f;
    }
    Action a;
    a.name = std::string(name);
    a.seconds = seconds;
    a.key = KeyCodeFromName(name);
    a.target = a.key != KeyCode::None ? Target::Key : Target::Button;
    if (a.target == Target::Button && !Input::HasButton(name))
        Debug::LogWarning(
            "InputScript: \"{}\" is neither a key nor a bound button yet; holding it as a button", name);
    return Add(std::move(a));
}

int InputScript::Key(std::string_view keyName) {
    if (KeyCodeFromName(keyName) == KeyCode::None) {
        Debug::LogError("InputScript: \"{}\" is not a key name", keyName);
        return 0;
    }
    return Hold(keyName, 0.0f);
}

int InputScript::SetAxis(std::string_view name, float value, float seconds) {
    if (name.empty()) {
        Debug::LogError("InputScript: axis without a name ignored");
        return 0;
    }
    if (!std::isfinite(value)) {
        Debug::LogError("InputScript: axis \"{}\" value {} is not a number", name, value);
        return 0;
    }
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Debug::LogError("InputScript: axis \"{}\" for {} s is not a duration; setting it for one frame", name,
                        seconds);
        seconds = 0.0f;
    }
    if (!Input::HasAxis(name)) Debug::LogWarning("InputScript: \"{}\" is not a bound axis yet", name);
    Action a;
    a.target = Target::Axis;
    a.name = std::string(name);
    a.value = value;
    a.seconds = seconds;
    return Add(std::move(a));
}

int InputScript::Add(Action action) {
    action.id = nextId_++;
    actions_.push_back(std::move(action));
    return actions_.back().id;
}

void InputScript::Update(float unscaledDeltaTime) {
    const double dt =
        (std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.0f) ? unscaledDeltaTime : 0.0;
    // 1. The frame that just ended was held by every started action: count it.
    for (Action& a : actions_)
        if (a.started) a.finished = (a.elapsed += dt) + kTimeSlack >= a.seconds;
    // 2. Release the actions that have lasted their time (before any start, so a release followed by a new
    //    press of the same name still shows as up, then down).
    auto split =
        std::stable_partition(actions_.begin(), actions_.end(), [](const Action& a) { return !a.finished; });
    std::vector<Action> finished(std::make_move_iterator(split), std::make_move_iterator(actions_.end()));
    actions_.erase(split, actions_.end());
    for (const Action& a : finished) Release(a);
    // 3. Start the new ones: their first held frame is the one about to begin.
    for (Action& a : actions_)
        if (!a.started) {
            a.started = true;
            Start(a);
        }
}

void InputScript::Start(const Action& a) {
    switch (a.target) {
        case Target::Key:
            if (keyHolds_[a.key]++ == 0) Input::QueueKey(a.key, true);
            break;
        case Target::Button:
            if (buttonHolds_[a.name]++ == 0) Input::SetVirtualButton(a.name, true, source_);
            break;
        case Target::Axis:
            Input::SetVirtualAxis(a.name, a.value, source_);
            break;
    }
}

// Called after the action left actions_, so an axis falls back to the latest other hold of the same name.
void InputScript::Release(const Action& a) {
    switch (a.target) {
        case Target::Key:
            if (--keyHolds_[a.key] == 0) {
                keyHolds_.erase(a.key);
                Input::QueueKey(a.key, false);
            }
            break;
        case Target::Button:
            if (--buttonHolds_[a.name] == 0) {
                buttonHolds_.erase(a.name);
                Input::SetVirtualButton(a.name, false, source_);
            }
            break;
        case Target::Axis: {
            float value = 0.0f;
            for (const Action& other : actions_)
                if (other.started && other.target == Target::Axis && other.name == a.name)
                    value = other.value;
            Input::SetVirtualAxis(a.name, value, source_);
            break;
        }
    }
}

bool InputScript::Busy() const { return !actions_.empty(); }

bool InputScript::Done(int id) const {
    return std::none_of(actions_.begin(), actions_.end(), [id](const Action& a) { return a.id == id; });
}

void InputScript::Clear() {
    for (const auto& [key, count] : keyHolds_) Input::QueueKey(key, false);
    keyHolds_.clear();
    buttonHolds_.clear();
    actions_.clear();
    Input::ClearVirtual(source_);
}

}  // namespace engine
