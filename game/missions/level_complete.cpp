// LevelComplete: the countdown before the result buttons.
#include "game/missions/level_complete.h"

#include "engine/core/debug.h"

// Runs a timed sequence whenever the component is enabled. OnEnable hides the button row, then the
// routine steps the label and finally swaps the countdown panel for the row.
void LevelComplete::OnEnable() {
    if (engine::GameObject* row = Buttons.get()) row->SetActive(false);
    StartRoutine(Countdown());
}

engine::Routine LevelComplete::Countdown() {
    // Looks the label up at each step, since it may disappear during a wait.
    auto show = [this](const char* label) {
        if (engine::Text* text = AdText.get()) text->text = label;
    };
    if (engine::GameObject* ad = Ad.get()) ad->SetActive(true);
    show("Showing Ad After: 3");
    co_await engine::WaitRealtime(1.0);
    engine::Debug::Log("1994: After one second delay");
    show("Showing Ad After: 2");
    co_await engine::WaitRealtime(1.0);
    engine::Debug::Log("1994: After two second delay");
    show("Showing Ad After: 1");
    co_await engine::WaitRealtime(1.0);
    engine::Debug::Log("1994: After three second delay");
    if (engine::GameObject* ad = Ad.get()) ad->SetActive(false);
    // Three waits of 1 s plus this 1.5 s make the 4.5 s.
    co_await engine::WaitRealtime(1.5);
    if (engine::GameObject* row = Buttons.get()) row->SetActive(true);
}

REFLECT_DEFINE(LevelComplete)
