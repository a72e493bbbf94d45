// TutorialManager: the in-level tutorial sequencer. When the level asks for the tutorial it plays the
// scene's lessons one after another, then the fire lesson; it can also play a lesson by name, by position
// or a custom run of names. When a lesson outside any run ends, the tutorial is done: "Tu" is stored as 1
// (so it never runs again) and the level is told the tutorial's transformation is over.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "game/tutorials/mini_tutorial.h"

class TutorialManager : public engine::Component {
public:
    static constexpr const char* kDoneKey = "Tu";  // settings store: 1 once the in-game tutorial is done

    engine::Ref<engine::GameObject> canvas;  // the tutorial's interface root
    std::vector<engine::Ref<MiniTutorial>> seq;
    int seqIndex = 0;
    int cusIndexSequence = 0;
    engine::Ref<MiniTutorial> fire, jump, joystick, aim, panCamera;
    engine::Ref<MiniTutorial> currentTutorial;
    bool isPlayingSequence = false;
    bool sequenceComplete = false;
    static inline engine::Ref<TutorialManager> instance;
    std::vector<std::string> cusChecking;
    engine::Ref<engine::GameObject> mainHub;  // not used by the steps
    std::vector<std::string> customArray;

    // The level's manager takes over here (the scene wires it to AfterTutorialTransformation).
    engine::Event<> tutorialTransformationDone;

    void OnEnable() override;
    void OnDestroy() override;

    void StartTutorialSeq();
    void TriggerTutorial(MiniTutorial* tutorial);
    void TriggerTutorial(std::string tutorial);
    void TriggerTutorial(int index);
    void TriggerTutorial(const std::vector<std::string>& names);
    void PlaySequence(int index) { TriggerTutorial(index); }
    std::vector<std::string> CustomTutorialIndex(const std::vector<std::string>& arr);
    bool IsPlayingSequence() const { return isPlayingSequence; }
    void CurrentTutorialCompleted();
    void TutorialComplete();

private:
    void Begin(MiniTutorial& lesson);
};

REFLECT_OUT_OF_LINE(TutorialManager, FIELD(canvas), FIELD(seq), FIELD(seqIndex), FIELD(cusIndexSequence),
                    FIELD(fire), FIELD(jump), FIELD(joystick), FIELD(aim), FIELD(panCamera),
                    FIELD(currentTutorial), FIELD(isPlayingSequence), FIELD(sequenceComplete),
                    STATIC_FIELD(instance), FIELD(cusChecking), FIELD(mainHub), FIELD(customArray),
                    OP(StartTutorialSeq), OP_OVERLOAD(TriggerTutorial, void, std::string),
                    OP_OVERLOAD(TriggerTutorial, void, int), OP(PlaySequence),
                    PROP_RO(isPlayingSequenceNow, [](Self& t) { return t.IsPlayingSequence(); }),
                    OP(CurrentTutorialCompleted), OP(TutorialComplete))
