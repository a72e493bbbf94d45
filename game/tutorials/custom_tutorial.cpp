// CustomTutorial and MasterMiniTutorail.
#include "game/tutorials/custom_tutorial.h"

void CustomTutorial::InitTutorial(MiniTutorial* mini) {
    if (!runningTutorial) currentTutorial = mini;
}

void CustomTutorial::StartTutorial(MiniTutorial* mini, const std::function<void()>& act) {
    if (!mini || runningTutorial) return;
    currentTutorial = mini;
    if (act) act();
}

void MasterMiniTutorail::Start() {
    // Added and taken out again at start-up: the list is as the scene made it.
    StartTutorail();
    if (!act.empty()) act.pop_back();
}

void MasterMiniTutorail::StartTutorail() {
    act.push_back([this] { JoyStickTutorial(); });
}

REFLECT_DEFINE(CustomTutorial)
REFLECT_DEFINE(MasterMiniTutorail)
