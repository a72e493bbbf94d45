// The lessons watch the same named controls the player uses (keys, controller, on-screen buttons), so each
// one ends however the player does the action.
#include "scenes/gameplay/gameplay_tutorials.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "game/core/current_mode.h"
#include "game/core/pref_keys.h"
#include "game/level/local_game_manager.h"
#include "game/tutorials/mini_tutorial.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/ui_manager.h"
#include "scenes/gameplay/control_hints.h"
#include "scenes/gameplay/gameplay_ui_kit.h"

namespace scenes::gameplay {

using engine::GameObject;
using engine::Vector2;
namespace ui = gameplay_ui;

namespace {

// Ends its lesson when the player uses the lesson's button or moves one of its axes.
class LessonControl : public engine::Component {
public:
    engine::Ref<MiniTutorial> lesson;
    std::string button;        // a named button, or empty
    std::string axisA, axisB;  // named axes, or empty
    float threshold = 0.3f;

    void Update() override {
        MiniTutorial* l = lesson.get();
        if (!l || !l->isActive) return;
        bool done = !button.empty() && engine::Input::GetButtonDown(button);
        for (const std::string* axis : {&axisA, &axisB})
            if (!axis->empty() && std::fabs(engine::Input::GetAxis(*axis)) > threshold) done = true;
        if (done) l->ActionToComplete();
    }
};
REFLECT(LessonControl, FIELD(lesson), FIELD(button), FIELD(axisA), FIELD(axisB))

// Asks the level for its tutorial a moment after the level comes up (the lessons start only while "Tu"
// is not 1).
class TutorialStarter : public engine::Component {
public:
    engine::Ref<LocalGameManager> manager;
    float delay = 3.0f;
    void Start() override {
        if (LocalGameManager* m = manager.get()) m->Invoke("StartTutorial", delay);
    }
};
REFLECT(TutorialStarter, FIELD(manager), FIELD(delay))

std::string Key(const std::string& button) {
    const std::string key = ButtonKeyText(button);
    return key.empty() ? "" : " (" + key + ")";
}

}  // namespace

TutorialManager* TutorialsOf(const Parts& parts) {
    return parts.managers ? parts.managers->GetComponentInChildren<TutorialManager>(true) : nullptr;
}

void BuildTutorials(Parts& parts) {
    GameObject* hud = parts.ui ? parts.ui->gamePlay.get() : nullptr;
    if (!hud) hud = parts.canvas;
    // Below the middle, between the stick and the action buttons, clear of the mission banner above.
    GameObject* root =
        ui::Element("TutorialLessons", hud, ui::kCentre, Vector2(-130.0f, -170.0f), Vector2(500.0f, 70.0f));
    engine::Image* strip = ui::Card("LessonStrip", root, ui::kCentre, Vector2(0.0f), Vector2(500.0f, 70.0f),
                                    engine::Color(0.04f, 0.06f, 0.12f, 0.8f), 16);
    engine::Text* line = ui::Label("LessonText", strip->gameObject(), "", 21, ui::kCentre, Vector2(0.0f),
                                   Vector2(470.0f, 62.0f), ui::kGold, engine::TextAnchor::MiddleCenter, true);
    strip->gameObject()->SetActive(false);

    GameObject* holder = GameObject::Create("TutorialManager", parts.managers);
    auto* sequencer = holder->AddComponent<TutorialManager>();
    sequencer->canvas = root;
    sequencer->mainHub = hud;
    sequencer->isPlayingSequence = true;
    struct LessonDef {
        const char* name;
        std::string text;
        const char* button;
        const char* axisA;
        const char* axisB;
    };
    const LessonDef lessons[] = {
        {"Joystick", "MOVE WITH THE STICK OR W A S D", "", "Horizontal", "Vertical"},
        {"PanCamera", "LOOK AROUND: DRAG THE SCREEN OR MOVE THE MOUSE", "", "Mouse X", "Mouse Y"},
        {"Jump", "JUMP" + Key("Jump"), "Jump", "", ""},
        {"Aim", "HOLD AIM" + Key("Aim") + " TO AIM", "Aim", "", ""},
        {"Fire", "PUNCH WITH FIRE" + Key("Fire"), "Fire", "", ""},
    };
    for (const LessonDef& def : lessons) {
        GameObject* g = GameObject::Create(std::string("Lesson") + def.name, holder);
        auto* lesson = g->AddComponent<MiniTutorial>();
        lesson->tutorialName = def.name;
        lesson->messageToDisplay = def.text;
        lesson->disText = line;
        lesson->onOff = {strip->gameObject()};
        auto* control = g->AddComponent<LessonControl>();
        control->lesson = lesson;
        control->button = def.button;
        control->axisA = def.axisA;
        control->axisB = def.axisB;
        const std::string name = def.name;
        if (name == "Fire")
            sequencer->fire = lesson;
        else
            sequencer->seq.emplace_back(lesson);
        if (name == "Jump") sequencer->jump = lesson;
        if (name == "Joystick") sequencer->joystick = lesson;
        if (name == "Aim") sequencer->aim = lesson;
        if (name == "PanCamera") sequencer->panCamera = lesson;
    }
    line->gameObject()->SetActive(false);

    // The last lesson hands the level back: in a career level its mission starts (a second start while one
    // runs is ignored by the missions).
    engine::Ref<LocalGameManager> manager(parts.manager);
    sequencer->tutorialTransformationDone += [manager] {
        LocalGameManager* m = manager.get();
        if (m && engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault) ==
                     static_cast<int>(CurrentMode::CAREER))
            m->AfterTutorialTransformation();
    };
    holder->AddComponent<TutorialStarter>()->manager = parts.manager;
}

}  // namespace scenes::gameplay
