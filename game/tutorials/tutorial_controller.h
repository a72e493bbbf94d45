// TutorialController: the guided tutorial scene's step list. Each step shows its own hints, buttons and
// targets and puts the character at the step's start; the step's script watches for the action and calls
// CurrentIndexCompleted, which fades the screen out, swaps to the next step and fades back in. The last step
// calls TutorialCompleted: "TutorialDone" is stored once and the completion panel offers the game.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"

namespace pkg {
class VirtualJoystick;
}

// One step: what it shows while it runs and where the character starts it.
struct TutorialDataHolder {
    std::vector<engine::Ref<engine::GameObject>> obj;
    engine::Ref<engine::Transform> characterPosition;
};
REFLECT_OUT_OF_LINE(TutorialDataHolder, FIELD(obj), FIELD(characterPosition))

class TutorialController : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr float kHoldDarkSeconds = 1.0f;
    static constexpr float kFinishDelaySeconds = 4.0f;
    static constexpr const char* kGameScene = "GamePlay";

    engine::Ref<engine::Component> rope;  // the rope line (not used here)
    std::vector<TutorialDataHolder> dataHolder;
    engine::Ref<engine::GameObject> tutorialComplete;
    engine::Ref<engine::Image> img;  // the fade curtain
    int currentIndex = -1;
    engine::Ref<engine::GameObject> startingPanel;
    engine::Ref<engine::GameObject> loadingScreen;
    bool completed = false;
    // The on-screen look stick whose values HandleInput gives the virtual cameras (empty: the named axes).
    engine::Ref<pkg::VirtualJoystick> lookJoystick;

    void Awake() override;  // installs HandleInput as the virtual cameras' look axes
    void Start() override;
    void OnDestroy() override;

    void UpdateIndex();
    void CurrentIndexCompleted();
    void CurrentIndexCompletedDelayed(float delay) { Invoke("CurrentIndexCompleted", delay); }
    void TutorialCompleted();
    void TutorialCompleteddELAYED(float delay) { Invoke("TutorialCompleted", delay); }
    void FinishTutorial();
    void StartGame();
    float HandleInput(const std::string& axis);

private:
    engine::Routine NextStep();
    engine::Routine Fade(float from, float to);
};

REFLECT_OUT_OF_LINE(TutorialController, FIELD(dataHolder), FIELD(tutorialComplete), FIELD(img),
                    FIELD(currentIndex), FIELD(startingPanel), FIELD(loadingScreen), FIELD(completed),
                    OP(UpdateIndex), OP(CurrentIndexCompleted), OP(CurrentIndexCompletedDelayed),
                    OP(TutorialCompleted), OP(TutorialCompleteddELAYED), OP(FinishTutorial), OP(StartGame))
