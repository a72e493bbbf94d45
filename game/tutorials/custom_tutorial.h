// CustomTutorial and MasterMiniTutorail: two small holders around lessons. CustomTutorial remembers the
// lesson in hand (nothing in the game marks one as running, so a new lesson always replaces it);
// MasterMiniTutorail keeps a callback list that its joystick lesson leaves unchanged.
#pragma once

#include <functional>
#include <vector>

#include "engine/core.h"
#include "game/tutorials/mini_tutorial.h"

class CustomTutorial : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> list;
    bool runningTutorial = false;
    bool tutorialCompleted = false;
    bool tutorialStarted = false;
    engine::Ref<MiniTutorial> currentTutorial;

    void InitTutorial(MiniTutorial* mini);
    void StartTutorial(MiniTutorial* mini, const std::function<void()>& act);
    void EndTutorail() { currentTutorial = nullptr; }
};
REFLECT_OUT_OF_LINE(CustomTutorial, FIELD(list), FIELD(runningTutorial), FIELD(tutorialCompleted),
                    FIELD(tutorialStarted), FIELD(currentTutorial), OP(EndTutorail))

class MasterMiniTutorail : public engine::Component {
public:
    std::vector<std::function<void()>> act;

    void Start() override;
    void StartTutorail();
    void EndTutorail() {}
    void JoyStickTutorial() {}
};
REFLECT_OUT_OF_LINE(MasterMiniTutorail,
                    PROP_RO(actCount, [](Self& m) { return static_cast<int>(m.act.size()); }),
                    OP(StartTutorail), OP(EndTutorail), OP(JoyStickTutorial))
