// MiniTutorial: one short lesson inside a game-play level. It shows its line of text, highlights the control
// to use and the objects of the lesson, waits for the player to do the action (ActionToComplete, bound to
// that control; the Y key stands in for it on a desktop), keeps the text up 2 s more (the transformation
// lesson ends at once), then hides itself and tells the tutorial sequencer it is done.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class MiniTutorial : public engine::Component {
public:
    static constexpr const char* kTransformerLesson = "Transformer";
    static constexpr float kTextHoldSeconds = 2.0f;

    std::string tutorialName;                            // the sequencer finds lessons by it
    static inline std::string tutoNam;                   // the last named lesson that started up
    bool condition = false;                              // the player has done the action
    bool isActive = false;                               // the lesson is running
    engine::Ref<engine::Text> disText;                   // the lesson's text line
    std::string messageToDisplay;                        // what it says
    engine::Ref<engine::Image> target;                   // the highlight over the control (optional)
    std::vector<engine::Ref<engine::GameObject>> onOff;  // shown only while the lesson runs

    // Raised as the lesson reports to the sequencer (the scene wires it to TutorialManager).
    engine::Event<MiniTutorial&> completed;

    void Start() override;
    void Update() override;

    void StartTutorail();
    void StartInitiation() { StartTutorail(); }
    void ActionToComplete();
    void OnComplete() {}

private:
    engine::Routine WaitForAction();
};

REFLECT_OUT_OF_LINE(MiniTutorial, FIELD(tutorialName), STATIC_FIELD(tutoNam), FIELD(condition),
                    FIELD(isActive), FIELD(disText), FIELD(messageToDisplay), FIELD(target), FIELD(onOff),
                    OP(StartTutorail), OP(StartInitiation), OP(ActionToComplete), OP(OnComplete))
