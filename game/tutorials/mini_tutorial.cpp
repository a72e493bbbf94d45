// MiniTutorial: the lesson's show, wait and hide.
#include "game/tutorials/mini_tutorial.h"

#include "engine/input/input.h"
#include "game/tutorials/tutorial_manager.h"

// Drives a lesson through two flags and one routine. StartTutorail shows the lesson and starts
// WaitForAction, which sleeps until ActionToComplete sets `condition`, then hides the text and
// objects, clears both flags and reports the end.
void MiniTutorial::Start() {
    if (!tutorialName.empty()) tutoNam = tutorialName;
}

void MiniTutorial::Update() {
    if (isActive && engine::Input::GetKeyDown(engine::KeyCode::Y)) ActionToComplete();
}

void MiniTutorial::StartTutorail() {
    if (engine::Text* text = disText.get()) {
        text->gameObject()->SetActive(true);
        text->text = messageToDisplay;
    }
    isActive = true;
    if (engine::Image* highlight = target.get()) highlight->gameObject()->SetActive(true);
    for (const engine::Ref<engine::GameObject>& g : onOff)
        if (g) g->SetActive(true);
    StartRoutine(WaitForAction());
}

void MiniTutorial::ActionToComplete() {
    // An action done before the lesson starts is dropped; otherwise it would complete the lesson
    // as soon as it began.
    if (isActive) condition = true;
}

engine::Routine MiniTutorial::WaitForAction() {
    co_await engine::WaitUntil([this] { return condition; });
    if (isActive && tutorialName != kTransformerLesson) co_await engine::Wait(kTextHoldSeconds);
    // Both flags are cleared before anyone is told, so a listener that starts this lesson again
    // does not have its new state wiped.
    condition = false;
    isActive = false;
    if (engine::Text* text = disText.get()) {
        text->text.clear();
        text->gameObject()->SetActive(false);
    }
    for (const engine::Ref<engine::GameObject>& g : onOff)
        if (g) g->SetActive(false);
    completed.Invoke(*this);
    if (TutorialManager* sequencer = TutorialManager::instance.get()) sequencer->CurrentTutorialCompleted();
}

REFLECT_DEFINE(MiniTutorial)
