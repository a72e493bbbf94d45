// ObjectiveManager: the objective panel of a game-play scene. A statement is typed into the panel one
// character per step in upper case under its heading, held for 2.5 s and then cleared with the panel.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

class ObjectiveManager : public engine::Component {
public:
    static inline engine::Ref<ObjectiveManager> instance;  // set at creation if unset, again before frame 1
    engine::Ref<engine::Text> txt;                         // receives the typed statement
    engine::Ref<engine::Text> missionStatement;            // the heading label
    engine::Ref<engine::GameObject> panel;  // the objective panel (not this manager's own object)
    std::string objectivetext;              // the statement being typed, upper case

    static constexpr double kSecondsPerCharacter = 0.01;  // game time between two typed characters
    static constexpr double kHoldSeconds = 2.5;           // game time the typed statement stays

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the panel with heading `mState` and types `str` (upper case) after what the label holds, then
    // holds it, stops the objective sound and clears the panel. A statement started while another is still
    // typing is typed into the same label, interleaved with it.
    void StartText(std::string str, std::string mState);
    // The panel is up (a statement is being typed or held).
    bool isShowing() const;

private:
    engine::Routine TypeStatement(std::string statement);
};

REFLECT_OUT_OF_LINE(ObjectiveManager, STATIC_FIELD(instance), FIELD(txt), FIELD(missionStatement),
                    FIELD(panel), FIELD(objectivetext), OP(StartText),
                    PROP_RO(isShowing, [](Self& s) { return s.isShowing(); }))
