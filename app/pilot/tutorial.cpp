// Tutorial: in the guided tutorial ("TutorialOpenWorld") the pilot follows each step's hint as a new player
// does, until the completion panel's button takes it to the game: it presses LET'S GO on the opening card,
// looks to the right, holds fire, presses the weapon button, throws the web, ropes to the wall mark, climbs
// up with the stick and drops when the drop button comes, pulls the crate with the rope and walks into the
// green zone. It rests while the curtain is down between steps, and reads the screen a few times a second.
#include "app/object_paths.h"
#include "app/pilot/behaviour.h"
#include "app/pilot/steering.h"
#include "engine/core.h"
#include "engine/render/camera.h"
#include "game/tutorials/tutorial_controller.h"

namespace app::pilot {

namespace {

constexpr double kLookEvery = 0.25;  // real seconds between two looks at the screen
constexpr double kSettle = 1.0;      // real seconds in the scene before the first look

class Tutorial : public Behaviour {
public:
    const char* name() const override { return "tutorial"; }
    bool Interrupts(const Frame& frame) override { return frame.scene == "TutorialOpenWorld"; }

    bool Act(const Frame& frame, Hands& hands) override {
        if (frame.visit != visit_) {  // a new visit of the scene
            visit_ = frame.visit;
            Reset();
        }
        if (frame.inScene < kSettle) return true;
        const bool look = frame.realtime - lastLook_ >= kLookEvery || frame.realtime < lastLook_;
        if (look) lastLook_ = frame.realtime;

        if (!controller_) Find();
        TutorialController* c = controller_.get();
        if (!c) return true;

        // The panels first: the opening card's button, and at the end the completion panel's.
        if (look && hands.Click("**/TutorialComplete/**/StartGameButton")) {
            hands.LetGo();
            return true;
        }
        if (look) hands.Click("**/StartingPanel/**/StartButton");

        // Under the curtain between two steps the controls rest.
        if (c->currentIndex != step_) {
            step_ = c->currentIndex;
            hands.LetGo();
        }
        if (Shown(curtain_)) return true;
        switch (step_) {
            case 0:  // look to the right
                hands.Axis("Mouse X", 0.6f);
                break;
            case 1:  // hold fire
                hands.Hold("Fire", true);
                break;
            case 2:
                if (look) hands.Click("**/HUD/WeaponButton");
                break;
            case 3:
                if (look) hands.Click("**/HUD/WebButton");
                break;
            case 4:  // rope to the mark, climb, drop
                if (look && hands.Click("**/HUD/RopeButton")) break;
                if (Shown(climbHint_)) hands.Axis("Vertical", 1.0f);
                if (look && Clickable("**/HUD/DropButton")) {
                    hands.Axis("Vertical", 0.0f);
                    hands.Click("**/HUD/DropButton");
                }
                break;
            case 5:
                if (look) hands.Click("**/HUD/DragButton");
                break;
            case 6:
                WalkToZone(*c, hands);
                break;
            default:
                break;
        }
        return true;
    }

private:
    void Reset() {
        controller_ = nullptr;
        step_ = -1;
        lastLook_ = -1;
    }

    // Once per visit: the controller and the screen's parts the pilot watches.
    void Find() {
        controller_ = engine::GameObject::FindObjectOfType<TutorialController>();
        curtain_ = zone_ = climbHint_ = nullptr;
        for (engine::GameObject* g : FindObjectsByPath("**/FadeCurtain")) curtain_ = g;
        for (engine::GameObject* g : FindObjectsByPath("**/ClimbHint")) climbHint_ = g;
        for (engine::GameObject* g : FindObjectsByPath("**/FinishZone")) zone_ = g;
    }

    static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

    // The robot is the controller's object.
    void WalkToZone(const TutorialController& robot, Hands& hands) {
        engine::GameObject* zone = zone_.get();
        engine::Camera* camera = engine::Camera::main();
        if (!zone || !camera) return;
        const Vector3 at = robot.transform()->position();
        const Vector3 way = FlatDirection(at, zone->transform()->position());
        const engine::Vector2 stick = StickTowards(way, *camera);
        hands.Axis("Horizontal", stick.x);
        hands.Axis("Vertical", stick.y);
    }

    engine::Ref<TutorialController> controller_;
    engine::Ref<engine::GameObject> curtain_, climbHint_, zone_;
    int step_ = -1;
    double lastLook_ = -1;
    int visit_ = -1;
};

}  // namespace

std::unique_ptr<Behaviour> MakeTutorial() { return std::make_unique<Tutorial>(); }

}  // namespace app::pilot
